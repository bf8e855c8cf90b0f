#pragma once

#include "ads/facade/PolicyBasedAds.h"

namespace varnock::ads {

// The ad facade. The SDK's start-up makes it once the remote configuration is in, and initialises it once online.
class Adverts : public Service<Adverts> {
public:
    // With the module that the catalog selects, or with the given one.
    static Adverts& Create();
    explicit Adverts(std::unique_ptr<IServiceProvider> providers);

    Routine InitializeAsync();

    PolicyBasedFullScreenAds& Rewarded() { return rewarded; }
    PolicyBasedFullScreenAds& Interstitial() { return interstitial; }
    PolicyBasedBannerAdProvider& Banner() { return banner; }
    IServiceProvider& Providers() { return *module; }

private:
    void ApplyPolicies();

    std::unique_ptr<IServiceProvider> module;
    AdsGameState gameState;
    PolicyAdBlocker adBlocker{gameState};
    std::shared_ptr<sdk::ConfigHandle<AdPolicyConfig>> adPolicyConfigHandle;
    PolicyBasedFullScreenAds rewarded;
    PolicyBasedFullScreenAds interstitial;
    PolicyBasedBannerAdProvider banner;
};

}  // namespace varnock::ads

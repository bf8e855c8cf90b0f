#pragma once

#include "ads/mediation/MaxAdProviders.h"

namespace varnock::ads {

// The mediation module. It supplies the ads unless the catalog forces the dummy ones.
class MaxServiceProvider : public IServiceProvider {
public:
    static constexpr std::string_view FullTypeName = "Pelk.Sdk.MediationMax.MaxServiceProvider";

    MaxServiceProvider();

    IRewardedAdProvider& Rewarded() override { return rewardedAdProvider; }
    IInterstitialAdProvider& Interstitial() override { return interstitialAdProvider; }
    IBannerAdProvider& Banner() override { return bannerAdProvider; }

private:
    MaxModule module;
    ApplovinMaxInterstitialAdProvider interstitialAdProvider{AdFormat::Interstitial, module};
    ApplovinMaxRewardedAdProvider rewardedAdProvider{AdFormat::Rewarded, module};
    ApplovinMaxBannerAdProvider bannerAdProvider{module};
};

}  // namespace varnock::ads

#pragma once

#include "engine/base/Service.h"

namespace varnock::economy {

// Keeps one more interstitial and one more video loaded, on ad units of their own, as the last thing to fall back on.
class BackfillAdsController : public Service<BackfillAdsController> {
public:
    static constexpr auto InterstitialAdUnit = "6d1b9f3e7a0c5284";
    static constexpr auto RewardedAdUnit = "a8e2c6f04d9b1735";

    // It begins once both the remote configuration and the SDK are ready.
    void Initialize();

    bool IsInterstitialAvailable() const;
    bool IsRewardedVideoAvailable() const;

private:
    void SetUpLoading();
    void OnFeatureChanged(bool active);

    bool isSetUp = false;
    bool isFeatureActive = false;
    bool wereAdsRequested = false;
};

}  // namespace varnock::economy

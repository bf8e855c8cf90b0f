#pragma once

#include "engine/base/Service.h"

namespace varnock::economy {

// Keeps one more interstitial and one more video loaded, on ad units of their own, as the last thing to fall back on.
class BackfillAdsController : public Service<BackfillAdsController> {
public:
    static constexpr auto InterstitialAdUnit = "c47d02e9b6a1835f";
    static constexpr auto RewardedAdUnit = "9e30f5a8d217c6b4";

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

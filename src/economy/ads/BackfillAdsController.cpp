/*
 * Keeps a reserve ad of each kind behind a remote switch. Initialize tries SetUpLoading at once
 * and again as each side gets ready; the call that finds both ready subscribes to the switch,
 * whose changes request the ads once and open or close the availability checks.
 */
#include "economy/ads/BackfillAdsController.h"

#include "core/remote/DVR.h"
#include "sdk/PelkPlinth.h"
#include "sdk/remote/ZephalConfig.h"

namespace varnock::economy {

using sdk::PelkPlinth;

void BackfillAdsController::Initialize()
{
    sdk::Zephal::Config::OnInitialized(*this, [this] { SetUpLoading(); });
    sdk::Events::Instance().onInitialized.Connect(*this, &BackfillAdsController::SetUpLoading);
    SetUpLoading();
}

void BackfillAdsController::SetUpLoading()
{
    // The exchange stands last, so calls that come too early do not use up the one setup.
    if (sdk::Zephal::Config::Initialized() && PelkPlinth::Bridge().IsInitialized() && !std::exchange(isSetUp, true))
        core::DVR::AndroidAdsBackfill.Observe().Subscribe(*this, &BackfillAdsController::OnFeatureChanged);
}

void BackfillAdsController::OnFeatureChanged(bool active)
{
    isFeatureActive = active;
    // Switching off and on again requests nothing new.
    if (!active || std::exchange(wereAdsRequested, true))
        return;
    PelkPlinth::Bridge().LoadExtraInterstitial(InterstitialAdUnit);
    PelkPlinth::Bridge().LoadExtraRewardedVideoAd(RewardedAdUnit);
}

bool BackfillAdsController::IsInterstitialAvailable() const
{
    return isFeatureActive && PelkPlinth::Bridge().IsInterstitialAvailable(InterstitialAdUnit);
}

bool BackfillAdsController::IsRewardedVideoAvailable() const
{
    return isFeatureActive && PelkPlinth::Bridge().IsRewardedVideoAdAvailable(RewardedAdUnit);
}

}  // namespace varnock::economy

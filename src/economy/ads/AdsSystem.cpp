/*
 * Decides when ads may show and settles what videos pay. Init hooks the SDK's events; after that,
 * game code asks for an interstitial or a video, and the events report what became of it. An
 * interstitial must pass the no-ads state, an optional no-ads offer, and a timer or video flag. A
 * video's request sits in a single slot until its end or failure answers it. The two meet in
 * OnRewarded, since a paid video restarts the interstitial timer. LoadRemoteConfig supplies the
 * pressure table and several of the switches.
 */
#include "economy/ads/AdsSystem.h"

#include "ads/facade/Adverts.h"
#include "combat/flow/ChapterManager.h"
#include "core/analytics/AnalyticsController.h"
#include "core/remote/DVR.h"
#include "core/session/SessionManager.h"
#include "core/state/GlobalBinder.h"
#include "core/state/Milestones.h"
#include "core/state/Progress.h"
#include "core/state/Purchases.h"
#include "core/state/Tuning.h"
#include "core/ui/LineInfo.h"
#include "core/ui/PanelManager.h"
#include "economy/ads/AdBreak.h"
#include "economy/ads/BackfillAdsController.h"
#include "economy/ads/NoAdsOffer.h"
#include "engine/runtime/Time.h"
#include "engine/text/Translations.h"
#include "meta/runtime/DayManager.h"
#include "sdk/PelkPlinth.h"

namespace varnock::economy {

using namespace core;

namespace {

constexpr auto BannerAdUnit = "3f9c0a7e1b5d8246";
// Seconds between interstitials, whatever the number of videos, when the table cannot be read.
constexpr float PressureWithoutTable = 90;

auto& Bridge()
{
    return sdk::PelkPlinth::Bridge();
}

// Other code shares this switch. Setting it does not reach the SDK by itself:
// OnBannerActiveChanged answers the change.
SharedVariable<bool>& IsBannerActive()
{
    return GlobalBinder::Instance().isBannerActive;
}

std::vector<RVMultiplierCategory> Categories()
{
    return DVR::SegmentationEconomyBalanceByRvWatchedConfig.Parse<RVMultiplierConfig>().categories;
}

}  // namespace

void AdsSystem::LoadRemoteConfig()
{
    interstitialTriggerSwitchPosition = DVR::IsTrigger;
    interstitialOnGameOver = DVR::IsOnGameover;
    noAdsPopupVariant = DVR::NoadsPopupVersion;
    noAdsPopupBeforeIs = DVR::NoadsPopupBeforeIsV2Enable;
    noAdsPopupAfterIs = DVR::NoadsPopupAfterIsV2Enable;

    // Unlike the other remote tables, one that cannot be read does not give the built-in one.
    const auto& variable = DVR::IsPressureNonRvWatchersConfig;
    try {
        pressure = json::Read<ISPressureByRvCountRemoteData>(variable.Value(), json::Mode::Lenient, variable.Ranges());
    } catch (const json::Error& error) {
        Log::Error("{} cannot be read: {}", variable.key, error.what());
        // The failed read assigned nothing, so the starting day and session keep their earlier
        // values; a single row from 0 gives 90 for any count.
        pressure.list = {{0, PressureWithoutTable}};
    }
}

void AdsSystem::Init()
{
    auto& events = sdk::Events::Instance();
    events.onRewardedVideoAdRewardedEvent.Connect(*this, &AdsSystem::OnRewarded);
    // Both ways for a video to end lead to the same answer. The rewarded event does not call back,
    // it only notes the result, so it has to come before the close for the request to be paid.
    events.onRewardedVideoAdShowFailedEvent.Connect(*this, &AdsSystem::AnswerRewarded);
    events.onRewardedVideoAdClosedEvent.Connect(*this, &AdsSystem::AnswerRewarded);
    events.onBannerAdLoadedEvent.Connect(*this, [this](const ads::AdInfo& ad) { OnBannerLoaded(ad.placementId); });
    events.onInterstitialAdClosedEvent.Connect(*this, &AdsSystem::OnInterstitialClosed);
    IsBannerActive().onChanged.Connect(*this, &AdsSystem::OnBannerActiveChanged);
    Purchases::Instance().hasNoAds.onChanged.Connect(*this, &AdsSystem::ApplyNoAds);
    SessionManager::Instance().NewSession.Connect(*this, &AdsSystem::OnNewSession);

    nextISTime = Time::Now();
    if (Bridge().IsInitialized())
        OnAdsInitialized();
    else
        events.onInitialized.Connect(*this, &AdsSystem::OnAdsInitialized);
}

void AdsSystem::OnAdsInitialized()
{
    if (Tuning::Instance().highValueAdsActive) {
        Bridge().LoadHighValueRewardedVideoAd();
        Bridge().LoadHighValueInterstitial();
    }
    ApplyNoAds();
}

void AdsSystem::OnNewSession()
{
    rvWatchedInSession = false;
    rewardedWatchCounter = 0;
    // The category is settled once, on the second day or later: any index but -1 means that it is
    // done, and later sessions only reset the counters above.
    if (meta::DayManager::Instance().TotalDays() < 2 || RvMultiplierCategoryIndex.Get() != -1)
        return;

    // A video still showing counts as started, though it is stored with its end.
    const int started = TotalRVWatched.Get() + (rewardedStarted ? 1 : 0);
    const auto categories = Categories();
    int chosen = 0;
    for (int i = 0; i < Count(categories); ++i)
        if (categories[i].minRvWatched <= started)
            chosen = i;
    RvMultiplierCategoryIndex.Set(chosen);
    AnalyticsController::TrackDesignEvent(Format("total_rvs_watched_D1_{0}:level_{1}:failed_{2}", started,
                                                 Progress::Instance().currentMissionIndex.Get(),
                                                 combat::ChapterManager::TotalLevelsFailed.Get()));
}

RVMultiplierCategory AdsSystem::MultiplierCategory() const
{
    const auto categories = Categories();
    const int index = RvMultiplierCategoryIndex.Get();
    // Covers both -1 and a table that has shrunk since the index was stored: a stored 3 with two
    // rows gives row 0.
    return categories.at(HasIndex(categories, index) ? index : 0);
}

// The banner.

bool AdsSystem::NoAdsActive() const
{
    return Purchases::Instance().hasNoAds || NoAdsFromSubscription();
}

void AdsSystem::SetNoAdsFromSubscription(bool on)
{
    StoredNoAdsFromSubscription.Set(on);
    ApplyNoAds();
}

// Runs when the no-ads state may have changed and once the SDK is ready. Before the SDK is ready
// it loads no banner, and OnAdsInitialized makes up for that.
void AdsSystem::ApplyNoAds()
{
    if (NoAdsActive()) {
        IsBannerActive().Set(false);
        Bridge().HideBanner(bannerPlacement.value_or(""));
    } else if (Bridge().IsInitialized()) {
        ads::Adverts::Instance().Banner().LoadAd(BannerAdUnit);
    }
}

void AdsSystem::OnBannerActiveChanged(bool active)
{
    const bool allowed =
        DVR::BannerEnabled && Progress::Instance().currentMissionIndex >= DVR::LoadBannerAtLevelX && !NoAdsActive();
    if (active && !allowed)
        IsBannerActive().Set(false);
    else if (bannerPlacement && active)
        Bridge().ShowBanner(*bannerPlacement);
    else if (bannerPlacement)
        Bridge().HideBanner(*bannerPlacement);
}

void AdsSystem::OnBannerLoaded(const std::string& placementId)
{
    if (NoAdsActive()) {
        IsBannerActive().Set(false);
        Bridge().HideBanner(placementId);
        Bridge().DestroyBanner(placementId);
    }
    bannerPlacement = placementId;
}

// Interstitials.

void AdsSystem::ShowProgressionLevelInterstitial(int levelID)
{
    const int startLevel = IsPressureMode() ? DVR::IsPressureNonRvWatchersStartingLevel.Value()
                                            : Tuning::Instance().interstitialStartLevel.Get();
    if (levelID >= startLevel)
        ShowInterstitial();
}

// The order of the checks matters. IsInterstitialDue comes last because it can use up the video
// flag, which an earlier way out must leave alone. An offer shown here ends the call, and refusing
// it calls this method again.
void AdsSystem::ShowInterstitial()
{
    if (NoAdsActive() || (noAdsPopupBeforeIs && ShowNoAdsOfferIfDue()) || !IsInterstitialDue())
        return;
    // Cleared only once an interstitial is going ahead, so an offer in between does not lose it.
    const char* placement = std::exchange(triggerBountyLevelIS, false) ? "Bounty level IS" : "interstitial";
    // AdBreak may run the lambda after this call has returned; `placement` points to a literal, so
    // the copied pointer stays valid.
    if (DVR::AdBreakBeforeIsEnabled)
        PanelManager::Get<AdBreak>()->Show([this, placement] { PresentInterstitial(placement); });
    else
        PresentInterstitial(placement);
    // The interval runs from the announcement, not from the close, and also when no ad turns out
    // to be ready.
    RestartInterstitialTimer();
}

// True means that the offer took the interstitial's place. With a cooldown of 300, one shown at
// 1000 bars the next until 1300; offers before and after interstitials share this clock.
bool AdsSystem::ShowNoAdsOfferIfDue()
{
    if (noAdsOfferRefused || (lastTimeNoAdsOfferWasShown &&
                              Time::Now() - *lastTimeNoAdsOfferWasShown < DVR::NoadsPopupBeforeIsCooldown.Value()))
        return false;
    PanelManager::Get<NoAdsOffer>()->Show();
    lastTimeNoAdsOfferWasShown = Time::Now();
    return true;
}

void AdsSystem::OnNoAdsOfferRefused()
{
    if (!noAdsPopupBeforeIs)
        return;
    // Up for this one call: it keeps a second offer from opening and lets IsInterstitialDue pass
    // over the timer.
    noAdsOfferRefused = true;
    ShowInterstitial();
    noAdsOfferRefused = false;
}

// By level, the timer plays no part: a paid video spares the player one interstitial, and asking
// here spends that, so call it only when about to show one.
bool AdsSystem::IsInterstitialDue()
{
    if (DVR::IsByLevelEnabled)
        return !std::exchange(rvWatchedInSession, false);
    return nextISTime <= Time::Now() || triggerBountyLevelIS || noAdsOfferRefused;
}

bool AdsSystem::IsPressureMode() const
{
    return !DVR::IsByLevelEnabled && DVR::IsPressureNonRvWatchersEnabled &&
           meta::DayManager::Instance().TotalDays() >= pressure.startingDay &&
           SessionManager::Instance().SessionCount() >= pressure.startingSession;
}

// The highest threshold not above the count wins, in any row order, and the first of equal ones:
// thresholds 0, 2 and 5 with a count of 4 give the row for 2. If none fits, the 0 makes the next
// interstitial due at once.
float AdsSystem::PressureFor(int rewardedCount) const
{
    const ISPressureByRvCountRemoteData::ISPressureByRvCount* best = nullptr;
    for (const auto& row : pressure.list)
        if (row.rvWatchedCount <= rewardedCount && (!best || row.rvWatchedCount > best->rvWatchedCount))
            best = &row;
    if (!best)
        return 0;
    Log::Info("Pressure for {} RVs: {}", rewardedCount, best->isPressure);
    return best->isPressure;
}

void AdsSystem::RestartInterstitialTimer()
{
    nextISTime = Time::Now() + (IsPressureMode() ? PressureFor(rewardedWatchCounter)
                                                 : static_cast<float>(Tuning::Instance().interstitialInterval));
}

void AdsSystem::PresentInterstitial(const std::string& placement)
{
    if (Tuning::Instance().highValueAdsActive && DVR::HvaIsEnabled && Bridge().IsHighValueInterstitialAvailable())
        Bridge().ShowHighValueInterstitial(placement);
    else if (Bridge().IsInterstitialAvailable())
        Bridge().ShowInterstitial(placement);
    else if (BackfillAdsController::Instance().IsInterstitialAvailable())
        Bridge().ShowInterstitial("backfill_" + placement, BackfillAdsController::InterstitialAdUnit);
}

void AdsSystem::OnInterstitialClosed()
{
    Milestones::Instance().interstitialWatchCount.Add(1);
    if (noAdsPopupAfterIs)
        ShowNoAdsOfferIfDue();
}

// Videos.

void AdsSystem::ShowCustomReward(const std::string& placementID, const Owner& owner, RewardCallback callback)
{
    CountStartedVideo();  // of a request that a newer one replaces
    rewardedOwner = owner.GetLife();
    rewardedCallback = std::move(callback);
    // A paid result left from the video before must not pay this request.
    rewardedResult = false;
    if (PresentRewarded(placementID)) {
        rewardedStarted = true;
    } else {
        LineInfo::Show(Translate("ad_not_available"), 1);
        // The result is still false and no video is marked as started, so the callback hears of no
        // pay and nothing is counted.
        AnswerRewarded();
    }
}

bool AdsSystem::PresentRewarded(const std::string& placement)
{
    if (Tuning::Instance().highValueAdsActive && DVR::HvaRvEnabled && Bridge().IsHighValueRewardedVideoAdAvailable())
        Bridge().ShowHighValueRewardedVideoAd(placement);
    else if (Bridge().IsRewardedVideoAdAvailable())
        Bridge().ShowRewardedVideoAd(placement);
    else if (BackfillAdsController::Instance().IsRewardedVideoAvailable())
        Bridge().ShowRewardedVideoAd("backfill_" + placement, BackfillAdsController::RewardedAdUnit);
    else
        return false;
    return true;
}

void AdsSystem::OnRewarded()
{
    rewardedResult = true;
    rvWatchedInSession = true;
    // Raised before the timer restarts, since PressureFor gets this count: the new interval
    // already reflects this video.
    ++rewardedWatchCounter;
    Milestones::Instance().rewardedWatchCount.Add(1);
    RVWatchedOnce.Set(true);
    RestartInterstitialTimer();
}

void AdsSystem::AnswerRewarded()
{
    // Counted as it ends, so that a video paid goes to disk with its count, in the write that the ads make as it ends.
    CountStartedVideo();
    // Taken first: a video that someone else shows later must not pay this request again.
    if (const auto callback = std::exchange(rewardedCallback, {}); callback && rewardedOwner)
        callback(rewardedResult);
}

void AdsSystem::CountStartedVideo()
{
    // Clearing the flag in the same step means that a video counts once, however many callers ask.
    // The sum is made in double, so the addition cannot overflow an int.
    if (std::exchange(rewardedStarted, false))
        TotalRVWatched.Set(Truncate(TotalRVWatched.Get() + 1.0));
}

}  // namespace varnock::economy

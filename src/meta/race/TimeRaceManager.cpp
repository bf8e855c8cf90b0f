/*
 * Ties the race to the main menu: it ticks once a second, passes what changed to the button and
 * the panel, and handles the video offer and the claim. Init reads the configuration and must come
 * before OnMainMenuLoaded, which loads the race and starts the clock. The race's numbers stay in
 * TimeRace.
 */
#include "meta/race/TimeRaceManager.h"

#include "combat/tutorials/FingerTutorialSystem.h"
#include "core/remote/DVR.h"
#include "core/save/Stored.h"
#include "core/ui/ObjectFlow.h"
#include "core/ui/UI_SuitcaseOpening_Panel.h"
#include "economy/ads/AdsSystem.h"
#include "meta/race/TimeRaceScreens.h"
#include "meta/runtime/MetaServices.h"
#include "sdk/analytics/Analytics.h"

namespace varnock::meta {

namespace {

constexpr core::Stored::Value<bool> CallToActionDismissed{"TimeRace_CallToActionDismissed"};
// Set once the pointer has been shown. The next Open then dismisses it for good, whereas an
// opening before that does not use it up.
constexpr core::Stored::Value<bool> CallToActionShowing{"TimeRace_CallToActionShowing"};
// Starts at -1 so that mission 0 is reported too.
constexpr core::Stored::Value<int> LevelStartAnalytics{"TimeRace_LevelStartAnalytics", -1};
constexpr auto moreCoinsPlacement = "HeadshotChallengeMoreCoinsRV";

UI_TimeRaceButton& Button()
{
    return *UI_TimeRaceButton::Instance();
}

}  // namespace

void TimeRaceManager::Create(ui::Parent canvas)
{
    auto& root = ui::AddRect(canvas, "TimeRaceManager");
    auto& manager = root.GetObject().Add<TimeRaceManager>();
    manager.timeRaceUI = UI_TimeRacePanel::Create(root);
    manager.timeRaceUI->OnRewardClaimClick.Connect(manager, &TimeRaceManager::ClaimReward);
    manager.suitcaseRewardPopup = core::UI_SuitcaseOpening_Panel::Create(root);
    // The race is finished when the popup pays and not when it opens, so until then the result can
    // still be claimed.
    manager.suitcaseRewardPopup->onPaying.Connect(TimeRace::Instance(), &TimeRace::Finish);
    manager.coinFlow = core::ObjectFlow::Create(root, "coinFlow", headshotCoinSprite);
    manager.BecomeInstance();
}

void TimeRaceManager::OnHeadshot()
{
    TimeRace& race = TimeRace::Instance();
    const auto toast = UI_TimeRaceToastNotification::Instance();
    // CountHeadshot stands first, so the hit counts even without a toast. With 30 committed and 4
    // cached, the toast shows 34.
    if (race.CountHeadshot() && toast)
        toast->Show((race.Player() ? race.Player()->Headshots() : 0) + race.cachedPlayerHeadshots);
}

void TimeRaceManager::Init()
{
    raceEnabled = core::DVR::HeadshotChallengeEnabled;
    MetaServices::PackageAnalyticsInstalled(Package::TimeRace.Id);
    MetaServices::PackageAnalyticsEnabled(Package::TimeRace.Id, raceEnabled);
    // Stops the ticks of an earlier menu; OnMainMenuLoaded starts them again if the race is
    // enabled.
    clock.Stop();
    if (raceEnabled)
        TimeRace::Instance().config = core::DVR::HeadshotChallengeConfig.Parse<TimeRaceConfiguration>();
    else
        Button().Init(TimeRaceState::None);
}

void TimeRaceManager::OnMainMenuLoaded(int missionIndex)
{
    if (!raceEnabled)
        return;
    TimeRace& race = TimeRace::Instance();
    race.LoadPlayers();
    if (missionIndex > LevelStartAnalytics.Get()) {
        LevelStartAnalytics.Set(missionIndex);
        sdk::Analytics::DesignEvent(
            fmt::format("HSEvent:Players:Level_{}:Occurrence_{}", missionIndex, race.Occurrence()));
    }
    // Comes before the commit, so that a race whose time is up ends first and takes no more
    // headshots.
    Tick();
    if (const int headshots = race.CommitCachedHeadshots(missionIndex))
        Start(Celebrate(headshots));
    // Tick opens the panel only when a race has just ended; this also covers a result left
    // unclaimed from before.
    if (race.HasResult())
        ShowPanel();
    clock = Start(RunClock());
}

Routine TimeRaceManager::RunClock()
{
    while (true) {
        co_await Seconds(1);
        Tick();
    }
}

void TimeRaceManager::Tick()
{
    TimeRace& race = TimeRace::Instance();
    const TimeRaceState before = race.State();
    if (race.UpdateRaceState())
        ShowPanel();
    const bool opponentsGained = race.UpdatePlayersProgress();
    if (opponentsGained)
        Button().notification->SetActive(true);
    // A full refresh waits for a change, while the timer below is written on each tick.
    if (opponentsGained || race.State() != before)
        timeRaceUI->Refresh();

    const bool isOn = race.State() == TimeRaceState::Waiting || race.State() == TimeRaceState::Live;
    const bool points = isOn && !CallToActionDismissed.Get() && !combat::FingerTutorialSystem::Instance().Showing();
    Button().pointer->SetActive(points);
    if (points)
        CallToActionShowing.Set(true);
    Button().SetTimer(timeRaceUI->UpdateTimer(race.RemainingSeconds()));
    Button().Init(race.State());
}

void TimeRaceManager::ShowPanel()
{
    GetObject().MoveToFront();
    timeRaceUI->ShowPanel(true);
}

void TimeRaceManager::Open()
{
    TimeRace::Instance().CountOpening();
    CheckMoreCoinsRV();
    ShowPanel();
    if (CallToActionShowing.Get()) {
        Button().pointer->SetActive(false);
        CallToActionDismissed.Set(true);
        CallToActionShowing.Set(false);
    }
    Button().notification->SetActive(false);
}

void TimeRaceManager::CheckMoreCoinsRV()
{
    const int amount = TimeRace::Instance().HeadshotsOffered();
    // The amount is fixed when the offer is made, even if opponents gain during the video. Nothing
    // is celebrated if the race has ended meanwhile, since OnPlayerHeadshot then refuses.
    const auto onResult = [this, amount](bool paid) {
        if (!paid || !TimeRace::Instance().OnPlayerHeadshot(amount))
            return;
        Start(Celebrate(amount));
        timeRaceUI->Refresh();
    };
    timeRaceUI->ShowMoreCoinsRV(amount, moreCoinsPlacement, [this, onResult] {
        economy::AdsSystem::Instance().ShowCustomReward(moreCoinsPlacement, *this, onResult);
    });
}

Routine TimeRaceManager::Celebrate(int headshots)
{
    co_await Seconds(1);
    if (core::DVR::HeadshotChallengeScreenAfterEndOfLevel) {
        ShowPanel();
        co_await Seconds(0.5f);
        // The new headshots have changed the gap to the leader, so the offer is worked out again.
        CheckMoreCoinsRV();
    } else if (!timeRaceUI->GetObject().IsActive()) {
        coinFlow->projectileAmount = headshots;
        coinFlow->target = ui::Rect::Of(Button().GetObject());
        coinFlow->Flow();
    }
}

void TimeRaceManager::ClaimReward()
{
    TimeRace& race = TimeRace::Instance();
    // The second test ignores further taps while the popup is already up.
    if (!race.HasResult() || suitcaseRewardPopup->GetObject().IsActiveSelf())
        return;
    // A rank without a prize has nothing for the popup to pay, so the race is finished directly;
    // otherwise the result would never go away.
    if (const TimeRacePrize prize = race.PlayerReward(); prize.coinReward > 0 || prize.gemReward > 0)
        suitcaseRewardPopup->Show(prize.coinReward, prize.gemReward, "RV_HeadshotChallengeReward", true);
    else
        race.Finish();
}

}  // namespace varnock::meta

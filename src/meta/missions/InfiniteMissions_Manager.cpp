/*
 * Runs the daily missions, from drawing and saving the board to paying claims and tier chests.
 * Init loads the board and starts a clock that calls UpdateTimer each second, which redraws the
 * board once the date has changed. A claim first changes and stores all that must last, then
 * starts two routines that show it on the panel. What is owed in chests is worked out from stored
 * values by UnpaidChest, so a relaunch does not lose it. The routines and DrawTierBar use the
 * panel pointer unchecked, so Panel() must have run before them.
 */
#include "meta/missions/InfiniteMissions_Manager.h"

#include "core/remote/DVR.h"
#include "core/save/Stored.h"
#include "core/ui/NavigationBarView.h"
#include "engine/base/Content.h"
#include "engine/runtime/Scenes.h"
#include "meta/missions/MissionScreens.h"
#include "meta/runtime/MetaServices.h"
#include "meta/widgets/RewardPopup.h"
#include "sdk/analytics/Analytics.h"

namespace varnock::meta {

namespace {

namespace Stored = core::Stored;
using sdk::Analytics;
using ChestType = InfiniteMissionsChestType;

// Players' saves are found by these strings, so a changed one leaves the old value behind.
constexpr auto boardKey = "InfiniteMissions_SavedMissions";
constexpr auto drawTimeKey = "TimeRace_LastSavedTime";  // the missions' own, despite its name
constexpr Stored::Value<int> TotalMissionsCompleted{"InfiniteMissions_TotalMissionsCompleted"};
constexpr Stored::Value<int> ChestOpenedAmount{"InfiniteMissions_ChestOpenedAmount"};
constexpr Stored::Value<int> CurrentTierIndex{"InfiniteMissions_CurrentTierIndex"};
constexpr Stored::Value<int> CurrentTierProgress{"InfiniteMissions_CurrentTierProgress"};
// Set by the claim that reaches the middle of the tier, cleared by the payment. The big chest
// needs no flag, as it is owed while the tier progress stands at its end.
constexpr Stored::Value<bool> SmallChestUnpaid{"InfiniteMissions_SmallChestUnpaid"};
constexpr Stored::Value<bool> OpenedOnce{"InfiniteMissions_OpenedOnce"};
constexpr Stored::Value<bool> FirstTimeGettingMissions{"InfiniteMissions_FirstTimeGettingMissions"};

struct ChestReward : RewardPopup::Prize {
    std::optional<core::CurrencyType> currency;  // a chest without one only shows its prize

    void Members(json::Fields& field)
    {
        field("icon", icon)("labelType", labelType)("name", name)("amount", amount)("currency", currency);
    }
};

struct InfiniteMissions_TierData {
    Color color;
    ChestReward midTierReward;
    ChestReward nextTierReward;

    void Members(json::Fields& field)
    {
        field("color", color)("midTierReward", midTierReward)("nextTierReward", nextTierReward);
    }
};

const std::vector<InfiniteMissions_TierData>& Tiers()
{
    return Content::Get<std::vector<InfiniteMissions_TierData>>("tables/mission_tiers.json");
}

// The last tier repeats for ever.
int TierIndex(int step = 0)
{
    // With three tiers last is 2, so a saved 2 with step 1 stays 2, and a saved 9 reads as 2. The
    // table needs at least one tier, as std::clamp requires a low bound that is not above the high
    // one.
    const int last = Count(Tiers()) - 1;
    return std::min(std::clamp(CurrentTierIndex.Get(), 0, last) + step, last);
}

void Increment(Stored::Value<int> counter)
{
    // Adding 1.0 makes the sum a double, so the addition cannot overflow an int.
    counter.Set(Truncate(counter.Get() + 1.0));
}

void Track(const InfiniteMissions_Mission& mission, std::string_view what)
{
    Analytics::DesignEvent(fmt::format("Missions:Mission_{}:{}", mission.missionID, what));
}

}  // namespace

void InfiniteMissions_Manager::Init()
{
    enabled = core::DVR::MissionsEnabled;
    config = core::DVR::MissionsConfig.Parse<InfiniteMissionsConfiguration>();
    board.Load(Stored::LoadText(boardKey).value_or(""));
    MetaServices::PackageAnalyticsInstalled(Package::InfiniteMissions.Id);
    MetaServices::PackageAnalyticsEnabled(Package::InfiniteMissions.Id, enabled);
    core::Navigation::Instance().currentNavbarIndex.onChanged.Connect(*this, &InfiniteMissions_Manager::OnTabChanged);
    // Comes last, because a tick may redraw the board, which needs config and checks the loaded
    // missions to avoid repeats.
    Start(RunClock());
}

void InfiniteMissions_Manager::OnTabChanged(int tab) const
{
    if (panel)
        panel->Close();
    if (const auto button = UI_InfiniteMissions_Button::Instance())
        button->GetObject().SetActive(MissionsAreActive() && tab == int(core::NavigationBarView::Tab::Mission));
}

void InfiniteMissions_Manager::OnLevelStarted(int level)
{
    currentLevel = level;
    if (const auto button = UI_InfiniteMissions_Button::Instance())
        button->GetObject().SetActive(MissionsAreActive());
    if (!MissionsAreActive())
        return;
    if (board.Missions().empty()) {
        if (!FirstTimeGettingMissions.Get())
            Analytics::DesignEvent("Missions:Available");
        FirstTimeGettingMissions.Set(true);
        ResetCurrentMissions();
    }
    UpdateTimer();
    RefreshViews();
}

Routine InfiniteMissions_Manager::RunClock()
{
    while (true) {
        co_await Seconds(1);
        UpdateTimer();
    }
}

void InfiniteMissions_Manager::AddSeconds(float seconds)
{
    addedSeconds += seconds;
    UpdateTimer();
}

void InfiniteMissions_Manager::UpdateTimer()
{
    // Only the dates are compared, so a board drawn at 23:59 is replaced two minutes later.
    // Without a saved time there is nothing to compare, and the first draw is left to
    // OnLevelStarted.
    const auto now = [this] { return DateTime::Now().AddSeconds(addedSeconds); };
    if (Stored::Has(drawTimeKey) &&
        Stored::LoadDate(drawTimeKey, Stored::DateForm::Invariant).value_or(DateTime()).Date() != now().Date())
        ResetCurrentMissions();
    // Worked out after the redraw, which sets addedSeconds back to zero. At 21:30:00 this gives
    // 02:30:00.
    const std::string remaining = (DateTime::Today().AddDays(1) - now()).Format("hh:mm:ss");
    if (panel)
        panel->timerText->SetText(remaining);
    if (const auto button = UI_InfiniteMissions_Button::Instance())
        button->timerText->SetText(remaining);
}

void InfiniteMissions_Manager::ResetCurrentMissions()
{
    board.Draw(config);
    for (const MissionRef& mission : board.Missions())
        Track(*mission, "Available");
    // The real time is saved and the offset dropped together. An offset that reached past midnight
    // would otherwise differ from the saved date at every tick and redraw the board each second.
    Stored::SaveDate(drawTimeKey, DateTime::Now(), Stored::DateForm::Invariant);
    addedSeconds = 0;
    SaveMissions(true);
    RefreshViews();
}

void InfiniteMissions_Manager::SaveMissions(bool saveImmediately) const
{
    Stored::SaveText(boardKey, board.ToText(), saveImmediately);
}

void InfiniteMissions_Manager::RefreshViews() const
{
    // The optional from UnpaidChest counts as true when it holds a value, so a small chest lights
    // the mark too, although its enumerator is zero.
    if (const auto button = UI_InfiniteMissions_Button::Instance())
        button->claimNotification->SetActive(!OpenedOnce.Get() || board.HasClaimable() || UnpaidChest());
    if (panel && panel->IsOpen())
        panel->SetMissions(board.Missions());
}

void InfiniteMissions_Manager::UpdateMissionProgress(std::string_view missionID, int constraint, int progress)
{
    if (board.Missions().empty())
        return;
    for (const MissionRef& mission : board.Report(missionID, constraint, progress))
        Panel().ShowMissionCompletedPopup(mission->Description());
    RefreshViews();
    SaveMissions(true);
}

void InfiniteMissions_Manager::ShowPanel()
{
    Panel().Show();
    DrawTierBar();
    // Set before RefreshViews, which keeps the button's mark lit as long as this is false.
    OpenedOnce.Set(true);
    Stored::Flush();
    UpdateTimer();
    RefreshViews();
    if (const auto chest = UnpaidChest())
        OpenChest(*chest);
}

void InfiniteMissions_Manager::OnMissionRewardClaimed(MissionRef mission, bool skippedWithRv)
{
    // A mission already claimed, or taken off the board by a redraw, is ignored. Completion is not
    // checked here: a skip takes the same path, and is paid and counted as a tier step too.
    if (mission->IsClaimed() || !Contains(board.Missions(), mission))
        return;
    {
        // All that the claim changes reaches the disk in one write with its pay and its events; the routines only
        // show it.
        const Stored::Claim claim;
        Track(*mission, "Completed");
        board.Claim(*mission, config);
        if (!skippedWithRv)
            Track(*mission->replacement, "Available");
        // Must follow board.Claim, since a claimed mission is saved as its replacement. Saved
        // earlier, the old one would come back after a relaunch.
        SaveMissions(false);
        Increment(TotalMissionsCompleted);
        Increment(CurrentTierProgress);
        const int progress = CurrentTierProgress.Get();
        // With steps 2 and 4, the second claim sets this flag and the fourth makes the big chest
        // due, whose payment puts the progress back to 0.
        if (progress == config.stepsForMidTierReward)
            SmallChestUnpaid.Set(true);
        core::Wallet::Instance().Of(mission->data->reward).Add(mission->reward);
        // A chest earned is counted here, so that one that opens only after a relaunch is counted too, and once.
        if (progress == config.stepsForMidTierReward || progress == config.stepsForNextTierReward) {
            Increment(ChestOpenedAmount);
            Analytics::DesignEvent(fmt::format("Mission:Chest_{}:Opened", ChestOpenedAmount.Get()));
        }
    }

    Panel().ShowClaimed(mission);
    Start(ReplaceMission(mission));
    Start(AdvanceTierAnimation(CurrentTierProgress.Get()));
}

// The mission is taken by value so that the coroutine keeps it alive over its waits, even if a
// redraw drops it from the board.
Routine InfiniteMissions_Manager::ReplaceMission(MissionRef claimed)
{
    constexpr float beat = 0.8f;
    co_await RealSeconds(beat);
    if (const auto row = panel->GetMissionUI(claimed))
        row->PlayOutroAnimation();
    co_await RealSeconds(beat);
    // False when a redraw has refilled the slots during the waits; the new board is then left as
    // it is.
    if (!board.Replace(claimed))
        co_return;
    RefreshViews();
    if (const auto row = panel->GetMissionUI(claimed->replacement))
        row->PlayIntroAnimation();
}

Routine InfiniteMissions_Manager::AdvanceTierAnimation(int tierProgress)
{
    constexpr float beat = 0.7f;
    panel->SetBusy(true);
    co_await Seconds(beat);
    panel->FillProgress(tierProgress);
    co_await Seconds(beat);
    if (const auto chest = UnpaidChest()) {
        OpenChest(*chest);
        co_await Seconds(0.5f);
    }
    panel->SetBusy(false);
}

std::optional<ChestType> InfiniteMissions_Manager::UnpaidChest() const
{
    // If both chests are due the small one goes first, and the big one is still found afterwards,
    // because paying the small one leaves the tier progress alone.
    if (SmallChestUnpaid.Get())
        return ChestType::Small;
    return CurrentTierProgress.Get() >= config.stepsForNextTierReward ? std::optional(ChestType::Big) : std::nullopt;
}

void InfiniteMissions_Manager::OpenChest(ChestType type)
{
    const bool isBig = type == ChestType::Big;
    const InfiniteMissions_TierData& tier = Tiers().at(TierIndex());
    // Copied while the index still points to the finished tier, since pay moves the index on and
    // may run after this method has returned.
    const ChestReward reward = isBig ? tier.nextTierReward : tier.midTierReward;
    const auto pay = [this, isBig, reward] {
        SmallChestUnpaid.Set(false);
        if (isBig) {
            CurrentTierProgress.Set(0);
            CurrentTierIndex.Set(TierIndex(1));
        }
        if (reward.currency) {
            core::Wallet::Instance().Of(*reward.currency).Add(reward.amount);
            panel->Fly(*reward.currency, reward.amount, *panel);
        }
        Stored::Flush();
        RefreshViews();
    };
    panel->ShowChestReward(type, reward, pay, [this, isBig] {
        // DrawTierBar reads the index and progress when it runs, so it shows the next tier only
        // once pay has changed them.
        if (isBig)
            panel->ReplaceTierProgress([this] { DrawTierBar(); });
    });
}

void InfiniteMissions_Manager::DrawTierBar()
{
    panel->SetTierProgress(config.stepsForMidTierReward, config.stepsForNextTierReward, CurrentTierProgress.Get(),
                           Tiers().at(TierIndex()).color);
}

UI_InfiniteMissions_Panel& InfiniteMissions_Manager::Panel()
{
    if (!panel)
        panel = Scenes::Persistent()
                    .Spawn("InfiniteMissions", &UI_InfiniteMissions_Panel::Build)
                    .GetInChildren<UI_InfiniteMissions_Panel>(Search::IncludeInactive);
    return *panel;
}

}  // namespace varnock::meta

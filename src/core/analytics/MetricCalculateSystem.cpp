/*
 * Watches the player's progress and sends an attribution event when a count reaches the next
 * target in its table. Init connects the listeners, starts the minute counter and catches up on
 * retention days. Most paths end in ReportNext, which keeps its place in an index held by
 * Milestones, so a target that has been passed is not sent again while that index stands. Agent
 * upgrades and weapon purchases skip the index and build their names from the item itself. The
 * alarm is reported as a design event instead.
 */
#include "core/analytics/MetricCalculateSystem.h"

#include "combat/level/LevelController.h"
#include "combat/loadout/AgentSystem.h"
#include "combat/loadout/WeaponSystem.h"
#include "core/analytics/AnalyticsController.h"
#include "core/state/GlobalBinder.h"
#include "core/state/Milestones.h"
#include "core/state/Progress.h"
#include "engine/base/Content.h"
#include "engine/runtime/Scenes.h"
#include "modes/bounty/BountySystem.h"

namespace varnock::core {

namespace {

constexpr int NotableInterstitial = 22;
constexpr double SecondsPerMinute = 60;

// Reports the next target if the count has reached it, and never more than that one.
bool ReportNext(std::string_view prefix, const std::vector<int>& targets, SharedVariable<int>& next, int count)
{
    // With targets {5, 10, 20}, next at 1 and a count of 25, this sends 10 and moves next to 2; 20
    // has to wait for another call. Past the last target nothing is sent.
    if (!HasIndex(targets, next) || count < targets[next])
        return false;
    AnalyticsController::TrackAttributionEvent(fmt::format("{}{}", prefix, targets[next]));
    next.Add(1);
    return true;
}

void OnAlarmStateChange(bool isOn)
{
    // Switching the alarm off is not reported, nor is an alarm without a level in the scene, since
    // the step comes from the level.
    const auto level = isOn ? Scenes::First<combat::LevelController>() : nullptr;
    if (level)
        AnalyticsController::TrackDesignEventMainProgression(fmt::format("InGame:Alarm:{}:{}",
                                                                         Progress::Instance().currentMissionIndex.Get(),
                                                                         level->stepController->CurrentStepIndex - 1));
}

}  // namespace

void MetricCalculateSystem::Targets::Members(json::Fields& field)
{
    // The strings are the keys of the JSON table, so renaming one means changing the table too.
    field("retentionTargets", retentionTargets)("sessionDurationTargets", sessionDurationTargets);
    field("rewardedTargets", rewardedTargets)("interstitialTargets", interstitialTargets);
    field("levelCompleteTargets", levelCompleteTargets)("bountyCompleteTargets", bountyCompleteTargets);
    field("doubleCashTargets", doubleCashTargets)("agentTrackTargets", agentTrackTargets);
}

MetricCalculateSystem::MetricCalculateSystem() : targets(Content::Get<Targets>("tables/milestones.json")) {}

void MetricCalculateSystem::Init()
{
    auto& reported = Milestones::Instance();
    GlobalBinder::Instance().alarm.onChanged.Connect(*this, OnAlarmStateChange);
    reported.rewardedWatchCount.onChanged.Connect(*this, [&](int count) {
        ReportNext("RV_watched_", targets.rewardedTargets, reported.rewardedTargetIndex, count);
    });
    reported.interstitialWatchCount.onChanged.Connect(*this, &MetricCalculateSystem::OnInterstitialWatchCountChanged);
    Progress::Instance().completedLevelCount.onChanged.Connect(*this, [&](int count) {
        ReportNext("Level_achieved_", targets.levelCompleteTargets, reported.completedLevelTargetIndex, count);
    });
    // The event brings no count, so it is fetched here. It must already include the bounty just
    // completed, or the target is reported one bounty late.
    modes::BountySystem::Instance().onBountyCompleted.Connect(*this, [&] {
        ReportNext("Bounty_completed_", targets.bountyCompleteTargets, reported.completedBountyTargetIndex,
                   modes::BountySystem::GetCompletedBountyCount());
    });
    combat::AgentSystem::Instance().onUpgrade.Connect(*this, &MetricCalculateSystem::OnAgentUpgrade);
    combat::WeaponSystem::Instance().onPurchase.Connect(*this, &MetricCalculateSystem::OnWeaponPurchase);
    reported.doubleCashClaimEvent.Connect(*this, [&] {
        ReportNext("double_cash_taken_", targets.doubleCashTargets, reported.doubleCashTargetIndex,
                   reported.doubleCashClaimCount);
    });
    Start(CountMinutes());

    const int days = (DateTime::Now() - reported.createTime).Days();
    // Several targets may have passed since the last start, so this repeats until ReportNext
    // refuses. With targets {1, 3, 7} and 4 days, a fresh index sends D1 and D3 and stops at 7.
    while (ReportNext("Retention_D", targets.retentionTargets, reported.retentionTargetIndex, days)) {
    }
}

Routine MetricCalculateSystem::CountMinutes()
{
    // The wait comes first, so minute 1 is counted after 60 seconds. The count starts over with
    // each Init, while the target index stays in Milestones.
    for (int minutes = 1;; ++minutes) {
        co_await RealSeconds(SecondsPerMinute);
        ReportNext("Session_time_", targets.sessionDurationTargets, Milestones::Instance().sessionDurationTargetIndex,
                   minutes);
    }
}

void MetricCalculateSystem::OnInterstitialWatchCountChanged(int count)
{
    auto& next = Milestones::Instance().interstitialTargetIndex;
    // Taken before ReportNext, which may move the index past the end. At a count of 22 the extra
    // event goes out if 22 is itself the next target or the list was already used up: {10, 20}
    // sends it, {10, 30} does not.
    const bool exhausted = !HasIndex(targets.interstitialTargets, next);
    const bool reached = ReportNext("IS_watched_", targets.interstitialTargets, next, count);
    if ((exhausted || reached) && count == NotableInterstitial)
        AnalyticsController::TrackAttributionEvent("interstitial_shown_22");
}

void MetricCalculateSystem::OnAgentUpgrade()
{
    const auto& agents = combat::AgentSystem::Instance();
    // The agent in use is taken to be the one upgraded.
    const int index = Loadout::Instance().currentAgentIndex;
    const auto tracked = targets.agentTrackTargets.find(index);
    const auto agent = agents.GetAgentInfo(index);
    // The table is checked against the stored level, but the name carries one more: "Night Owl" at
    // stored level 4 gives "upgrade_night_owl_5".
    if (agent && tracked != targets.agentTrackTargets.end() && Contains(tracked->second, agent->level))
        AnalyticsController::TrackAttributionEvent(
            fmt::format("upgrade_{}_{}", Replace(ToLower(agents.CurrentAgent().name), " ", "_"), agent->level + 1));
}

void MetricCalculateSystem::OnWeaponPurchase(int index)
{
    const auto& weapons = combat::WeaponSystem::Instance();
    // Weapons are numbered within their type and from 1, so position 2 is sent as 3.
    AnalyticsController::TrackAttributionEvent(fmt::format("Weapon_unlock_{}_{}",
                                                           ToLower(ToName(weapons.weaponModels.at(index).type)),
                                                           weapons.PositionInType(index) + 1));
}

}  // namespace varnock::core

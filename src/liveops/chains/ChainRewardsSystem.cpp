/*
 * Runs the timed windows of two reward chains: when one opens, what each step pays, and what a
 * claim changes. Saved data and remote lines pass the same check before they are used. Starting a
 * window copies the configured lines into the saved data, so later config changes leave its list
 * alone, while the multipliers are still read from the live config. Steps are worked out on
 * request from those lines, repeating without end and growing with each cycle. Load the data and
 * the config before Init, which decides from both whether to start or end a window.
 */
#include "liveops/chains/ChainRewardsSystem.h"

#include "core/analytics/AnalyticsController.h"
#include "core/remote/DVR.h"
#include "core/save/Stored.h"
#include "core/state/Progress.h"
#include "economy/store/StoreSystem.h"
#include "economy/vip/VIPManager.h"
#include "liveops/clock/EventClock.h"

namespace varnock::liveops {

using namespace core;
using economy::VIPManager;

namespace {

// A VIP has the golden weapon anyway, and gets this many gems in place of its hours.
constexpr int GemsForASkinStep = 10;

struct Chains : Service<Chains> {
    ChainRewardsSystem threeStep{{.slots = 3,
                                  .leastLines = 2,
                                  .enabled = DVR::ChainReward3StepsEnable,
                                  .config = DVR::ChainReward3StepsConfig,
                                  .saveKey = "chain_rewards_3_step_save",
                                  .placement = "chain3rv",
                                  .pageKey = "ChainRewards3StepPage",
                                  .hasEndPage = true,
                                  .track = AnalyticsController::ChainRewards3StepDesignEvent},
                                 Progress::Instance().chain3StepOccurenceCount};
    // The least number of lines is one whole cycle, 2 * 6 = 12, so there are always six cards to
    // fill the path.
    ChainRewardsSystem sixStep{{.slots = 6,
                                .leastLines = 12,
                                .enabled = DVR::ChainReward6StepsEnable,
                                .config = DVR::ChainReward6StepsConfig,
                                .saveKey = "chain_rewards_6_step_save",
                                .placement = "chain6rv",
                                .pageKey = "ChainRewards6StepPage",
                                .hasEndPage = false,
                                .track = AnalyticsController::ChainRewards6StepDesignEvent},
                               Progress::Instance().chain6StepOccurenceCount};
};

}  // namespace

ChainRewardsSystem& ChainRewardsSystem::ThreeStep()
{
    return Chains::Instance().threeStep;
}

ChainRewardsSystem& ChainRewardsSystem::SixStep()
{
    return Chains::Instance().sixStep;
}

template <class Lines>
void ChainRewardsSystem::CheckLines(const Lines& lines) const
{
    // The page shows half of the lines, rounded down. Three slots therefore accept 2 to 7 lines,
    // and six slots with their minimum accept 12 or 13.
    json::Require(Count(lines) >= kind.leastLines && Count(lines) / 2 <= kind.slots,
                  "the page cannot show that many lines");
    // A line bought with a store pack must point at a pack on the shelf, so that a bad index is
    // found here and not when the card needs it.
    for (const ChainReward& line : lines)
        if (const auto pack = line.Pack())
            json::Require(HasIndex(economy::StoreSystem::Instance().ShelfOf(pack->currency).packs, pack->index),
                          "the store has no pack for " + ToName(line.costType));
}

void ChainRewardsSystem::LoadData()
{
    const auto stored = Stored::Load<ChainRewardsSaveData>(kind.saveKey);
    // A chain has no lines before its first window.
    if (!stored || (stored->state == EventState::Ended && stored->currentRewards.empty()))
        return;
    // Data that fails the check is not copied, and the chain keeps what it had.
    if (Guarded(fmt::format("Reading the saved {}", kind.saveKey), [&] { CheckLines(stored->currentRewards); }))
        data = *stored;
}

void ChainRewardsSystem::SaveData(bool saveImmediately) const
{
    Stored::Save(kind.saveKey, data, saveImmediately);
}

void ChainRewardsSystem::LoadRemoteConfig()
{
    // Dropping the old subscription first keeps a second call from leaving two handlers.
    kind.config.Observe().Unsubscribe(*this);
    kind.config.Observe().Subscribe(*this, [this] {
        config =
            kind.config.Parse<ChainRewardsRemoteConfig>([this](const auto& parsed) { CheckLines(parsed.rewards); });
    });
}

void ChainRewardsSystem::Init()
{
    // StartEvent does nothing until the next start time has come, so asking during the cooldown
    // changes nothing.
    if (data.state != EventState::Started && Enabled())
        StartEvent();
    // A window with time left runs on. One just started above can already be over, and is ended
    // below.
    if (RemainingTime().ticks >= 0)
        return;
    End();
    // Past the cooldown, the next window is due. With a cooldown of 24, one that ended 30 hours
    // ago gives way to a new one, and one that ended 10 hours ago does not. Enabled is not asked
    // here.
    if (-RemainingTime().TotalHours() > config.cooldown)
        StartEvent();
}

void ChainRewardsSystem::StartEvent()
{
    const DateTime now = SystemTimer::Now();
    if (now < data.eventNextStartTime)
        return;

    // Windows stay on the grid of the first one, however long the game was closed.
    DateTime start = now;
    if (data.eventNextStartTime != DateTime{}) {
        const std::int64_t period = std::int64_t{config.timeAvailable} + config.cooldown;
        // Take 48 hours open and 24 closed, a window begun at hour 0, and a return at hour 200.
        // That makes 2 whole periods of 72, so the start is 72 + 72 * 1 = 144 and the end is 192.
        // This window is already over, and the next is due at hour 216.
        const std::int64_t periods = Truncate((now - data.eventStartTime).TotalHours()) / period;
        start = data.eventNextStartTime.AddHours(static_cast<double>(period * std::max<std::int64_t>(periods - 1, 0)));
    }
    const DateTime end = start.AddHours(config.timeAvailable);
    // Replacing the whole record also clears the claim count and the mark for a seen end page, so
    // steps begin at 1 again.
    data = {.eventStartTime = start,
            .eventNextStartTime = end.AddHours(config.cooldown),
            .eventEndTime = end,
            .state = EventState::Started};
    for (const ChainReward& line : config.rewards)
        data.currentRewards.emplace_back(line).next = kind.hasEndPage ? std::nullopt : std::optional(false);

    // Counted before tracking, so the event carries the new window's number.
    occurenceCount.Add(1);
    TrackWindow("EventAvailable");
    // Each new window drops the golden-skin time that is left, whichever chain earned it and whether or not this one is
    // on: windows keep their schedule while the event is switched off.
    VIPManager::SetGoldenSkinExpirationTime({});
}

bool ChainRewardsSystem::Enabled() const
{
    return kind.enabled && Progress::Instance().currentMissionIndex >= config.startLevel;
}

TimeSpan ChainRewardsSystem::RemainingTime() const
{
    return data.eventEndTime - SystemTimer::Now();
}

bool ChainRewardsSystem::BeforeNextEvent() const
{
    // True only in the cooldown between two windows, with both limits excluded.
    return data.eventEndTime < SystemTimer::Now() && SystemTimer::Now() < data.eventNextStartTime;
}

ChainReward ChainRewardsSystem::Step(int step) const
{
    // Needs a step of 1 or more and a chain that has lines. With 6 lines, steps 1 and 7 both read
    // the first line.
    ChainReward reward = data.currentRewards.at((step - 1) % Count(data.currentRewards));
    reward.stepNumber = step;
    // Swapped before the scaling below, so the gems grow with the cycles too: in cycle 2 with a
    // multiplier of 1.5, the 10 become 30.
    if (reward.rewardType == RewardType::Skin && VIPManager::VIPIsOwned.Get()) {
        reward.rewardType = RewardType::Gem;
        reward.rewardAmount = GemsForASkinStep;
    }

    const int cycle = CycleOf(step);
    const float multiplier =
        reward.rewardType == RewardType::IAP ? config.bonusIAPMultiplier : config.currencyMultiplier;
    // Skin hours grow by addition, other rewards by multiplication. A base of 2 hours with an
    // addition of 0.5 gives 2 in cycle 1, as 2.5 is cut down, and 3 in cycle 2. An amount of 100
    // at 1.5 gives 100, 150 and 300 in cycles 0, 1 and 2.
    if (reward.rewardType == RewardType::Skin)
        reward.rewardAmount = Truncate(reward.rewardAmount + static_cast<double>(cycle) * config.goldWeaponAddition);
    else if (cycle > 0)
        reward.rewardAmount =
            Truncate(multiplier * static_cast<float>(cycle) * static_cast<float>(reward.rewardAmount));
    return reward;
}

void ChainRewardsSystem::Claim(const ChainReward& step)
{
    // The step, its pay and its event reach the disk in one write.
    const Stored::Claim pay;
    if (++data.claimedRewardCount == Count(data.currentRewards))
        ++data.completedRounds;
    TrackStep("RewardClaimed", step);
    SaveData(false);
    // Pays the amount the card carried, which Step has already scaled, so it must not be scaled
    // again. Types without a branch here are counted and saved but add nothing to the wallet.
    if (step.rewardType == RewardType::Gold) {
        Wallet::Instance().money.Add(step.rewardAmount);
    } else if (step.rewardType == RewardType::Gem) {
        Wallet::Instance().diamond.Add(step.rewardAmount);
    } else if (step.rewardType == RewardType::Skin) {
        // The change is announced only when the weapon was not equipped yet; the hours are added
        // either way.
        if (!VIPManager::GoldenWeaponEquipped.Get()) {
            VIPManager::GoldenWeaponEquipped.Set(true);
            economy::GoldenSkin::Instance().goldenWeaponEquippedStateChanged.Set(true);
        }
        VIPManager::AddGoldenSkinHours(step.rewardAmount);
    }
}

void ChainRewardsSystem::TrackWindow(std::string_view event) const
{
    kind.track(Format("{0}:{1}:{2}", event, occurenceCount.Get(), Progress::Instance().currentMissionIndex.Get()));
}

void ChainRewardsSystem::TrackStep(std::string_view event, const ChainReward& step) const
{
    // The parts are the window's number, the reward type and the step, as in
    // "RewardClaimed:3:Gem:7".
    kind.track(Format("{0}:{1}:{2}:{3}", event, occurenceCount.Get(), ToName(step.rewardType), step.stepNumber));
}

}  // namespace varnock::liveops

/*
 * Works out what the lines and bonus rows of a result screen pay. A line turns its counted
 * quantity into a percentage and then a reward, and keeps both for display. A bonus row keeps no
 * result and reads its amount at each call, so its pay and text must be taken before a reset.
 */
#include "economy/rewards/LevelRewards.h"

#include "core/analytics/AccuracyCalculator.h"
#include "core/state/GlobalBinder.h"
#include "core/state/Tuning.h"

namespace varnock::economy {

namespace {

int Product(int a, int b)
{
    return Truncate(static_cast<double>(a) * b);
}

}  // namespace

int MainReward::GetReward(core::CurrencyType currency)
{
    if (currency != currencyRewarded)
        return 0;
    // The percentage is cut, not rounded: 7 of 9 gives 77. A maximum of 0, such as no shots fired,
    // counts as 0 percent instead of dividing by zero.
    percentage = *maximum == 0 ? 0 : Truncate(*current * 100.0 / *maximum);
    // With a maximumReward of 200, those 77 percent pay 154.
    if (calculationType == CalculationType::FixedReward)
        return reward = RoundToInt(static_cast<float>(percentage) / 100 * static_cast<float>(*maximumReward));
    // Completion may return the percentage just stored, so this has to come after it. At 5 per
    // unit, 7 of 9 pays 35 as a plain number, but 385 in the Percentage view.
    return reward = Product(Completion(), *rewardPerUnit);
}

std::string MainReward::CompletionText(int value) const
{
    switch (viewType) {
    case ViewType::Percentage: return fmt::format("% {}", value);
    case ViewType::NumberWithMax: return fmt::format("{} / {}", value, maximum->Get());
    case ViewType::OnlyNumber: break;
    }
    return std::to_string(value);
}

std::vector<MainReward> CampaignRewards()
{
    auto& hub = core::GlobalBinder::Instance();
    auto& shots = core::AccuracyCalculator::Instance();
    auto& most = core::Tuning::Instance();
    return {
        {.key = "reward_mission", .current = 1, .maximum = 1, .maximumReward = most.levelCompleteReward},
        {.key = "reward_headshots",
         .viewType = MainReward::ViewType::NumberWithMax,
         .current = hub.currentHeadshotCount,
         .maximum = hub.maxHeadshotCount,
         .maximumReward = most.maxHeadshotBonus},
        {.key = "reward_health",
         .current = hub.playerHealth,
         .maximum = hub.playerBaseHealth,
         .maximumReward = most.maxHealthBonus},
        {.key = "reward_accuracy",
         .current = shots.totalHitCount,
         .maximum = shots.totalFireCount,
         .maximumReward = most.maxAccuracyBonus},
    };
}

int RewardItemInfo::GetReward() const
{
    return Product(*amount, *baseReward);
}

std::string RewardItemInfo::GetRewardText() const
{
    return Replace(rewardText, "{x}", std::to_string(*amount));
}

void RewardItemInfo::ResetValue() const
{
    // Writes through the shared reference, which is why a const row can still clear its quantity.
    if (!alwaysInclude)
        amount->Set(0);
}

}  // namespace varnock::economy

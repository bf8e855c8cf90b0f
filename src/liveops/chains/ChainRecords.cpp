/*
 * Maps the reward chains' configuration and save to JSON and checks their ranges. A Members
 * function lists its fields once for the reader or writer that is passed in, and the Validate
 * functions turn down values out of range. The configuration spells its kinds in words of its own,
 * which Line turns into the enums that the save holds.
 */
#include "liveops/chains/ChainRecords.h"

namespace varnock::liveops {

namespace {

constexpr int PacksOfACurrency = 5;
constexpr int MostSteps = 1'000'000;

RewardType GetRewardType(const std::string& text)
{
    // The words stand in the order of RewardType, so the index is the value: "vip" gives 2, which
    // is Skin. An unknown word gives -1, raised to 0 below.
    const int index = IndexOf(std::array{"GOLD", "GEMS", "VIP", "IAP"}, ToUpper(text));
    if (index < 0)
        Log::Error("Invalid RewardType: {}. Defaulting to Gold.", text);
    return static_cast<RewardType>(std::max(index, 0));
}

ChainRewardsCostType GetCostType(const std::string& text)
{
    const auto cost = ParseEnum<ChainRewardsCostType>(text);
    if (!cost)
        Log::Error("Invalid ChainRewardsCostType: {}. Defaulting to Free.", text);
    return cost.value_or(ChainRewardsCostType::Free);
}

}  // namespace

std::optional<PackCost> ChainReward::Pack() const
{
    // Relies on the order of the enum: Free and RV fall below 0, Money3 gives 2 (gold, index 2)
    // and Diamond2 gives 6 (diamond, index 1).
    const int place = static_cast<int>(costType) - static_cast<int>(ChainRewardsCostType::Money1);
    if (place < 0)
        return std::nullopt;
    return PackCost{place < PacksOfACurrency ? core::CurrencyType::Gold : core::CurrencyType::Diamond,
                    place % PacksOfACurrency};
}

void ChainReward::Members(json::Fields& field)
{
    field("stepNumber", stepNumber)("rewardType", rewardType)("costType", costType);
    field("rewardAmount", rewardAmount)("isClaimed", isClaimed);
    // Written only when it holds a value, but looked for on every read.
    if (next || field.IsReading())
        field("next", next);
}

void ChainRewardsRemoteConfig::Line::Members(json::Fields& field)
{
    std::string type, cost;
    field("step", stepNumber).Required("rewardType", type)("rewardAmount", rewardAmount).Required("cost", cost);
    rewardType = GetRewardType(type);
    costType = GetCostType(cost);
}

void ChainRewardsRemoteConfig::Members(json::Fields& field)
{
    field("startLevel", startLevel)("timeAvailable", timeAvailable)("cooldown", cooldown);
    field("openAutomatically", openAutomatically)("currencyMultiplier", currencyMultiplier);
    field("bonusIAPMultiplier", bonusIAPMultiplier)("goldWeaponAddition", goldWeaponAddition)
        .Required("rewards", rewards);
}

void ChainRewardsRemoteConfig::Validate() const
{
    // Either may be 0, but both are 0 by default, so a configuration that leaves out the two is
    // turned down.
    json::Require(timeAvailable >= 0 && cooldown >= 0 && (timeAvailable > 0 || cooldown > 0),
                  "the period is not above 0");
    json::Require(currencyMultiplier >= 0 && bonusIAPMultiplier >= 0 && goldWeaponAddition >= 0,
                  "a growth is negative");
}

void ChainRewardsSaveData::Members(json::Fields& field)
{
    field("claimedRewardCount", claimedRewardCount)("completedRounds", completedRounds)("isEndPageSeen", isEndPageSeen);
    field("EventStartTime", eventStartTime)("EventNextStartTime", eventNextStartTime)("EventEndTime", eventEndTime);
    field("State", state)("currentRewards", currentRewards);
}

void ChainRewardsSaveData::Validate() const
{
    // Checking the smaller against 0 and the larger against the limit covers both counts.
    json::Require(std::min(claimedRewardCount, completedRounds) >= 0 &&
                      std::max(claimedRewardCount, completedRounds) <= MostSteps,
                  "a count is out of range");
}

}  // namespace varnock::liveops

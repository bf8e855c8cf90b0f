#pragma once

#include "core/state/Wallet.h"
#include "engine/base/Json.h"

namespace varnock::liveops {

enum class EventState { Ended, Started };
enum class RewardType { Gold, Gem, Skin, IAP };  // Skin is hours of the golden weapon; IAP is the step's pack alone
// clang-format off
enum class ChainRewardsCostType {
    Free, RV, Money1, Money2, Money3, Money4, Money5, Diamond1, Diamond2, Diamond3, Diamond4, Diamond5
};
// clang-format on

constexpr auto EnumNames(EventState)
{
    return std::array{"Ended", "Started"};
}

constexpr auto EnumNames(RewardType)
{
    return std::array{"Gold", "Gem", "Skin", "IAP"};
}

constexpr auto EnumNames(ChainRewardsCostType)
{
    return std::array{"Free",   "RV",       "Money1",   "Money2",   "Money3",   "Money4",
                      "Money5", "Diamond1", "Diamond2", "Diamond3", "Diamond4", "Diamond5"};
}

// Which of the store's packs a step is bought with.
struct PackCost {
    core::CurrencyType currency;
    int index;
};

// A line of the chain or, once it is scaled for its cycle, one step.
struct ChainReward {
    int stepNumber = 0;
    RewardType rewardType = RewardType::Gold;
    ChainRewardsCostType costType = ChainRewardsCostType::Free;
    int rewardAmount = 0;
    bool isClaimed = false;    // never set, but part of the save
    std::optional<bool> next;  // likewise, in the 6-step chain's only

    std::optional<PackCost> Pack() const;
    void Members(json::Fields& field);
    void Validate() const { json::Require(rewardAmount >= 0, "rewardAmount is negative"); }
};

struct ChainRewardsRemoteConfig {
    // A line as the configuration spells it. An unknown word logs an error and counts as the first kind.
    struct Line : ChainReward {
        void Members(json::Fields& field);
    };

    int startLevel = 0;
    int timeAvailable = 0;  // hours
    int cooldown = 0;       // hours
    bool openAutomatically = false;
    float currencyMultiplier = 0;
    float bonusIAPMultiplier = 0;
    int goldWeaponAddition = 0;  // hours more in each cycle
    std::vector<Line> rewards;

    void Members(json::Fields& field);
    void Validate() const;
};

struct ChainRewardsSaveData {
    int claimedRewardCount = 0;
    int completedRounds = 0;
    bool isEndPageSeen = false;
    DateTime eventStartTime;
    DateTime eventNextStartTime;
    DateTime eventEndTime;
    EventState state = EventState::Ended;
    std::vector<ChainReward> currentRewards;  // the configuration's lines when the window started

    void Members(json::Fields& field);
    void Validate() const;
};

}  // namespace varnock::liveops

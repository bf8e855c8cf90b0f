#pragma once

#include "engine/base/Json.h"
#include "engine/runtime/Shared.h"

namespace varnock::menus {

// One reward of a step of the player's path.
struct RewardModel {
    enum class Type { Gold, Diamond, ReviveKit, Card, Pistol, Sniper };

    Type type = Type::Gold;
    std::string icon;
    int amount = 0;       // coins, gems or revive kits
    int weaponIndex = 0;  // for a pistol or a sniper

    void Members(json::Fields& field)
    {
        field("type", type)("icon", icon)("amount", amount)("weaponIndex", weaponIndex);
    }
};

constexpr auto EnumNames(RewardModel::Type)
{
    return std::array{"Gold", "Diamond", "ReviveKit", "Card", "Pistol", "Sniper"};
}

// The three tracks of a step.
enum class PathType { Free, Premium, Vip };

constexpr auto EnumNames(PathType)
{
    return std::array{"Free", "Premium", "Vip"};
}

struct PlayerPathStepModel {
    RewardModel vipReward;
    RewardModel premiumReward;
    RewardModel freeReward;

    void Members(json::Fields& field)
    {
        field("vipReward", vipReward)("premiumReward", premiumReward)("freeReward", freeReward);
    }
};

// content/tables/player_path.json
struct PlayerPathTable {
    std::vector<PlayerPathStepModel> steps;
    std::vector<int> rewardExpList;  // by mission index; the last one for every mission after

    void Members(json::Fields& field) { field("steps", steps)("rewardExpList", rewardExpList); }
    void Validate() const { json::Require(!rewardExpList.empty(), "there is no experience for a win"); }
};

// What the player has taken of an unlocked step.
struct PathStepData {
    bool isVipRewardCollected = false;
    bool isPremiumRewardCollected = false;
    bool isFreeRewardCollected = false;

    void Members(json::Fields& field)
    {
        field("isVipRewardCollected", isVipRewardCollected)("isPremiumRewardCollected", isPremiumRewardCollected);
        field("isFreeRewardCollected", isFreeRewardCollected);
    }
    bool operator==(const PathStepData&) const = default;
};

// The experience track beside the campaign: each won level gives experience, each new level opens one step of the
// path, and each step has a free reward and one for each of the two passes. The passes are core::Purchases'.
class PlayerPathSystem : public Service<PlayerPathSystem> {
public:
    static constexpr auto KEY = "player_path_data";
    static constexpr int ExpPerLevel = 250;

    void LoadData();
    // With true, also writes the preference store to disk.
    void Save(bool immediately) const;

    // For a won campaign level, before the mission moves on. Raises the level by one at most.
    int GainRewardExp();
    int GetRewardExp() const;
    int GetRequirementExp() const { return playerLevel * ExpPerLevel + ExpPerLevel; }
    bool CheckIsAnyRewardClaimable() const;

    const std::vector<PlayerPathStepModel>& PathModels() const;

    SharedVariable<int> playerLevel{1};
    SharedVariable<int> currentExp{0};
    // Step i opens at level i + 2.
    std::vector<PathStepData> unlockedPathStepData;

private:
    struct SaveData {
        bool premiumPurchased = false;
        bool vipPurchased = false;
        int playerLevel = 1;
        int currentExp = 0;
        std::vector<PathStepData> unlockedPathSteps;

        void Members(json::Fields& field)
        {
            field("premiumPurchased", premiumPurchased)("vipPurchased", vipPurchased)("playerLevel", playerLevel);
            field("currentExp", currentExp)("unlockedPathSteps", unlockedPathSteps);
        }
    };
};

}  // namespace varnock::menus

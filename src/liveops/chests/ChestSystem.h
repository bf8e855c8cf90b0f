#pragma once

#include "core/state/Wallet.h"
#include "engine/base/Json.h"

#include <variant>

namespace varnock::liveops {

struct ChestInfo {
    int money = 0;
    int gem = 0;
    int doubleRewardIndex = 0;  // the entry that a video may double

    void Members(json::Fields& field) { field("money", money)("gem", gem)("doubleRewardIndex", doubleRewardIndex); }
};

struct ChestModel {
    std::string key;  // also the name of its model
    // The maximum itself is drawn only when it equals the minimum.
    int minMoney = 0, maxMoney = 0;
    int minGem = 0, maxGem = 0;
    bool useFixResult = false;
    std::optional<ChestInfo> fixResult;

    void Members(json::Fields& field);
    void Validate() const;
};

// What a screen can reveal. Chests hold only currency; the other kinds are for callers that have them.
struct CurrencyRewardData {
    core::CurrencyType currencyType;
    int amount = 0;
};
struct WeaponRewardData {
    std::string key, icon;
};
struct CardRewardData {
    std::string key, icon, name;
    int amount = 0, current = 0, target = 0;
};
struct AgentCardRewardData : CardRewardData {};
struct ConsumableRewardData {
    std::string key, icon;
    int amount = 0;
};
using IChestRewardData =
    std::variant<CurrencyRewardData, WeaponRewardData, CardRewardData, AgentCardRewardData, ConsumableRewardData>;

struct ChestReward {
    std::string key = "empty";
    int doubleRewardIndex = -1;
    std::vector<IChestRewardData> entries;
};

// Turns a chest's key into coins and gems.
class ChestSystem : public Service<ChestSystem> {
public:
    ChestSystem();

    // Credits what it rolled before it returns. An unknown key gives the empty reward.
    ChestReward GetChestReward(const std::string& chestKey);
    std::optional<ChestInfo> GetChestInfo(const std::string& key);
    ChestModel* FindModel(std::string_view key)
    {
        return FindIf(models, [&](const ChestModel& each) { return each.key == key; });
    }

    // With the chest's key, at every roll.
    SharedEvent<const std::string&> openEvent;

private:
    std::vector<ChestModel> models;
};

}  // namespace varnock::liveops

#pragma once

#include "engine/base/Json.h"

namespace varnock::meta {

// Keys lie in level `first`, and then in every `frequency`-th; 0 means in no other, and -1 in every one.
bool IsKeyLevel(int level, int first, int frequency);

// What a room charges, and what its chests are likely to hold.
struct ChestRoomSettings {
    static constexpr int chestCount = 9;

    // Sets the four lists from texts such as "3_3_1". An element that is no fitting number takes a default.
    void ParseLists(std::string_view bestPrize, std::string_view weights, std::string_view keys,
                    std::string_view multipliers);
    // Gives each regular chest a weight, and makes the keys open exactly all chests.
    void Repair();

    int KeysToOpenChestRoom() const { return offeredKeysPerRV.empty() ? 0 : offeredKeysPerRV.front(); }
    // More keys than the room asks for do not open it, nor fewer, unless they include keys bought in it.
    bool Admits(int keys, int level, bool boughtKeysKept) const
    {
        return (keys == KeysToOpenChestRoom() || (boughtKeysKept && keys > 0)) && level >= startAtLevel;
    }
    float BestPrizeProbability(int videosWatched) const;
    float RewardsMultiplier(int timesOutOfKeys) const;

    bool isEnabled = false;
    int startAtLevel = 0;
    bool showBestPrize = true;
    std::vector<float> bestPrizeProbabilities;
    std::vector<float> regularRewardsProbabilities;  // weights, in the order of the rewards
    std::vector<int> offeredKeysPerRV;               // the keys that open the room, then those of each video
    std::vector<float> rewardsMultiplierPerRV;
};

struct ChestRoomConfigReward {
    std::string type = "coins";  // anything but "gems" is coins
    int amount = 50;
    float multiplier = 0.2f;  // growth for each room opened
    float weight = 20;

    int AmountAfter(int roomsOpened) const;

    void Members(json::Fields& field);
    void Validate() const;
};

struct ChestRoomConfig {
    int startAtLevel = 4;
    int keyLevel = 4;
    int frequency = 4;
    std::vector<ChestRoomConfigReward> rewards;
    ChestRoomConfigReward fallbackCurrencyReward;  // the best prize, once no weapon is left to win
    std::vector<float> increasingRewardMultipliers;
    std::vector<int> keysOffered;
    std::vector<float> bestPrizeProbabilities;

    void Members(json::Fields& field);
    void Validate() const;
};

}  // namespace varnock::meta

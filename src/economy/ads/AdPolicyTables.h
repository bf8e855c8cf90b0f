/*
 * Holds the remote tables by which AdsSystem spaces interstitials and picks a player's reward
 * factors. Members ties each field to its JSON key, and Validate turns down tables that break its
 * conditions. The structs only carry rows; the lookup is done in AdsSystem.
 */
#pragma once

#include "engine/base/Json.h"

namespace varnock::economy {

// How far apart interstitials are, by the number of videos that the player has chosen to watch in this session.
struct ISPressureByRvCountRemoteData {
    struct ISPressureByRvCount {
        int rvWatchedCount = 0;
        float isPressure = 0;  // seconds

        void Members(json::Fields& field) { field("rvWatchedCount", rvWatchedCount)("isPressure", isPressure); }
    };

    // Both starts are inclusive and both must be reached: with day 3 and session 5, spacing by
    // this table waits for the later of the two.
    int startingDay = 1;
    int startingSession = 1;
    std::vector<ISPressureByRvCount> list;

    void Members(json::Fields& field)
    {
        field("startingDay", startingDay)("startingSession", startingSession)("list", list);
    }
};

// The factors by which rewards are scaled for one kind of player.
struct RVMultiplierCategory {
    // Inclusive. The last fitting row in list order wins, so rows belong in rising order: with 0,
    // 5 and 20, a player with 7 started videos gets the second.
    int minRvWatched = 0;
    float endLevelRewardMultiplier = 0;
    float lootPageBaseMultiplier = 0;
    int lootPageRVMultiplier = 0;
    float dailyRewardsBaseMultiplier = 0;
    int dailyRewardsRVMultiplier = 0;
    float freeCurrencyMultiplier = 0;

    void Members(json::Fields& field)
    {
        field("minRvWatched", minRvWatched)("endLevelRewardMultiplier", endLevelRewardMultiplier);
        field("lootPageBaseMultiplier", lootPageBaseMultiplier)("lootPageRVMultiplier", lootPageRVMultiplier);
        field("dailyRewardsBaseMultiplier", dailyRewardsBaseMultiplier);
        field("dailyRewardsRVMultiplier", dailyRewardsRVMultiplier)("freeCurrencyMultiplier", freeCurrencyMultiplier);
    }
    void Validate() const
    {
        json::Require(std::min({endLevelRewardMultiplier, dailyRewardsBaseMultiplier, freeCurrencyMultiplier}) >= 0 &&
                          std::min(lootPageRVMultiplier, dailyRewardsRVMultiplier) >= 0,
                      "a multiplier is negative");
    }
};

struct RVMultiplierConfig {
    std::vector<RVMultiplierCategory> categories;

    void Members(json::Fields& field) { field("categories", categories); }
    // AdsSystem falls back on row 0, so at least one row must exist.
    void Validate() const { json::Require(!categories.empty(), "there are no categories"); }
};

}  // namespace varnock::economy

#pragma once

#include "core/save/Stored.h"

namespace varnock::meta {

struct RewardStreakConfig {
    void Members(json::Fields& field);
    void Validate() const;

    int startAtLevel = 0;
    int levelsInterval = 0;  // between two offers
    int baseAmount = 336;
    std::vector<float> multipliers{2, 3, 4, 5, 7};  // lowest first
    bool hideHighestReward = false;
    bool resetAfterHighestRewardClaimed = false;
};

// A ladder of multipliers for a mission's coins. A video pays the present rung and climbs one; going without falls to
// the lowest. The place on the ladder lives in the preferences.
struct RewardStreak {
    static constexpr core::Stored::Value<int> PreviousShownLevel{"RewardStreak_PreviousShownLevel"};
    static constexpr core::Stored::Value<bool> HasSeenHighestReward{"RewardStreak_HasSeenHighestReward"};

    bool CanShow(int level) const;
    int Highest() const { return static_cast<int>(config.multipliers.size()) - 1; }
    int CurrentReward() const;  // the rung
    int CurrentRewardAmount() const;
    bool IsHidden(int rung) const
    {
        return rung == Highest() && config.hideHighestReward && !HasSeenHighestReward.Get();
    }

    // Each pays, through `pay`, the coins that the mission now pays in all, and returns them; the claim is counted and
    // reported after the pay. The pay, the count and the new rung reach the disk in one write. Losing also hides the
    // highest rung again for the next offer.
    int Keep(const std::function<void(int)>& pay = {}) const;
    int Lose(const std::function<void(int)>& pay = {}) const;

    RewardStreakConfig config;
};

}  // namespace varnock::meta

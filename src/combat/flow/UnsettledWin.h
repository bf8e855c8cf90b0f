#pragma once

#include "core/remote/LevelBonuses.h"
#include "engine/base/Json.h"

#include <optional>

namespace varnock::combat {

// What a campaign mission's pay was worked out from, as the configuration stood at its win: the most that each line of
// the result screen pays (the level reward) and the factors on them. The next launch pays and checks the win by it,
// whatever configuration it has by then.
struct LevelPayParts {
    core::LevelBonuses most;
    float rewardFactor = 1;     // the economy category's, on each line
    int harderLevelFactor = 1;  // a picked harder level's, on the lines' sum
    bool paysGemBonus = false;  // the gem bonus is in the gems, as it is while gems unlock weapons

    void Members(json::Fields& field)
    {
        field("most", most)("rewardFactor", rewardFactor)("harderLevelFactor", harderLevelFactor);
        field("paysGemBonus", paysGemBonus);
    }
};

// What a won stage of base defense pays, as the stage stood at the win.
struct StagePayParts {
    int creditReward = 0;
    int diamondReward = 0;
    int accuracyReward = 0;  // for each percent of accuracy

    void Members(json::Fields& field)
    {
        field("creditReward", creditReward)("diamondReward", diamondReward)("accuracyReward", accuracyReward);
    }
};

// A campaign win (or a won stage of base defense, for its pay) that is stored but not yet settled, saved in the same
// write as the win itself and removed once the menu has moved on to the next mission. A launch that finds it settles it
// at once, so that no win is counted or paid twice and none is lost.
struct UnsettledWin {
    static constexpr auto Key = "unsettled_win";

    int missionIndex = 0;         // the mission won; -1 for a stage of base defense, which has nothing to advance
    int completedLevelCount = 0;  // the count with that win
    int coins = 0;                // the result screen's pay, until the screen has credited it
    int gems = 0;
    int chapterGems = 0;  // a chapter's last mission's gems, until the chapter bar has paid them
    // What the pay was made of, while it waits; a record stored before these were kept has neither.
    std::optional<LevelPayParts> levelPay;
    std::optional<StagePayParts> stagePay;

    void Members(json::Fields& field)
    {
        field("missionIndex", missionIndex)("completedLevelCount", completedLevelCount)("coins", coins)("gems", gems);
        field("chapterGems", chapterGems)("levelPay", levelPay)("stagePay", stagePay);
    }
};

}  // namespace varnock::combat

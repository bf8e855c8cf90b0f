#pragma once

#include "engine/base/Json.h"

namespace varnock::combat {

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

    void Members(json::Fields& field)
    {
        field("missionIndex", missionIndex)("completedLevelCount", completedLevelCount)("coins", coins)("gems", gems);
        field("chapterGems", chapterGems);
    }
};

}  // namespace varnock::combat

#pragma once

#include "engine/base/Json.h"

namespace varnock::core {

// The most that each line of a campaign mission's result pays, under the names of the remote level-reward table: the
// table reads them, and a stored win keeps them as they stood at the win.
struct LevelBonuses {
    int levelBonus = 0;
    int headshotBonus = 0;
    int healthBonus = 0;
    int accuracyBonus = 0;
    int gemBonus = 0;

    void Members(json::Fields& field)
    {
        field("LevelBonus", levelBonus)("HeadshotBonus", headshotBonus)("HealthBonus", healthBonus);
        field("AccuracyBonus", accuracyBonus)("GemBonus", gemBonus);
    }
};

}  // namespace varnock::core

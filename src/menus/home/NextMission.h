#pragma once

#include "combat/campaign/ChapterConfig.h"

namespace varnock::menus {

// The chapter of the main or of the looping progression in which a level lies.
const combat::ChapterConfig::ChapterData& ChapterDataOf(const core::LevelInfo& info);
// The gems that winning this level pays for its chapter: the chapter's reward for its last level, else 0.
int ChapterGemsOf(const core::LevelInfo& info);

// By how much the pay of the next level is multiplied: 1 unless the player has picked a harder one.
int HarderLevelRewardFactor();

// The campaign level that the play button would start now, after the player's picks.
struct NextMission {
    static NextMission Find();
    std::string TargetSprite() const { return level.targetSprite.empty() ? "symbol:gps_fixed" : level.targetSprite; }

    core::LevelInfo info;
    combat::LevelConfig level;
    const combat::ChapterItem& chapter;
    int reward = 0;  // the coins for winning it
};

}  // namespace varnock::menus

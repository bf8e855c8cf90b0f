#pragma once

#include "combat/campaign/ChapterConfig.h"

namespace varnock::menus {

// The chapter of the main or of the looping progression in which a level lies.
const combat::ChapterConfig::ChapterData& ChapterDataOf(const core::LevelInfo& info);

// The campaign level that the play button would start now, after the player's picks.
struct NextMission {
    static NextMission Find();

    core::LevelInfo info;
    combat::LevelConfig level;
    const combat::ChapterItem& chapter;
    int reward = 0;  // the coins for winning it
};

}  // namespace varnock::menus

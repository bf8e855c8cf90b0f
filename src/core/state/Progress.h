#pragma once

#include "engine/base/Service.h"
#include "engine/runtime/Shared.h"

namespace varnock::core {

// How far the player has come. The initial values are a new player's.
struct Progress : Service<Progress> {
    SharedVariable<int> currentMissionIndex{0};    // the campaign level to play next, from 0
    SharedVariable<int> completedLevelCount{0};    // campaign and bounty levels
    SharedVariable<int> globalLevelDifficulty{0};  // rises each time the campaign wraps

    // True while that tutorial is still to be shown.
    SharedVariable<bool> hasAimTutorial{true};
    SharedVariable<bool> hasSwitchButton{true};
    SharedVariable<bool> hasReviveTutorial{true};

    // How often each reward chain has run.
    SharedVariable<int> chain3StepOccurenceCount{0};
    SharedVariable<int> chain6StepOccurenceCount{0};

    SharedVariable<bool> isRatingUsed{false};
    SharedVariable<int> ratingLevelDelayAmount{0};  // levels until the rating is asked for again

    // Tells the main menu that it follows a campaign win. It is not saved.
    SharedVariable<bool> missionComplete{false};
};

}  // namespace varnock::core

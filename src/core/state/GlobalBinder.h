#pragma once

#include "engine/base/Math.h"
#include "engine/base/Service.h"
#include "engine/runtime/Shared.h"

namespace varnock::core {

enum class LevelType { Default, Bounty, BaseDefense, Metro };

// The state of the level being played, for everything in it that has no other way to meet.
struct GlobalBinder : Service<GlobalBinder> {
    // The course of a level.
    SharedVariable<LevelType> currentLevelType{LevelType::Default};
    SharedVariable<bool> isPlaying{false};
    SharedEvent<int> levelCreateEvent;  // with the mission index
    SharedEvent<> levelCompletedEvent;
    SharedEvent<> restartEvent;
    SharedEvent<> backToMenuEvent;
    SharedVariable<float> levelCompleteDelay{1.5f};  // seconds from the win to the first screen
    SharedVariable<bool> isBannerActive{false};

    // How hard it is.
    SharedVariable<int> levelDifficulty{0};
    SharedVariable<bool> isHardLevel{false};
    SharedVariable<float> coverTime{5};  // seconds of aiming under alarm until the exposure meter is full

    // The player.
    SharedVariable<Vec3> playerPosition{Vec3()};
    SharedVariable<int> playerHealth{100};
    SharedVariable<int> playerBaseHealth{100};
    SharedVariable<int> headshotCriticBonus{0};    // points of critical chance added to a headshot
    SharedVariable<float> headshotDamageBoost{0};  // percent
    SharedVariable<bool> isLastShotHit{false};
    SharedEvent<> playerHeadshotEvent;

    // The fight.
    SharedVariable<bool> alarm{false};
    SharedVariable<bool> isBulletTime{false};
    SharedVariable<int> currentKillCount{0};
    SharedVariable<int> currentHeadshotCount{0};
    SharedVariable<int> maxHeadshotCount{0};
    SharedVariable<Vec3> lastEnemyPosition{Vec3()};  // where the last enemy died
    SharedEvent<> explosionEvent;
    SharedEvent<> trapHitEvent;
};

}  // namespace varnock::core

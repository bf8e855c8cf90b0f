#pragma once

#include "combat/damage/DamageReceiver.h"
#include "combat/player/PlayerValues.h"
#include "combat/player/SpotController.h"

namespace varnock::combat {

// The player or a support agent as an enemy saw them when it began a burst.
struct EnemyTargetInfo {
    PlayerState currentState = PlayerState::Idle;
    Ref<PlayerDamageReceiver> damageReceiver;
    Ref<SpotController> spotController;
    Vec3 targetPosition;  // of the head
};

}  // namespace varnock::combat

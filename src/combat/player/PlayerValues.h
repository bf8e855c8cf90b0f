#pragma once

#include "combat/level/CoverModel.h"
#include "engine/base/Service.h"
#include "engine/runtime/Shared.h"

namespace varnock::combat {

// Support agents use it too.
enum class PlayerState { Idle, Running, BackCover, Cover, Aim, Dead };

// What the player's components, the HUD and the enemies share about the player, beyond core::GlobalBinder.
struct PlayerValues : Service<PlayerValues> {
    SharedVariable<PlayerState> playerState{PlayerState::Idle};
    SharedVariable<bool> isAlive{false};
    SharedVariable<CoverModel> currentCover;
    SharedEvent<> firstPlayerCover;  // once in each level

    // The finger, in screen pixels. DefaultInputProvider writes it, unless the automatic play test has taken over.
    SharedVariable<bool> isTouching{false};
    SharedVariable<bool> isTouchDown{false};
    SharedVariable<Vec2> mousePosition;
    SharedVariable<bool> isAutoTestEnable{false};

    // The weapon in the hands.
    SharedVariable<int> bulletCount{0};
    SharedVariable<bool> aimOnTarget{false};
    SharedVariable<bool> isArrowOnAir{false};
    SharedEvent<> weaponSwitchEvent;
    SharedEvent<> fireEvent;
    SharedVariable<float> damage{0};  // of the shot being fired; listeners of fireEvent may add to it

    // The agent's stats scale the two durations, in seconds, from their initial values.
    SharedVariable<float> reloadDuration{2};
    SharedVariable<float> detectionDuration{3};
    SharedVariable<float> damageResistance{0};  // percent
    SharedVariable<float> spotPercent{0};       // the exposure meter, from 0 to 1
};

}  // namespace varnock::combat

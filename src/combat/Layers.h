#pragma once

#include "engine/physics/Physics.h"

// What the colliders of a level are, and which casts see them.
namespace varnock::combat {

struct Layer {
    static constexpr int Default = 0;  // scenery and props
    static constexpr int Player = 1;   // also the support agents
    static constexpr int Enemy = 2;    // the hit zones of enemies and civilians
    static constexpr int Eye = 3;      // what a line of sight has to reach
    static constexpr int Killed = 4;   // dead bodies, dropped guns and debris, which stop nothing
    static constexpr int Foliage = 5;  // hidden while it stands in the view of the aim camera
};

struct Tag {
    static constexpr const char* Level = "Level";
    static constexpr const char* Player = "Player";
    static constexpr const char* Target = "Target";
    static constexpr const char* Destructible = "Destructible";
    static constexpr const char* EnemyWeapon = "EnemyWeapon";
    static constexpr const char* Terrain = "Terrain";
};

inline constexpr physics::LayerMask playerShotMask = physics::MaskOf(Layer::Default, Layer::Enemy);
inline constexpr physics::LayerMask enemyShotMask = physics::MaskOf(Layer::Default, Layer::Player);
inline constexpr physics::LayerMask sightMask = physics::MaskOf(Layer::Default, Layer::Eye);

}  // namespace varnock::combat

#pragma once

#include "engine/base/Json.h"
#include "engine/physics/Shape.h"
#include "engine/runtime/Object.h"

namespace varnock::combat {

class LevelStep;

enum class PropKind { Barrel, FuelTank, Vehicle, Trap, Ballista, Crate, Wall, Camera };
constexpr auto EnumNames(PropKind)
{
    return std::array{"Barrel", "FuelTank", "Vehicle", "Trap", "Ballista", "Crate", "Wall", "Camera"};
}

// One thing in a level that is worth a shot. Positions are on the ground, in the world.
struct PropPlacement {
    bool Explodes() const { return kind <= PropKind::Ballista; }
    bool NeedsGoal() const { return kind == PropKind::Trap || kind == PropKind::Ballista; }
    // Where it stands during the fight: the room that it takes there, and the point to shoot at.
    physics::Shape Bulk() const;
    Vec3 WeakSpot() const;

    PropKind kind = PropKind::Barrel;
    Vec3 position;
    float facing = 180;        // degrees about the vertical; 0 is along z
    std::optional<Vec3> goal;  // what a trap aims at, or where a vehicle drives as the player arrives
    bool marker = false;       // a sign that tells a new player to shoot it

    // Of its blast, if it has one.
    bool damagePlayer = false;
    std::optional<Vec3> limit;
};

// Builds the prop at its place below the root, as a level does. A camera sweeps across the player's cover, and a
// vehicle drives off as he comes near it.
void BuildProp(Object& root, const PropPlacement& placement, Vec3 cover);
// A camera appears with its step. The rest stands beside the steps, in sight from the start of the level.
Object& SpawnProp(LevelStep& step, const PropPlacement& placement);

}  // namespace varnock::combat

#pragma once

#include "engine/base/Json.h"
#include "engine/runtime/Object.h"

namespace varnock::combat {

class PointContainer;

// clang-format off
enum class EnemyKind {
    Rifle, Pistol, Shotgun, Uzi,               // soldiers
    Boss1, Boss2, Boss3, Boss4, Boss5, Boss6,  // larger soldiers
    Guard,     // deflects every shot until an explosion breaks his guard, so his step needs an explosive
    Thrower,   // throws kegs from where he stands
    Sniper,    // idle until a game mode feeds him a cover
    Target,    // unarmed; flees along `escape` at the alarm
    Civilian,  // no enemy at all; runs to the first point of `escape` at the alarm
};
constexpr auto EnumNames(EnemyKind)
{
    return std::array{"Rifle", "Pistol", "Shotgun", "Uzi", "Boss1", "Boss2", "Boss3", "Boss4", "Boss5", "Boss6",
                      "Guard", "Thrower", "Sniper", "Target", "Civilian"};
}
// clang-format on

constexpr bool IsBoss(EnemyKind kind)
{
    return kind >= EnemyKind::Boss1 && kind <= EnemyKind::Boss6;
}

// Behind a low cover (about 1 high) a soldier kneels 0.6 back from it, with the top of his head showing, and stands up
// to shoot. Behind a high one he stands 0.3 in from its edge, and steps out on the given side.
struct CoverPlacement {
    Vec3 position;
    bool isHigh = false;
    bool isRight = true;  // his own right, as he faces the player

    void Members(json::Fields& field) { field.Required("position", position)("isHigh", isHigh)("isRight", isRight); }
};

// One person in a level. Positions are on the ground, in the world.
struct EnemyPlacement {
    EnemyKind kind = EnemyKind::Rifle;
    Vec3 position;
    float facing = 180;  // degrees about the vertical; 0 is along z

    std::vector<CoverPlacement> covers;  // taken in this order from the alarm on; with none he fights where he is

    std::vector<Vec3> patrol;  // walked until the alarm
    bool patrolLoops = true;
    bool leavesAfterPatrol = false;  // at the end of a patrol that does not loop, which counts as a kill
    float patrolDelay = 0;
    float patrolPause = 1.5f;

    std::vector<Vec3> escape;
    int look = 0;  // which of the targets or civilians

    bool helmet = false;    // takes the first shot at the head
    bool backpack = false;  // explodes when shot
    bool marker = false;    // a sign that tells a new player to shoot him
    bool rolls = false;
    bool shouldFire = true;
    float viewDistance = 30;

    void Members(json::Fields& field);
};

// Builds the person, and beside him the points of his covers and routes, below an object that is in a LevelStep.
// An enemy made after the level's Init still needs its EnemyController::Init.
Object& SpawnEnemy(Object& parent, const EnemyPlacement& placement);

// For game modes, which hand covers to an enemy later.
PointContainer& SpawnCovers(Object& parent, const std::vector<CoverPlacement>& covers);

}  // namespace varnock::combat

#pragma once

#include "combat/enemies/EnemyPlacement.h"
#include "engine/base/Random.h"
#include "engine/runtime/Object.h"

// The train of content/tables/metro_train.json. It runs towards increasing x, and points are in a wagon's frame.
namespace varnock::modes {

struct MetroLevelWagonConfig;

// A place for one enemy.
struct MetroWagonStepEnemy {
    Vec3 spawn;
    float facing = 0;
    std::vector<combat::CoverPlacement> coverPoints;
    std::vector<Vec3> patrolPoints;

    void Members(json::Fields& field);
};

// A prepared step: the player's run and cover, and the places of the enemies.
struct MetroWagonStep {
    struct Position {
        std::vector<Vec3> movementPoints;  // the last is the cover
        Vec3 look;
        bool isRight = true;

        void Members(json::Fields& field);
        void Validate() const { json::Require(!movementPoints.empty(), "there are no movementPoints"); }
    };

    bool usableAsFirstStep = true;
    bool usableAsLastStep = true;
    Position position;
    Vec3 customFarCameraOffset;
    std::vector<Position> subCovers;  // where the player goes as a boss moves on
    std::vector<MetroWagonStepEnemy> enemies;

    void Members(json::Fields& field);
    void Validate() const { json::Require(!enemies.empty(), "a step without enemies would never clear"); }
};

struct MetroLevelDescriptor {
    using StepPool = std::vector<MetroWagonStep>;

    // A layout, and how many of its places are filled with the wagon's next enemies.
    struct Draw {
        const MetroWagonStep* layout;
        int enemyCount;
    };
    // One from each pool, until the enemies or the pools are used up.
    std::vector<Draw> DrawSteps(const MetroLevelWagonConfig& wagon, bool isFirstWagon, bool isLastWagon) const;

    std::vector<Vec3> wagons;  // where each begins
    Vec3 playerSpawn;
    Vec3 exitDoorPosition;
    std::vector<Color> liveries;
    std::vector<StepPool> stepPools;
    StepPool bossStepPool;

    void Members(json::Fields& field);
};

// The first of those that are nearest in red, green and blue.
int ClosestColor(const std::vector<Color>& colors, Color wanted);

// Builds one wagon: its colliders, its rattling body in the livery nearest to the line's colour, and a closed door at
// whichever of its ends is the train's.
void BuildWagon(Object& root, const MetroLevelDescriptor& train, Color lineColor, bool hasEnterDoor, bool hasExitDoor);

// Rattles, bumps and tilts its object as a moving wagon does.
class SubwayWagonShake : public Component {
    void OnCreated() override;
    void OnUpdate() override;
    Vec3 Bump(double now);

    Vec3 initialPosition;
    Quat initialRotation;
    double nextBumpTime = 0;
    double bumpEndTime = 0;
    RandomStream random;
};

// Slides the tunnel's lamps past the windows.
class TunnelLights : public Component {
    void OnUpdate() override;
};

}  // namespace varnock::modes

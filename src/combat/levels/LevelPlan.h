#pragma once

#include "combat/level/CoverModel.h"
#include "combat/levels/LevelFile.h"

namespace varnock::combat {

// A level laid into its scene: every name looked up and every run found, in world positions.
struct LevelPlan {
    struct SubCover {
        FiringPosition position;
        std::vector<Vec3> run;
        std::vector<int> clearedFirst;  // among the step's people
    };

    struct Step {
        // The positions from which that person has to be within reach.
        std::vector<FiringPosition> PositionsFacing(int person) const;

        Site site;
        CoverModel cover;
        std::vector<Vec3> run;  // ends at the cover
        std::vector<EnemyPlacement> people;
        std::vector<PropPlacement> props;
        std::vector<SubCover> subCovers;
        std::vector<Vec3> runBack;  // from the last sub-cover to the step's own position, if they loop
    };

    // Bakes the navigation mesh around the level, so the scene's colliders must be in place. Throws a json::Error for
    // a name that the scene lacks and for a firing position that cannot be reached.
    LevelPlan(const LevelFile& file, const SceneFile& scene);

    bool Has(const std::function<bool(EnemyKind)>& test) const;
    Vec3 Spawn() const { return steps.front().site.position.start; }

    std::vector<Step> steps;
};

// How the player uses a firing position, with the camera on its middle.
CoverModel CoverFor(const FiringPosition& position);
// The player's way through the points on the navigation mesh, less the first, with room left at the corners. Throws a
// json::Error when there is none.
std::vector<Vec3> FindRun(const std::vector<Vec3>& stops);

}  // namespace varnock::combat

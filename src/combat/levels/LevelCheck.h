#pragma once

#include "combat/levels/LevelPlan.h"

// Finds what a designer gets wrong. The scene's colliders and the level's navigation mesh must be in place.
namespace varnock::combat {

// One sentence for each fault; none for a level that can be played.
std::vector<std::string> FindFaults(const LevelPlan& plan);

// Why somebody who shows himself at that cover cannot be shot from the position; empty when he can.
std::string WhyOutOfReach(const FiringPosition& from, const Stand& target);
// Where the camera is before the player looks around.
Vec3 RestingCamera(const FiringPosition& position);

}  // namespace varnock::combat

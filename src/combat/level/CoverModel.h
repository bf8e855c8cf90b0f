#pragma once

#include "engine/base/Math.h"

namespace varnock::combat {

// How a cover is used, by the player or by an enemy. Only the player reads the fields after isRight.
struct CoverModel {
    bool isHigh = false;        // stood behind, not crouched behind
    bool isRight = true;        // used from its right side
    bool isCrunchWalk = false;  // the run to it is crouched
    // In the frame of the cover point. The defaults look straight ahead over the agent's shoulder.
    Vec3 coverCameraFollowPosition{0, 2.2f, -3.6f};
    Vec3 coverCameraAimPosition{0, 1.7f, 25};
    float runSpeed = 5.5f;  // units per second

    bool operator==(const CoverModel&) const = default;
};

}  // namespace varnock::combat

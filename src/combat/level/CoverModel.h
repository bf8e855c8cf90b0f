#pragma once

#include "engine/base/Math.h"

namespace varnock::combat {

// How far to the side of the agent the camera stands, so that they are never in the line of fire.
inline constexpr float shoulderOffset = 0.48f;

// How a cover is used, by the player or by an enemy. Only the player reads the fields after isRight.
struct CoverModel {
    // With the camera over the shoulder; at a high cover it stands further out, where the agent steps to shoot.
    static CoverModel Behind(bool isHigh, bool isRight)
    {
        constexpr float stepOut = 0.5f;
        CoverModel cover{isHigh, isRight};
        cover.coverCameraFollowPosition.x = !isHigh ? 0 : isRight ? stepOut : -stepOut;
        return cover;
    }

    bool isHigh = false;        // stood behind, not crouched behind
    bool isRight = true;        // used from its right side
    bool isCrunchWalk = false;  // the run to it is crouched
    // In the frame of the cover point. The defaults look straight ahead over the agent's shoulder.
    Vec3 coverCameraFollowPosition{0, 2.25f, -4.5f};
    Vec3 coverCameraAimPosition{0, 1.7f, 25};
    float runSpeed = 5.5f;  // units per second

    bool operator==(const CoverModel&) const = default;
};

}  // namespace varnock::combat

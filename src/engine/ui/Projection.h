#pragma once

#include "engine/base/Math.h"

namespace varnock::ui {

// Where the main camera shows a point of the world.
struct Projection {
    Vec2 point;  // pixels; mirrored about the middle of the screen when it is behind the camera
    bool isInFront = false;
    float pixelsPerMetre = 0;
};

// Nothing while there is no camera.
std::optional<Projection> Project(Vec3 point);

}  // namespace varnock::ui

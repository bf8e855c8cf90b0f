#pragma once

#include "engine/base/Math.h"

namespace varnock::render {

struct Lens {
    float fieldOfView = 60;      // degrees from the bottom of the picture to its top
    float orthographicSize = 0;  // when above 0, half the picture's height in metres, without perspective
    float nearPlane = 0.15f;
    float farPlane = 900;
};

// A lens at a place, and the size of its picture. Points in the picture are pixels from its bottom left.
struct View {
    Vec3 position;
    Quat rotation;
    Lens lens;
    Vec2 size{1, 1};

    Mat4 ViewProjection() const;
    // z is the distance in front of the camera, negative behind it, where x and y come out mirrored.
    Vec3 WorldToScreen(Vec3 point) const;
    Vec3 ScreenToWorld(Vec2 point, float distance) const;
    // Starts on the near plane.
    Ray ScreenToRay(Vec2 point) const;
    // How many metres a pixel covers at that distance.
    float PixelSize(float distance) const;
};

}  // namespace varnock::render

#pragma once

#include "engine/base/Math.h"

#include <optional>

namespace varnock::physics {

// A box, sphere or capsule. Each is kept as a core box, which may be a line or a point, padded by a radius.
struct Shape {
    static Shape Box(Vec3 size, Vec3 centre = {}, Quat rotation = {});
    static Shape Sphere(float radius, Vec3 centre = {});
    // `from` and `to` are the centres of the two round ends.
    static Shape Capsule(Vec3 from, Vec3 to, float radius);

    // The same shape as seen from outside an object with this position, rotation and scale.
    Shape Placed(Vec3 position, Quat turn, Vec3 scale) const;

    // The point of the core that is nearest to the given one.
    Vec3 NearestOnCore(Vec3 point) const;
    bool Overlaps(Vec3 sphereCentre, float sphereRadius) const;

    struct Touch {
        float distance = 0;
        Vec3 point;
        Vec3 normal;
    };
    // Where a sphere sent along the ray first touches. One that overlaps the shape at its start never does.
    std::optional<Touch> Sweep(const Ray& ray, float sphereRadius, float maxDistance) const;

    bool operator==(const Shape&) const = default;

    Vec3 centre;
    Quat rotation;
    Vec3 halfCore;
    float radius = 0;
};

}  // namespace varnock::physics

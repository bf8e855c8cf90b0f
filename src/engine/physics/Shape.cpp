/*
 * Does the geometry of boxes, spheres and capsules with one set of formulas, since each is a core
 * box padded by a radius. Points are turned into the core's frame, where clamping to its half size
 * finds the nearest point, and both Overlaps and Sweep build on that.
 */
#include "engine/physics/Shape.h"

namespace varnock::physics {
namespace {

// A sweep stops this far short of the surface, where the normal is still well defined.
constexpr float skin = 5e-4f;
constexpr int sweepSteps = 32;

}  // namespace

Shape Shape::Box(Vec3 size, Vec3 centre, Quat rotation)
{
    return {centre, rotation, glm::abs(size) / 2.f, 0};
}

Shape Shape::Sphere(float radius, Vec3 centre)
{
    return {centre, {}, {}, radius};
}

Shape Shape::Capsule(Vec3 from, Vec3 to, float radius)
{
    const float length = glm::distance(from, to);
    // The core runs along local y. With coinciding ends there is no direction to turn towards, so
    // the default rotation stands.
    return {(from + to) / 2.f, length > 0 ? FromToRotation(Up, to - from) : Quat{}, {0, length / 2, 0}, radius};
}

Shape Shape::Placed(Vec3 position, Quat turn, Vec3 scale) const
{
    Shape placed{position + turn * (centre * scale), turn * rotation, halfCore, radius};
    if (scale != Vec3(1)) {
        // Scale acts along the object's axes, so each core axis is measured after scaling. A
        // capsule lying along x under a scale of (3, 1, 1) triples its length and keeps its
        // radius.
        const Vec3 stretch{glm::length(rotation * Right * scale), glm::length(rotation * Up * scale),
                           glm::length(rotation * Forward * scale)};
        placed.halfCore *= stretch;
        placed.radius *= std::max(stretch.x, stretch.z);
    }
    return placed;
}

Vec3 Shape::NearestOnCore(Vec3 point) const
{
    return centre + rotation * glm::clamp(glm::conjugate(rotation) * (point - centre), -halfCore, halfCore);
}

bool Shape::Overlaps(Vec3 sphereCentre, float sphereRadius) const
{
    return glm::distance(NearestOnCore(sphereCentre), sphereCentre) <= radius + sphereRadius;
}

// The shape is convex, so the sphere can always advance to the plane that supports it at the nearest point.
std::optional<Shape::Touch> Shape::Sweep(const Ray& ray, float sphereRadius, float maxDistance) const
{
    const Quat toLocal = glm::conjugate(rotation);
    const Ray local{toLocal * (ray.origin - centre), toLocal * ray.direction};
    float travelled = 0;
    for (int step = 0; step < sweepSteps && travelled <= maxDistance; ++step) {
        const Vec3 at = local.At(travelled);
        const Vec3 nearest = glm::clamp(at, -halfCore, halfCore);
        const float gap = glm::distance(at, nearest) - radius - sphereRadius;
        const Vec3 normal = Normalized(at - nearest);
        if (gap <= skin) {
            // Already touching at the start counts as no hit.
            if (step == 0)
                return std::nullopt;
            return Touch{travelled, centre + rotation * (nearest + normal * radius), rotation * normal};
        }
        const float approach = -glm::dot(normal, local.direction);
        if (approach <= 0)
            return std::nullopt;
        // Dividing by the approach converts the gap into distance along the ray. Head on from 10
        // away, the first advance is 9.99975, and the remaining 0.00025 is within the skin.
        travelled += (gap - skin / 2) / approach;
    }
    return std::nullopt;
}

}  // namespace varnock::physics

#pragma once

#include "engine/base/Ref.h"
#include "engine/physics/Shape.h"

#include <span>
#include <vector>

// Questions about the colliders of active objects, answered for where those objects are at the moment of asking.
// Triggers are never found, and a cast ignores the colliders that it starts in.
namespace varnock::physics {

class Collider;

// A set of object layers, one bit for each.
using LayerMask = std::uint32_t;
inline constexpr LayerMask AllLayers = ~LayerMask{0};

template <class... Layers>
constexpr LayerMask MaskOf(Layers... layers)
{
    return ((LayerMask{1} << static_cast<int>(layers)) | ...);
}

struct Hit {
    Ref<Collider> collider;
    Vec3 point;  // on the collider's surface
    Vec3 normal;
    float distance = 0;  // that the sphere's centre travelled
};

std::optional<Hit> SphereCast(const Ray& ray, float radius, float distance, LayerMask mask = AllLayers);
inline std::optional<Hit> Raycast(const Ray& ray, float distance, LayerMask mask = AllLayers)
{
    return SphereCast(ray, 0, distance, mask);
}
// Fills the buffer with as many of the nearest hits as fit, nearest first, and returns the filled part.
std::span<Hit> SphereCastAll(const Ray& ray, float radius, float distance, LayerMask mask, std::span<Hit> buffer);

// In the order in which the colliders were enabled.
std::vector<Ref<Collider>> OverlapSphere(Vec3 centre, float radius, LayerMask mask = AllLayers);

// The top of the highest fixed collider under the point, at most `reach` above or below it.
std::optional<Vec3> GroundAt(Vec3 point, float reach);
// The solid fixed colliders, in world space.
std::vector<Shape> FixedShapes();

}  // namespace varnock::physics

/*
 * Keeps a list of points in step with the child objects that stand for them. Building adds to
 * both, and RegisterPoints makes the list anew from the children.
 */
#include "combat/level/PointContainer.h"

#include "engine/base/Lists.h"
#include "engine/base/Random.h"
#include "engine/physics/Physics.h"

namespace varnock::combat {

PointContainer& PointContainer::Build(Object& parent, std::string name, const std::vector<Vec3>& positions,
                                      Quat rotation)
{
    auto& container = parent.AddChild(std::move(name)).Add<PointContainer>();
    for (const Vec3& position : positions)
        container.AddPoint(position, rotation);
    return container;
}

Object& PointContainer::AddPoint(Vec3 position, Quat rotation)
{
    return *points.emplace_back(GetObject().AddChild("point").SetPosition(position).SetRotation(rotation));
}

void PointContainer::RegisterPoints()
{
    points.clear();
    for (const auto& child : GetObject().Children())
        points.emplace_back(*child);
    if (!randomizeChildren)
        return;
    // Draws the point for slot i from those not yet placed; the last one left needs no draw.
    // Moving the child as well keeps the hierarchy in the list's order.
    for (int i = 0; i < Count(points) - 1; ++i) {
        std::swap(points[i], points[Random::Range(i, Count(points))]);
        points[i]->SetSiblingIndex(i);
    }
}

void PointContainer::Snap()
{
    // A point at height 2 casts from 12 down to -88. Without a hit it stays where it is.
    constexpr float above = 10, reach = 100;
    for (const auto& child : GetObject().Children())
        if (const auto hit = physics::Raycast({child->Position() + Up * above, -Up}, reach))
            child->SetPosition(hit->point);
}

}  // namespace varnock::combat

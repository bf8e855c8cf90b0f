#pragma once

#include "engine/base/Math.h"
#include "engine/base/Service.h"
#include "engine/physics/Shape.h"

#include <optional>
#include <vector>

namespace varnock::navigation {

// Where a person can walk: surfaces no steeper than 45 degrees, with steps of up to 0.4 and 1.7 of headroom, at least
// a quarter of a unit from walls and drops. It is empty until baked.
class NavMesh : public Service<NavMesh> {
public:
    NavMesh();
    ~NavMesh() override;

    // Replaces the mesh by one made from the fixed colliders between two corners. The time taken grows with the area,
    // so enclose only the ground on which somebody will walk. The obstacles count as fixed colliders too.
    void Bake(Vec3 min, Vec3 max, const std::vector<physics::Shape>& obstacles = {});

    std::optional<Vec3> NearestPoint(Vec3 point, float reach) const;
    // The corners of the shortest way, both ends included; each end is first moved onto the mesh if that is near.
    // Empty when there is no way.
    std::vector<Vec3> FindPath(Vec3 from, Vec3 to) const;

private:
    struct Data;
    std::unique_ptr<Data> data;
};

}  // namespace varnock::navigation

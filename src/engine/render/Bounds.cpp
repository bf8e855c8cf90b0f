/*
 * Moves boxes by matrices and tests them against the six planes of a view, working from a centre
 * and extents instead of eight corners.
 */
#include "engine/render/Bounds.h"

namespace varnock::render {

Bounds Bounds::Transformed(const Mat4& matrix) const
{
    if (IsEmpty())
        return {};
    const Vec3 center = matrix * Vec4(Center(), 1);
    Vec3 extents;
    for (int axis = 0; axis < 3; ++axis)
        extents += glm::abs(Vec3(matrix[axis])) * Extents()[axis];
    return {center - extents, center + extents};
}

Frustum::Frustum(const Mat4& viewProjection)
{
    const Mat4 rows = glm::transpose(viewProjection);
    for (int axis = 0; axis < 3; ++axis) {
        // Clip space holds -w <= x <= w, so w + x and w - x must both be at least 0; likewise for
        // y and z.
        planes[2 * axis] = rows[3] + rows[axis];
        planes[2 * axis + 1] = rows[3] - rows[axis];
    }
}

bool Frustum::Touches(const Bounds& bounds, Vec3 sweep) const
{
    const Vec4 center(bounds.Center(), 1);
    const Vec3 extents = bounds.Extents();
    return !bounds.IsEmpty() && std::ranges::all_of(planes, [&](Vec4 plane) {
        const Vec3 inward = plane;
        // A sweep helps only where it leads inwards, since the box also counts where it starts.
        const float reach = glm::dot(glm::abs(inward), extents) + std::max(glm::dot(inward, sweep), 0.f);
        return glm::dot(plane, center) + reach >= 0;
    });
}

}  // namespace varnock::render

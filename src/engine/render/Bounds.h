#pragma once

#include "engine/base/Math.h"

#include <array>
#include <limits>

namespace varnock::render {

// A box along the axes. It starts empty.
struct Bounds {
    Vec3 min{std::numeric_limits<float>::max()};
    Vec3 max{std::numeric_limits<float>::lowest()};

    bool IsEmpty() const { return min.x > max.x; }
    Vec3 Center() const { return IsEmpty() ? Vec3(0) : (min + max) / 2.f; }
    Vec3 Size() const { return IsEmpty() ? Vec3(0) : max - min; }
    Vec3 Extents() const { return Size() / 2.f; }

    void Add(Vec3 point) { Add({point, point}); }
    void Add(const Bounds& other)
    {
        min = glm::min(min, other.min);
        max = glm::max(max, other.max);
    }

    // The box around this one once it has been moved.
    Bounds Transformed(const Mat4& matrix) const;
};

// What a camera can see.
class Frustum {
public:
    explicit Frustum(const Mat4& viewProjection);

    // Whether the box may be in view anywhere on its way along `sweep`.
    bool Touches(const Bounds& bounds, Vec3 sweep = {}) const;

private:
    std::array<Vec4, 6> planes;
};

}  // namespace varnock::render

// Flat geometry. Origin at the bottom left, y up.
#pragma once

#include "engine/base/Math.h"

namespace varnock::render {

// An upright rectangle.
struct Area {
    Vec2 min;
    Vec2 max;

    static Area Around(Vec2 centre, Vec2 size) { return {centre - size / 2.f, centre + size / 2.f}; }

    Vec2 Size() const { return max - min; }
    Vec2 Centre() const { return (min + max) / 2.f; }
    // (0, 0) is the bottom left corner and (1, 1) the top right.
    Vec2 At(Vec2 fraction) const { return min + Size() * fraction; }
    bool IsEmpty() const { return !(max.x > min.x && max.y > min.y); }

    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool Overlaps(const Area& o) const
    {
        return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
    }

    Area Grown(float margin) const { return {min - margin, max + margin}; }
    Area Moved(Vec2 offset) const { return {min + offset, max + offset}; }
    Area Intersection(const Area& o) const { return {glm::max(min, o.min), glm::min(max, o.max)}; }

    bool operator==(const Area&) const = default;
};

// Where the axes and the origin of one plane lie in another.
struct Affine {
    Vec2 x{1, 0};
    Vec2 y{0, 1};
    Vec2 origin{0, 0};

    Vec2 Direction(Vec2 v) const { return x * v.x + y * v.y; }
    Vec2 operator*(Vec2 point) const { return origin + Direction(point); }
    Affine operator*(const Affine& inner) const
    {
        return {Direction(inner.x), Direction(inner.y), *this * inner.origin};
    }

    float Determinant() const { return x.x * y.y - x.y * y.x; }
    float Scale() const { return std::sqrt(std::abs(Determinant())); }
    bool IsUpright() const { return x.y == 0 && y.x == 0; }

    // A plane that is squashed flat maps everything back to its origin.
    Affine Inverse() const
    {
        float d = Determinant();
        if (d == 0)
            return {Vec2(0), Vec2(0), Vec2(0)};
        Affine inverse{Vec2(y.y, -x.y) / d, Vec2(-y.x, x.x) / d};
        inverse.origin = -inverse.Direction(origin);
        return inverse;
    }

    Area BoundsOf(const Area& area) const
    {
        Vec2 size = area.Size();
        return Area::Around(*this * area.Centre(), glm::abs(x * size.x) + glm::abs(y * size.y));
    }
};

}  // namespace varnock::render

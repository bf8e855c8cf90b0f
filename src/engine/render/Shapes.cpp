/*
 * Builds triangle meshes with normals from outlines in the (x, z) plane. The solids become stacks
 * of rings with equal numbers of points, which Skin joins from the bottom up and closes with a cap
 * at either end. Prism makes the rings for straight walls and Rounded those for spheres and
 * capsules, while Lathe hands its profile to Loft; a plane is a lone cap. Facing depends on order
 * throughout: outlines run clockwise and rings rise, and reversing just one of these would turn
 * the walls inside out.
 */
#include "engine/render/Shapes.h"

#include <numbers>

namespace varnock::render::shapes {
namespace {

constexpr float pi = std::numbers::pi_v<float>;
// Faces of a round shape are shaded as one curve when the cosine of the angle between them is above this.
constexpr float smoothCosine = 0.62f;
// About 0.8 degrees, against about 52 for the smooth limit. The sides of an upright 10-sided
// cylinder differ by 36 degrees, cosine 0.81, and blend; those of a 6-sided one differ by 60,
// cosine 0.5, and keep their edges.
constexpr float flatCosine = 0.9999f;
// Below one half, so that the bevels of two opposite ends cannot meet: a height of 1 keeps at
// least 0.02 of straight wall.
constexpr float largestBevelShare = 0.49f;

using Outline = std::vector<glm::vec2>;  // (x, z), clockwise seen from above
using Ring = std::vector<glm::vec3>;

// Positive when the way from a over b to c turns clockwise, seen from above.
float Turn(glm::vec2 a, glm::vec2 b, glm::vec2 c)
{
    return (b.y - a.y) * (c.x - a.x) - (b.x - a.x) * (c.y - a.y);
}

float Area(const Outline& outline)
{
    // Sums a fan of triangles from the first point, each counted twice over. Those that turn the
    // other way count as negative, so concave outlines come out right, and the sign tells the
    // direction of the whole outline.
    float twice = 0;
    for (std::size_t i = 2; i < outline.size(); ++i)
        twice += Turn(outline[0], outline[i - 1], outline[i]);
    return twice / 2;
}

glm::vec3 Unit(glm::vec3 vector)
{
    const float length = glm::length(vector);
    return length > 1e-12f ? vector / length : glm::vec3(0);
}

// Cuts off one convex corner after another.
std::vector<std::uint32_t> Triangulate(const Outline& outline)
{
    std::vector<std::uint32_t> left(outline.size()), triangles;
    std::iota(left.begin(), left.end(), 0);
    // Holds the indices of the corners not yet cut off. A corner is refused if it is concave or
    // another remaining point lies in its triangle; a full round of refusals ends the loop, which
    // an outline that crosses itself could otherwise keep running forever. Corners with no turn,
    // such as the doubled ones of an uncut CutRectangle, are dropped without a triangle.
    for (std::size_t at = 0, refused = 0; left.size() >= 3 && refused < left.size();) {
        at %= left.size();
        const std::array corner{left[(at + left.size() - 1) % left.size()], left[at], left[(at + 1) % left.size()]};
        const glm::vec2 a = outline[corner[0]], b = outline[corner[1]], c = outline[corner[2]];
        auto inside = [&](std::uint32_t index) {
            const glm::vec2 p = outline[index];
            return p != a && p != b && p != c && Turn(a, b, p) >= 0 && Turn(b, c, p) >= 0 && Turn(c, a, p) >= 0;
        };
        const float turn = Turn(a, b, c);
        if (turn < 0 || (turn > 0 && std::ranges::any_of(left, inside))) {
            ++at;
            ++refused;
            continue;
        }
        if (turn > 0)
            triangles.insert(triangles.end(), corner.begin(), corner.end());
        left.erase(left.begin() + at);
        refused = 0;
    }
    return triangles;
}

void AddCap(Surface& surface, const Ring& ring, bool facesUp)
{
    Outline outline;
    for (glm::vec3 point : ring)
        outline.emplace_back(point.x, point.z);
    std::vector<std::uint32_t> triangles = Triangulate(outline);
    if (triangles.empty())
        return;
    if (!facesUp)
        std::ranges::reverse(triangles);
    // The offset is the vertex count before the ring is added, so this must come before the
    // insert. The cap gets its own vertices because its normals differ from those of the wall at
    // the rim.
    for (std::uint32_t index : triangles)
        surface.indices.push_back(std::uint32_t(surface.positions.size()) + index);
    surface.positions.insert(surface.positions.end(), ring.begin(), ring.end());
    surface.normals.resize(surface.positions.size(), {0, facesUp ? 1 : -1, 0});
}

// Stretches a skin over rings of equal length, listed from the bottom up.
class Skin {
public:
    Skin(std::vector<Ring> rings, bool smooth)
        : rings(std::move(rings)),
          around(int(this->rings[0].size())),
          bands(int(this->rings.size()) - 1),
          sameCurve(smooth ? smoothCosine : flatCosine),
          verticesAt(this->rings.size() * around)
    {}

    Surface Build() &&
    {
        // All face normals must exist before the first triangle is added, as Vertex also looks at
        // the neighbouring faces. Crossing the diagonals gives a normal even where one edge of the
        // quad has shrunk to a point, as at the pole of a sphere.
        for (int band = 0; band < bands; ++band)
            for (int i = 0; i < around; ++i)
                faceNormals.push_back(
                    Unit(glm::cross(Point(band + 1, i + 1) - Point(band, i), Point(band + 1, i) - Point(band, i + 1))));
        for (int band = 0; band < bands; ++band)
            for (int i = 0; i < around; ++i) {
                AddTriangle(FaceNormal(band, i), {{{band, i}, {band, i + 1}, {band + 1, i + 1}}});
                AddTriangle(FaceNormal(band, i), {{{band, i}, {band + 1, i + 1}, {band + 1, i}}});
            }
        AddCap(surface, rings.front(), false);
        AddCap(surface, rings.back(), true);
        return std::move(surface);
    }

private:
    struct Corner {
        int ring, i;
    };

    glm::vec3 Point(int ring, int i) const { return rings[ring][i % around]; }

    glm::vec3 FaceNormal(int band, int i) const
    {
        // The zero normal beyond the ends fails the comparison in Vertex, so end rings take their
        // shading from the wall alone. Adding around lets i be -1.
        return band < 0 || band >= bands ? glm::vec3(0) : faceNormals[band * around + (i + around) % around];
    }

    void AddTriangle(glm::vec3 faceNormal, std::array<Corner, 3> corners)
    {
        auto point = [&](int n) { return Point(corners[n].ring, corners[n].i); };
        // Drops triangles without area, which arise where a ring shrinks to a point or has doubled
        // corners.
        if (Unit(glm::cross(point(1) - point(0), point(2) - point(0))) == glm::vec3(0))
            return;
        for (Corner corner : corners)
            surface.indices.push_back(Vertex(corner, faceNormal));
    }

    std::uint32_t Vertex(Corner corner, glm::vec3 faceNormal)
    {
        // Averages those of the up to four faces around the corner that lie on the same curve as
        // this one. Faces across a sharp edge are left out, which gives the point a separate
        // vertex for each side of the edge.
        glm::vec3 sum(0);
        for (int band : {corner.ring - 1, corner.ring})
            for (int i : {corner.i - 1, corner.i})
                if (glm::dot(FaceNormal(band, i), faceNormal) > sameCurve)
                    sum += FaceNormal(band, i);
        const glm::vec3 normal = Unit(sum);

        // The remainder makes the last side share vertices with the first, so a smooth shape shows
        // no seam.
        std::vector<std::uint32_t>& made = verticesAt[corner.ring * around + corner.i % around];
        for (std::uint32_t index : made)
            if (glm::dot(surface.normals[index], normal) > flatCosine)
                return index;
        made.push_back(std::uint32_t(surface.positions.size()));
        surface.positions.push_back(Point(corner.ring, corner.i));
        surface.normals.push_back(normal);
        return made.back();
    }

    std::vector<Ring> rings;
    int around, bands;
    float sameCurve;
    std::vector<std::vector<std::uint32_t>> verticesAt;
    std::vector<glm::vec3> faceNormals;
    Surface surface;
};

// A flat side faces forward, so that few sides still look square to the axes.
Outline Ellipse(glm::vec2 radii, int sides)
{
    Outline outline;
    for (int i = 0; i < sides; ++i) {
        const float angle = 2 * pi * (float(i) + 0.5f) / float(sides);
        outline.push_back(glm::vec2(std::sin(angle), std::cos(angle)) * radii);
    }
    return outline;
}

Outline Rectangle(glm::vec2 half)
{
    return {half, {half.x, -half.y}, -half, {-half.x, half.y}};
}

// Eight corners, even when the cut is 0.
Outline CutRectangle(glm::vec2 half, float cut)
{
    // A cut deeper than half a side stops at the middle, so the corners meet there instead of
    // crossing over.
    const glm::vec2 inner = glm::max(half - cut, 0.0f);
    return {{inner.x, half.y},   {half.x, inner.y},   {half.x, -inner.y}, {inner.x, -half.y},
            {-inner.x, -half.y}, {-half.x, -inner.y}, {-half.x, inner.y}, {-inner.x, half.y}};
}

Outline Inset(const Outline& outline, float distance)
{
    // Limits how far a sharp corner moves, to about 2.24 times the distance. At a right angle the
    // dot product is 0 and the divisor 1, so the corner moves by exactly the distance along both
    // axes.
    constexpr float sharpestMitre = 0.4f;
    Outline inset;
    for (std::size_t i = 0, count = outline.size(); i < count; ++i) {
        auto inward = [](glm::vec2 edge) { return glm::normalize(glm::vec2(edge.y, -edge.x)); };
        const glm::vec2 before = inward(outline[i] - outline[(i + count - 1) % count]);
        const glm::vec2 after = inward(outline[(i + 1) % count] - outline[i]);
        inset.push_back(outline[i] +
                        (before + after) * distance / std::max(1 + glm::dot(before, after), sharpestMitre));
    }
    return inset;
}

Ring Lift(const Outline& outline, float y, glm::vec2 scale = {1, 1}, glm::vec2 offset = {0, 0})
{
    Ring ring;
    for (glm::vec2 point : outline)
        ring.emplace_back(point.x * scale.x + offset.x, y, point.y * scale.y + offset.y);
    return ring;
}

// A wall of the given outline. With a bevel, the two ends have the smaller outline.
std::vector<Ring> Prism(const Outline& wall, const Outline& end, float height, float bevel, const Finish& finish)
{
    auto ring = [&](const Outline& outline, float rise) {
        // Taper and lean grow evenly with height: halfway up, a taper of 0.5 gives a scale of 0.75
        // and half the lean. A height of 0 leaves both out and avoids the division.
        const float share = height > 0 ? rise / height : 0;
        return Lift(outline, rise - height / 2, glm::mix(glm::vec2(1), finish.taper, share), finish.lean * share);
    };
    if (bevel <= 0)
        return {ring(wall, 0), ring(wall, height)};
    return {ring(end, 0), ring(wall, bevel), ring(wall, height - bevel), ring(end, height)};
}

// Two half spheres, a distance apart.
Surface Rounded(glm::vec3 radii, float distance, const Finish& finish)
{
    const Outline equator = Ellipse({radii.x, radii.z}, finish.sides);
    const int steps = std::max(2, (finish.sides + 2) / 4);
    const glm::vec2 taper = distance > 0 ? finish.taper : glm::vec2(1);
    auto latitude = [&](int step) { return pi / 2 * float(step) / float(steps); };
    // The pole needs an exact 0, which the cosine of a rounded pi / 2 does not give. The ring is
    // then a single point, and its cap finds no triangles.
    auto girth = [&](int step) { return step == steps ? 0 : std::cos(latitude(step)); };

    std::vector<Ring> rings;
    for (int step = steps; step >= 0; --step)
        rings.push_back(Lift(equator, -distance / 2 - radii.y * std::sin(latitude(step)), glm::vec2(girth(step))));
    // A sphere skips step 0 here, since the lower half has already added the equator. A capsule
    // needs it again, at the top of its straight wall.
    for (int step = distance > 0 ? 0 : 1; step <= steps; ++step)
        rings.push_back(
            Lift(equator, distance / 2 + radii.y * taper.x * std::sin(latitude(step)), taper * girth(step)));
    return Skin(std::move(rings), !finish.flat).Build();
}

}  // namespace

Surface Box(glm::vec3 size, const Finish& finish)
{
    const glm::vec2 half(size.x / 2, size.z / 2);
    const float bevel = std::min(finish.bevel, largestBevelShare * std::min({size.x, size.y, size.z}));
    const Outline wall = bevel > 0 ? CutRectangle(half, bevel) : Rectangle(half);
    // The end outline has eight corners to match the cut wall. Without a bevel the wall has four,
    // but Prism then leaves the end outline unused.
    return Skin(Prism(wall, CutRectangle(half - bevel, 0), size.y, bevel, finish), false).Build();
}

Surface Cylinder(float radius, float height, const Finish& finish)
{
    const float bevel = std::min(finish.bevel, largestBevelShare * std::min(2 * radius, height));
    const Outline wall = Ellipse(glm::vec2(radius), finish.sides);
    const Outline end = Ellipse(glm::vec2(radius - bevel), finish.sides);
    return Skin(Prism(wall, end, height, bevel, finish), !finish.flat).Build();
}

Surface Sphere(glm::vec3 radii, const Finish& finish)
{
    return Rounded(radii, 0, finish);
}

Surface Capsule(float radius, float height, const Finish& finish)
{
    return Rounded(glm::vec3(radius), height, finish);
}

Surface Plane(glm::vec2 size)
{
    Surface surface;
    AddCap(surface, Lift(Rectangle(size / 2.0f), 0), true);
    return surface;
}

Surface Lathe(std::span<const glm::vec2> profile, const Finish& finish)
{
    std::vector<Section> sections;
    for (glm::vec2 point : profile)
        sections.push_back({point.y, glm::vec2(2 * point.x), {0, 0}});
    return Loft(sections, finish);
}

Surface Loft(std::span<const Section> sections, const Finish& finish)
{
    const bool square = finish.sides == 4;
    std::vector<Ring> rings;
    for (const Section& section : sections) {
        const glm::vec2 half = section.size / 2.0f;
        // Both kinds give the same number of points for every section, whatever its size, as Skin
        // requires.
        const Outline outline = square ? CutRectangle(half, finish.bevel) : Ellipse(half, finish.sides);
        rings.push_back(Lift(outline, section.y, {1, 1}, section.centre));
    }
    // Needs at least one section. A list that runs downwards is turned over, because Skin takes
    // its first ring as the bottom.
    if (sections.front().y > sections.back().y)
        std::ranges::reverse(rings);
    return Skin(std::move(rings), !finish.flat && !square).Build();
}

Surface Extrude(std::span<const glm::vec2> outline, float thickness, const Finish& finish)
{
    Outline wall;
    // Repeated points, including a last one that closes the outline, must go before Inset, which
    // normalises every edge and cannot do so at length 0.
    std::ranges::unique_copy(outline, std::back_inserter(wall));
    if (wall.size() > 1 && wall.front() == wall.back())
        wall.pop_back();
    if (wall.size() < 3)
        return {};
    // Accepts either direction from the caller and makes it clockwise, which Triangulate, Inset
    // and Skin rely on.
    if (Area(wall) < 0)
        std::ranges::reverse(wall);
    const float bevel = std::min(finish.bevel, largestBevelShare * thickness);
    return Skin(Prism(wall, Inset(wall, bevel), thickness, bevel, finish), false).Build();
}

}  // namespace varnock::render::shapes

/*
 * Collects triangles and reports pairs of owners whose faces overlap in one plane or leave a
 * narrow crack there. Add files each face under a cell made from its rounded normal and plane
 * offset, so that faces of nearly the same plane end up in the same or adjoining cells. Find and
 * FindGaps both let ForEachNearPair pick candidates from those cells, examine each pair exactly
 * with CommonArea or CrackBetween, and sum up the results by owners. IsCovered searches the same
 * cells to dismiss spots that another face hides or closes. The cells hold indices into the list
 * of faces, so the two must change together.
 */
#include "engine/render/Coplanar.h"

namespace varnock::render {
namespace {

// Faces of one plane share a cell or lie in neighbouring ones.
constexpr float normalCell = 0.02f, offsetCell = 0.25f;
// Faces that meet edge to edge far from the origin, or turned by a quarter, miss or cross each other by a few
// micrometres, as their corners are rounded to floats. Narrower than this, neither an overlap nor a crack is real.
constexpr float roundingWidth = 1e-4f;
// A face this far behind a crack is the floor of a groove, and what shows through it.
constexpr float grooveDepth = 0.1f;
// A crack shorter than this, at a corner or between the ends of two edges, shows no dashes.
constexpr float shortestCrack = 0.02f;
// Details smaller than this across have grooves and seams of a centimetre on purpose. Faces this wide or wider that
// stop a few millimetres short of one another were meant to meet.
constexpr float smallestCrackedFace = 1;

using Polygon = std::vector<Vec2>;

// Positive when the corners run counterclockwise. CommonArea relies on the sign to put its
// clipping triangle the right way round.
float SignedArea(const Polygon& polygon)
{
    float twice = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2;
}

// What of the polygon lies on the left of the edge from a to b.
Polygon Clip(const Polygon& polygon, Vec2 a, Vec2 b)
{
    Polygon kept;
    const Vec2 along = b - a;
    auto side = [&](Vec2 point) { return along.x * (point.y - a.y) - along.y * (point.x - a.x); };
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 p = polygon[i], q = polygon[(i + 1) % polygon.size()];
        const float sp = side(p), sq = side(q);
        if (sp >= 0)
            kept.push_back(p);
        // The edge from p to q crosses the line here. With sp = 3 and sq = -1 the crossing lies 3
        // / 4 of the way to q. The signs differ, so the divisor cannot be 0.
        if ((sp >= 0) != (sq >= 0))
            kept.push_back(p + (q - p) * (sp / (sp - sq)));
    }
    return kept;
}

// The narrowest that the convex polygon is, across any of its edges.
float Width(const Polygon& polygon)
{
    float narrowest = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 a = polygon[i], along = polygon[(i + 1) % polygon.size()] - a;
        const float length = glm::length(along);
        // Clip gives the same corner twice when it lies exactly on the clipping line, and an edge
        // without length has no direction to measure across.
        if (length <= 0)
            continue;
        float widest = 0;
        for (const Vec2& point : polygon)
            widest = std::max(widest, std::abs(along.x * (point.y - a.y) - along.y * (point.x - a.x)) / length);
        // For each edge, the farthest corner gives the width across it; a convex polygon is
        // narrowest across one of its edges, so no other direction needs a try.
        narrowest = std::min(narrowest, widest);
    }
    return narrowest;
}

Bounds BoundsOf(const CoplanarFaces::Face& face)
{
    Bounds bounds;
    for (const Vec3& corner : face.corners)
        bounds.Add(corner);
    return bounds;
}

}  // namespace

std::size_t CoplanarFaces::Hash::operator()(const Cell& cell) const
{
    std::size_t hash = 0;
    for (const std::int32_t part : {cell.x, cell.y, cell.z, cell.offset})
        hash = hash * 1000003u ^ std::hash<std::int32_t>()(part);
    return hash;
}

// The angle is kept as a cosine, so a dot product of two unit normals below it means that they are
// turned too far apart.
CoplanarFaces::CoplanarFaces(float distance, float degrees, float area, float gap)
    : distance(distance), cosine(std::cos(glm::radians(degrees))), area(area), gap(gap)
{}

void CoplanarFaces::Add(const Mesh& mesh, int owner, std::span<const Mat4> joints, bool stands)
{
    auto place = [&](const Vertex& vertex) {
        return joints.empty() ? vertex.position : Vec3(joints[vertex.joint] * Vec4(vertex.position, 1));
    };
    // Without `stands` the ground is at 0. Otherwise it is the lowest corner that the triangles
    // use after the joints have moved them, and never below 0: a thing whose lowest corner is at 2
    // has its ground at 2, one sunk to -1 has it at 0.
    float ground = 0;
    if (stands) {
        ground = std::numeric_limits<float>::max();
        for (const std::uint32_t index : mesh.indices)
            ground = std::min(ground, place(mesh.vertices[index]).y);
    }
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        std::array<Vec3, 3> corners;
        // Folds the paint and shade of all three corners, in their order, and then the first
        // corner's slot into one number. Find compares only this number, so whatever should make
        // two faces look different has to go into it.
        std::size_t look = 0;
        for (int n = 0; n < 3; ++n) {
            const Vertex& vertex = mesh.vertices[mesh.indices[i + n]];
            corners[n] = place(vertex);
            for (const int part :
                 {vertex.color.r, vertex.color.g, vertex.color.b, vertex.glow, vertex.shine, vertex.brightness})
                look = look * 257 + part;
        }
        const Vertex& first = mesh.vertices[mesh.indices[i]];
        look ^= std::hash<std::string>()(mesh.slots.at(first.slot)) * 31;
        Add(corners, owner, look, std::uint32_t(first.color.r) << 16 | first.color.g << 8 | first.color.b,
            std::max(ground, 0.f));
    }
}

void CoplanarFaces::Add(const std::array<Vec3, 3>& corners, int owner, std::size_t look, std::uint32_t color,
                        float ground)
{
    // The length of this cross product is twice the triangle's area, which is why the limit below
    // has a 2. The test must come before the normal is made, as a triangle without area has none.
    const Vec3 facing = glm::cross(corners[1] - corners[0], corners[2] - corners[0]);
    // Degenerate triangles, such as those of a node that is hidden, cover nothing.
    if (glm::length(facing) < 2 * area * 1e-3f)
        return;
    Face face{.corners = corners, .normal = glm::normalize(facing), .owner = owner, .look = look, .color = color};
    const bool underneath =
        std::ranges::all_of(corners, [&](const Vec3& corner) { return corner.y <= ground + distance; });
    // Both conditions are needed: the side of a thing can lie wholly near the ground, and a
    // ceiling faces down as well. Only a face that is low and turned nearly straight down is left
    // out.
    if (underneath && face.normal.y < -cosine)
        return;
    face.offset = glm::dot(face.normal, corners[0]);
    // The index is taken before the face is appended, so it is the place that the face is about to
    // get.
    cells[CellOf(face)].push_back(static_cast<std::uint32_t>(faces.size()));
    faces.push_back(face);
}

void CoplanarFaces::Truncate(std::size_t count)
{
    for (std::size_t i = count; i < faces.size(); ++i) {
        // CellOf must give the same cell as it did in Add, so a stored face's normal and offset
        // may not change. The first face of a cell removes all later indices from it at once; the
        // others then find it gone or already thinned out.
        const auto found = cells.find(CellOf(faces[i]));
        if (found == cells.end())
            continue;
        std::erase_if(found->second, [count](std::uint32_t index) { return index >= count; });
        if (found->second.empty())
            cells.erase(found);
    }
    // Comes last because the loop still reads the faces that are given up. The smaller of the two
    // counts keeps a count beyond the end from adding blank faces.
    faces.resize(std::min(count, faces.size()));
}

CoplanarFaces::Cell CoplanarFaces::CellOf(const Face& face) const
{
    // Rounds down rather than towards 0, so the cells on both sides of 0 are as wide as the rest.
    // A component of 0.707 falls into cell 35. Unit normals one degree apart differ by at most
    // about 0.0175 on an axis, less than a cell, so looking one cell to each side finds them.
    const glm::ivec3 normal = glm::floor(face.normal / normalCell);
    return {normal.x, normal.y, normal.z, static_cast<std::int32_t>(std::floor(face.offset / offsetCell))};
}

bool CoplanarFaces::IsCovered(Vec3 point, Vec3 normal, float ahead, float behind) const
{
    const Face probe{.normal = normal, .offset = glm::dot(normal, point)};
    const Cell cell = CellOf(probe);
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            for (int dz = -1; dz <= 1; ++dz)
                for (int doffset = -1; doffset <= 1; ++doffset) {
                    const auto found = cells.find({cell.x + dx, cell.y + dy, cell.z + dz, cell.offset + doffset});
                    if (found == cells.end())
                        continue;
                    for (const std::uint32_t index : found->second) {
                        const Face& face = faces[index];
                        // Positive when the face lies in front of the point, as its own normal
                        // points. With 0.02 ahead, 0.1 behind and a distance of 0.001, values from
                        // -0.101 to 0.021 pass.
                        const float before = face.offset - glm::dot(face.normal, point);
                        if (glm::dot(face.normal, probe.normal) < cosine || before < -behind - distance ||
                            before > ahead + distance)
                            continue;
                        const Vec3 onFace = point + face.normal * before;
                        bool within = true;
                        for (int i = 0; i < 3 && within; ++i) {
                            const Vec3 edge = face.corners[(i + 1) % 3] - face.corners[i];
                            // The corners run counterclockwise around the normal, so the point,
                            // moved onto the plane, must be on the inner side of all three edges.
                            // A point right on an edge counts as covered.
                            within = glm::dot(glm::cross(edge, onFace - face.corners[i]), face.normal) >= 0;
                        }
                        if (within)
                            return true;
                    }
                }
    return false;
}

// Flattens both triangles into a's plane, cuts b by the three edges of a and returns the area that
// is left, or 0 when it does not count. `middle` is set only when the result is not 0.
float CoplanarFaces::CommonArea(const Face& a, const Face& b, Vec3& middle) const
{
    // The helper must not run along the normal, or the cross product would vanish. A unit normal
    // whose x is 0.6 or more has a y of at most 0.8.
    const Vec3 helper = std::abs(a.normal.x) < 0.6f ? Right : Up;
    const Vec3 u = glm::normalize(glm::cross(helper, a.normal)), v = glm::cross(a.normal, u);
    // About a corner of a, which keeps the precision of faces far from the origin.
    const Vec3 origin = a.corners[0];
    auto flat = [&](Vec3 point) { return Vec2(glm::dot(point - origin, u), glm::dot(point - origin, v)); };

    Polygon clip{flat(a.corners[0]), flat(a.corners[1]), flat(a.corners[2])};
    if (SignedArea(clip) < 0)
        std::swap(clip[1], clip[2]);
    Polygon common{flat(b.corners[0]), flat(b.corners[1]), flat(b.corners[2])};
    for (std::size_t i = 0; i < 3 && common.size() >= 3; ++i)
        common = Clip(common, clip[i], clip[(i + 1) % 3]);
    if (common.size() < 3)
        return 0;
    const float covered = std::abs(SignedArea(common));
    if (covered <= area || Width(common) < roundingWidth)
        return 0;

    // Where they cover one another, b must lie within reach of a's plane.
    Vec2 sum(0);
    for (const Vec2& point : common) {
        const Vec3 onA = origin + point.x * u + point.y * v;
        // The distance between two planes changes evenly across them, so it is greatest at a
        // corner of the common part. Testing the corners is enough.
        if (std::abs(glm::dot(b.normal, onA) - b.offset) > distance)
            return 0;
        sum += point;
    }
    sum /= static_cast<float>(common.size());
    // The mean of the corners lies inside the common part because that is convex, so it serves as
    // the spot to test for cover.
    middle = origin + sum.x * u + sum.y * v;
    return covered;
}

// Tries each edge of a against each edge of b and keeps the longest stretch where they run side by
// side, slightly apart and open. All of b must lie near a's plane, not just the edge in question.
std::optional<CoplanarFaces::Gap> CoplanarFaces::CrackBetween(const Face& a, const Face& b) const
{
    if (glm::dot(a.normal, b.normal) < cosine || std::ranges::any_of(b.corners, [&](Vec3 corner) {
            return std::abs(glm::dot(a.normal, corner) - a.offset) > distance;
        }))
        return std::nullopt;
    std::optional<Gap> longest;
    for (int i = 0; i < 3; ++i) {
        const Vec3 from = a.corners[i], inside = a.corners[(i + 2) % 3];
        const float length = glm::distance(from, a.corners[(i + 1) % 3]);
        if (length <= shortestCrack)
            continue;
        const Vec3 along = (a.corners[(i + 1) % 3] - from) / length;
        // Across the edge, away from a.
        Vec3 across = glm::normalize(glm::cross(a.normal, along));
        if (glm::dot(inside - from, across) > 0)
            across = -across;
        // The third corner lies on the negative side of `across`, so this asks whether a reaches
        // at least a metre back from the edge. The last condition below asks the same of b on the
        // far side.
        if (glm::dot(inside - from, across) > -smallestCrackedFace)
            continue;
        for (int j = 0; j < 3; ++j) {
            const Vec3 start = b.corners[j], end = b.corners[(j + 1) % 3];
            // The sign is dropped because edges that face each other usually run in opposite
            // directions.
            if (std::abs(glm::dot(glm::normalize(end - start), along)) < cosine)
                continue;
            const float apartStart = glm::dot(start - from, across), apartEnd = glm::dot(end - from, across);
            // Both ends of b's edge must be clear of a's edge and still inside the gap: from
            // 0.0001 to 0.0199 for a gap of 0.02. Edges that touch or cross drop out here.
            if (std::min(apartStart, apartEnd) < roundingWidth ||
                std::max(apartStart, apartEnd) > gap - roundingWidth ||
                glm::dot(b.corners[(j + 2) % 3] - from, across) < std::max(apartStart, apartEnd) + smallestCrackedFace)
                continue;
            // Where the two edges run side by side.
            const float startAt = glm::dot(start - from, along), endAt = glm::dot(end - from, along);
            // Measured along a's edge from its start. If that edge is 2 long and b's runs from 1.5
            // to -0.5, they are side by side from 0 to 1.5.
            const float low = std::max(0.f, std::min(startAt, endAt)),
                        high = std::min(length, std::max(startAt, endAt));
            if (high - low <= shortestCrack || (longest && high - low <= longest->length))
                continue;
            // Open where no face covers it, lying in the plane, just in front of it or against it.
            const auto apartAt = [&](float at) {
                // The length test above has made sure that the two ends of b's edge differ along
                // a, so this does not divide by 0.
                return Mix(apartStart, apartEnd, (at - startAt) / (endAt - startAt));
            };
            std::optional<Vec3> open;
            // One covered spot does not close the whole crack, so the quarter points get a try
            // when the middle is covered.
            for (const float share : {0.5f, 0.25f, 0.75f}) {
                const float at = Mix(low, high, share);
                const Vec3 middle = from + along * at + across * (apartAt(at) / 2);
                if (!open && !IsCovered(middle, a.normal, gap, grooveDepth) && !IsCovered(middle, -a.normal))
                    open = middle;
            }
            if (open)
                longest = Gap{a.owner,    b.owner,           *open, a.normal, apartAt(Mix(low, high, 0.5f)),
                              high - low, {a.color, b.color}};
        }
    }
    return longest;
}

void CoplanarFaces::ForEachNearPair(std::size_t firstNew, float reach,
                                    const std::function<void(std::uint32_t, std::uint32_t)>& pair,
                                    const std::vector<bool>& taken) const
{
    const auto takes = [&](std::uint32_t face) { return taken.empty() || taken[face]; };
    struct Entry {
        Bounds bounds;
        std::uint32_t face;
        bool here;
    };
    std::vector<Entry> entries;
    for (const auto& [cell, members] : cells) {
        // The faces of this cell, against each other and against those of the neighbours that come after it.
        entries.clear();
        for (const std::uint32_t face : members)
            if (takes(face))
                entries.push_back({BoundsOf(faces[face]), face, true});
        if (entries.empty())
            continue;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dz = -1; dz <= 1; ++dz)
                    for (int doffset = -1; doffset <= 1; ++doffset) {
                        const Cell other{cell.x + dx, cell.y + dy, cell.z + dz, cell.offset + doffset};
                        // Of two adjoining cells only the smaller one looks at the other, so a
                        // pair of faces does not come up twice.
                        if (std::tie(other.x, other.y, other.z, other.offset) <=
                            std::tie(cell.x, cell.y, cell.z, cell.offset))
                            continue;
                        if (const auto neighbour = cells.find(other); neighbour != cells.end())
                            for (const std::uint32_t face : neighbour->second)
                                if (takes(face))
                                    entries.push_back({BoundsOf(faces[face]), face, false});
                    }
        if (entries.size() < 2)
            continue;

        // Sweep along the axis that lies flattest in the plane.
        const Vec3 normal = glm::abs(faces[members.front()].normal);
        // The faces spread most along the axis on which the normal is smallest, so sorting there
        // separates them best; along the normal they would all start at about the same place.
        const int axis = normal.x <= normal.y && normal.x <= normal.z ? 0 : normal.y <= normal.z ? 1 : 2;
        std::ranges::sort(entries, {}, [axis](const Entry& entry) { return entry.bounds.min[axis]; });
        for (std::size_t i = 0; i < entries.size(); ++i)
            for (std::size_t j = i + 1;
                 j < entries.size() && entries[j].bounds.min[axis] <= entries[i].bounds.max[axis] + reach; ++j) {
                // Two faces from neighbouring cells are not this cell's business. If their cells
                // adjoin, the pair comes up when the smaller of those has its turn.
                if (!entries[i].here && !entries[j].here)
                    continue;
                if (std::max(entries[i].face, entries[j].face) < firstNew)
                    continue;
                const Bounds &p = entries[i].bounds, &q = entries[j].bounds;
                if (glm::any(glm::greaterThan(p.min, q.max + reach)) ||
                    glm::any(glm::greaterThan(q.min, p.max + reach)))
                    continue;
                // The lower index goes first, which makes the first owner of a result the one
                // whose face was added earlier. The order of the pairs themselves follows the hash
                // map and is not to be relied on.
                pair(std::min(entries[i].face, entries[j].face), std::max(entries[i].face, entries[j].face));
            }
    }
}

std::vector<CoplanarFaces::Overlap> CoplanarFaces::Find(std::size_t firstNew) const
{
    std::map<std::pair<int, int>, Overlap> found;
    ForEachNearPair(firstNew, distance, [&](std::uint32_t i, std::uint32_t j) {
        const Face &a = faces[i], &b = faces[j];
        if (a.look == b.look || glm::dot(a.normal, b.normal) < cosine)
            return;
        Vec3 middle;
        const float common = CommonArea(a, b, middle);
        // A face turned the other way against the middle hides the spot, as where two things
        // touch. The middle speaks for the whole common part of this pair.
        if (common <= 0 || IsCovered(middle, -a.normal))
            return;
        const auto [entry, isNew] =
            found.try_emplace({a.owner, b.owner}, Overlap{a.owner, b.owner, middle, a.normal, 0, {a.color, b.color}});
        // A new entry starts with an area of 0, so the first pair is added here like the later
        // ones.
        entry->second.area += common;
    });

    std::vector<Overlap> overlaps;
    for (const auto& [owners, overlap] : found)
        overlaps.push_back(overlap);
    return overlaps;
}

std::vector<CoplanarFaces::Gap> CoplanarFaces::FindGaps(std::size_t firstNew) const
{
    // Only a face at least that wide across one of its edges can be cracked.
    std::vector<bool> wide(faces.size());
    for (std::size_t i = 0; i < faces.size(); ++i) {
        const auto& corners = faces[i].corners;
        const float twiceArea = glm::length(glm::cross(corners[1] - corners[0], corners[2] - corners[0]));
        float shortest = std::numeric_limits<float>::max();
        for (int k = 0; k < 3; ++k)
            shortest = std::min(shortest, glm::distance(corners[k], corners[(k + 1) % 3]));
        // Twice the area divided by the shortest edge is the greatest height of the triangle: with
        // sides 3, 4 and 5 it is 12 / 3 = 4. A face that fails has no edge that CrackBetween would
        // accept. Multiplying avoids dividing by an edge of length 0.
        wide[i] = twiceArea >= smallestCrackedFace * shortest;
    }
    std::map<std::pair<int, int>, Gap> found;
    ForEachNearPair(
        firstNew, gap,
        [&](std::uint32_t i, std::uint32_t j) {
            const std::optional<Gap> crack = CrackBetween(faces[i], faces[j]);
            if (!crack)
                return;
            const auto [entry, isNew] = found.try_emplace({crack->first, crack->second}, *crack);
            // A new entry already holds the length of its first crack, so only later ones are
            // added.
            if (!isNew)
                entry->second.length += crack->length;
        },
        wide);

    std::vector<Gap> gaps;
    for (const auto& [owners, crack] : found)
        gaps.push_back(crack);
    return gaps;
}

}  // namespace varnock::render

#include "engine/render/Coplanar.h"

namespace varnock::render {
namespace {

// Faces of one plane share a cell or lie in neighbouring ones.
constexpr float normalCell = 0.02f, offsetCell = 0.25f;

using Polygon = std::vector<Vec2>;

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
        if ((sp >= 0) != (sq >= 0))
            kept.push_back(p + (q - p) * (sp / (sp - sq)));
    }
    return kept;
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

CoplanarFaces::CoplanarFaces(float distance, float degrees, float area)
    : distance(distance), cosine(std::cos(glm::radians(degrees))), area(area)
{}

void CoplanarFaces::Add(const Mesh& mesh, int owner, std::span<const Mat4> joints, bool stands)
{
    auto place = [&](const Vertex& vertex) {
        return joints.empty() ? vertex.position : Vec3(joints[vertex.joint] * Vec4(vertex.position, 1));
    };
    float ground = 0;
    if (stands) {
        ground = std::numeric_limits<float>::max();
        for (const std::uint32_t index : mesh.indices)
            ground = std::min(ground, place(mesh.vertices[index]).y);
    }
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        std::array<Vec3, 3> corners;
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
    const Vec3 facing = glm::cross(corners[1] - corners[0], corners[2] - corners[0]);
    // Degenerate triangles, such as those of a node that is hidden, cover nothing.
    if (glm::length(facing) < 2 * area * 1e-3f)
        return;
    Face face{.corners = corners, .normal = glm::normalize(facing), .owner = owner, .look = look, .color = color};
    const bool underneath =
        std::ranges::all_of(corners, [&](const Vec3& corner) { return corner.y <= ground + distance; });
    if (underneath && face.normal.y < -cosine)
        return;
    face.offset = glm::dot(face.normal, corners[0]);
    cells[CellOf(face)].push_back(static_cast<std::uint32_t>(faces.size()));
    faces.push_back(face);
}

void CoplanarFaces::Truncate(std::size_t count)
{
    for (std::size_t i = count; i < faces.size(); ++i) {
        const auto found = cells.find(CellOf(faces[i]));
        if (found == cells.end())
            continue;
        std::erase_if(found->second, [count](std::uint32_t index) { return index >= count; });
        if (found->second.empty())
            cells.erase(found);
    }
    faces.resize(std::min(count, faces.size()));
}

CoplanarFaces::Cell CoplanarFaces::CellOf(const Face& face) const
{
    const glm::ivec3 normal = glm::floor(face.normal / normalCell);
    return {normal.x, normal.y, normal.z, static_cast<std::int32_t>(std::floor(face.offset / offsetCell))};
}

bool CoplanarFaces::IsInside(Vec3 point, Vec3 normal) const
{
    const Face probe{.normal = -normal, .offset = glm::dot(-normal, point)};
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
                        if (glm::dot(face.normal, probe.normal) < cosine ||
                            std::abs(glm::dot(face.normal, point) - face.offset) > distance)
                            continue;
                        bool within = true;
                        for (int i = 0; i < 3 && within; ++i) {
                            const Vec3 edge = face.corners[(i + 1) % 3] - face.corners[i];
                            within = glm::dot(glm::cross(edge, point - face.corners[i]), face.normal) >= 0;
                        }
                        if (within)
                            return true;
                    }
                }
    return false;
}

float CoplanarFaces::CommonArea(const Face& a, const Face& b, Vec3& middle) const
{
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
    if (covered <= area)
        return 0;

    // Where they cover one another, b must lie within reach of a's plane.
    Vec2 sum(0);
    for (const Vec2& point : common) {
        const Vec3 onA = origin + point.x * u + point.y * v;
        if (std::abs(glm::dot(b.normal, onA) - b.offset) > distance)
            return 0;
        sum += point;
    }
    sum /= static_cast<float>(common.size());
    middle = origin + sum.x * u + sum.y * v;
    return covered;
}

std::vector<CoplanarFaces::Overlap> CoplanarFaces::Find(std::size_t firstNew) const
{
    std::map<std::pair<int, int>, Overlap> found;
    auto test = [&](std::uint32_t i, std::uint32_t j) {
        if (std::max(i, j) < firstNew)
            return;
        const Face &a = faces[std::min(i, j)], &b = faces[std::max(i, j)];
        if (a.look == b.look || glm::dot(a.normal, b.normal) < cosine)
            return;
        Vec3 middle;
        const float common = CommonArea(a, b, middle);
        if (common <= 0 || IsInside(middle, a.normal))
            return;
        const auto [entry, isNew] =
            found.try_emplace({a.owner, b.owner}, Overlap{a.owner, b.owner, middle, a.normal, 0, {a.color, b.color}});
        entry->second.area += common;
    };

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
            entries.push_back({BoundsOf(faces[face]), face, true});
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dz = -1; dz <= 1; ++dz)
                    for (int doffset = -1; doffset <= 1; ++doffset) {
                        const Cell other{cell.x + dx, cell.y + dy, cell.z + dz, cell.offset + doffset};
                        if (std::tie(other.x, other.y, other.z, other.offset) <=
                            std::tie(cell.x, cell.y, cell.z, cell.offset))
                            continue;
                        if (const auto neighbour = cells.find(other); neighbour != cells.end())
                            for (const std::uint32_t face : neighbour->second)
                                entries.push_back({BoundsOf(faces[face]), face, false});
                    }
        if (entries.size() < 2)
            continue;

        // Sweep along the axis that lies flattest in the plane.
        const Vec3 normal = glm::abs(faces[members.front()].normal);
        const int axis = normal.x <= normal.y && normal.x <= normal.z ? 0 : normal.y <= normal.z ? 1 : 2;
        std::ranges::sort(entries, {}, [axis](const Entry& entry) { return entry.bounds.min[axis]; });
        for (std::size_t i = 0; i < entries.size(); ++i)
            for (std::size_t j = i + 1;
                 j < entries.size() && entries[j].bounds.min[axis] <= entries[i].bounds.max[axis]; ++j) {
                if (!entries[i].here && !entries[j].here)
                    continue;
                const Bounds &p = entries[i].bounds, &q = entries[j].bounds;
                if (glm::any(glm::greaterThan(p.min, q.max + distance)) ||
                    glm::any(glm::greaterThan(q.min, p.max + distance)))
                    continue;
                test(entries[i].face, entries[j].face);
            }
    }

    std::vector<Overlap> overlaps;
    for (const auto& [owners, overlap] : found)
        overlaps.push_back(overlap);
    return overlaps;
}

}  // namespace varnock::render

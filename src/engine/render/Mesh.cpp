/*
 * Gathers transformed vertices and triangles, sorts the triangles into sections that lie close
 * together, and writes the result to the graphics device when it is asked for. Adding appends to
 * the vertex and index lists; Finish then rewrites the indices and must run again after any later
 * building. Finish and Repaint mark the uploaded data as stale, which the next Upload picks up.
 */
#include "engine/render/Mesh.h"

#include "engine/base/Lists.h"
#include "engine/render/Device.h"
#include "engine/render/Shapes.h"

namespace varnock::render {
namespace {

using Triangle = std::array<std::uint32_t, 3>;

// A section is halved until it is small by either measure.
constexpr std::size_t fewTriangles = 250;
constexpr float smallSpread = 4;

std::uint8_t ToByte(float share)
{
    return std::uint8_t(Clamp01(share) * 255 + 0.5f);
}

glm::mat3 NormalMatrix(const Mat4& placement)
{
    // The inverse transpose keeps normals at right angles to their surface under uneven scaling.
    // It needs a placement that can be inverted, so no scale of 0.
    return glm::transpose(glm::inverse(glm::mat3(placement)));
}

glm::i8vec3 PackNormal(Vec3 direction)
{
    return glm::i8vec3(Normalized(direction) * 127.f);
}

}  // namespace

void Vertex::SetPaint(const Paint& paint)
{
    // Brightness has to be set before the paint. It stays in the vertex, so a repainted one keeps
    // its shading.
    const float share = brightness / 255.f;
    color = {ToByte(paint.color.r * share), ToByte(paint.color.g * share), ToByte(paint.color.b * share)};
    glow = ToByte(paint.glow);
    shine = ToByte(paint.shine);
}

void Mesh::Add(const shapes::Surface& surface, const Mat4& placement, const Vertex& pattern)
{
    // This comes before the vertices are appended, while their count is still the index of the
    // first new one.
    AddTriangles(surface.indices, vertices.size(), placement);
    const glm::mat3 turn = NormalMatrix(placement);
    for (std::size_t i = 0; i < surface.positions.size(); ++i) {
        Vertex& vertex = vertices.emplace_back(pattern);
        vertex.position = placement * Vec4(surface.positions[i], 1);
        vertex.normal = PackNormal(turn * surface.normals[i]);
    }
}

void Mesh::Add(const Mesh& other, const Mat4& placement)
{
    std::vector<std::uint8_t> ownSlot;
    // Slot numbers differ between meshes, so they are matched by name: slot 2 there may be slot 5
    // here.
    for (const std::string& name : other.slots)
        ownSlot.push_back(Slot(name));

    AddTriangles(other.indices, vertices.size(), placement);
    const glm::mat3 turn = NormalMatrix(placement);
    for (Vertex vertex : other.vertices) {
        vertex.position = placement * Vec4(vertex.position, 1);
        vertex.normal = PackNormal(turn * Vec3(vertex.normal));
        vertex.slot = ownSlot[vertex.slot];
        vertices.push_back(vertex);
    }
}

void Mesh::AddTriangles(std::span<const std::uint32_t> triangles, std::size_t firstVertex, const Mat4& placement)
{
    const std::size_t firstIndex = indices.size();
    for (std::uint32_t index : triangles)
        indices.push_back(std::uint32_t(firstVertex + index));
    // A mirror image turns triangles inside out. Reversing the whole run, from a b c d e f to f e
    // d c b a, winds each the other way and keeps its corners together.
    const bool mirrored = glm::determinant(glm::mat3(placement)) < 0;
    if (mirrored)
        std::reverse(indices.begin() + firstIndex, indices.end());
}

std::uint8_t Mesh::Slot(std::string_view name)
{
    if (const int known = IndexOf(slots, name); known >= 0)
        return std::uint8_t(known);
    // With 256 names the byte is used up, and further names share slot 0.
    if (slots.size() > std::numeric_limits<std::uint8_t>::max())
        return 0;
    slots.emplace_back(name);
    return std::uint8_t(slots.size() - 1);
}

void Mesh::Repaint(const Paints& paints)
{
    std::vector<const Paint*> bySlot;
    for (const std::string& name : slots)
        bySlot.push_back(paints.contains(name) ? &paints.at(name) : nullptr);
    for (Vertex& vertex : vertices)
        if (const Paint* paint = bySlot[vertex.slot])
            vertex.SetPaint(*paint);
    uploaded = false;
}

void Mesh::Clear()
{
    vertices.clear();
    indices.clear();
}

void Mesh::Finish()
{
    std::vector<Triangle> triangles;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
        triangles.push_back({indices[i], indices[i + 1], indices[i + 2]});
    // A triangle's first vertex decides for all three.
    const auto rest = std::ranges::stable_partition(triangles, [&](Triangle t) { return vertices[t[0]].castsShadow; });

    indices.clear();
    sections.clear();
    bounds = {};
    uploaded = false;
    Divide({triangles.begin(), rest.begin()}, true);
    Divide(rest, false);
}

// Triangles keep their order within a section, so that neighbours still share their vertices' shading.
void Mesh::Divide(std::span<Triangle> triangles, bool castsShadow)
{
    if (triangles.empty())
        return;
    auto place = [&](const Triangle& triangle) { return vertices[triangle[0]].position; };
    Bounds spread;
    Vec3 middle;
    for (const Triangle& triangle : triangles) {
        spread.Add(place(triangle));
        middle += place(triangle) / float(triangles.size());
    }
    const Vec3 size = spread.Size();
    // Only the ground plane is divided, never the height.
    const int axis = size.x > size.z ? 0 : 2;
    if (triangles.size() > fewTriangles && size[axis] > smallSpread) {
        const auto beyond =
            std::ranges::stable_partition(triangles, [&](const Triangle& t) { return place(t)[axis] < middle[axis]; });
        // If rounding leaves one side empty, the run becomes a section as it is, instead of being
        // divided without end.
        if (!beyond.empty() && beyond.size() < triangles.size()) {
            Divide({triangles.begin(), beyond.begin()}, castsShadow);
            Divide(beyond, castsShadow);
            return;
        }
    }

    Section section{Count(indices), 3 * Count(triangles), {}, castsShadow};
    for (const Triangle& triangle : triangles)
        for (std::uint32_t index : triangle) {
            indices.push_back(index);
            section.bounds.Add(vertices[index].position);
        }
    bounds.Add(section.bounds);
    sections.push_back(section);
}

const Geometry& Mesh::Upload(Device& device) const
{
    using enum Attribute::Type;
    // Four bytes from color take in glow, which must stay right behind it.
    static constexpr Attribute layout[] = {{Float, 3, offsetof(Vertex, position)},
                                           {SignedByte, 3, offsetof(Vertex, normal)},
                                           {UnitByte, 4, offsetof(Vertex, color)},
                                           {UnitByte, 1, offsetof(Vertex, shine)},
                                           {Byte, 1, offsetof(Vertex, joint)}};
    if (!uploaded) {
        // A count of 0 means that nothing was made yet. Above 1, a copy of the mesh still uses the
        // geometry, so it must not be overwritten.
        if (geometry.use_count() != 1)
            geometry = device.MakeGeometry(sizeof(Vertex), layout);
        geometry->Write(vertices, indices);
        uploaded = true;
    }
    return *geometry;
}

}  // namespace varnock::render

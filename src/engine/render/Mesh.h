#pragma once

#include "engine/render/Bounds.h"
#include "engine/render/Paint.h"

#include <glm/gtc/type_precision.hpp>

namespace varnock::render {

class Device;
class Geometry;

namespace shapes {
struct Surface;
}

struct Vertex {
    Vec3 position;
    glm::i8vec3 normal;
    std::uint8_t joint = 0;  // 0 moves with the model itself, n with its n-th node
    glm::u8vec3 color;
    std::uint8_t glow = 0;
    std::uint8_t shine = 0;
    std::uint8_t brightness = 255;  // share of its paint's colour that it shows
    std::uint8_t slot = 0;          // index into Mesh::slots
    bool castsShadow = true;

    void SetPaint(const Paint& paint);
};

// Painted triangles. They reach the graphics device only when they are first drawn.
struct Mesh {
    // A run of triangles that lie close together, and so are culled together.
    struct Section {
        int firstIndex = 0;
        int indexCount = 0;
        Bounds bounds;
        bool castsShadow = true;
    };

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<std::string> slots{""};  // names under which paint can be replaced; the first stands for none
    std::vector<Section> sections;
    Bounds bounds;

    // Building. The new vertices come last, and those of a surface start as copies of the pattern.
    void Add(const shapes::Surface& surface, const Mat4& placement, const Vertex& pattern);
    void Add(const Mesh& other, const Mat4& placement);
    // The index of a slot, which is added if it is new.
    std::uint8_t Slot(std::string_view name);
    void Repaint(const Paints& paints);
    void Clear();
    // Works out bounds and sections. Call it after building and before drawing.
    void Finish();

    const Geometry& Upload(Device& device) const;

private:
    void AddTriangles(std::span<const std::uint32_t> triangles, std::size_t firstVertex, const Mat4& placement);
    void Divide(std::span<std::array<std::uint32_t, 3>> triangles, bool castsShadow);

    mutable std::shared_ptr<Geometry> geometry;  // a copy of the mesh shares it until either changes
    mutable bool uploaded = false;
};

}  // namespace varnock::render

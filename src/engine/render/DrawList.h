#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/View.h"

namespace varnock::render {

// How one showing of a mesh differs from the mesh itself.
struct Appearance {
    struct Plane {
        Vec3 point;
        Vec3 normal = Up;
        bool operator==(const Plane&) const = default;
    };

    Color tint = White;         // multiplies the paint; an opacity below 1 fades the whole model
    Color flash = Transparent;  // covers the lit colour, by as much as its opacity
    std::optional<Plane> clip;  // in the world; what lies on the normal's side is cut away
    bool castsShadow = true;
};

// The soft shapes that particles and lines are drawn with.
enum class Stamp { Dot, Puff, Star, Ring, Flake, Beam };

constexpr auto EnumNames(Stamp)
{
    return std::array{"Dot", "Puff", "Star", "Ring", "Flake", "Beam"};
}

// Everything that one camera is about to draw. The meshes must outlive the list.
class DrawList {
public:
    struct Solid {
        const Mesh* mesh;
        std::vector<Mat4> joints;  // from the mesh to the world, by Vertex::joint
        Bounds bounds;             // in the world
        Appearance appearance;
    };

    struct Corner {
        Vec3 position;
        Vec2 uv;
        glm::u8vec4 color;  // premultiplied
    };

    struct RibbonPoint {
        Vec3 position;
        float width;
        Color color;
    };

    explicit DrawList(const View& view) : view(view) {}

    // A stamp that reaches from its centre along both half-axes. With a `light` of 1 it adds to what is behind it
    // instead of covering that. Stamps and ribbons are drawn in the order in which they were added, in one call.
    void AddStamp(Stamp stamp, Vec3 center, Vec3 halfRight, Vec3 halfUp, Color color, float light);
    // A band through the points that faces the camera, and never gets too thin to see.
    void AddRibbon(std::span<const RibbonPoint> points, float light);
    // A small lit piece of debris.
    void AddChunk(Vec3 center, Quat rotation, float size, Color color);

    const View view;
    std::vector<Solid> solids;
    std::vector<Corner> corners;  // four to a stamp
    Mesh chunks;
};

struct Pixels;

// The picture of all stamps, side by side.
Pixels PaintStamps();

}  // namespace varnock::render

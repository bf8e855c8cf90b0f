#pragma once

#include "engine/render/Device.h"
#include "engine/render/DrawList.h"
#include "engine/render/Lighting.h"

namespace varnock::render {

// Turns draw lists into draw calls: the sun's shadow map, solids, the sky, fading solids, and stamps.
class SceneDrawer {
public:
    explicit SceneDrawer(Device& device) : device(device) {}

    // Fills the bottom left corner of the target, as large as the list's view. Without a background colour, the sky is
    // behind everything.
    void Draw(DrawList& list, const Lighting& lighting, std::optional<Color> background, Target& target);
    // Fills the device's current viewport with a picture of its size, smoothing the edges of what it shows. The
    // target needs depth, which this overwrites.
    void Copy(const Texture& picture);

private:
    enum class Shader { Solid, Caster, Sky, Stamps, Copy };
    enum Feature { Jointed = 1, Shadows = 2, Clipped = 4, Marking = 8, LinearFog = 16 };

    struct ShadowMap {
        const Texture* depths = nullptr;
        Mat4 projection{1};
        float texel = 0;  // metres
    };

    // What one solid cast into a shadow map. While it stays the same, so does its shadow.
    struct Caster {
        const Mesh* mesh;
        std::vector<Mat4> joints;
        std::optional<Appearance::Plane> clip;
        std::size_t solid;  // in this frame's list
        int stillFor = 0;   // frames
        bool kept = false;  // among the still shadows

        bool SameAs(const Caster& other) const
        {
            return mesh == other.mesh && clip == other.clip && joints == other.joints;
        }
    };

    // The sun's view of a shadowed region, which changes the shadow map's texels.
    struct Sunlight {
        int size;
        float radius;
        Vec3 toSun;
        bool operator==(const Sunlight&) const = default;
    };

    // The depths of the casters that have stood still for a while, over a wider square than the shadowed region and
    // in the same texels, so that a frame's shadow map starts as a copy of a part of it while the region stays near.
    struct StillShadows {
        std::unique_ptr<Target> target;
        Sunlight sunlight{};
        Vec3 center{};  // texels, in the sun's frame
        std::vector<Caster> casters;
    };

    struct Pass {
        const View& view;
        const Lighting& lighting;
        Mat4 viewProjection;
        Frustum frustum;
        ShadowMap shadows;
    };

    ShadowMap DrawShadows(const Pass& pass, std::span<const DrawList::Solid> solids);
    void DrawSolid(const Pass& pass, const DrawList::Solid& solid);
    void DrawSky(const Pass& pass);
    void DrawStamps(const Pass& pass, std::span<const DrawList::Corner> corners);
    void DrawSections(Program& program, const DrawList::Solid& solid, const DrawState& state,
                      const std::function<bool(const Bounds&, bool castsShadow)>& wanted);
    void DrawRuns(Program& program, const Mesh& mesh, const DrawState& state,
                  std::span<const Mesh::Section* const> sections);

    Program& Use(Shader shader, int features = 0);
    Program& UseFor(Shader shader, const DrawList::Solid& solid, int features);

    Device& device;
    std::map<std::pair<Shader, int>, std::unique_ptr<Program>> programs;
    std::map<int, std::unique_ptr<Target>> shadowTargets;  // by size
    std::optional<Sunlight> lastSunlight;
    std::vector<Caster> lastCasters;
    StillShadows still;
    std::optional<std::pair<Sky, Vec3>> builtSky;
    Mesh sky, cover, chunks;
    std::unique_ptr<Texture> stamps;
    std::unique_ptr<Geometry> stampGeometry;
};

}  // namespace varnock::render

#include "engine/render/SceneDrawer.h"

#include "engine/base/Lists.h"
#include "engine/render/Shaders.h"

namespace varnock::render {
namespace {

constexpr int sceneShadowSize = 2048, stageShadowSize = 1024;
constexpr float largestStage = 4;    // radius of a scene that gets the smaller shadow map
constexpr float tallestCaster = 80;  // metres towards the sun, beyond the shadowed region

Vec3 Rgb(Color color)
{
    return {color.r, color.g, color.b};
}

Vec4 Rgba(Color color)
{
    return {Rgb(color), color.a};
}

// Light adds up on a linear scale, of which the screen's is near enough the square root.
Vec3 Linear(Color color)
{
    return Rgb(color) * Rgb(color);
}

void SetFog(Program& program, const Fog& fog)
{
    constexpr float log2e = 1.442695f;
    Vec4 factors(0, 1, 0, 0);
    if (fog.enabled) {
        const float depth = std::max(fog.end - fog.start, 1e-3f);
        switch (fog.mode) {
        case FogMode::Linear: factors = {-1 / depth, fog.end / depth, 0, 0}; break;
        case FogMode::Exponential: factors.z = fog.density * log2e; break;
        case FogMode::ExponentialSquared: factors.w = fog.density * fog.density * log2e; break;
        }
    }
    program.Set("fogFactors", factors);
    program.Set("fogColor", Rgb(fog.color));
}

constexpr int stillFrames = 8;  // drawn unchanged, after which a shadow's caster counts as still

// Pairs each caster of before with an unpaired one of now that casts the same, trying first the one after the last
// pair, as the lists mostly keep their order from frame to frame. Returns whether every caster of before found one.
template <class Caster, class Paired>
bool Pair(std::span<const Caster> before, std::span<Caster> now, Paired paired)
{
    std::vector<bool> taken(now.size());
    std::size_t next = 0;
    bool all = true;
    for (const Caster& old : before) {
        auto free = [&](std::size_t i) { return !taken[i] && now[i].SameAs(old); };
        std::size_t i = next < now.size() && free(next) ? next : 0;
        while (i < now.size() && !free(i))
            ++i;
        if (i == now.size()) {
            all = false;
            continue;
        }
        taken[i] = true;
        next = i + 1;
        paired(old, now[i]);
    }
    return all;
}

struct Sphere {
    Vec3 center;
    float radius;
};

// The near part of the view, or all that is in view when that is less.
Sphere ShadowedRegion(const View& view, float distance, std::span<const DrawList::Solid> solids)
{
    const Frustum frustum(view.ViewProjection());
    Bounds everything;
    for (const DrawList::Solid& solid : solids)
        if (frustum.Touches(solid.bounds))
            everything.Add(solid.bounds);
    const Sphere whole{everything.Center(), 1.2f * glm::length(everything.Extents()) + 0.01f};
    const Sphere ahead{view.position + view.rotation * Forward * (0.45f * distance), 0.6f * distance};
    return whole.radius < ahead.radius ? whole : ahead;
}

Bounds SectionBounds(const DrawList::Solid& solid, const Mesh::Section& section)
{
    return solid.joints.size() > 1 ? solid.bounds : section.bounds.Transformed(solid.joints[0]);
}

}  // namespace

void SceneDrawer::Draw(DrawList& list, const Lighting& lighting, std::optional<Color> background, Target& target)
{
    const Mat4 viewProjection = list.view.ViewProjection();
    Pass pass{list.view, lighting, viewProjection, Frustum(viewProjection)};
    if (lighting.sun.shadowDistance > 0 && !list.solids.empty())
        pass.shadows = DrawShadows(pass, list.solids);

    chunks.vertices = std::move(list.chunks.vertices);
    chunks.indices = std::move(list.chunks.indices);
    chunks.Finish();
    list.solids.push_back({&chunks, {Mat4(1)}, chunks.bounds});
    std::erase_if(list.solids, [&](const DrawList::Solid& solid) { return !pass.frustum.Touches(solid.bounds); });
    std::ranges::stable_sort(list.solids, {}, [&](const DrawList::Solid& solid) {
        return glm::distance(solid.bounds.Center(), list.view.position);
    });

    const glm::ivec2 size(list.view.size);
    device.Begin(&target, {0, 0, size.x, size.y});
    // The sky covers whatever the solids leave.
    device.Clear(background ? std::optional(Vec4(Rgb(*background) * background->a, background->a)) : std::nullopt);
    for (const DrawList::Solid& solid : list.solids)
        if (solid.appearance.tint.a >= 1)
            DrawSolid(pass, solid);
    if (!background)
        DrawSky(pass);
    for (auto solid = list.solids.rbegin(); solid != list.solids.rend(); ++solid)
        if (solid->appearance.tint.a < 1)
            DrawSolid(pass, *solid);
    DrawStamps(pass, list.corners);
}

void SceneDrawer::Copy(const Texture& picture)
{
    if (cover.vertices.empty()) {
        cover.vertices = {{{-1, -1, 0.5f}}, {{-1, 3, 0.5f}}, {{3, -1, 0.5f}}};
        cover.indices = {0, 1, 2};
    }
    const Geometry& geometry = cover.Upload(device);
    for (auto [features, depth] : {std::pair{int(Marking), Depth::Write}, {0, Depth::Test}}) {
        Program& program = Use(Shader::Copy, features);
        program.Set("picture", picture);
        device.Draw(program, geometry, {.depth = depth}, 0, Count(cover.indices));
    }
}

SceneDrawer::ShadowMap SceneDrawer::DrawShadows(const Pass& pass, std::span<const DrawList::Solid> solids)
{
    const Sphere region = ShadowedRegion(pass.view, pass.lighting.sun.shadowDistance, solids);
    const int size = region.radius > largestStage ? sceneShadowSize : stageShadowSize;
    const float texel = 2 * region.radius / float(size);
    const Vec3 toSun = pass.lighting.sun.Direction();
    const Quat facing = LookRotation(-toSun);
    // Moving by whole texels keeps the edges of shadows from crawling as the camera turns.
    const Vec3 center = glm::round(glm::inverse(facing) * region.center / texel);
    const float reach = region.radius + std::min(tallestCaster, 2 * region.radius);
    // A square around the middle, given in texels in the sun's frame, with as much depth on either side.
    auto project = [&](Vec3 middle, float halfSize, float depth) {
        const Lens lens{.orthographicSize = halfSize, .nearPlane = -depth, .farPlane = depth};
        return View{facing * (middle * texel), facing, lens}.ViewProjection();
    };
    auto cast = [&](const Caster& caster, const Mat4& projection, const auto& wanted) {
        const DrawList::Solid& solid = solids[caster.solid];
        Program& program = UseFor(Shader::Caster, solid, 0);
        program.Set("viewProjection", projection);
        DrawSections(program, solid, {Blend::Off, Depth::TestAndWrite, solid.appearance.clip ? Cull::Off : Cull::Back},
                     wanted);
    };

    std::vector<Caster> casters;
    for (std::size_t i = 0; i < solids.size(); ++i)
        if (solids[i].appearance.castsShadow && solids[i].appearance.tint.a > 0.5f)
            casters.push_back({solids[i].mesh, solids[i].joints, solids[i].appearance.clip, i});
    Pair<Caster>(lastCasters, casters, [](const Caster& before, Caster& now) { now.stillFor = before.stillFor + 1; });
    auto isStill = [](const Caster& caster) { return caster.stillFor >= stillFrames; };

    const Sunlight sunlight{size, region.radius, toSun};
    const bool settled = std::exchange(lastSunlight, sunlight) == sunlight;
    const int margin = size / 4;
    const float wider = float(margin) * texel;
    bool reuse = still.target && still.sunlight == sunlight &&
                 glm::all(glm::lessThanEqual(glm::abs(center - still.center), Vec3(float(margin)))) &&
                 Pair<Caster>(still.casters, casters, [](const Caster&, Caster& now) { now.kept = true; });
    if (!reuse)
        for (Caster& caster : casters)
            caster.kept = false;
    // Redrawn when a still caster has gone or changed or the region has left the square, but not while the region
    // changes size, as a small stage does with what stands on it.
    if (!reuse && settled && std::ranges::any_of(casters, isStill)) {
        const int wideSize = size + 2 * margin;
        if (!still.target || still.target->Picture().Size().x != wideSize)
            still.target = device.MakeTarget({{wideSize, wideSize}, TargetSettings::Kind::ShadowMap});
        still.sunlight = sunlight;
        still.center = center;
        still.casters.clear();
        for (Caster& caster : casters)
            if ((caster.kept = isStill(caster)))
                still.casters.push_back(caster);
        device.Begin(still.target.get(), {0, 0, wideSize, wideSize});
        device.Clear(std::nullopt);
        const Mat4 projection = project(center, region.radius + wider, reach + wider);
        const Frustum sunlit(projection);
        for (const Caster& caster : still.casters)
            cast(caster, projection,
                 [&](const Bounds& bounds, bool castsShadow) { return castsShadow && sunlit.Touches(bounds); });
        reuse = true;
    }

    // With still shadows, the frame's map takes their depths, and so their depth range.
    const Mat4 projection = reuse ? project({center.x, center.y, still.center.z}, region.radius, reach + wider)
                                  : project(center, region.radius, reach);
    const Frustum sunlit(projection);
    std::unique_ptr<Target>& target = shadowTargets[size];
    if (!target)
        target = device.MakeTarget({{size, size}, TargetSettings::Kind::ShadowMap});
    device.Begin(target.get(), {0, 0, size, size});
    if (reuse)
        device.CopyDepths(*still.target, glm::ivec2(Vec2(center - still.center)) + margin);
    else
        device.Clear(std::nullopt);

    auto matters = [&](const Bounds& bounds, bool castsShadow) {
        constexpr float longestFall = 6;  // below the caster's own foot
        const float length = (bounds.Size().y + longestFall) / std::max(toSun.y, 0.1f);
        return castsShadow && sunlit.Touches(bounds) && pass.frustum.Touches(bounds, -toSun * length);
    };
    for (const Caster& caster : casters)
        if (!caster.kept && matters(solids[caster.solid].bounds, true))
            cast(caster, projection, matters);
    lastCasters = std::move(casters);
    return {&target->Picture(), projection, texel};
}

void SceneDrawer::DrawSolid(const Pass& pass, const DrawList::Solid& solid)
{
    const Lighting& lighting = pass.lighting;
    const Appearance& appearance = solid.appearance;
    const Fog& fog = lighting.fog;
    Program& program =
        UseFor(Shader::Solid, solid,
               (pass.shadows.depths ? Shadows : 0) | (!fog.enabled || fog.mode == FogMode::Linear ? LinearFog : 0));
    program.Set("viewProjection", pass.viewProjection);
    program.Set("eye", pass.view.position);
    program.Set("toSun", lighting.sun.Direction());
    program.Set("sunLight", Linear(lighting.sun.color) * lighting.sun.intensity);
    program.Set("skyLight", Linear(lighting.skyLight));
    program.Set("groundLight", Linear(lighting.groundLight));
    program.Set("flash", Rgba(appearance.flash));
    SetFog(program, fog);
    if (pass.shadows.depths) {
        program.Set("shadowMap", *pass.shadows.depths);
        program.Set("shadowProjection", pass.shadows.projection);
        program.Set("shadowTexel", pass.shadows.texel);
        program.Set("shadowSoftness", 0.6f / float(pass.shadows.depths->Size().x));
    }

    // Near sections go first, so that the depth test keeps the pixels that they cover from being shaded again. Each
    // band of distance reaches half as far again as the one before it; within a band, sections keep their order, so
    // that neighbours still share a draw call.
    std::vector<std::pair<int, const Mesh::Section*>> banded;
    for (const Mesh::Section& section : solid.mesh->sections) {
        const Bounds bounds = SectionBounds(solid, section);
        if (pass.frustum.Touches(bounds)) {
            const float distance = glm::distance(bounds.Center(), pass.view.position);
            banded.emplace_back(int(std::log(std::max(distance, 1.f)) / std::log(1.5f)), &section);
        }
    }
    std::ranges::stable_sort(banded, {}, &std::pair<int, const Mesh::Section*>::first);
    std::vector<const Mesh::Section*> order;
    for (const auto& [band, section] : banded)
        order.push_back(section);

    const bool fading = appearance.tint.a < 1;
    auto draw = [&](Color tint) {
        program.Set("tint", Rgba(tint));
        DrawRuns(program, *solid.mesh,
                 {fading ? Blend::Alpha : Blend::Off, Depth::TestAndWrite, appearance.clip ? Cull::Off : Cull::Back},
                 order);
    };
    // An invisible first coat fills the depth buffer, so that a fading model does not show its insides.
    if (fading)
        draw(Transparent);
    draw(appearance.tint);
}

void SceneDrawer::DrawSections(Program& program, const DrawList::Solid& solid, const DrawState& state,
                               const std::function<bool(const Bounds&, bool)>& wanted)
{
    std::vector<const Mesh::Section*> chosen;
    for (const Mesh::Section& section : solid.mesh->sections)
        if (wanted(SectionBounds(solid, section), section.castsShadow))
            chosen.push_back(&section);
    DrawRuns(program, *solid.mesh, state, chosen);
}

// Sections that follow each other in the mesh share a draw call.
void SceneDrawer::DrawRuns(Program& program, const Mesh& mesh, const DrawState& state,
                           std::span<const Mesh::Section* const> sections)
{
    const Geometry& geometry = mesh.Upload(device);
    int first = 0, count = 0;
    for (const Mesh::Section* section : sections) {
        if (count > 0 && section->firstIndex != first + count) {
            device.Draw(program, geometry, state, first, count);
            count = 0;
        }
        if (count == 0)
            first = section->firstIndex;
        count += section->indexCount;
    }
    if (count > 0)
        device.Draw(program, geometry, state, first, count);
}

void SceneDrawer::DrawSky(const Pass& pass)
{
    const std::pair wanted(pass.lighting.sky, pass.lighting.sun.Direction());
    if (builtSky != wanted) {
        sky = BuildSky(wanted.first, wanted.second);
        builtSky = wanted;
    }
    const Mat4 outlook = View{{}, pass.view.rotation, {pass.view.lens.fieldOfView}, pass.view.size}.ViewProjection();
    const Frustum frustum(outlook);
    Program& program = Use(Shader::Sky);
    program.Set("viewProjection", outlook);
    DrawSections(program, {&sky, {Mat4(1)}}, {Blend::Off, Depth::Test},
                 [&](const Bounds& bounds, bool) { return frustum.Touches(bounds); });
}

void SceneDrawer::DrawStamps(const Pass& pass, std::span<const DrawList::Corner> corners)
{
    // Without stamps, one that covers no pixel is drawn all the same: the program and the device's form of it for this
    // target are then built while a level loads, not in the frame of a fight that shows the first spark.
    static const DrawList::Corner nowhere[4]{};
    if (corners.empty())
        corners = nowhere;
    if (!stamps) {
        using Corner = DrawList::Corner;
        static constexpr Attribute layout[] = {{Attribute::Type::Float, 3, offsetof(Corner, position)},
                                               {Attribute::Type::Float, 2, offsetof(Corner, uv)},
                                               {Attribute::Type::UnitByte, 4, offsetof(Corner, color)}};
        const Pixels pixels = PaintStamps();
        stamps = device.MakeTexture({.size = pixels.size}, pixels.rgba);
        stampGeometry = device.MakeGeometry(sizeof(Corner), layout);
    }
    std::vector<std::uint32_t> indices;
    for (std::uint32_t first = 0; first < corners.size(); first += 4)
        indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    stampGeometry->Write(std::as_bytes(corners), indices);

    Program& program = Use(Shader::Stamps);
    program.Set("viewProjection", pass.viewProjection);
    program.Set("stamps", *stamps);
    SetFog(program, pass.lighting.fog);
    device.Draw(program, *stampGeometry, {Blend::Premultiplied, Depth::Test}, 0, Count(indices));
}

Program& SceneDrawer::Use(Shader shader, int features)
{
    std::unique_ptr<Program>& program = programs[{shader, features}];
    if (program)
        return *program;

    std::string defines;
    for (auto [feature, name] : {std::pair{Jointed, "JOINTED"},
                                 {Shadows, "SHADOWS"},
                                 {Clipped, "CLIPPED"},
                                 {Marking, "MARKING"},
                                 {LinearFog, "LINEAR_FOG"}})
        if (features & feature)
            defines += fmt::format("#define {}\n", name);
    auto make = [&](std::string_view shared, std::string_view vertex, std::string_view fragment) {
        program = device.MakeProgram(fmt::format("{}{}{}", defines, shared, vertex),
                                     fmt::format("{}{}{}", defines, shaders::fog, fragment));
    };
    switch (shader) {
    case Shader::Solid: make(shaders::placement, shaders::solidVertex, shaders::solidFragment); break;
    case Shader::Caster: make(shaders::placement, shaders::casterVertex, shaders::casterFragment); break;
    case Shader::Sky: make(shaders::placement, shaders::skyVertex, shaders::skyFragment); break;
    case Shader::Stamps: make(shaders::fog, shaders::stampVertex, shaders::stampFragment); break;
    case Shader::Copy: make("", shaders::copyVertex, shaders::copyFragment); break;
    }
    return *program;
}

// The form of a shader that this solid needs, with its joints and clip plane set.
Program& SceneDrawer::UseFor(Shader shader, const DrawList::Solid& solid, int features)
{
    const auto& clip = solid.appearance.clip;
    Program& program = Use(shader, features | (solid.joints.size() > 1 ? Jointed : 0) | (clip ? Clipped : 0));
    std::vector<Vec4> rows;
    for (const Mat4& joint : solid.joints) {
        const Mat4 byRow = glm::transpose(joint);
        rows.insert(rows.end(), {byRow[0], byRow[1], byRow[2]});
    }
    program.Set("jointRows", std::span<const Vec4>(rows));
    if (clip)
        program.Set("clipPlane", Vec4(clip->normal, -glm::dot(clip->normal, clip->point)));
    return program;
}

}  // namespace varnock::render

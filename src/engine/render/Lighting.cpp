/*
 * Builds the sky as one mesh of coloured directions around the viewer, and binds the lighting
 * settings to their JSON keys. The builder appends dome, stars, sun and clouds in that order, from
 * back to front, and cuts the index list into sections as it goes. Air gives the background colour
 * for a direction; stars, sun and clouds mix their own colour into it, so their fading is baked
 * into the vertex colours. Random draws come from one stream, in the order of building.
 */
#include "engine/render/Lighting.h"

#include "engine/base/Lists.h"
#include "engine/base/Random.h"
#include "engine/render/Mesh.h"

namespace varnock::render {
namespace {

// Rows crowd together near the horizon, where Air changes fastest between the vertices that carry
// its colour.
constexpr std::array domeElevations{-90.f, -10.f, 0.f,  2.f,  4.f,  6.f,  9.f, 12.f,
                                    16.f,  20.f,  25.f, 30.f, 38.f, 50.f, 90.f};
constexpr int domeSides = 36;
constexpr float middleElevation = 13, zenithElevation = 36;
constexpr float sunRadius = 2;  // degrees, as are all sizes in the sky
constexpr int mostStars = 700, mostClouds = 80;

Vec3 Toward(Vec2 headingAndElevation)
{
    return Euler(-headingAndElevation.y, headingAndElevation.x, 0) * Forward;
}

class SkyBuilder {
public:
    SkyBuilder(const Sky& sky, Vec3 toSun) : sky(sky), toSun(toSun) {}

    Mesh Build() &&
    {
        AddDome();
        for (int i = 0; i < sky.stars * mostStars; ++i)
            AddStar();
        AddSun();
        EndSection();
        const int clouds = int(Clamp01(sky.clouds) * mostClouds);
        for (int i = 0; i < clouds; ++i) {
            // The circle is cut into equal sectors with one cloud somewhere in each. At clouds =
            // 0.5 there are 40 sectors of 9 degrees, and cloud 2 lands between 18 and 27. Low and
            // high clouds alternate.
            AddCloud(360 * (float(i) + random.Value()) / float(clouds), i % 2 == 0);
            EndSection();
        }
        return std::move(mesh);
    }

private:
    Color Air(Vec3 direction) const
    {
        const float elevation = 90 - Angle(Up, direction);
        const float rise = InverseLerp(0, middleElevation, elevation);
        // Bends the blend so that the horizon colour gives way sooner: halfway up, at 6.5 degrees,
        // the share is 0.575 instead of 0.5.
        const Color low = Mix(sky.horizon, sky.middle, rise * (1.3f - 0.3f * rise));
        const Color plain = Mix(low, sky.zenith, InverseLerp(middleElevation, zenithElevation, elevation));
        // Cut at 0 because an even power would turn negative cosines into a second halo opposite
        // the sun.
        const float halo = std::pow(std::max(glm::dot(direction, toSun), 0.f), 14.f);
        return Mix(plain, sky.glow, halo * sky.glow.a * InverseLerp(0, 3, elevation));
    }

    // The sky's triangles must keep their order, so it is divided as it is built.
    void EndSection()
    {
        const int first = mesh.sections.empty() ? 0 : mesh.sections.back().firstIndex + mesh.sections.back().indexCount;
        Mesh::Section section{first, Count(mesh.indices) - first};
        for (std::uint32_t index : std::span(mesh.indices).subspan(first))
            section.bounds.Add(mesh.vertices[index].position);
        mesh.sections.push_back(section);
    }

    void AddVertex(Vec3 direction, Color color) { mesh.vertices.emplace_back(Vertex{direction}).SetPaint({color}); }

    // A convex shape; `corner` adds the vertex for a point on the unit circle.
    void AddRound(int corners, const std::function<void(Vec2)>& corner)
    {
        // A fan around the first corner: four corners give 0-1-2 and 0-2-3. The callback must add
        // exactly one vertex per call, or these indices miss their corners.
        const auto first = std::uint32_t(mesh.vertices.size());
        for (int i = 0; i < corners; ++i) {
            const float angle = 2 * Pi * float(i) / float(corners);
            corner({std::cos(angle), std::sin(angle)});
            if (i >= 2)
                mesh.indices.insert(mesh.indices.end(), {first, first + i - 1, first + i});
        }
    }

    void AddDisc(Vec3 direction, float radius, int corners, Color color)
    {
        const Quat facing = LookRotation(direction);
        AddRound(corners, [&](Vec2 rim) { AddVertex(facing * Vec3(rim * glm::radians(radius), 1), color); });
    }

    void AddDome()
    {
        for (std::uint32_t row = 0; row < domeElevations.size(); ++row)
            for (std::uint32_t side = 0; side < domeSides; ++side) {
                const Vec3 direction = Toward({360.f * float(side) / domeSides, domeElevations[row]});
                AddVertex(direction, Air(direction));
                // The modulo closes the ring: in row 1, side 35 is vertex 71 and its neighbour is
                // vertex 36, which stands above vertex 0.
                const std::uint32_t here = row * domeSides + side, next = row * domeSides + (side + 1) % domeSides;
                if (row > 0)
                    mesh.indices.insert(mesh.indices.end(),
                                        {here, next, next - domeSides, here, next - domeSides, here - domeSides});
            }
    }

    void AddStar()
    {
        Vec3 direction = random.OnUnitSphere();
        direction.y = std::abs(direction.y);
        const float brightness = random.Range(0.3f, 1.f);
        // Stars sink into the air near the horizon: none of their white shows at a sine of 0.08,
        // about 5 degrees up, and the full share is reached at 0.35, about 20 degrees.
        const Color color = Mix(Air(direction), White, brightness * InverseLerp(0.08f, 0.35f, direction.y));
        AddDisc(direction, 0.04f + 0.06f * brightness, 4, color);
    }

    void AddSun()
    {
        if (sky.glow.a > 0)
            AddDisc(toSun, sunRadius, 24, Mix(Air(toSun), Mix(sky.glow, White, 0.6f), Clamp01(2 * sky.glow.a)));
    }

    // A row of round heaps on a flat base. Colour depends on direction alone, so the heaps join without a seam.
    void AddCloud(float heading, bool low)
    {
        const float base = low ? random.Range(5.f, 13.f) : random.Range(14.f, 30.f);
        const float height = random.Range(1.f, 1.7f) * (0.8f + base / 16) * (0.7f + 0.7f * sky.clouds);
        const float opacity = Mix(0.55f, 0.95f, InverseLerp(5, 20, base));
        const int heaps = random.Range(5, 9);
        for (int i = 0; i < heaps; ++i) {
            // Runs from -1 to 1 across the cloud. There are at least five heaps, so the divisor is
            // not 0.
            const float along = 2 * float(i) / float(heaps - 1) - 1;
            const float radius = height * (1 - 0.68f * std::abs(along)) * random.Range(0.6f, 0.9f);
            const Vec2 center(heading + along * height * 0.27f * float(heaps), base + radius * 0.35f);
            AddRound(16, [&](Vec2 rim) {
                Vec2 point = center + rim * Vec2(1.3f, 1) * radius;
                point.y = std::max(point.y, base);
                const Vec3 direction = Toward(point);
                const float lit = Mix(0.55f, 1.f, (point.y - base) / (1.2f * height));
                AddVertex(direction, Mix(Air(direction), sky.cloud, opacity * lit));
            });
        }
    }

    const Sky& sky;
    Vec3 toSun;
    // The constant seed makes equal settings give an equal sky. An added or removed draw shifts
    // whatever is drawn after it.
    RandomStream random{7};
    Mesh mesh;
};

}  // namespace

void Sun::Members(json::Fields& field)
{
    field("heading", heading)("elevation", elevation)("color", color)("intensity", intensity);
    field("shadowDistance", shadowDistance);
}

void Sky::Members(json::Fields& field)
{
    field("zenith", zenith)("middle", middle)("horizon", horizon)("glow", glow);
    field("cloud", cloud)("clouds", clouds)("stars", stars);
}

void Fog::Members(json::Fields& field)
{
    field("enabled", enabled)("mode", mode)("color", color)("start", start)("end", end)("density", density);
}

void Lighting::Members(json::Fields& field)
{
    field("sun", sun)("skyLight", skyLight)("groundLight", groundLight)("sky", sky)("fog", fog);
}

Lighting Lighting::Studio()
{
    // Fields left out keep their defaults. Heading 215 puts the sun behind a camera that looks
    // along +z, 35 degrees to its left.
    return {.sun = {.heading = 215, .elevation = 38, .color = Color::Hex(0xFFF4E2)},
            .skyLight = Color::Hex(0xBCC8E2),
            .groundLight = Color::Hex(0x9A9AA8),
            .fog = {.enabled = false}};
}

Mesh BuildSky(const Sky& sky, Vec3 toSun)
{
    return SkyBuilder(sky, toSun).Build();
}

}  // namespace varnock::render

/*
 * Turns particles, lines and debris into vertices, and paints the strip of soft shapes that the
 * first two are drawn with. AddStamp and AddRibbon append to the same corners, four at a time and
 * in the same order around the quad, so one index pattern can serve both. StampUv and PaintStamps
 * must agree on the strip's layout, a row of square cells in the order of the enum.
 */
#include "engine/render/DrawList.h"

#include "engine/render/Device.h"

namespace varnock::render {
namespace {

constexpr int stampCount = EnumNames(Stamp{}).size();
constexpr int stampSize = 128;
constexpr float thinnestRibbon = 2.5f;  // pixels

// `at` runs from -1 to 1 across the stamp.
Vec2 StampUv(Stamp stamp, Vec2 at)
{
    const Vec2 inCell = at * 0.5f + 0.5f;
    return {(float(stamp) + inCell.x) / stampCount, inCell.y};
}

glm::u8vec4 Premultiplied(Color color, float light)
{
    // Light lowers the stored opacity but not the colour: white at opacity 0.5 packs to 128, 128,
    // 128, 128 with a light of 0, and to 128, 128, 128, 0 with a light of 1.
    return glm::u8vec4(glm::clamp(Vec4(color.r, color.g, color.b, 1 - light) * color.a, 0.f, 1.f) * 255.f + 0.5f);
}

// 1 inside, 0 outside, and smooth between.
float Within(float value, float inside, float outside)
{
    return 1 - glm::smoothstep(inside, outside, value);
}

// Brightness and opacity.
Vec2 PuffAt(Vec2 at)
{
    static constexpr Vec3 heaps[] = {{-0.38f, 0.3f, 0.44f},   {0.36f, 0.34f, 0.42f},   {0.45f, -0.22f, 0.4f},
                                     {-0.02f, -0.46f, 0.42f}, {-0.47f, -0.22f, 0.38f}, {0, 0, 0.6f}};
    float clear = 1, height = 0;
    for (Vec3 heap : heaps) {
        const float distance = glm::distance(at, Vec2(heap)) / heap.z;
        // What shows through multiplies, so two heaps of 0.5 overlap to an opacity of 0.75 and the
        // total cannot pass 1.
        clear *= 1 - Within(distance, 0.65f, 1.1f);
        height = std::max(height, 1 - distance * distance);
    }
    return {Mix(0.88f, 1.f, height), 1 - clear};
}

Vec2 StampAt(Stamp stamp, Vec2 at)
{
    const float radius = glm::length(at);
    switch (stamp) {
    case Stamp::Dot: return {1, Within(radius, 0.1f, 0.95f)};
    case Stamp::Puff: return PuffAt(at);
    case Stamp::Star: {
        // The sum of roots pinches the shape towards the axes: (0.5, 0) gives 0.71 and is inside,
        // (0.5, 0.5) gives 1.41 and is outside.
        const float spikes = Within(std::sqrt(std::abs(at.x)) + std::sqrt(std::abs(at.y)), 0.8f, 1);
        return {1, std::max(spikes, Within(radius, 0.1f, 0.6f))};
    }
    case Stamp::Ring: return {1, Within(radius, 0.88f, 0.95f) * (1 - Within(radius, 0.68f, 0.9f))};
    case Stamp::Flake: return {1, Within(std::abs(at.x), 0.85f, 0.92f) * Within(std::abs(at.y), 0.55f, 0.62f)};
    case Stamp::Beam: return {1, Within(std::abs(at.y), 0.25f, 1)};
    }
    return {};
}

}  // namespace

void DrawList::AddStamp(Stamp stamp, Vec3 center, Vec3 halfRight, Vec3 halfUp, Color color, float light)
{
    const glm::u8vec4 packed = Premultiplied(color, light);
    // The factor of 0.97 stops about two of a cell's 128 pixels short of its edge, so that
    // filtering does not pick up the neighbouring stamp.
    for (Vec2 at : {Vec2(-1, -1), Vec2(-1, 1), Vec2(1, 1), Vec2(1, -1)})
        corners.push_back({center + halfRight * at.x + halfUp * at.y, StampUv(stamp, at * 0.97f), packed});
}

void DrawList::AddRibbon(std::span<const RibbonPoint> points, float light)
{
    auto edge = [&](std::size_t index, float side) -> Corner {
        const RibbonPoint& point = points[index];
        // An inner point takes its direction from both neighbours, so the two bands that meet
        // there share an edge without a gap. An end point stands in for its missing neighbour.
        const Vec3 along =
            points[std::min(index + 1, points.size() - 1)].position - points[index ? index - 1 : 0].position;
        const Vec3 sight = point.position - view.position;
        const float width = std::max(point.width, thinnestRibbon * view.PixelSize(glm::length(sight)));
        return {point.position + Normalized(glm::cross(along, sight)) * (side * width / 2),
                StampUv(Stamp::Beam, {0, side}), Premultiplied(point.color, light)};
    };
    // With fewer than two points nothing is added, and edge never sees an empty span, for which
    // size() - 1 would wrap.
    for (std::size_t i = 1; i < points.size(); ++i)
        corners.insert(corners.end(), {edge(i - 1, -1), edge(i - 1, 1), edge(i, 1), edge(i, -1)});
}

void DrawList::AddChunk(Vec3 center, Quat rotation, float size, Color color)
{
    static constexpr Vec3 tips[] = {
        {0.6f, 0.3f, 0.4f}, {-0.6f, -0.3f, 0.4f}, {-0.4f, 0.4f, -0.5f}, {0.5f, -0.3f, -0.4f}};
    static constexpr glm::ivec3 faces[] = {{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}};
    Vertex vertex{.castsShadow = false};
    vertex.SetPaint({color});
    for (glm::ivec3 face : faces) {
        const Vec3 a = tips[face.x], b = tips[face.y], c = tips[face.z];
        vertex.normal = rotation * Normalized(glm::cross(b - a, c - a)) * 127.f;
        // Corners are not shared between faces, since each face needs its own flat normal; a chunk
        // adds 12 vertices.
        for (Vec3 tip : {a, b, c}) {
            vertex.position = center + rotation * tip * size;
            chunks.indices.push_back(std::uint32_t(chunks.vertices.size()));
            chunks.vertices.push_back(vertex);
        }
    }
}

Pixels PaintStamps()
{
    Pixels pixels{{stampCount * stampSize, stampSize}};
    for (int y = 0; y < pixels.size.y; ++y)
        for (int x = 0; x < pixels.size.x; ++x) {
            // Half a pixel is added to sample at pixel centres, so `at` runs from -0.992 to 0.992
            // in a cell.
            const Vec2 at = (Vec2(x % stampSize, y) + 0.5f) * (2.f / stampSize) - 1.f;
            const Vec2 value = StampAt(Stamp(x / stampSize), at);
            const glm::u8vec4 color = Premultiplied({value.x, value.x, value.x, value.y}, 0);
            pixels.rgba.insert(pixels.rgba.end(), {color.r, color.g, color.b, color.a});
        }
    return pixels;
}

}  // namespace varnock::render

/*
 * Draws a fixed, simple scene whose cost serves as a yardstick. The constructor builds one grid,
 * two programs and two targets and sets the uniforms once, since none of them changes between
 * frames. Draw then renders the grid twice, first into the shadow map and then into the picture
 * that samples it, and times the whole until the pixels are ready.
 */
#include "bench/Floor.h"

#include <glm/gtc/matrix_transform.hpp>

#include <chrono>
#include <cmath>

namespace varnock::bench {
namespace {

constexpr int shadowSize = 2048;  // what a level's scenery gets
constexpr float waveHeight = 0.15f;

// One vertex as it lies in the buffer; the attribute layout in the constructor takes its offsets
// from here.
struct Corner {
    glm::vec3 position, normal;
};

constexpr std::string_view casterVertex = R"(
layout(location = 0) in vec3 position;
uniform mat4 shadowProjection;

void main()
{
    gl_Position = shadowProjection * vec4(position, 1.0);
}
)";

// Empty, because the shadow pass needs just the depth.
constexpr std::string_view casterFragment = "void main() {}\n";

// Positions are already in clip space. The shadow point is moved from -1..1 to the 0..1 of texture
// look-ups, and its depth is drawn in by 0.002 so that rounding does not make the surface shadow
// itself.
constexpr std::string_view litVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
uniform mat4 shadowProjection;
out vec3 facing, shadowPoint;

void main()
{
    gl_Position = vec4(position, 1.0);
    facing = normal;
    shadowPoint = (shadowProjection * vec4(position, 1.0)).xyz * 0.5 + 0.5 - vec3(0.0, 0.0, 0.002);
}
)";

constexpr std::string_view litFragment = R"(
uniform sampler2DShadow shadowMap;
uniform vec3 toSun;
in vec3 facing, shadowPoint;
out vec4 pixel;

// Plain light: one look-up of the shadow map, however the game softens its edges.
void main()
{
    float sunward = max(dot(normalize(facing), toSun), 0.0);
    float light = 0.3 + 0.7 * sunward * texture(shadowMap, shadowPoint);
    pixel = vec4(vec3(0.8, 0.7, 0.5) * light, 1.0);
}
)";

// A rolling field of columns x rows squares that fills clip space, each square two triangles.
std::vector<Corner> FieldCorners(int columns, int rows)
{
    std::vector<Corner> corners;
    for (int row = 0; row <= rows; ++row)
        for (int column = 0; column <= columns; ++column) {
            // Runs from -1 to 1 with both ends included: four columns give -1, -0.5, 0, 0.5 and 1.
            // The height stays within 0.15 of zero, so no part is clipped.
            const float x = 2.f * float(column) / float(columns) - 1, y = 2.f * float(row) / float(rows) - 1;
            const float z = waveHeight * std::sin(7 * x) * std::cos(5 * y);
            const glm::vec3 slope(7 * waveHeight * std::cos(7 * x) * std::cos(5 * y),
                                  -5 * waveHeight * std::sin(7 * x) * std::sin(5 * y), 0);
            corners.push_back({{x, y, z}, glm::normalize(glm::vec3(-slope.x, -slope.y, -1))});
        }
    return corners;
}

}  // namespace

Floor::Floor(render::Device& device, glm::ivec2 size, int triangles) : device(device)
{
    using render::Attribute;
    // As near to square as the picture's shape allows, with enough squares for the triangles.
    const int columns = std::max(1, int(std::sqrt(triangles / 2.0 * size.x / size.y)));
    // Always leaves more than triangles / 2 squares, which also covers an odd count. For 1000
    // triangles at 200 x 100 there are 31 columns and 531 / 31 = 17 rows, so 527 squares for the
    // 500 needed.
    const int rows = (triangles / 2 + columns) / columns;
    std::vector<std::uint32_t> indices;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            // A row has one more corner than squares. With four columns, row 1 and column 2 start
            // at corner 7, and the corner above is 12.
            const auto corner = std::uint32_t(row * (columns + 1) + column), above = corner + columns + 1;
            indices.insert(indices.end(), {corner, above, corner + 1, corner + 1, above, above + 1});
        }
    // Cuts the surplus, so that exactly the requested number is drawn: 3000 of 3162 indices in
    // that example.
    indexCount = std::min(int(indices.size()), 3 * triangles);
    static constexpr Attribute layout[] = {{Attribute::Type::Float, 3, offsetof(Corner, position)},
                                           {Attribute::Type::Float, 3, offsetof(Corner, normal)}};
    grid = device.MakeGeometry(sizeof(Corner), layout);
    grid->Write(FieldCorners(columns, rows), indices);

    caster = device.MakeProgram(casterVertex, casterFragment);
    lit = device.MakeProgram(litVertex, litFragment);
    shadowMap = device.MakeTarget({{shadowSize, shadowSize}, render::TargetSettings::Kind::ShadowMap});
    scene = device.MakeTarget({.size = size, .antiAliased = true});

    const glm::vec3 toSun = glm::normalize(glm::vec3(0.7f, 0.5f, -0.5f));
    // No corner lies further than about 1.42 from the origin, so the box of 1.5 to each side, seen
    // from a distance of 2 with depths 0 to 4, holds the whole field.
    const glm::mat4 shadowProjection =
        glm::ortho(-1.5f, 1.5f, -1.5f, 1.5f, 0.f, 4.f) * glm::lookAt(2.f * toSun, glm::vec3(0), glm::vec3(0, 1, 0));
    caster->Set("shadowProjection", shadowProjection);
    lit->Set("shadowProjection", shadowProjection);
    lit->Set("toSun", toSun);
    lit->Set("shadowMap", shadowMap->Picture());
}

double Floor::Draw()
{
    using render::Depth;
    const auto start = std::chrono::steady_clock::now();
    // The shadow pass comes first because the lit pass reads its map.
    device.Begin(shadowMap.get(), {0, 0, shadowSize, shadowSize});
    device.Clear(std::nullopt);
    device.Draw(*caster, *grid, {.depth = Depth::TestAndWrite}, 0, indexCount);
    const glm::ivec2 size = scene->Picture().Size();
    device.Begin(scene.get(), {0, 0, size.x, size.y});
    device.Clear(glm::vec4(0, 0, 0, 1));
    device.Draw(*lit, *grid, {.depth = Depth::TestAndWrite}, 0, indexCount);
    device.Read(scene.get(), {0, 0, 1, 1});  // resolves the samples and waits for the rasteriser
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace varnock::bench

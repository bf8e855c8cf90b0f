// The shaders of the 3D scene. A software rasteriser pays dearly for every operation on a pixel, so light is worked out
// at the vertices, and features that few things use are compiled in only for them (JOINTED, SHADOWS, CLIPPED,
// LINEAR_FOG).
#pragma once

#include <string_view>

namespace varnock::render::shaders {

// Comes before every vertex shader that draws a Mesh.
inline constexpr std::string_view placement = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 colorAndGlow;
layout(location = 3) in float shine;
layout(location = 4) in float joint;

#ifdef JOINTED
uniform vec4 jointRows[3 * 64];
#define FIRST_ROW 3 * int(joint)
#else
uniform vec4 jointRows[3];
#define FIRST_ROW 0
#endif
uniform mat4 viewProjection;

mat3x4 Placement()
{
    int first = FIRST_ROW;
    return mat3x4(jointRows[first], jointRows[first + 1], jointRows[first + 2]);
}
)";

inline constexpr std::string_view solidVertex = R"(
uniform vec3 eye, toSun, sunLight, skyLight, groundLight;
uniform vec4 tint, flash;
uniform mat4 shadowProjection;
uniform float shadowTexel;
uniform vec4 clipPlane;

out vec3 inSun, inShade;
out float range;
#ifdef SHADOWS
out vec3 shadowPoint;
#endif
#ifdef CLIPPED
out float overPlane;
#endif

// Brings light back to the screen's scale, bending what is too bright so that it keeps its hue.
vec3 Expose(vec3 light)
{
    float peak = max(max(light.r, light.g), max(light.b, 1e-4));
    float excess = max(peak - 0.75, 0.0);
    return sqrt(light * ((peak - excess + excess / (1.0 + 3.5 * excess)) / peak));
}

void main()
{
    mat3x4 placement = Placement();
    vec3 world = vec4(position, 1.0) * placement;
    vec3 facing = vec4(normal, 0.0) * placement;
    facing *= inversesqrt(dot(facing, facing) + 1e-12);
    gl_Position = viewProjection * vec4(world, 1.0);
    range = gl_Position.w;

    vec3 paint = colorAndGlow.rgb * tint.rgb;
    vec3 albedo = paint * paint;
    vec3 toEye = normalize(eye - world);
    float sunward = dot(facing, toSun);
    float grazing = 1.0 - max(dot(facing, toEye), 0.0);

    // The little extra on the sun's side keeps two walls of one corner apart in the shade.
    vec3 ambient = mix(groundLight, skyLight, 0.5 + 0.5 * facing.y) * (1.0 + 0.22 * sunward + 0.1 * facing.z);
    vec3 sheen = skyLight * (grazing * grazing * grazing * shine * 0.55);
    float highlight = shine * pow(max(dot(facing, normalize(toSun + toEye)), 0.0), 14.0);
    float direct = smoothstep(0.0, 0.12, sunward) * (0.35 + 0.65 * sunward);
    vec3 shaded = albedo * ambient + sheen;
    vec3 lit = shaded + sunLight * direct * (albedo + highlight * (0.25 + albedo));

    inSun = mix(mix(Expose(lit), paint, colorAndGlow.a), flash.rgb, flash.a);
    inShade = mix(mix(Expose(shaded), paint, colorAndGlow.a), flash.rgb, flash.a);
#ifdef SHADOWS
    shadowPoint = (shadowProjection * vec4(world + (facing * 1.6 + toSun) * shadowTexel, 1.0)).xyz * 0.5 + 0.5;
#endif
#ifdef CLIPPED
    overPlane = dot(clipPlane, vec4(world, 1.0));
#endif
}
)";

// Comes before every shader that is dimmed by distance. The modes that are not in use have factors of 0, and a shader
// for a scene whose fog is linear, or off, leaves out the exponential (LINEAR_FOG).
inline constexpr std::string_view fog = R"(
uniform vec3 fogColor;
uniform vec4 fogFactors;  // linear slope and offset, exponential, exponential squared

float Clearness(float range)
{
    float clearness = clamp(range * fogFactors.x + fogFactors.y, 0.0, 1.0);
#ifndef LINEAR_FOG
    clearness *= exp2(-range * (fogFactors.z + range * fogFactors.w));
#endif
    return clearness;
}
)";

inline constexpr std::string_view solidFragment = R"(
uniform vec4 tint;
in vec3 inSun, inShade;
in float range;
#ifdef SHADOWS
uniform sampler2DShadow shadowMap;
uniform float shadowSoftness;
in vec3 shadowPoint;
#endif
#ifdef CLIPPED
in float overPlane;
#endif
out vec4 pixel;

void main()
{
    vec3 color = inSun;
#ifdef SHADOWS
    vec2 fromCentre = abs(shadowPoint.xy - 0.5);
    float beyondMap = clamp(max(fromCentre.x, fromCentre.y) * 16.0 - 7.0, 0.0, 1.0);
    // Each look-up already blends four texels; a second one beside it softens the edge about as much as more would,
    // at half the cost of four.
    vec3 across = vec3(1.0, 0.4, 0.0) * shadowSoftness;
    float sunlit = texture(shadowMap, shadowPoint + across) + texture(shadowMap, shadowPoint - across);
    color = mix(inShade, inSun, max(sunlit * 0.5, beyondMap));
#endif
#ifdef CLIPPED
    if (overPlane > 0.0)
        discard;
    if (!gl_FrontFacing)
        color = inShade;
#endif
    pixel = vec4(mix(fogColor, color, Clearness(range)), tint.a);
}
)";

inline constexpr std::string_view casterVertex = R"(
uniform vec4 clipPlane;
#ifdef CLIPPED
out float overPlane;
#endif

void main()
{
    vec4 world = vec4(vec4(position, 1.0) * Placement(), 1.0);
    gl_Position = viewProjection * world;
#ifdef CLIPPED
    overPlane = dot(clipPlane, world);
#endif
}
)";

inline constexpr std::string_view casterFragment = R"(
#ifdef CLIPPED
in float overPlane;
#endif

void main()
{
#ifdef CLIPPED
    if (overPlane > 0.0)
        discard;
#endif
}
)";

// The sky's positions are directions; it lies at the far end of the depth range, behind everything.
inline constexpr std::string_view skyVertex = R"(
out vec3 color;

void main()
{
    gl_Position = (viewProjection * vec4(position, 0.0)).xyww;
    gl_Position.z *= 0.999999;
    color = colorAndGlow.rgb;
}
)";

inline constexpr std::string_view skyFragment = R"(
in vec3 color;
out vec4 pixel;

void main()
{
    pixel = vec4(color, 1.0);
}
)";

inline constexpr std::string_view stampVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 premultiplied;
uniform mat4 viewProjection;
out vec2 texel;
out vec4 color;

void main()
{
    gl_Position = viewProjection * vec4(position, 1.0);
    texel = uv;
    color = premultiplied * Clearness(max(gl_Position.w, 0.0));
}
)";

inline constexpr std::string_view stampFragment = R"(
uniform sampler2D stamps;
in vec2 texel;
in vec4 color;
out vec4 pixel;

void main()
{
    pixel = color * texture(stamps, texel);
}
)";

// Covers the viewport with a texture, at the middle of the depth range.
inline constexpr std::string_view copyVertex = R"(
layout(location = 0) in vec3 position;
out vec2 texel;

void main()
{
    gl_Position = vec4(position, 1.0);
    texel = position.xy * 0.5 + 0.5;
}
)";

// Smooths the edges as it copies, which costs far less than drawing four samples to a pixel: where the brightness
// changes sharply, it blends a few texels along the edge, found across the four diagonal neighbours. It takes two
// passes, because the rasteriser runs both sides of a branch: the first (MARKING) copies every pixel and leaves a
// depth of 1 where there is an edge and 0 elsewhere, and the second, tested against that, smooths the edges alone,
// as the rasteriser skips the blocks of pixels that all fail the depth test. The second keeps its own test, so that
// the depth decides only what is skipped, never how a pixel looks.
inline constexpr std::string_view copyFragment = R"(
uniform sampler2D picture;
in vec2 texel;
out vec4 pixel;

float Luma(vec4 color)
{
    return dot(color.rgb, vec3(0.299, 0.587, 0.114));
}

void main()
{
    ivec2 size = textureSize(picture, 0);
    ivec2 at = ivec2(texel * vec2(size));
    ivec2 low = max(at - 1, 0), high = min(at + 1, size - 1);
    vec4 middle = texelFetch(picture, at, 0);
    float m = Luma(middle);
    float lowLeft = Luma(texelFetch(picture, low, 0));
    float lowRight = Luma(texelFetch(picture, ivec2(high.x, low.y), 0));
    float highLeft = Luma(texelFetch(picture, ivec2(low.x, high.y), 0));
    float highRight = Luma(texelFetch(picture, high, 0));
    float darkest = min(m, min(min(lowLeft, lowRight), min(highLeft, highRight)));
    float brightest = max(m, max(max(lowLeft, lowRight), max(highLeft, highRight)));
    bool even = brightest - darkest < max(1.0 / 24.0, brightest * 0.125);
#ifdef MARKING
    pixel = middle;
    gl_FragDepth = even ? 0.0 : 1.0;
#else
    if (even) {
        pixel = middle;
        return;
    }
    vec2 along = vec2((highLeft + highRight) - (lowLeft + lowRight), (lowLeft + highLeft) - (lowRight + highRight));
    float blunting = max((lowLeft + lowRight + highLeft + highRight) * (0.25 / 8.0), 1.0 / 128.0);
    along = clamp(along / (min(abs(along.x), abs(along.y)) + blunting), -8.0, 8.0) / vec2(size);
    vec4 near = 0.5 * (texture(picture, texel - along / 6.0) + texture(picture, texel + along / 6.0));
    vec4 far = 0.5 * near + 0.25 * (texture(picture, texel - along * 0.5) + texture(picture, texel + along * 0.5));
    float farLuma = Luma(far);
    pixel = farLuma < darkest || farLuma > brightest ? near : far;
#endif
}
)";

}  // namespace varnock::render::shaders

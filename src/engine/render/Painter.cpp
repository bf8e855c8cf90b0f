#include "engine/render/Painter.h"

#include "engine/render/Picture.h"

#include <glm/gtc/packing.hpp>

namespace varnock::render {

namespace {

constexpr std::string_view vertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec4 aLook;
layout(location = 2) in vec4 aOutline;
layout(location = 3) in vec4 aEdge;
layout(location = 4) in vec4 aColor;
layout(location = 5) in vec4 aBorderColor;
uniform vec2 viewportSize;
out vec4 place;
out vec4 color;
out float shine;
flat out vec4 edge;
flat out vec3 coreAndGrey;
flat out vec4 borderColor;
void main() {
    place = vec4(aOutline.xy, aLook.xy);
    color = aColor;
    shine = aLook.z;
    edge = aEdge;
    coreAndGrey = vec3(aOutline.zw, aLook.w);
    borderColor = aBorderColor;
    gl_Position = vec4(aPosition / viewportSize * 2.0 - 1.0, 0.0, 1.0);
})";

constexpr std::string_view fragmentShader = R"(
in vec4 place;
in vec4 color;
in float shine;
flat in vec4 edge;
flat in vec3 coreAndGrey;
flat in vec4 borderColor;
uniform vec4 clip;  // centre, half the size without the rounding
uniform float clipRadius;
uniform sampler2D picture;
out vec4 result;
float Outside(vec2 point, vec2 core, float radius) {
    vec2 q = abs(point) - core;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}
float Cover(float outside) { return smoothstep(0.0, 1.0, 0.5 - outside * edge.y); }
void main() {
    float outside = Outside(place.xy, coreAndGrey.xy, edge.x);
    vec4 c = color;
#ifdef TEXTURED
    c *= mix(vec4(1.0), texture(picture, place.zw), edge.w);
#endif
    c = mix(borderColor + c * (1.0 - borderColor.a), c, Cover(outside + edge.z));
    c.rgb = mix(c.rgb, vec3(dot(c.rgb, vec3(0.26, 0.5, 0.1))), coreAndGrey.z);
    c.rgb = mix(c.rgb, c.aaa, 0.6 * clamp(1.6 - 1.6 * abs(shine), 0.0, 1.0));
    result = c * Cover(outside) * clamp(0.5 - Outside(gl_FragCoord.xy - clip.xy, clip.zw, clipRadius), 0.0, 1.0);
})";

constexpr float edgePixels = 1.4f;  // the width of an anti-aliased edge
constexpr float noEdge = 1e5f;
// A software rasteriser spends most of its time reading textures, so a shape this large gets a call without one.
constexpr float largeShapePixels = 160 * 160;
constexpr float largestDrawing = 2048;
constexpr float largestGlyph = 768;
constexpr float subpixelGlyphsBelow = 40;

uint32_t Premultiplied(Vec4 color, float alpha)
{
    alpha = std::clamp(color.a * alpha, 0.f, 1.f);
    return glm::packUnorm4x8(Vec4(Vec3(color) * alpha, alpha));
}

Vec4 Channels(Color c)
{
    return {c.r, c.g, c.b, c.a};
}

// Rounds up to one of a few sizes, so that a picture which grows smoothly is not drawn anew every frame.
float SizeStep(float value, float stepsPerDoubling, float tolerance)
{
    return std::exp2(std::ceil(std::log2(value) * stepsPerDoubling - tolerance) / stepsPerDoubling);
}

// Pushes the corners that stay square out of sight.
Area HideSquareCorners(Area area, Corners rounded, float radius)
{
    switch (rounded) {
    case Corners::All: break;
    case Corners::Top: area.min.y -= radius; break;
    case Corners::Bottom: area.max.y += radius; break;
    case Corners::Left: area.max.x += radius; break;
    case Corners::Right: area.min.x -= radius; break;
    }
    return area;
}

// What is left of `area` once it is cut off at the portion's share of `filled`.
Area CutStraight(Area area, Portion portion, const Area& filled)
{
    Vec2 rising = filled.At(Vec2(portion.amount));
    Vec2 falling = filled.At(Vec2(1 - portion.amount));
    switch (portion.from) {
    case FillFrom::Left: area.max.x = rising.x; break;
    case FillFrom::Right: area.min.x = falling.x; break;
    case FillFrom::Bottom: area.max.y = rising.y; break;
    default: area.min.y = falling.y; break;
    }
    return area;
}

std::vector<Vec2> Sector(const Area& area, Portion portion)
{
    Vec2 half = area.Size() / 2.f * Vec2(portion.from == FillFrom::Clockwise ? 1 : -1, 1);
    std::vector<Vec2> points{area.Centre()};
    auto addRim = [&](float turns) {
        Vec2 direction(std::sin(turns * 2 * Pi), std::cos(turns * 2 * Pi));
        points.push_back(area.Centre() + half * direction / std::max(std::abs(direction.x), std::abs(direction.y)));
    };
    addRim(0);
    for (float corner = 0.125f; corner < portion.amount; corner += 0.25f)
        addRim(corner);
    addRim(portion.amount);
    return points;
}

}  // namespace

Painter::Painter(Device& device) : device(device), atlas(device)
{
    using enum Attribute::Type;
    const Attribute layout[] = {
        {Float, 2, offsetof(Vertex, position)}, {Float, 4, offsetof(Vertex, look)},
        {Float, 4, offsetof(Vertex, outline)},  {Float, 4, offsetof(Vertex, edge)},
        {UnitByte, 4, offsetof(Vertex, color)}, {UnitByte, 4, offsetof(Vertex, borderColor)},
    };
    geometry = device.MakeGeometry(sizeof(Vertex), layout);
    plainProgram = device.MakeProgram(vertexShader, fragmentShader);
    texturedProgram = device.MakeProgram(vertexShader, "#define TEXTURED\n" + std::string(fragmentShader));
}

bool Painter::Begin(PixelRect newViewport)
{
    viewport = newViewport;
    state = {.clip = {Vec2(0), Vec2(viewport.width, viewport.height)}};
    vertices.clear();
    indices.clear();
    batches.clear();
    return atlas.Trim();
}

void Painter::End()
{
    device.Begin(nullptr, viewport);  // a model's icon may have been drawn meanwhile
    geometry->Write(vertices, indices);
    Vec2 origin(viewport.x, viewport.y);
    for (size_t i = 0; i < batches.size(); ++i) {
        const Batch& batch = batches[i];
        Program& program = batch.texture ? *texturedProgram : *plainProgram;
        Area clip = batch.clip.Moved(origin);
        program.Set("viewportSize", Vec2(viewport.width, viewport.height));
        program.Set("clip", Vec4(clip.Centre(), clip.Size() / 2.f - batch.clipRadius));
        program.Set("clipRadius", batch.clipRadius);
        if (batch.texture)
            program.Set("picture", *batch.texture);

        glm::ivec2 corner = glm::floor(clip.min);
        glm::ivec2 size = glm::ivec2(glm::ceil(clip.max)) - corner;
        DrawState drawState{.blend = Blend::Premultiplied, .scissor = PixelRect{corner.x, corner.y, size.x, size.y}};
        int end = i + 1 < batches.size() ? batches[i + 1].firstIndex : int(indices.size());
        device.Draw(program, *geometry, drawState, batch.firstIndex, end - batch.firstIndex);
    }
}

void Painter::Prepare(const std::function<void()>& paint)
{
    std::vector<Atlas::DrawingKey> wanted;
    preparing = &wanted;
    paint();
    preparing = nullptr;
    vertices.clear();
    indices.clear();
    batches.clear();
    atlas.Prepare(std::move(wanted));
}

void Painter::DrawShape(const Area& area, const Shape& shape, Portion portion)
{
    if (area.IsEmpty())
        return;
    if (shape.shadowColor.a > 0) {
        Shape shadow{.color = shape.shadowColor, .radius = shape.radius, .softness = shape.shadowSoftness};
        shadow.corners = shape.corners;
        DrawOutline(area.Moved(shape.shadowOffset), shadow, portion);
    }
    DrawOutline(area, shape, portion);
}

void Painter::DrawOutline(const Area& area, const Shape& shape, Portion portion)
{
    Quad quad{.area = area, .softness = shape.softness, .border = shape.border, .top = shape.color};
    quad.bottom = shape.bottomColor.value_or(shape.color);
    quad.borderColor = shape.border > 0 ? shape.borderColor : Transparent;
    if (std::max({quad.top.a, quad.bottom.a, quad.borderColor.a}) <= 0)
        return;

    // Plain upright rectangles keep hard edges, so that two which touch show no seam.
    Vec2 size = area.Size();
    float pixel = 1 / state.transform.Scale();
    bool isHairline = std::min(size.x, size.y) < 2 * pixel;
    if (shape.radius > 0 || shape.border > 0 || shape.softness > 0 || isHairline || !state.transform.IsUpright()) {
        quad.radius = std::min({shape.radius, size.x / 2, size.y / 2});
        float fringe = shape.softness / 2 + pixel;
        float hidden = quad.radius + shape.border + fringe;
        quad.outline = HideSquareCorners(area, shape.corners, hidden);
        quad.area = HideSquareCorners(area.Grown(fringe), shape.corners, -fringe);
    }
    Add(quad, portion, area);
}

void Painter::DrawLine(Vec2 from, Vec2 to, float width, Color color)
{
    float length = glm::distance(from, to);
    Vec2 along = length > 0 ? (to - from) / length : Vec2(1, 0);
    Affine outer = std::exchange(state.transform, state.transform * Affine{along, {-along.y, along.x}, from});
    DrawShape(Area{{0, 0}, {length, 0}}.Grown(width / 2), {.color = color, .radius = fullyRound});
    state.transform = outer;
}

void Painter::DrawSprite(const Area& area, const Sprite& sprite, Color tint, Portion portion, float radius,
                         const Area& part)
{
    if (area.IsEmpty() || !state.transform.BoundsOf(area).Overlaps(state.clip))
        return;
    if (const Glyph* symbol = std::get_if<Glyph>(&sprite.source)) {
        float size = std::min(area.Size().x, area.Size().y);
        return DrawGlyph(area.Centre() - size / 2, *symbol, size, tint);
    }
    Atlas::Entry entry = Resolve(sprite, area.Size() / part.Size());
    if (!entry.texture)
        return;
    Quad quad{.area = area, .top = tint, .bottom = tint, .borderColor = Transparent, .texture = entry.texture};
    quad.uv = {entry.uv.At(part.min), entry.uv.At(part.max)};
    if (radius > 0) {
        quad.outline = area;
        quad.radius = std::min({radius, area.Size().x / 2, area.Size().y / 2});
    }
    Add(quad, portion, area);
}

void Painter::DrawSliced(const Area& area, const Sprite& sprite, Color tint, float rim)
{
    Atlas::Entry entry = Resolve(sprite, sprite.naturalSize);
    if (!entry.texture || area.IsEmpty())
        return;
    Vec2 shown = glm::min(Vec2(rim), area.Size() / 2.f);
    Vec2 share = rim / sprite.naturalSize;
    const Vec2 cuts[] = {area.min, area.min + shown, area.max - shown, area.max};
    const Vec2 uvs[] = {entry.uv.min, entry.uv.At(share), entry.uv.At(1.f - share), entry.uv.max};
    Quad quad{.top = tint, .bottom = tint, .borderColor = Transparent, .texture = entry.texture};
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            quad.area = {{cuts[x].x, cuts[y].y}, {cuts[x + 1].x, cuts[y + 1].y}};
            quad.uv = {{uvs[x].x, uvs[y].y}, {uvs[x + 1].x, uvs[y + 1].y}};
            Add(quad, {}, area);
        }
    }
}

void Painter::DrawGlyph(Vec2 pen, const Glyph& glyph, float size, Color color, float outline)
{
    float detail = std::min(Detail(), largestGlyph / size);
    float shift = 0;
    const Affine& transform = state.transform;
    if (transform.IsUpright() && std::abs(transform.x.x - detail) + std::abs(transform.y.y - detail) < detail * 1e-3f) {
        Vec2 exact = transform * pen;
        Vec2 snapped = glm::round(exact);
        if (size * detail < subpixelGlyphsBelow) {
            snapped.x = std::floor(exact.x);
            shift = std::floor((exact.x - snapped.x) * 4) / 4;
        }
        pen += (snapped - exact) / detail;
    }
    const Atlas::Entry& entry = atlas.Find(glyph, size * detail, outline * detail, shift);
    if (!entry.texture)
        return;
    Area area{pen + entry.pixels.min / detail, pen + entry.pixels.max / detail};
    Add({.area = area,
         .top = color,
         .bottom = color,
         .borderColor = Transparent,
         .texture = entry.texture,
         .uv = entry.uv},
        {}, area);
}

// The pixels to the unit at which art is made for the current transform.
float Painter::Detail() const
{
    constexpr float smallest = 0.25f;
    float scale = std::max(glm::length(state.transform.x), glm::length(state.transform.y)) / state.restScale;
    return state.restScale * SizeStep(std::max(scale, smallest), 2, 0.4f);
}

Atlas::Entry Painter::Resolve(const Sprite& sprite, Vec2 size)
{
    if (Picture* const* picture = std::get_if<Picture*>(&sprite.source))
        return {(*picture)->Resolve(), whole};
    if (!std::holds_alternative<Sprite::Drawing>(sprite.source))
        return {};
    Vec2 fit = size / sprite.naturalSize;
    Vec2 pixels = sprite.naturalSize * std::max(fit.x, fit.y) * Detail();
    float longest = std::max(pixels.x, pixels.y);
    pixels *= std::min(SizeStep(longest, 4, 0), largestDrawing) / longest;
    glm::ivec2 made = glm::ceil(pixels);
    if (!preparing)
        return atlas.Find(sprite, made);
    preparing->emplace_back(&sprite, made.x, made.y);
    return {};
}

void Painter::Add(const Quad& quad, Portion portion, const Area& filled)
{
    Area visible = state.transform.BoundsOf(quad.area).Intersection(state.clip);
    if (!(portion.amount > 0) || visible.IsEmpty())
        return;
    ChooseBatch(quad.texture, visible.Size().x * visible.Size().y);

    bool isRound = portion.from == FillFrom::Clockwise || portion.from == FillFrom::Counterclockwise;
    if (portion.amount < 1 && isRound)
        return AddFan(quad, Sector(quad.area, portion));
    Area area = portion.amount < 1 ? CutStraight(quad.area, portion, filled) : quad.area;
    const Vec2 corners[] = {area.min, {area.min.x, area.max.y}, area.max, {area.max.x, area.min.y}};
    AddFan(quad, corners);
}

void Painter::AddFan(const Quad& quad, std::span<const Vec2> points)
{
    Vec2 centre = quad.outline.value_or(quad.area).Centre();
    Vec2 core = quad.outline ? quad.outline->Size() / 2.f - quad.radius : Vec2(noEdge);
    float fade = std::max(quad.softness, edgePixels / state.transform.Scale());
    Vec4 edge(quad.radius, 1 / fade, quad.border, quad.texture ? 1 : 0);
    uint32_t borderColor = Premultiplied(Channels(quad.borderColor), state.alpha);

    auto first = uint32_t(vertices.size());
    for (Vec2 point : points) {
        Vec2 fraction = (point - quad.area.min) / glm::max(quad.area.Size(), Vec2(1e-6f));
        Vec2 pixel = state.transform * point;
        Vec4 look(quad.uv.At(fraction), glm::dot(state.shine, Vec3(pixel, 1)), state.grey);
        uint32_t color = Premultiplied(glm::mix(Channels(quad.bottom), Channels(quad.top), fraction.y), state.alpha);
        vertices.push_back({pixel, look, Vec4(point - centre, core), edge, color, borderColor});
    }
    for (uint32_t i = first + 2; i < vertices.size(); ++i)
        indices.insert(indices.end(), {first, i - 1, i});
}

void Painter::ChooseBatch(const Texture* texture, float pixelCount)
{
    Batch* last = batches.empty() ? nullptr : &batches.back();
    bool joins = last && last->clip == state.clip && last->clipRadius == state.clipRadius;
    if (joins && texture)
        joins = last->texture ? last->texture == texture : plainPixels < largeShapePixels;
    else if (joins)
        joins = !last->texture || pixelCount < largeShapePixels;

    if (!joins) {
        batches.push_back({texture, state.clip, state.clipRadius, int(indices.size())});
        plainPixels = 0;
    } else if (texture) {
        last->texture = texture;
    }
    plainPixels += pixelCount;
}

}  // namespace varnock::render

#include "engine/render/Painter.h"

#include "engine/render/Picture.h"

#include <glm/gtc/packing.hpp>

namespace varnock::render {

namespace {

// Comes before both vertex shaders: what a corner holds.
constexpr std::string_view vertexInputs = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec4 aLook;
layout(location = 2) in vec4 aOutline;
layout(location = 3) in vec4 aEdge;
layout(location = 4) in vec4 aColor;
layout(location = 5) in vec4 aBorderColor;
uniform vec2 viewportSize;
)";

constexpr std::string_view vertexShader = R"(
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

// For the pixels that need no edge, border, clip, shine or grey: most of a large shape's or picture's.
constexpr std::string_view flatVertexShader = R"(
out vec4 color;
#ifdef TEXTURED
out vec2 uv;
flat out float textured;
#endif
void main() {
    color = aColor;
#ifdef TEXTURED
    uv = aLook.xy;
    textured = aEdge.w;
#endif
    gl_Position = vec4(aPosition / viewportSize * 2.0 - 1.0, 0.0, 1.0);
})";

constexpr std::string_view flatFragmentShader = R"(
in vec4 color;
#ifdef TEXTURED
in vec2 uv;
flat in float textured;
uniform sampler2D picture;
#endif
out vec4 result;
void main() {
    result = color;
#ifdef TEXTURED
    result *= mix(vec4(1.0), texture(picture, uv), textured);
#endif
})";

constexpr float edgePixels = 1.4f;  // the width of an anti-aliased edge
constexpr float noEdge = 1e5f;
// A software rasteriser spends most of its time reading textures, so a shape this large gets a call without one.
constexpr float largeShapePixels = 160 * 160;
// A shadow's part under its own opaque shape is left out when it is at least this large.
constexpr float smallestHole = 32 * 32;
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

// The largest upright rectangle inside a rounded one that keeps `inset` from its edge.
Area Inscribed(const Area& outline, float radius, float inset)
{
    Vec2 core = outline.Size() / 2.f - radius;
    float reach = radius - inset;
    Vec2 half = core + reach;
    if (reach > 0) {
        constexpr float diagonal = 0.7f;  // a little under one over the square root of two
        const Vec2 choices[] = {{core.x + reach, core.y}, {core.x, core.y + reach}, core + reach * diagonal};
        half = *std::ranges::max_element(choices, {}, [](Vec2 h) { return std::max(h.x, 0.f) * std::max(h.y, 0.f); });
    }
    return Area::Around(outline.Centre(), 2.f * glm::max(half, 0.f));
}

// The whole pixels inside an area.
Area WholePixels(const Area& area)
{
    return {glm::ceil(area.min), glm::floor(area.max)};
}

float PixelCount(const Area& area)
{
    return area.IsEmpty() ? 0 : area.Size().x * area.Size().y;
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
        {Float, 4, offsetof(Vertex, color)},    {UnitByte, 4, offsetof(Vertex, borderColor)},
    };
    geometry = device.MakeGeometry(sizeof(Vertex), layout);
    auto make = [&](bool textured, std::string_view vertex, std::string_view fragment) {
        const std::string_view defines = textured ? "#define TEXTURED\n" : "";
        return device.MakeProgram(fmt::format("{}{}{}", defines, vertexInputs, vertex),
                                  fmt::format("{}{}", defines, fragment));
    };
    programs[Flat] = make(false, flatVertexShader, flatFragmentShader);
    programs[Shaped] = make(false, vertexShader, fragmentShader);
    programs[Textured] = make(true, flatVertexShader, flatFragmentShader);
    programs[Shaped | Textured] = make(true, vertexShader, fragmentShader);
}

bool Painter::Begin(PixelRect newViewport)
{
    viewport = newViewport;
    state = {.clip = {Vec2(0), Vec2(viewport.width, viewport.height)}};
    vertices.clear();
    indices.clear();
    batches.clear();
    fans.clear();
    return atlas.Trim();
}

void Painter::End()
{
    device.Begin(nullptr, viewport);  // a model's icon may have been drawn meanwhile
    DropCovered();
    geometry->Write(vertices, indices);
    Vec2 origin(viewport.x, viewport.y);
    for (size_t i = 0; i < batches.size(); ++i) {
        const Batch& batch = batches[i];
        Program& program = *programs[batch.ink];
        Area clip = batch.clip.Moved(origin);
        program.Set("viewportSize", Vec2(viewport.width, viewport.height));
        if (batch.ink & Shaped) {
            program.Set("clip", Vec4(clip.Centre(), clip.Size() / 2.f - batch.clipRadius));
            program.Set("clipRadius", batch.clipRadius);
        }
        if (batch.ink & Textured)
            program.Set("picture", *batch.texture);

        glm::ivec2 corner = glm::floor(clip.min);
        glm::ivec2 size = glm::ivec2(glm::ceil(clip.max)) - corner;
        DrawState drawState{.blend = batch.opaque ? Blend::Off : Blend::Premultiplied,
                            .scissor = PixelRect{corner.x, corner.y, size.x, size.y}};
        int end = i + 1 < batches.size() ? batches[i + 1].firstIndex : int(indices.size());
        if (end > batch.firstIndex)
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
    fans.clear();
    atlas.Prepare(std::move(wanted));
}

void Painter::DrawShape(const Area& area, const Shape& shape, Portion portion)
{
    if (area.IsEmpty())
        return;
    std::optional<Quad> body = Outline(area, shape);
    if (shape.shadowColor.a > 0) {
        Shape shadow{.color = shape.shadowColor, .radius = shape.radius, .softness = shape.shadowSoftness};
        shadow.corners = shape.corners;
        // The part of the shadow that the shape covers is never seen.
        std::optional<Area> hidden;
        if (body && IsOpaque(*body) && portion.amount >= 1)
            hidden = SolidPixels(*body, body->area);
        if (hidden && PixelCount(*hidden) < smallestHole)
            hidden.reset();
        Area shadowArea = area.Moved(shape.shadowOffset);
        if (std::optional<Quad> quad = Outline(shadowArea, shadow))
            Add(*quad, portion, shadowArea, hidden);
    }
    if (body)
        Add(*body, portion, area);
}

std::optional<Painter::Quad> Painter::Outline(const Area& area, const Shape& shape) const
{
    Quad quad{.area = area, .softness = shape.softness, .border = shape.border, .top = shape.color};
    quad.bottom = shape.bottomColor.value_or(shape.color);
    quad.borderColor = shape.border > 0 ? shape.borderColor : Transparent;
    if (std::max({quad.top.a, quad.bottom.a, quad.borderColor.a}) <= 0)
        return {};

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
    return quad;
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
    // The part of the sprite that the clip leaves in sight.
    Area inSight = state.transform.Inverse().BoundsOf(state.transform.BoundsOf(area).Intersection(state.clip));
    Vec2 from = (inSight.min - area.min) / area.Size(), to = (inSight.max - area.min) / area.Size();
    Vec2 low = part.At(glm::clamp(from, 0.f, 1.f)), high = part.At(glm::clamp(to, 0.f, 1.f));
    Atlas::Entry entry = Resolve(sprite, area.Size() / part.Size(), {glm::min(low, high), glm::max(low, high)});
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
    // A picture stands stretched over the whole area, a drawing at its own size.
    Atlas::Entry entry =
        Resolve(sprite, std::holds_alternative<Picture*>(sprite.source) ? area.Size() : sprite.naturalSize);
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

// `shown` is the share of the sprite that is seen.
Atlas::Entry Painter::Resolve(const Sprite& sprite, Vec2 size, const Area& shown)
{
    if (Picture* const* picture = std::get_if<Picture*>(&sprite.source)) {
        // A live picture is drawn as the frame shows it, which a preparation is not.
        if (preparing)
            return {};
        Vec2 pixels = (*picture)->Size();
        Vec2 onScreen = size * Vec2(glm::length(state.transform.x), glm::length(state.transform.y));
        Picture::Drawn drawn = (*picture)->Resolve({shown.min * pixels, shown.max * pixels}, onScreen);
        return {drawn.texture, drawn.uv};
    }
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

bool Painter::IsOpaque(const Quad& quad) const
{
    return !quad.texture && quad.top.a >= 1 && quad.bottom.a >= 1 && state.alpha >= 1;
}

// The width over which an edge fades, in the quad's own units.
float Painter::Fade(const Quad& quad) const
{
    return std::max(quad.softness, edgePixels / state.transform.Scale());
}

// The whole pixels of the area that the quad covers fully, with no edge, border or clip fading them.
std::optional<Area> Painter::SolidPixels(const Quad& quad, const Area& area) const
{
    if (!state.transform.IsUpright())
        return {};
    Area solid = area;
    if (quad.outline)
        solid = Inscribed(*quad.outline, quad.radius, quad.border + Fade(quad) / 2).Intersection(area);
    // A whole pixel inside the clip is at least half a pixel from its edge, where the clip starts to fade it.
    Area clip = WholePixels(Inscribed(state.clip, state.clipRadius, 0));
    Area pixels = WholePixels(state.transform.BoundsOf(solid)).Intersection(clip);
    if (solid.IsEmpty() || pixels.IsEmpty())
        return {};
    return pixels;
}

// The solid pixels that a flat program can draw: no shine may cross them, nor any grey.
std::optional<Area> Painter::FlatPixels(const Quad& quad, const Area& area) const
{
    std::optional<Area> pixels = SolidPixels(quad, area);
    if (!pixels || PixelCount(*pixels) < largeShapePixels || state.grey != 0)
        return {};
    const Vec2 corners[] = {pixels->min, {pixels->min.x, pixels->max.y}, pixels->max, {pixels->max.x, pixels->min.y}};
    auto outOfShine = [&](float side) {
        return std::ranges::all_of(corners, [&](Vec2 p) { return glm::dot(state.shine, Vec3(p, 1)) * side >= 1; });
    };
    if (!outOfShine(1) && !outOfShine(-1))
        return {};
    return pixels;
}

// Draws the quad, cut at the portion, without the pixels that are `hidden`. A large quad's solid middle is drawn
// with a flat program and its rim with the full one.
void Painter::Add(const Quad& quad, Portion portion, const Area& filled, std::optional<Area> hidden)
{
    Area visible = state.transform.BoundsOf(quad.area).Intersection(state.clip);
    if (!(portion.amount > 0) || visible.IsEmpty())
        return;
    uint8_t ink = Shaped | (quad.texture ? Textured : Flat);

    bool isRound = portion.from == FillFrom::Clockwise || portion.from == FillFrom::Counterclockwise;
    if (portion.amount < 1 && isRound) {
        ChooseBatch(ink, false, quad.texture, PixelCount(visible));
        return AddFan(quad, Sector(quad.area, portion));
    }
    Area area = portion.amount < 1 ? CutStraight(quad.area, portion, filled) : quad.area;
    std::optional<Area> middle = hidden ? hidden : FlatPixels(quad, area);
    // In the quad's own units, so that the pieces meet exactly.
    Area inner = middle ? state.transform.Inverse().BoundsOf(*middle).Intersection(area) : Area{};
    if (inner.IsEmpty())
        return AddPiece(quad, area, ink);
    if (!hidden)
        AddPiece(quad, inner, ink & Textured, IsOpaque(quad));
    const Area rim[] = {
        {area.min, {area.max.x, inner.min.y}},
        {{area.min.x, inner.max.y}, area.max},
        {{area.min.x, inner.min.y}, {inner.min.x, inner.max.y}},
        {{inner.max.x, inner.min.y}, {area.max.x, inner.max.y}},
    };
    for (const Area& piece : rim)
        if (!piece.IsEmpty())
            AddPiece(quad, piece, ink);
}

void Painter::AddPiece(const Quad& quad, const Area& piece, uint8_t ink, bool opaque)
{
    Area visible = state.transform.BoundsOf(piece).Intersection(state.clip);
    if (visible.IsEmpty())
        return;
    ChooseBatch(ink, opaque, quad.texture, PixelCount(visible));
    const Vec2 corners[] = {piece.min, {piece.min.x, piece.max.y}, piece.max, {piece.max.x, piece.min.y}};
    AddFan(quad, corners, opaque);
}

void Painter::AddFan(const Quad& quad, std::span<const Vec2> points, bool covers)
{
    Vec2 centre = quad.outline.value_or(quad.area).Centre();
    Vec2 core = quad.outline ? quad.outline->Size() / 2.f - quad.radius : Vec2(noEdge);
    Vec4 edge(quad.radius, 1 / Fade(quad), quad.border, quad.texture ? 1 : 0);
    uint32_t borderColor = Premultiplied(Channels(quad.borderColor), state.alpha);
    // Rounded as the bytes that an uncut quad's corners would carry.
    Vec4 top = glm::unpackUnorm4x8(Premultiplied(Channels(quad.top), state.alpha));
    Vec4 bottom = glm::unpackUnorm4x8(Premultiplied(Channels(quad.bottom), state.alpha));

    auto first = uint32_t(vertices.size());
    for (Vec2 point : points) {
        Vec2 fraction = (point - quad.area.min) / glm::max(quad.area.Size(), Vec2(1e-6f));
        Vec2 pixel = state.transform * point;
        Vec4 look(quad.uv.At(fraction), glm::dot(state.shine, Vec3(pixel, 1)), state.grey);
        Vec4 color = glm::mix(bottom, top, fraction.y);
        vertices.push_back({pixel, look, Vec4(point - centre, core), edge, color, borderColor});
    }
    Area bounds{vertices[first].position, vertices[first].position};
    for (uint32_t i = first + 1; i < vertices.size(); ++i)
        bounds = {glm::min(bounds.min, vertices[i].position), glm::max(bounds.max, vertices[i].position)};
    const int firstIndex = int(indices.size());
    for (uint32_t i = first + 2; i < vertices.size(); ++i)
        indices.insert(indices.end(), {first, i - 1, i});
    fans.push_back({firstIndex, int(indices.size()) - firstIndex, bounds, bounds.Intersection(state.clip), covers});
}

// Leaves out the pieces that an opaque one painted after them hides altogether, as a pop-up's panel hides most of the
// screen under it, and cuts the hidden middle out of a large rectangle that it hides in part.
void Painter::DropCovered()
{
    std::vector<Area> covering;
    std::vector<bool> hidden(fans.size());
    std::vector<std::pair<std::size_t, std::vector<uint32_t>>> cut;  // by fan, its indices in place of its own
    for (std::size_t i = fans.size(); i-- > 0;) {
        const Fan& fan = fans[i];
        hidden[i] = std::ranges::any_of(
            covering, [&](const Area& cover) { return cover.Contains(fan.seen.min) && cover.Contains(fan.seen.max); });
        if (hidden[i])
            continue;
        const Area* largest = nullptr;
        for (const Area& cover : covering)
            if (!largest || PixelCount(cover.Intersection(fan.bounds)) > PixelCount(largest->Intersection(fan.bounds)))
                largest = &cover;
        if (largest && PixelCount(largest->Intersection(fan.bounds)) >= largeShapePixels) {
            if (auto corners = RectangleCorners(fan))
                cut.emplace_back(i, CutOut(*corners, fan.bounds, largest->Intersection(fan.bounds)));
        }
        if (fan.covers)
            covering.push_back(fan.bounds);
    }
    if (cut.empty() && std::ranges::none_of(hidden, std::identity()))
        return;

    std::ranges::reverse(cut);
    std::vector<uint32_t> kept;
    kept.reserve(indices.size());
    std::size_t fan = 0, nextCut = 0;
    for (std::size_t i = 0; i < batches.size(); ++i) {
        const int end = i + 1 < batches.size() ? batches[i + 1].firstIndex : int(indices.size());
        batches[i].firstIndex = int(kept.size());
        for (; fan < fans.size() && fans[fan].firstIndex < end; ++fan) {
            if (nextCut < cut.size() && cut[nextCut].first == fan) {
                const std::vector<uint32_t>& pieces = cut[nextCut++].second;
                kept.insert(kept.end(), pieces.begin(), pieces.end());
            } else if (!hidden[fan])
                kept.insert(kept.end(), indices.begin() + fans[fan].firstIndex,
                            indices.begin() + fans[fan].firstIndex + fans[fan].indexCount);
        }
    }
    indices = std::move(kept);
}

// The corners of a piece that is an upright rectangle on the screen, in the order min, (min x, max y), max, (max x,
// min y); none for any other.
std::optional<std::array<uint32_t, 4>> Painter::RectangleCorners(const Fan& fan) const
{
    if (fan.indexCount != 6)
        return {};
    const uint32_t first = indices[fan.firstIndex];
    std::array<uint32_t, 4> corners{};
    int found = 0;  // a bit for each corner
    for (uint32_t i = 0; i < 4; ++i) {
        const Vec2 p = vertices[first + i].position;
        const bool right = p.x == fan.bounds.max.x, top = p.y == fan.bounds.max.y;
        if ((!right && p.x != fan.bounds.min.x) || (!top && p.y != fan.bounds.min.y))
            return {};
        const int corner = right ? (top ? 2 : 3) : (top ? 1 : 0);
        corners[corner] = first + i;
        found |= 1 << corner;
    }
    if (found != 0b1111)
        return {};
    return corners;
}

// Adds the pieces of a rectangle around the part of it that is hidden, with their corners blended from its own, and
// returns their indices. Everything that a corner carries changes evenly across the rectangle, so the pieces look as
// the whole did.
std::vector<uint32_t> Painter::CutOut(const std::array<uint32_t, 4>& corners, const Area& whole, const Area& hole)
{
    const Vertex lowLeft = vertices[corners[0]], highLeft = vertices[corners[1]], highRight = vertices[corners[2]],
                 lowRight = vertices[corners[3]];
    auto at = [&](Vec2 point) {
        const Vec2 f = (point - whole.min) / glm::max(whole.Size(), Vec2(1e-6f));
        auto blend = [&](auto Vertex::* member) {
            return glm::mix(glm::mix(lowLeft.*member, lowRight.*member, f.x),
                            glm::mix(highLeft.*member, highRight.*member, f.x), f.y);
        };
        Vertex vertex = lowLeft;
        vertex.position = point;
        vertex.look = blend(&Vertex::look);
        vertex.outline = blend(&Vertex::outline);
        vertex.color = blend(&Vertex::color);
        return vertex;
    };
    const Area pieces[] = {
        {whole.min, {whole.max.x, hole.min.y}},
        {{whole.min.x, hole.max.y}, whole.max},
        {{whole.min.x, hole.min.y}, {hole.min.x, hole.max.y}},
        {{hole.max.x, hole.min.y}, {whole.max.x, hole.max.y}},
    };
    std::vector<uint32_t> pieceIndices;
    for (const Area& piece : pieces) {
        if (!(piece.min.x < piece.max.x && piece.min.y < piece.max.y))
            continue;
        const auto first = uint32_t(vertices.size());
        for (Vec2 point : {piece.min, Vec2{piece.min.x, piece.max.y}, piece.max, Vec2{piece.max.x, piece.min.y}})
            vertices.push_back(at(point));
        pieceIndices.insert(pieceIndices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    return pieceIndices;
}

// A quad joins the last call unless that would draw many pixels with a costlier program than they need.
void Painter::ChooseBatch(uint8_t ink, bool opaque, const Texture* texture, float pixelCount)
{
    if (pixelCount < largeShapePixels)
        opaque = false;  // blending it costs less than a call of its own
    Batch* last = batches.empty() ? nullptr : &batches.back();
    bool joins = last && last->clip == state.clip && last->clipRadius == state.clipRadius && last->opaque == opaque;
    if (joins && texture && last->texture)
        joins = last->texture == texture;
    if (joins && (ink | last->ink) != last->ink)
        joins = last->pixels < largeShapePixels;
    else if (joins && ink != last->ink)
        joins = pixelCount < largeShapePixels;

    if (!joins) {
        batches.push_back({texture, state.clip, state.clipRadius, int(indices.size()), ink, opaque});
        last = &batches.back();
    }
    last->ink |= ink;
    if (texture)
        last->texture = texture;
    last->pixels += pixelCount;
}

}  // namespace varnock::render

#pragma once

#include "engine/render/Atlas.h"
#include "engine/render/FlatStyle.h"

namespace varnock::render {

// Collects a frame's flat pictures, in order, and draws them in a few calls.
class Painter {
public:
    explicit Painter(Device& device);

    // Drops what was painted since the last call. True when the pictures made for earlier frames are gone too.
    bool Begin(PixelRect viewport);
    void End();  // draws to the screen
    // Paints nothing, but has the drawings that `paint` would show made now, several at once. Call it before the
    // frame's first painting.
    void Prepare(const std::function<void()>& paint);

    void DrawShape(const Area& area, const Shape& shape, Portion portion = {});
    void DrawLine(Vec2 from, Vec2 to, float width, Color color);  // with round ends
    // Stretches a sprite over the area. `part` is the share of it to use; `radius` rounds the area's corners.
    void DrawSprite(const Area& area, const Sprite& sprite, Color tint, Portion portion = {}, float radius = 0,
                    const Area& part = whole);
    // Keeps a drawing's rim, `rim` units of its viewBox wide, as it is and stretches the middle.
    void DrawSliced(const Area& area, const Sprite& sprite, Color tint, float rim);
    void DrawGlyph(Vec2 pen, const Glyph& glyph, float size, Color color, float outline = 0);

    PaintState state;  // save a copy, change it, paint, and put the copy back

private:
    static constexpr Area whole{{0, 0}, {1, 1}};

    struct Vertex {
        Vec2 position;
        Vec4 look;     // u, v, place in the shine, grey
        Vec4 outline;  // place from the shape's centre, half its size without the rounding
        Vec4 edge;     // radius, one over the fading width, border, 1 when textured
        Vec4 color;    // premultiplied; not rounded, so that the pieces of a cut gradient meet exactly
        uint32_t borderColor;
    };

    struct Quad {
        Area area;
        std::optional<Area> outline;  // where the shape's edge is, if it has one
        float radius = 0;
        float softness = 0;
        float border = 0;
        Color top, bottom, borderColor;
        const Texture* texture = nullptr;
        Area uv;
    };

    // What the program of a call must do beyond giving each pixel its colour: the rounded edge, border, clip, shine
    // and grey, and the texture. One that does more can draw all that one doing less can.
    enum Ink : uint8_t { Flat = 0, Shaped = 1, Textured = 2 };

    // The triangles of one piece, and the screen's pixels that it reaches.
    struct Fan {
        int firstIndex, indexCount;
        Area bounds;
        Area seen;    // the part of its bounds inside the clip
        bool covers;  // every pixel of its bounds, with an opaque colour
    };

    struct Batch {
        const Texture* texture;
        Area clip;
        float clipRadius;
        int firstIndex;
        uint8_t ink;
        bool opaque;  // drawn without blending, for it covers what is under it
        float pixels = 0;
    };

    float Detail() const;
    Atlas::Entry Resolve(const Sprite& sprite, Vec2 size, const Area& shown = whole);
    std::optional<Quad> Outline(const Area& area, const Shape& shape) const;
    bool IsOpaque(const Quad& quad) const;
    float Fade(const Quad& quad) const;
    std::optional<Area> SolidPixels(const Quad& quad, const Area& area) const;
    std::optional<Area> FlatPixels(const Quad& quad, const Area& area) const;
    void Add(const Quad& quad, Portion portion, const Area& filled, std::optional<Area> hidden = {});
    void AddPiece(const Quad& quad, const Area& piece, uint8_t ink, bool opaque = false);
    void AddFan(const Quad& quad, std::span<const Vec2> points, bool covers = false);
    void DropCovered();
    std::optional<std::array<uint32_t, 4>> RectangleCorners(const Fan& fan) const;
    std::vector<uint32_t> CutOut(const std::array<uint32_t, 4>& corners, const Area& whole, const Area& hole);
    void ChooseBatch(uint8_t ink, bool opaque, const Texture* texture, float pixelCount);

    Device& device;
    Atlas atlas;
    std::vector<Atlas::DrawingKey>* preparing = nullptr;  // collects the drawings wanted while it is set
    std::array<std::unique_ptr<Program>, 4> programs;     // by ink
    std::unique_ptr<Geometry> geometry;
    PixelRect viewport;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<Batch> batches;
    std::vector<Fan> fans;
};

}  // namespace varnock::render

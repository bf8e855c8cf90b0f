#pragma once

#include "engine/base/Math.h"
#include "engine/base/Service.h"
#include "engine/render/Device.h"

namespace varnock::render {

enum class Font : uint8_t { Title, Body, BodyBold, Symbols };

// True for every byte of a UTF-8 letter but its first.
constexpr bool IsContinuationByte(char byte)
{
    return (byte & 0xC0) == 0x80;
}

// One shaped glyph. Lengths are in ems.
struct Glyph {
    Font font = Font::Body;
    uint32_t index = 0;
    float advance = 0;
    Vec2 offset;
};

struct GlyphPicture {
    Pixels pixels;  // premultiplied
    Vec2 corner;    // their bottom left, in pixels from the pen on the baseline
};

// The game's typefaces. Shaping and measuring need no graphics device and do not depend on the window's size.
class Fonts : public Service<Fonts> {
public:
    Fonts();
    ~Fonts() override;

    // Shapes one UTF-8 word. A letter that the font lacks comes from the body font, or is drawn as a box.
    // The result is good until the next call.
    const std::vector<Glyph>& Shape(Font font, std::string_view word);
    // The icon with this ligature name, such as "settings".
    std::optional<Glyph> Symbol(std::string_view name);
    float CapHeight(Font font) const;

    // Draws a glyph in white, `shift` pixels to the right and grown by `outline` pixels on every side.
    GlyphPicture Rasterise(const Glyph& glyph, float pixelsPerEm, float outline, float shift);

private:
    struct Faces;
    std::unique_ptr<Faces> faces;
    std::unordered_map<std::string, std::vector<Glyph>> shapedWords;
};

}  // namespace varnock::render

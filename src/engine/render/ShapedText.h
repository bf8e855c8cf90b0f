#pragma once

#include "engine/render/Sprites.h"

namespace varnock::render {

// A text turned into glyphs and ready to be broken into lines. All lengths are in ems.
// Tags: <b>bold</b>, <color=#FFB020>colour</color>, <sprite=icons/coin>. Anything else is shown as written.
class ShapedText {
public:
    struct Piece {
        enum class Kind : uint8_t { Glyph, Sprite, Space, LineBreak };

        Kind kind = Kind::Glyph;
        bool endsWord = false;  // a line may break after it
        Glyph glyph;            // every kind has its advance here
        std::optional<Color> color;
        const Sprite* sprite = nullptr;
    };

    // The pieces [begin, end), without the spaces at which the line was broken.
    struct Line {
        size_t begin = 0;
        size_t end = 0;
        float width = 0;
    };

    static constexpr float spriteHeight = 0.95f;
    static constexpr float unlimited = std::numeric_limits<float>::infinity();

    ShapedText() = default;
    ShapedText(std::string_view text, Font font, bool readTags = true);

    // Breaks between words where it can, and inside a word that is wider than a line. There is always one line.
    std::vector<Line> Wrap(float width = unlimited) const;
    float LongestWord() const;

    const std::vector<Piece>& Pieces() const { return pieces; }
    const std::string& WithoutTags() const { return plain; }

private:
    void Append(std::string_view run, Font font, std::optional<Color> color);

    std::vector<Piece> pieces;
    std::string plain;
};

}  // namespace varnock::render

/*
 * Turns marked-up text into a flat list of measured pieces, then finds line breaks by adding up
 * their advances, so one text can be wrapped at several widths without being shaped again. The
 * constructor strips the tags and passes the stretches between them to Append, which fills the
 * pieces and the tagless text together. Wrap and LongestWord change nothing and rely on the
 * endsWord marks that Append sets.
 */
#include "engine/render/ShapedText.h"

#include <charconv>

namespace varnock::render {

namespace {

using Kind = ShapedText::Piece::Kind;

// A text laid out at exactly its own width must not wrap over a rounding error.
constexpr float slack = 0.001f;

std::optional<Color> ColorOf(std::string_view tag)
{
    constexpr std::string_view prefix = "color=#";
    if (tag == "color=red")
        return Color{1, 0, 0, 1};
    if (tag == "color=white")
        return White;
    if (!tag.starts_with(prefix))
        return std::nullopt;
    std::string_view digits = tag.substr(prefix.size());
    uint32_t value = 0;
    const char* end = digits.data() + digits.size();
    // Stopping short of the end means a character that is no hex digit. The size test also turns
    // away an empty string, which passes the first one. With 8 digits the last two are the alpha:
    // FFB02080 is FFB020 at 128/255.
    if (std::from_chars(digits.data(), end, value, 16).ptr != end || (digits.size() != 6 && digits.size() != 8))
        return std::nullopt;
    return digits.size() == 6 ? Color::Hex(value) : Color::Hex(value >> 8).WithAlpha(float(value & 0xFF) / 255);
}

}  // namespace

ShapedText::ShapedText(std::string_view text, Font font, bool readTags)
{
    constexpr std::string_view spritePrefix = "sprite=";
    // A stack of open colours. The empty entry at the bottom means no colour tag and is never
    // popped, so back() stays valid after a stray closing tag.
    std::vector<std::optional<Color>> colors{std::nullopt};
    Font current = font;
    while (!text.empty()) {
        size_t open = readTags ? text.find('<') : text.npos;
        size_t close = text.find('>', open);
        if (close == text.npos)
            break;
        open = text.rfind('<', close);
        Append(text.substr(0, open), current, colors.back());

        std::string_view tag = text.substr(open + 1, close - open - 1);
        if (tag == "b" || tag == "/b") {
            current = tag == "b" && font == Font::Body ? Font::BodyBold : font;
        } else if (auto color = ColorOf(tag)) {
            colors.push_back(color);
        } else if (tag == "/color") {
            colors.resize(std::max<size_t>(colors.size() - 1, 1));
        } else if (tag.starts_with(spritePrefix)) {
            const Sprite& sprite = Sprites::Instance().Find(std::string(tag.substr(spritePrefix.size())));
            float width = spriteHeight * sprite.Aspect();
            // Keeping the address is sound because Sprites stores its entries in an unordered_map,
            // which does not move them as it grows. A drawing twice as wide as high advances 0.95
            // * 2 = 1.9 ems.
            pieces.push_back({Kind::Sprite, false, {.advance = width}, colors.back(), &sprite});
        } else {
            Append(text.substr(open, close - open + 1), current, colors.back());
        }
        text.remove_prefix(close + 1);
    }
    Append(text, current, colors.back());
}

void ShapedText::Append(std::string_view run, Font font, std::optional<Color> color)
{
    plain += run;
    Fonts& fonts = Fonts::Instance();
    while (!run.empty()) {
        size_t length = 1;
        if (run.front() == '\n') {
            pieces.push_back({Kind::LineBreak, true});
        } else if (run.front() == ' ') {
            pieces.push_back({Kind::Space, true, fonts.Shape(font, " ").at(0)});
        } else {
            // Searching from 1 guarantees progress and keeps the minus of "-5" with its digit. A
            // later hyphen joins the word before it, so "well-known" is shaped as "well-" and
            // "known", with a break allowed between.
            length = std::min(run.find_first_of(" \n-", 1), run.size());
            bool hyphenated = length < run.size() && run[length] == '-';
            length += hyphenated;
            for (const Glyph& glyph : fonts.Shape(font, run.substr(0, length)))
                pieces.push_back({Kind::Glyph, false, glyph, color});
            if (hyphenated && !pieces.empty())
                pieces.back().endsWord = true;
        }
        run.remove_prefix(length);
    }
}

std::vector<ShapedText::Line> ShapedText::Wrap(float width) const
{
    std::vector<Line> lines;
    Line line;
    Line upToLastWord;
    float pen = 0;
    auto startLine = [&](Line finished, size_t next) {
        lines.push_back(finished);
        line = upToLastWord = {next, next, 0};
        pen = 0;
        return next;
    };

    for (size_t i = 0; i < pieces.size();) {
        const Piece& piece = pieces[i];
        bool isInk = piece.kind == Kind::Glyph || piece.kind == Kind::Sprite;
        if (piece.kind == Kind::LineBreak) {
            i = startLine(line, i + 1);
        } else if (isInk && line.end > line.begin && pen + piece.glyph.advance > width + slack) {
            // With no finished word on the line, the cut falls inside the word. With advances of 1
            // and a width of 4, "ab cd" overflows at d: the line ends after ab, and i goes back to
            // c.
            Line finished = upToLastWord.end > line.begin ? upToLastWord : line;
            size_t next = finished.end;
            // The piece that overflowed is ink and lies at or after next, so it stops this loop
            // before the end.
            while (pieces[next].kind == Kind::Space)
                ++next;
            i = startLine(finished, next);
        } else {
            pen += piece.glyph.advance;
            ++i;
            if (isInk)
                line = {line.begin, i, pen};
            if (piece.endsWord)
                upToLastWord = line;
        }
    }
    // An empty text, or one that ends in a line break, gets an empty last line here.
    lines.push_back(line);
    return lines;
}

float ShapedText::LongestWord() const
{
    float longest = 0;
    float word = 0;
    for (const Piece& piece : pieces) {
        if (piece.kind != Kind::Space)
            word += piece.glyph.advance;
        longest = std::max(longest, word);
        if (piece.endsWord)
            word = 0;
    }
    return longest;
}

}  // namespace varnock::render

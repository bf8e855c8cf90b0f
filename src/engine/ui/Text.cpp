/*
 * Shapes a string once into pieces measured in ems, then wraps, shrinks and paints them for the
 * rectangle it gets. A change of text, style or wrapping passes through Reshape, which drops the
 * cached fit; painting and ShownSize get it back through FitInto, which computes it again only
 * when it is gone or the room differs. Colour and alignment are read while painting, so Colored
 * and Align leave the fit alone.
 */
#include "engine/ui/Text.h"

#include "engine/render/Painter.h"
#include "engine/runtime/Time.h"
#include "engine/text/Translations.h"

namespace varnock::ui {

using render::ShapedText;

namespace {

constexpr int fittingSteps = 6;
// In units. Keeps rounding from shrinking a text whose rectangle was sized from its own
// measurements.
constexpr float slack = 0.05f;

// In ems. The title face has capitals only, so its lines can sit closer.
float LineHeight(Font font)
{
    return font == Font::Title ? 1.0f : 1.25f;
}

float Widest(const std::vector<ShapedText::Line>& lines)
{
    // There must be at least one line, as the maximum of an empty range is undefined.
    return std::ranges::max(lines, {}, &ShapedText::Line::width).width;
}

}  // namespace

Text& Text::SetText(std::string_view newText)
{
    key.clear();
    Show(newText);
    return *this;
}

Text& Text::SetKey(std::string_view newKey)
{
    key = newKey;
    // Connected once; the handler reads the key of the moment, and SetText switches it off by
    // clearing that key.
    if (!std::exchange(followsLanguage, true)) {
        Translations::Instance().onLanguageChanged.Connect(*this, [this] {
            if (!key.empty())
                Show(Translate(key));
        });
    }
    Show(key.empty() ? "" : Translate(key));
    return *this;
}

Text& Text::SetStyle(const TextStyle& newStyle)
{
    style = newStyle;
    color = style.color;
    Reshape();
    return *this;
}

Text& Text::Align(Vec2 anchor)
{
    style.align = anchor;
    return *this;
}

Text& Text::Wrap(bool wrap)
{
    style.wrap = wrap;
    Reshape();
    return *this;
}

Text& Text::Colored(Color newColor)
{
    color = newColor;
    return *this;
}

float Text::ShownSize()
{
    return FitInto(GetRect().Size()).size;
}

void Text::Show(std::string_view newText)
{
    if (newText == text)
        return;
    text = newText;
    Reshape();
}

void Text::Reshape()
{
    shaped = ShapedText(text, style.font, style.readsTags);
    fitted.reset();
    GetRect().Invalidate();
}

float Text::ContentWidth()
{
    return Widest(shaped.Wrap()) * style.size;
}

float Text::ContentHeight(float width)
{
    const Fitted fit = Fit({width, ShapedText::unlimited});
    // Full line heights at the unshrunk size come to at least what Fit asks for, so a rectangle of
    // this width and height causes no shrinking for height.
    return float(fit.lines.size()) * LineHeight(style.font) * style.size;
}

const Text::Fitted& Text::FitInto(Vec2 room)
{
    if (!fitted || fitted->room != room)
        fitted = Fit(room);
    return *fitted;
}

Text::Fitted Text::Fit(Vec2 room) const
{
    auto at = [&](float size) {
        return Fitted{room, size, shaped.Wrap(style.wrap ? room.x / size : ShapedText::unlimited)};
    };
    // The last line counts as 1 em, without a gap below it: three body lines take 2 * 1.25 + 1 =
    // 3.5.
    auto heightInEms = [&](const Fitted& fit) { return float(fit.lines.size() - 1) * LineHeight(style.font) + 1; };

    float smallest = style.size * style.minScale;
    float unbreakable = style.wrap ? shaped.LongestWord() : Widest(shaped.Wrap());
    // At size 48, 10 ems need 480. A room of 240 gives 24; one of 120 would give 12, but a
    // minScale of 0.4 stops at 19.2 and the text sticks out.
    float largest = unbreakable * style.size > room.x + slack ? std::max(room.x / unbreakable, smallest) : style.size;
    Fitted best = at(largest);
    if (heightInEms(best) * largest <= room.y + slack)
        return best;
    // Unwrapped, the number of lines is the same at every size, so one division finds the answer.
    if (!style.wrap)
        return at(std::max(room.y / heightInEms(best), smallest));

    best = at(smallest);
    // Wrapping changes with the size, hence the search by halves. Throughout, best fits or is the
    // smallest allowed, and largest is too big. Six steps narrow a span of 19.2 to 48 down to
    // 0.45.
    for (int step = 0; step < fittingSteps; ++step) {
        Fitted trial = at((best.size + largest) / 2);
        if (heightInEms(trial) * trial.size <= room.y + slack)
            best = std::move(trial);
        else
            largest = trial.size;
    }
    return best;
}

// The pen's place on the baseline. Capitals are centred in their line.
Vec2 Text::LineStart(const Fitted& fit, size_t line, const Area& area) const
{
    float lineHeight = LineHeight(style.font) * fit.size;
    Vec2 extent(fit.lines[line].width * fit.size, float(fit.lines.size()) * lineHeight);
    Vec2 corner = area.At(style.align) - extent * style.align;
    float middle = extent.y - (float(line) + 0.5f) * lineHeight;
    return corner + Vec2(0, middle - render::Fonts::Instance().CapHeight(style.font) * fit.size / 2);
}

void Text::Paint(render::Painter& painter, const Area& area)
{
    // Comes before the check for empty text, so that an empty field still shows its caret.
    if (showsCaret)
        PaintCaret(painter, area);
    if (text.empty() || color.a <= 0)
        return;
    // Fades all the layers at once, which is why PaintLayer takes the colour with an alpha of 1.
    painter.state.alpha *= color.a;
    if (style.shadowColor.a > 0)
        PaintLayer(painter, area, Layer::Shadow);
    if (style.outline > 0)
        PaintLayer(painter, area, Layer::Outline);
    PaintLayer(painter, area, Layer::Face);
}

void Text::PaintLayer(render::Painter& painter, const Area& area, Layer layer)
{
    using Kind = ShapedText::Piece::Kind;
    const Fitted& fit = FitInto(area.Size());
    float shrink = fit.size / style.size;
    float outline = layer == Layer::Face ? 0 : style.outline * shrink;
    Vec2 offset = layer == Layer::Shadow ? style.shadowOffset * shrink : Vec2(0);
    Color backColor = layer == Layer::Shadow ? style.shadowColor : style.outlineColor;

    for (size_t line = 0; line < fit.lines.size(); ++line) {
        Vec2 pen = LineStart(fit, line, area) + offset;
        for (size_t i = fit.lines[line].begin; i < fit.lines[line].end; ++i) {
            const ShapedText::Piece& piece = shaped.Pieces()[i];
            Color ink = layer == Layer::Face ? piece.color.value_or(color.WithAlpha(1)) : backColor;
            if (piece.kind == Kind::Glyph) {
                painter.DrawGlyph(pen + piece.glyph.offset * fit.size, piece.glyph, fit.size, ink, outline);
            } else if (piece.kind == Kind::Sprite && layer == Layer::Face) {
                Vec2 size = Vec2(piece.glyph.advance, ShapedText::spriteHeight) * fit.size;
                Vec2 centre = pen + Vec2(size.x, render::Fonts::Instance().CapHeight(style.font) * fit.size) / 2.f;
                bool isSymbol = std::holds_alternative<render::Glyph>(piece.sprite->source);
                painter.DrawSprite(Area::Around(centre, size), *piece.sprite, isSymbol ? ink : White);
            }
            // Advances past sprites even in the layers that skip them, or the glyphs after them
            // would slip out of line.
            pen.x += piece.glyph.advance * fit.size;
        }
    }
}

void Text::PaintCaret(render::Painter& painter, const Area& area)
{
    constexpr Area caretInEms{{0.05f, -0.15f}, {0.13f, 0.9f}};
    constexpr double blinkSeconds = 1;
    if (std::fmod(Time::RealNow(), blinkSeconds) > blinkSeconds / 2)
        return;
    const Fitted& fit = FitInto(area.Size());
    Vec2 end = LineStart(fit, fit.lines.size() - 1, area) + Vec2(fit.lines.back().width * fit.size, 0);
    painter.DrawShape({end + caretInEms.min * fit.size, end + caretInEms.max * fit.size}, {.color = color});
}

Text& AddText(Parent parent, std::string_view name, const TextStyle& style, std::string_view text)
{
    return Add<Text>(parent, name).SetStyle(style).SetText(text);
}

}  // namespace varnock::ui

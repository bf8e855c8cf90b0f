/*
 * Builds the small widgets that show something: lettering, pictures, amounts, timers, tags and
 * bars. Texts go through Lettering, which takes a style and an optional key. The composed widgets
 * return references to the parts that change, so that the caller can set text, sprite or fill
 * later. Inner sizes often follow from one given size, which lets such a widget scale as a whole.
 */
#include "theme/Readouts.h"

#include "theme/Frames.h"

namespace varnock::theme {

using ui::Anchor;

namespace {

ui::Text& Lettering(ui::Parent parent, const ui::TextStyle& lettering, std::string_view key)
{
    // The key also names the object. Without one, the object is called "text" and stays empty
    // until the caller sets it.
    auto& text = ui::AddText(parent, key.empty() ? "text" : key, lettering);
    return key.empty() ? text : text.SetKey(key);
}

// Works on a copy, so the shared styles stay as they are. It goes inside Outlined, which derives
// the outline from the size: 54 gives 3.24.
ui::TextStyle Sized(ui::TextStyle lettering, float size)
{
    lettering.size = size;
    return lettering;
}

}  // namespace

ui::Text& Hero(ui::Parent parent, std::string_view key)
{
    return Lettering(parent, style::Hero, key);
}

ui::Text& Title(ui::Parent parent, std::string_view key)
{
    return Lettering(parent, style::Title, key);
}

ui::Text& Heading(ui::Parent parent, std::string_view key)
{
    return Lettering(parent, style::Heading, key);
}

ui::Text& Label(ui::Parent parent, std::string_view key)
{
    return Lettering(parent, style::Label, key);
}

ui::Text& Sentence(ui::Parent parent, std::string_view key)
{
    return Lettering(parent, style::Sentence, key);
}

ui::Text& Caption(ui::Parent parent, std::string_view key)
{
    return Lettering(parent, style::Caption, key);
}

ui::Image& Picture(ui::Parent parent, const std::string& sprite, float size)
{
    return ui::AddImage(parent, "picture", sprite).Size(size, size);
}

ui::Image& Symbol(ui::Parent parent, const std::string& symbol, float size, Color tint)
{
    return ui::AddImage(parent, symbol, "symbol:" + symbol, tint).Size(size, size);
}

Captioned Amount(ui::Parent parent, const std::string& sprite, const ui::TextStyle& lettering)
{
    auto& row = ui::AddRow(parent, "amount", {.spacing = lettering.size * 0.16f});
    auto& icon = Picture(row, sprite, lettering.size * 0.95f);
    return {row, icon, Lettering(row, lettering, {})};
}

Captioned RewardTile(ui::Parent parent, const std::string& sprite, float size)
{
    auto& card = Card(parent, "tile").Size(size, size);
    // For a size of 200, the icon spans 12 to 140 from the top and the text's strip starts at 136.
    // The text can touch the picture, which is why it is outlined.
    auto& icon = Picture(card, sprite, size * 0.64f).Place(Anchor::Top, {0, -size * 0.06f});
    auto& text = Lettering(card, style::Outlined(Sized(style::Label, size * 0.27f)), {});
    return {card.GetRect(), icon, text.Bottom(size * 0.32f, {size * 0.06f, 0})};
}

Captioned Timer(ui::Parent parent)
{
    // The row keeps the capsule as narrow as its text, even in a column that stretches.
    auto& row = ui::AddRow(parent, "timer");
    auto& pill = Pill(row, "pill");
    auto& icon = Symbol(pill, "schedule", 58, color::Action);
    // Returns the row and not the capsule, since the row is what the parent lays out.
    return {row, icon, Label(pill)};
}

Captioned StatLine(ui::Parent parent, const std::string& symbol, std::string_view key, const std::string& unit)
{
    auto& line = Card(parent, "line").Height(136).Row({.spacing = 24, .padding = {40, 0}});
    Symbol(line, symbol, 68, color::Muted);
    // Takes the spare width, which pushes the value and its unit to the right end.
    Sentence(line, key).Align(Anchor::Left).Flex();
    auto& text = Heading(line);
    auto& icon = Picture(line, unit, 84);
    icon.GetObject().SetActive(!unit.empty());
    return {line.GetRect(), icon, text};
}

Flag Tag(ui::Parent parent, std::string_view key, Tone tone)
{
    auto& flag = ui::AddBox(parent, "tag", {.color = ColorOf(tone), .radius = 18}).Height(72).Blocking(false);
    flag.Row({.padding = {24, 0}});
    return {flag, Lettering(flag, Sized(style::Label, 52), key).Colored(InkOn(tone))};
}

Flag Badge(ui::Parent parent, std::string_view name)
{
    // The offset of 18 goes up and to the right, so the dot stands out over its parent's corner.
    auto& dot = ui::AddBox(parent, name,
                           {.color = color::Danger, .radius = ui::fullyRound, .border = 5, .borderColor = color::Text})
                    .Place(Anchor::TopRight, {18, 18}, {70, 70})
                    .Blocking(false);
    KeepPulsing(dot.GetObject(), 0.12f);
    return {dot, Lettering(dot, Sized(style::Label, 50), {}).SetText("!").Fill(8)};
}

Bar ProgressBar(ui::Parent parent, Tone tone, float height)
{
    auto& track =
        ui::AddBox(parent, "bar", {.color = color::Ink, .radius = ui::fullyRound}).Height(height).Blocking(false);
    const Color tint = ColorOf(tone);
    auto& fill =
        ui::AddBox(track, "fill", {.color = Lighter(tint, 0.3f), .bottomColor = tint, .radius = ui::fullyRound})
            .Fill(height * 0.11f)
            .Blocking(false);
    fill.fillAmount = 0;
    // Added after the fill, to lie over it; the outline keeps it readable on both the fill and the
    // dark track.
    return {track, fill, Lettering(track, style::Outlined(Sized(style::Label, height * 0.78f)), {}).Fill()};
}

ui::Box& CheckMark(ui::Parent parent, std::string_view name, float size)
{
    auto& disc = ui::AddBox(parent, name, {.color = color::Confirm, .radius = ui::fullyRound}).Size(size, size);
    Symbol(disc, "check", size * 0.72f, color::Ink).Place(Anchor::Center);
    return disc.Blocking(false);
}

// Call it once the parent has its contents, so that it covers them. Touches pass through, so a
// locked button can still answer a tap.
ui::Box& LockVeil(ui::Parent parent, std::string_view name)
{
    auto& veil = Well(parent, name).Fill().Blocking(false);
    Symbol(veil, "lock", 90).Place(Anchor::Center);
    return veil;
}

ui::Box& Spinner(ui::Parent parent, float size, Color tint)
{
    auto& ring = ui::AddBox(parent, "spinner",
                            {.color = Transparent, .radius = ui::fullyRound, .border = size / 8, .borderColor = tint})
                     .Size(size, size);
    ring.fillFrom = ui::FillFrom::Clockwise;
    // Leaves a gap of 28 percent, about 101 degrees; a closed ring would not be seen to turn.
    ring.fillAmount = 0.72f;
    KeepTurning(ring.GetObject(), -360);
    return ring.Blocking(false);
}

}  // namespace varnock::theme

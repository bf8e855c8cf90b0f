#pragma once

#include "theme/Palette.h"

// What is only looked at: lettering, pictures, amounts, bars and marks.
namespace varnock::theme {

// From largest to smallest. The first four are capitals on one line; the last two wrap.
ui::Text& Hero(ui::Parent parent, std::string_view key = {});
ui::Text& Title(ui::Parent parent, std::string_view key = {});
ui::Text& Heading(ui::Parent parent, std::string_view key = {});
ui::Text& Label(ui::Parent parent, std::string_view key = {});
ui::Text& Sentence(ui::Parent parent, std::string_view key = {});
ui::Text& Caption(ui::Parent parent, std::string_view key = {});

// Square. A symbol is a glyph of the icon font ("lock", "flag").
ui::Image& Picture(ui::Parent parent, const std::string& sprite, float size);
ui::Image& Symbol(ui::Parent parent, const std::string& symbol, float size, Color tint = color::Text);

// Things that show a picture together with a text.
struct Captioned {
    ui::Rect& root;
    ui::Image& icon;
    ui::Text& text;
};
// An icon with a number after it.
Captioned Amount(ui::Parent parent, const std::string& sprite, const ui::TextStyle& lettering = style::Heading);
// A square card with a picture over its amount.
Captioned RewardTile(ui::Parent parent, const std::string& sprite, float size = 260);
// A capsule with a clock, for a countdown.
Captioned Timer(ui::Parent parent);
// A line of a table: a symbol and a name at the left, and at the right the text, followed by a unit's icon if given.
Captioned StatLine(ui::Parent parent, const std::string& symbol, std::string_view key, const std::string& unit = {});

// A small coloured flag ("best value"). Place `root`.
struct Flag {
    ui::Box& root;
    ui::Text& text;
};
Flag Tag(ui::Parent parent, std::string_view key, Tone tone = Tone::Danger);
// A red dot on the parent's top right corner, which asks for attention; its text is "!" until set to a count.
Flag Badge(ui::Parent parent, std::string_view name);

// Set `fill.fillAmount`. The text, empty at first, lies over the middle.
struct Bar {
    ui::Box& root;
    ui::Box& fill;
    ui::Text& text;
};
Bar ProgressBar(ui::Parent parent, Tone tone = Tone::Confirm, float height = 72);

// A green tick; a veil with a lock over the whole parent; a turning ring.
ui::Box& CheckMark(ui::Parent parent, std::string_view name, float size = 110);
ui::Box& LockVeil(ui::Parent parent, std::string_view name);
ui::Box& Spinner(ui::Parent parent, float size, Color tint = color::Text);

}  // namespace varnock::theme

#pragma once

#include "theme/Palette.h"

// What can be touched. `name` is that of the member which holds the control; the driver taps it by that.
namespace varnock::theme {

struct Screen;

inline constexpr float ButtonHeight = 190;
inline constexpr float SmallButtonHeight = 140;

// A raised button as wide as its place in a column; in a row, give it Flex or a Width.
ui::Button& Button(ui::Parent parent, std::string_view name, std::string_view key = {}, Tone tone = Tone::Action);
ui::Button& SmallButton(ui::Parent parent, std::string_view name, std::string_view key = {}, Tone tone = Tone::Plain);
// Green, with the play mark.
ui::Button& VideoButton(ui::Parent parent, std::string_view name, std::string_view key = {});
// Lettering alone, for the choice that the screen does not recommend.
ui::Button& QuietButton(ui::Parent parent, std::string_view name, std::string_view key);

// Of the buttons above. The icon stands before the label; the empty name takes it away.
ui::Text& LabelOf(ui::Button& button);
void SetIcon(ui::Button& button, const std::string& sprite);
void SetTone(ui::Button& button, Tone tone);
// The raised look alone, filling its parent, for a button that has several looks. Returns the label.
ui::Text& ButtonFace(ui::Parent parent, Tone tone, const std::string& icon = {}, float height = ButtonHeight);

// Round, with a glyph of the icon font ("settings", "pause").
ui::Button& SymbolButton(ui::Parent parent, std::string_view name, const std::string& symbol, Tone tone = Tone::Plain,
                         float size = TouchSize);
// At the right and the left of a Screen's header.
ui::Button& CloseButton(ui::Parent header, std::string_view name);
ui::Button& InfoButton(ui::Parent header, std::string_view name);

// A card that can be tapped; fill it like any other. It starts with nothing in it.
ui::Button& CardButton(ui::Parent parent, std::string_view name);
// An invisible button over all of its parent: tap anywhere.
ui::Button& AnywhereButton(ui::Parent parent, std::string_view name);
// The same for all that lies around a pop-up's card.
ui::Button& OutsideButton(const Screen& popup, std::string_view name);

// A feature's entry at the side of the main menu: a picture over a strip for its name or its countdown.
struct Shortcut {
    static constexpr Vec2 Size{200, 230};

    ui::Button& button;
    ui::Image& picture;
    ui::Text& caption;
};
Shortcut ShortcutButton(ui::Parent parent, std::string_view name, const std::string& sprite, std::string_view key = {});

ui::Slider& Slider(ui::Parent parent, std::string_view name);
ui::TextInput& TextField(ui::Parent parent, std::string_view name, std::string_view placeholderKey = {});

}  // namespace varnock::theme

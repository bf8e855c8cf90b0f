#pragma once

#include "theme/Palette.h"

// What holds other things: whole screens, pop-ups and cards.
namespace varnock::theme {

// The tag by which the driver knows a screen that is not in the screen registry. Popup and Page set it on their root.
inline constexpr std::string_view ScreenTag = "Screen";
// The tag of a Dim, by which the tutorials' hand knows that it would lie over a pop-up.
inline constexpr std::string_view DimTag = "Dim";

struct Screen {
    ui::Rect& frame;  // the pop-up's card, or the page's room between the bars
    ui::Text& title;
    ui::Rect& header;  // around the title; takes a CloseButton and an InfoButton
    ui::Rect& body;    // a column
    ui::Rect& footer;  // a column of buttons
};

// A card in the middle of a dimmed screen, as tall as what is in it, with its title on a ribbon. It pops in.
Screen Popup(ui::Parent root, std::string_view titleKey, Tone ribbon = Tone::Action);
// How far below the middle to set the card of a pop-up that shows a toast with it, whose title the toast then leaves
// readable.
inline constexpr float ToastedPopupDrop = 280;

// A whole screen below the currency bar; its body takes all the height that header and footer leave.
// A tab also leaves room for the navigation bar. Without a title key, the header starts switched off.
enum class PageKind { Tab, Full };
Screen Page(ui::Parent root, std::string_view titleKey, PageKind kind = PageKind::Full, Color tint = color::Raised);

// Both fill their parent and stop touches. A backdrop is opaque and fades from the tint down to ink.
ui::Box& Backdrop(ui::Parent parent, Color tint = color::Raised);
ui::Box& Dim(ui::Parent parent, float opacity = 0.8f);
// Daylight that fills its parent, behind a model of a place.
ui::Box& Sky(ui::Parent parent);

// Surfaces. A card stands out of a panel, a well is sunk into it. Give them a Row or a Column for their contents.
ui::Box& Panel(ui::Parent parent, std::string_view name);
ui::Box& Card(ui::Parent parent, std::string_view name);
ui::Box& Card(ui::Parent parent, std::string_view name, Tone tone);
ui::Box& Well(ui::Parent parent, std::string_view name);
// A disc with a light rim.
ui::Box& Medal(ui::Parent parent, std::string_view name, Tone tone);
// A dark, see-through capsule for things shown over a picture or the world; a row.
ui::Box& Pill(ui::Parent parent, std::string_view name, float height = 96);
// A bright outline over its parent, which marks it as chosen.
ui::Box& Highlight(ui::Parent parent, std::string_view name, Tone tone = Tone::Action);

// A section's heading between two rules.
ui::Text& Section(ui::Parent parent, std::string_view key);

// Light behind a prize, centred in the parent. Add them before the prize.
ui::Box& Glow(ui::Parent parent, float size, Color tint = color::Action);
ui::Image& Rays(ui::Parent parent, float size, Color tint = color::Action);
// A picture on turning rays, taking `size` of a column's height.
ui::Image& Prize(ui::Parent parent, const std::string& sprite, float size, Color tint = color::Action);

// Motion for any widget, on real time, for as long as it exists.
void KeepTurning(Object& object, float degreesPerSecond);
void KeepPulsing(Object& object, float growth = 0.06f);
// Grows from a little smaller each time its object is switched on.
void PopInWhenShown(Object& object);
// The same once, from that scale, for a screen that stays switched on while it is hidden.
void PopIn(Object& object, float fromScale = 0.86f);

}  // namespace varnock::theme

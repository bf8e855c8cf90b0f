#pragma once

#include "theme/Theme.h"

// What things are sold on.
namespace varnock::theme {

// A card as wide as the page: a lit picture at the left, and at the right a title over details over a button.
struct Banner {
    ui::Box& root;
    ui::Image& picture;
    ui::Text& title;
    ui::Rect& details;  // a column
    ui::Rect& action;   // a row as high as a small button
};
Banner ShopBanner(ui::Parent parent, std::string_view name, const std::string& sprite, Tone tone, float height = 480);

// An upright card that fills its parent: a name, a lit picture, an amount and the place of a small button.
struct Tile {
    static constexpr float Height = 660;

    ui::Box& root;
    ui::Text& name;
    ui::Image& picture;
    ui::Text& amount;
    ui::Rect& action;
};
Tile ShopTile(ui::Parent parent, std::string_view name, const std::string& sprite, Tone tone);

// Stands in a small button's place while it has to be waited for: a clock and the time that is left.
Captioned WaitPlate(ui::Parent parent, std::string_view name);

// A lit window in a column, for the thing that a page sells.
ui::Rect& Showcase(ui::Parent parent, float height, Tone tone);

// One line of what a purchase brings: a picture, and a sentence beside it.
ui::Text& Benefit(ui::Parent parent, const std::string& sprite, std::string_view key = {});

// Smaller lettering with a line through it, before `price` in that text's row.
ui::Text& StruckOut(ui::Text& price);

// Small lettering that leads to a web page.
ui::Button& LinkButton(ui::Parent parent, std::string_view name, std::string_view key);

}  // namespace varnock::theme

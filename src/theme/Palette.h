#pragma once

#include "engine/ui/Ui.h"

namespace varnock::theme {

namespace color {
inline constexpr Color Ink = Color::Hex(0x0E1626);
inline constexpr Color Panel = Color::Hex(0x1B2A44);
inline constexpr Color Raised = Color::Hex(0x27395C);
inline constexpr Color Edge = Color::Hex(0x3B5182);
inline constexpr Color Text = Color::Hex(0xF4F7FB);
inline constexpr Color Muted = Color::Hex(0x93A4C3);
inline constexpr Color Action = Color::Hex(0xFFB020);
inline constexpr Color Confirm = Color::Hex(0x3CCB6B);
inline constexpr Color Gems = Color::Hex(0x38C6F4);
inline constexpr Color Danger = Color::Hex(0xF0483E);
inline constexpr Color Premium = Color::Hex(0x9B6BFF);
}  // namespace color

// What a button, a tag or a bar means. A screen has one Action; Confirm is also the colour of a video.
enum class Tone { Action, Confirm, Gems, Danger, Premium, Plain };

Color ColorOf(Tone tone);
// The colour of lettering on that tone.
Color InkOn(Tone tone);
Color Lighter(Color base, float amount);
Color Darker(Color base, float amount);

// Lengths, in the units of the 1440 x 2960 canvas.
inline constexpr float Margin = 64;
inline constexpr float Gap = 32;
inline constexpr float Corner = 32;
inline constexpr float TouchSize = 140;
inline constexpr float CurrencyBarHeight = 240;
inline constexpr float NavigationBarHeight = 300;

namespace style {
inline constexpr ui::TextStyle Hero{.font = ui::Font::Title,
                                    .size = 220,
                                    .color = color::Action,
                                    .shadowOffset = {0, -10},
                                    .shadowColor = color::Ink.WithAlpha(0.6f)};
inline constexpr ui::TextStyle Title{.font = ui::Font::Title, .size = 130, .color = color::Text};
inline constexpr ui::TextStyle Heading{.font = ui::Font::Title, .size = 92, .color = color::Text};
inline constexpr ui::TextStyle Label{.font = ui::Font::Title, .size = 62, .color = color::Text};
inline constexpr ui::TextStyle Sentence{.size = 52, .color = color::Text, .wrap = true, .minScale = 0.77f};
inline constexpr ui::TextStyle Caption{.size = 44, .color = color::Muted, .wrap = true, .minScale = 0.9f};

// The same lettering, readable over a picture or the world.
constexpr ui::TextStyle Outlined(ui::TextStyle base)
{
    base.outline = base.size * 0.06f;
    base.outlineColor = color::Ink;
    return base;
}
}  // namespace style

}  // namespace varnock::theme

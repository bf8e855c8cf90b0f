#pragma once

#include "theme/Theme.h"

// What the parts of the heads-up display have in common.
namespace varnock::combat::hud {

// Canvas orders: every screen of the main canvas lies over both.
inline constexpr int hudOrder = -20;
inline constexpr int floatingTextOrder = -10;

inline constexpr Color Glass = theme::color::Ink.WithAlpha(0.72f);
inline constexpr Color Red{1, 0, 0, 1};
inline constexpr Color Green{0, 1, 0, 1};

// Lettering that is read over the world.
inline constexpr ui::TextStyle Banner = theme::style::Outlined(theme::style::Title);
inline constexpr ui::TextStyle Notice = theme::style::Outlined(theme::style::Heading);
inline constexpr ui::TextStyle Small = theme::style::Outlined(theme::style::Label);

// The room at the edges of the screen that neither a notch nor the advertising banner covers.
ui::Rect& SafeFrame(ui::Parent parent);
// A tinted rim around the whole screen. Its picture is made before it is first shown, for it is large.
ui::Image& Vignette(ui::Parent parent, Color tint);
// Of the crosshair and the scope's dot while the aim is on a target.
Color AimingColor();

}  // namespace varnock::combat::hud

// What can be asked of the Painter. Lengths are in the units of whatever is being painted.
#pragma once

#include "engine/render/Plane.h"

namespace varnock::render {

// As a radius: as round as the shape can be, which makes a circle or a pill.
inline constexpr float fullyRound = 1e6f;

enum class Corners : uint8_t { All, Top, Bottom, Left, Right };

// A rounded rectangle. With a clear colour and a border it is a frame or a ring.
struct Shape {
    Color color = White;
    std::optional<Color> bottomColor;  // makes a vertical gradient
    float radius = 0;
    Corners corners = Corners::All;  // which ones are rounded
    float border = 0;                // inside the outline
    Color borderColor = White;
    float softness = 0;  // the width over which the edge fades, for a glow
    Color shadowColor = Transparent;
    Vec2 shadowOffset{0, 0};
    float shadowSoftness = 0;
};

// The side from which a partly filled picture grows. The round ones start at twelve o'clock.
enum class FillFrom : uint8_t { Left, Right, Bottom, Top, Clockwise, Counterclockwise };

struct Portion {
    float amount = 1;
    FillFrom from = FillFrom::Left;
};

// How whatever comes next is painted.
struct PaintState {
    Affine transform;  // to pixels
    float alpha = 1;
    float grey = 0;  // 1 takes all colour away
    Area clip;       // in pixels
    float clipRadius = 0;
    Vec3 shine{0, 0, 2};  // a band of light wherever |dot(shine, (x, y, 1))| < 1, in pixels
    float restScale = 1;  // pixels to the unit when nothing is scaled; art is sharpest at this scale
};

}  // namespace varnock::render

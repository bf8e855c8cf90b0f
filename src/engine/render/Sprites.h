#pragma once

#include "engine/render/Fonts.h"

namespace varnock::render {

class Picture;

struct Sprite {
    struct Drawing {
        std::string svg;
    };

    float Aspect() const { return naturalSize.x / naturalSize.y; }
    // Draws a Drawing in premultiplied colours, no larger than `size`.
    Pixels Rasterise(glm::ivec2 size) const;

    std::variant<std::monostate, Drawing, Glyph, Picture*> source;  // nothing when the sprite is missing
    Vec2 naturalSize{1, 1};                                         // a drawing's viewBox
};

// Finds pictures by name, with or without a graphics device:
//   "icons/coin"         content/art/icons/coin.svg, drawn at whatever size it is shown
//   "symbol:settings"    a white glyph of the icon font
//   "model:weapons/x"    an icon drawn from a model
class Sprites : public Service<Sprites> {
public:
    // A missing sprite logs an error once and draws nothing, as the empty name does. The result lives until quit.
    const Sprite& Find(const std::string& name);

private:
    std::unordered_map<std::string, Sprite> sprites;
};

}  // namespace varnock::render

// What drawing a frame costs at the least: a yardstick to time the game's frames against in the same run, so that a
// busy machine slows both alike.
#pragma once

#include "engine/render/Device.h"

namespace varnock::bench {

// A bare loop: that many plain lit triangles across the whole picture, which also cast shadows into a map of the size
// that the fight's scenery gets, drawn with four samples to a pixel. It stays so while the game's own drawing changes.
class Floor {
public:
    Floor(render::Device& device, glm::ivec2 size, int triangles);

    // Draws a frame and waits for it; returns the milliseconds.
    double Draw();

private:
    render::Device& device;
    std::unique_ptr<render::Geometry> grid;
    std::unique_ptr<render::Program> caster, lit;
    std::unique_ptr<render::Target> shadowMap, scene;
    int indexCount = 0;
};

}  // namespace varnock::bench

#pragma once

#include "engine/base/Math.h"
#include "engine/base/Service.h"

namespace varnock::render {

// The area in which the game is shown: the window without its side bars. It has a size even when nothing is drawn.
class Screen : public Service<Screen> {
public:
    // In pixels.
    static Vec2 Size() { return Instance().size; }
    static void SetSize(Vec2 size) { Instance().size = glm::max(size, 1.f); }

private:
    Vec2 size{540, 1110};
};

}  // namespace varnock::render

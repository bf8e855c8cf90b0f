#pragma once

#include "engine/base/Ref.h"
#include "engine/render/Plane.h"

namespace varnock::render {

class Texture;

// Something drawn in 3D that the canvas can show: an off-screen camera's view, or a model's icon.
class Picture : public Owner {
public:
    // A texture, premultiplied and with v = 0 at the bottom, and the part of it that holds the picture.
    struct Drawn {
        const Texture* texture = nullptr;  // null while there is nothing to show
        Area uv{{0, 0}, {1, 1}};
    };

    // In pixels; known also when nothing is drawn.
    virtual Vec2 Size() const = 0;
    // It may draw, and so leave the device on another target. Only the part `shown`, in its pixels, needs to be drawn:
    // no more of it is seen. The whole picture would cover `onScreen` pixels of the screen, so fewer pixels than its
    // size may do.
    virtual Drawn Resolve(const Area& shown, Vec2 onScreen) = 0;
};

}  // namespace varnock::render

#pragma once

#include "engine/render/Bounds.h"
#include "engine/runtime/Object.h"

namespace varnock::render {

class DrawList;

// A component that cameras draw, while it is active and enabled and its object's layer is in their culling mask.
class Visual : public Component {
public:
    // Adds what it looks like at this moment. It must change nothing: without a window it is never called.
    virtual void Describe(DrawList& list) const = 0;
};

}  // namespace varnock::render

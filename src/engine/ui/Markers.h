#pragma once

#include "engine/ui/Element.h"

namespace varnock::ui {

// Put on something in the world. While it is enabled, a sign hangs over the object, or an arrow at the edge of the
// screen points the way to it.
class TargetMarker : public Component {
public:
    Color color = Color::Hex(0xF0483E);
    bool showSkull = false;
    Vec3 offset{0, 2.1f, 0};  // metres from the object, in the world's axes

private:
    void OnEnabled() override;
    void OnDisabled() override;
};

// Draws every enabled TargetMarker; the arrows keep inside its rectangle. The heads-up display has one.
class MarkerLayer : public Widget<MarkerLayer> {
private:
    void Paint(render::Painter& painter, const Area& area) override;
};

}  // namespace varnock::ui

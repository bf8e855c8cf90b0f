#pragma once

#include "core/ui/PanelView.h"

namespace varnock::core {

// A pointing hand whose fingertip is the rectangle, which has no size.
ui::Rect& AddHand(ui::Parent parent);

// The tutorials' hand. It lies over the screens and lets touches through.
class PointerView : public Panel {
public:
    static void Build(Object& root);

    // Does nothing for the place at which it pointed last, even when it has been hidden since.
    void Point(ui::Parent clickPoint);
    void ShowOnCenter();
    void Hide();
    bool Showing() const { return showing; }

private:
    void PointAt(Vec2 screenPoint, float degrees);
    void KillTweens();

    Ref<ui::Rect> hand;
    Vec2 targetPosition{0, 0};
    bool showing = false;
};

}  // namespace varnock::core

#pragma once

#include "core/ui/PanelView.h"

namespace varnock::core {

// A pointing hand whose fingertip is the rectangle, which has no size.
ui::Rect& AddHand(ui::Parent parent);
// One that points at the right edge of a shortcut of the menu's left column from the right, where it lies over the
// map and not over the buttons below.
ui::Rect& AddShortcutHand(ui::Parent shortcut);

// A place on a control for the tutorials' hand, in fractions of the control, and the hand's turn there in degrees:
// at 0 the hand hangs below the place, at 160 above it. Put beside the control's label, it leaves the label readable.
ui::Rect& AddPointSpot(ui::Parent control, Vec2 place, float degrees = 0);

// The tutorials' hand. It lies over the screens and lets touches through. It is not drawn while the control that it
// points at is not shown or something over the control takes its touches, nor while it would lie over the dim of a
// pop-up that does not hold the control.
class PointerView : public Panel {
public:
    static void Build(Object& root);

    // Does nothing for the place at which it pointed last, even when it has been hidden since.
    void Point(ui::Parent clickPoint);
    void ShowOnCenter();
    void Hide();
    bool Showing() const { return showing; }

private:
    void OnLateUpdate() override;
    void PointAt(Vec2 screenPoint, float degrees);
    void KillTweens();
    bool IsOutOfPlace();

    Ref<ui::Rect> hand;
    Ref<ui::Rect> glove;
    Ref<ui::Group> handGroup;
    Ref<ui::Rect> target;  // none while it points at the centre
    Vec2 targetPosition{0, 0};
    bool showing = false;
};

}  // namespace varnock::core

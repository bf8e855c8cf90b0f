#pragma once

#include "engine/base/Signal.h"
#include "engine/ui/Element.h"

namespace varnock::ui {

enum class Axis { Horizontal, Vertical };

// A window onto content that is dragged, flung or moved with the wheel. It runs on real time.
class ScrollView : public Widget<ScrollView> {
public:
    // Put the items here. It is a row or a column that grows with them; call Grid on it for a grid.
    Rect& Content() { return *content; }

    // How far it is scrolled from the top or the left, in units.
    float Distance();
    float MaxDistance();
    // The same as a fraction: 0 at the bottom or the left, 1 at the top or the right.
    float NormalizedPosition();
    void SetNormalizedPosition(float fraction, float seconds = 0);
    // Brings any rectangle inside the content as near to the middle as it can get.
    void ScrollTo(Rect& item, float seconds = 0);
    void ScrollTo(float distance, float seconds = 0);

    Signal<> onScrolled;
    bool interactable = true;

private:
    friend ScrollView& AddScrollView(Parent, std::string_view, Axis, const Line&);

    struct Glide {
        float from, to, seconds, elapsed;
    };

    void OnLateUpdate() override;
    bool StopsPointer() const override { return true; }
    bool TakesDrag(Vec2 direction) const override;
    void OnDrag(const PointerEvent& event) override;
    void OnDragEnd(const PointerEvent&) override;
    bool OnWheel(float notches) override;

    float Along(Vec2 v) const;
    float Overshoot();
    void MoveTo(float distance);
    void Coast(float seconds);

    Ref<Rect> content;
    Axis axis = Axis::Vertical;
    bool isDragged = false;
    float draggedThisFrame = 0;
    float velocity = 0;
    std::optional<Glide> glide;
};

ScrollView& AddScrollView(Parent parent, std::string_view name, Axis axis = Axis::Vertical, const Line& items = {});

}  // namespace varnock::ui

#pragma once

#include "engine/ui/Element.h"

namespace varnock::ui {

// Turns the pointer's raw events into presses, clicks, drags and wheel turns on the elements under it.
class PointerRouter : public Owner {
public:
    explicit PointerRouter(Canvases& canvases);

    static Element* PressTarget(Rect* hit);

private:
    static Element* Bubble(Rect* hit, const std::function<bool(Element&)>& takes);

    void Route();
    void Press(Vec2 point);
    void Move(Vec2 point);
    void Release(Vec2 point);
    void Wheel(Vec2 point, float notches);
    void BeginDrag(Vec2 direction);
    bool Answers(const Ref<Element>& element) const;

    Canvases& canvases;
    bool isDown = false;
    PointerEvent event;
    Ref<Rect> hit;
    Ref<Element> pressed;
    Ref<Element> dragged;
};

}  // namespace varnock::ui

/*
 * Follows one pointer from press to release. A press remembers the rectangle that was hit and the
 * control that took it, moves may hand the gesture to an element that drags, and the release ends
 * both. Searches climb from the hit rectangle through its parents, and `event` carries the
 * positions from one step to the next.
 */
#include "engine/ui/PointerRouter.h"

#include "engine/input/Input.h"
#include "engine/runtime/Application.h"
#include "engine/ui/Canvas.h"

namespace varnock::ui {

namespace {

constexpr float dragThreshold = 28;  // units; a finger that wobbles less than this still clicks

}  // namespace

PointerRouter::PointerRouter(Canvases& canvases) : canvases(canvases)
{
    Frame::Instance().onPointer.Connect(*this, &PointerRouter::Route);
}

void PointerRouter::Route()
{
    const input::Pointer& pointer = input::Input::GetPointer();
    if (pointer.pressed)
        Press(pointer.position);
    else if (pointer.released)
        Release(pointer.position);
    else
        Move(pointer.position);
    if (pointer.wheel != 0)
        Wheel(pointer.position, pointer.wheel);
}

Element* PointerRouter::PressTarget(Rect* hit)
{
    return Bubble(hit, [](Element& element) { return element.TakesPress(); });
}

Element* PointerRouter::Bubble(Rect* hit, const std::function<bool(Element&)>& takes)
{
    // On one rectangle, the element that was added first wins.
    for (Rect* rect = hit; rect; rect = rect->ParentRect())
        for (Element* element : rect->Elements())
            if (element->IsEnabled() && takes(*element))
                return element;
    return nullptr;
}

void PointerRouter::Press(Vec2 point)
{
    isDown = true;
    event = {point, Vec2(0), point};
    hit = canvases.HitTest(point);
    dragged = nullptr;
    // A locked control still ends the search, so a press on it does not go on to a control further
    // up.
    pressed = PressTarget(hit.Get());
    if (Answers(pressed))
        pressed->OnPress(event);
    else
        pressed = nullptr;
}

void PointerRouter::Move(Vec2 point)
{
    if (!isDown || point == event.position)
        return;
    Vec2 travelled = point - event.pressPosition;
    // The exchange yields the previous position while it stores the new one.
    event.delta = point - std::exchange(event.position, point);
    // The pressed element may take the drag at once, however short. Others are asked only beyond
    // the threshold, and again on each further move until one accepts. At 0.75 pixels per unit
    // that is 21 pixels.
    if (!dragged && pressed && pressed->TakesDrag(travelled))
        dragged = pressed;
    else if (!dragged && glm::length(travelled) > dragThreshold * Canvases::PixelsPerUnit())
        BeginDrag(travelled);
    if (dragged && dragged->GetObject().IsActive())
        dragged->OnDrag(event);
}

void PointerRouter::BeginDrag(Vec2 direction)
{
    // The search starts where the press landed, not where the pointer is by now.
    Ref<Element> taker = Bubble(hit.Get(), [&](Element& element) { return element.TakesDrag(direction); });
    if (!Answers(taker))
        return;
    dragged = taker;
    if (Ref<Element> letGo = std::exchange(pressed, nullptr))
        letGo->OnRelease(event, false);
}

void PointerRouter::Release(Vec2 point)
{
    // Delivers the last stretch of a drag before it ends, and brings the event's position up to
    // date.
    Move(point);
    isDown = false;
    event.delta = Vec2(0);
    // Each member is emptied before its callback runs. An element that dragged its own press gets
    // both calls, and its release may still be a click.
    if (Ref<Element> letGo = std::exchange(dragged, nullptr))
        letGo->OnDragEnd(event);
    if (Ref<Element> letGo = std::exchange(pressed, nullptr)) {
        // A button that has sunk is smaller than it was when it was pressed, so its own rectangle counts too.
        Rect& rect = letGo->GetRect();
        bool isStillOver =
            canvases.ControlAt(point) == letGo.Get() || rect.LocalArea().Contains(rect.FromScreen(point));
        letGo->OnRelease(event, isStillOver && Answers(letGo));
    }
}

void PointerRouter::Wheel(Vec2 point, float notches)
{
    // The turn is delivered inside the test: an element that returns false passes it on upwards.
    Bubble(canvases.HitTest(point), [&](Element& element) { return Answers(element) && element.OnWheel(notches); });
}

bool PointerRouter::Answers(const Ref<Element>& element) const
{
    return element && element->GetObject().IsActive() && canvases.IsInteractable(element->GetRect());
}

}  // namespace varnock::ui

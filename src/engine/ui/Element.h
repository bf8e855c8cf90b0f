#pragma once

#include "engine/render/FlatStyle.h"
#include "engine/ui/Rect.h"

namespace varnock::render {
class Painter;
}

namespace varnock::ui {

using render::Corners;
using render::FillFrom;
using render::fullyRound;
using render::Shape;

// What a rectangle takes over from those above it and hands on to its children.
struct Inherited {
    render::PaintState paint;
    bool blocking = true;
    bool interactable = true;
};

// Positions are in pixels from the bottom left of the screen.
struct PointerEvent {
    Vec2 position;
    Vec2 delta;  // since the last event
    Vec2 pressPosition;
};

// A component that draws in its object's rectangle, changes how its children are drawn, or answers the pointer.
// One object may carry several; they draw in the order in which they were added. A disabled one does nothing.
class Element : public Component {
public:
    Rect& GetRect();

protected:
    friend class Arranger;
    friend class Canvases;
    friend class PointerRouter;

    // `area` is the rectangle in its own units.
    virtual void Apply(Inherited&, const Area& /*area*/) {}
    virtual void Paint(render::Painter&, const Area& /*area*/) {}

    // The room that it asks for where the size is Auto.
    virtual float ContentWidth() { return 0; }
    virtual float ContentHeight(float /*width*/) { return 0; }

    // A touch goes to the nearest element that takes it, from the rectangle that was hit upwards.
    // A drag that another element takes ends the press without a click.
    virtual bool StopsPointer() const { return TakesPress(); }
    virtual bool TakesPress() const { return false; }
    virtual bool TakesDrag(Vec2 /*direction*/) const { return false; }
    virtual void OnPress(const PointerEvent&) {}
    virtual void OnRelease(const PointerEvent&, bool /*isClick*/) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnDragEnd(const PointerEvent&) {}
    virtual bool OnWheel(float /*notches*/) { return false; }

private:
    Rect* rect = nullptr;
};

template <class Self>
class Widget : public Element, public Placeable<Self> {};

// Makes a child object that carries one widget.
template <class T>
T& Add(Parent parent, std::string_view name)
{
    return AddRect(parent, name).GetObject().template Add<T>();
}

// Fades, greys or locks an object and everything under it.
class Group : public Widget<Group> {
public:
    float alpha = 1;
    float grey = 0;
    bool blocking = true;      // false lets every touch pass through
    bool interactable = true;  // false keeps the controls from answering

private:
    void Apply(Inherited& inherited, const Area& area) override;
};

// Shows and lets be touched only what lies inside its rectangle.
class Mask : public Widget<Mask> {
public:
    float radius = 0;

private:
    void Apply(Inherited& inherited, const Area& area) override;
};

Group& AddGroup(Parent parent, std::string_view name);
Mask& AddMask(Parent parent, std::string_view name, float radius = 0);

}  // namespace varnock::ui

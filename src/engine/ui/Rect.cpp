/*
 * Works out where a rectangle lies by climbing to its canvas or topmost parent and composing the
 * transforms on the way back down, while Arranger supplies the frame within each parent. Measured
 * sizes are kept until something makes them stale. Edits clear them here and in every rectangle
 * above, and changes to the object tree are noticed by version number when the children or
 * elements are next asked for.
 */
#include "engine/ui/Rect.h"

#include "engine/runtime/Application.h"
#include "engine/runtime/World.h"
#include "engine/ui/Arranger.h"
#include "engine/ui/Canvas.h"

namespace varnock::ui {

namespace {

Rect* RectOn(const Object& object)
{
    // Rect is final, so comparing exact types is enough and makes the cast valid.
    for (const auto& owned : object.Components())
        if (Component& component = *owned; typeid(component) == typeid(Rect))
            return static_cast<Rect*>(&component);
    return nullptr;
}

}  // namespace

Rect& Rect::Of(Object& object)
{
    Rect* existing = RectOn(object);
    return existing ? *existing : object.Add<Rect>();
}

Placement& Rect::EditPlacement()
{
    // The caller writes through the reference after this, so use it at once: a size measured in
    // between would be kept although it is out of date.
    Invalidate();
    return placement;
}

Layout& Rect::EditLayout()
{
    Invalidate();
    return layout;
}

Area Rect::LocalArea()
{
    render::Affine toScreen;
    return Locate(toScreen);
}

render::Affine Rect::ToScreen()
{
    render::Affine toScreen;
    Locate(toScreen);
    return toScreen;
}

Area Rect::AreaIn(Rect& ancestor)
{
    Area area = LocalArea();
    // Each round restates the bounds in the units of the next parent up. If `ancestor` is not
    // above this rectangle, the walk ends at the topmost one.
    for (Rect* rect = this; rect != &ancestor && rect->ParentRect(); rect = rect->ParentRect()) {
        Rect& parent = *rect->ParentRect();
        Area outer = parent.LocalArea();
        render::Affine toParent;
        rect->Enter(Arranger::FrameIn(*rect, parent, outer.Size()), outer.min, toParent);
        area = toParent.BoundsOf(area);
    }
    return area;
}

void Rect::SetScreenPosition(Vec2 point)
{
    Rect* parent = ParentRect();
    Vec2 pixels = point - ScreenPosition();
    // Only the difference is converted, as a direction, so the parent's own place on the screen
    // does not count. Without a parent, 30 pixels at 0.75 pixels per unit move it by 40.
    position += parent ? parent->ToScreen().Inverse().Direction(pixels) : pixels / Canvases::PixelsPerUnit();
}

Rect* Rect::ParentRect() const
{
    // Only the direct parent counts: an object without a Rect in between ends the chain.
    Object* parent = GetObject().Parent();
    return parent ? RectOn(*parent) : nullptr;
}

void Rect::Invalidate()
{
    // The size of a parent may depend on this one's content, so all of them forget theirs too.
    for (Rect* rect = this; rect; rect = rect->ParentRect())
        rect->Forget();
}

void Rect::Forget()
{
    contentWidth.reset();
    contentHeightAtWidth.reset();
    arrangedSize.reset();
}

// Whatever was worked out holds only until an object or a component is added, moved, switched or destroyed.
void Rect::FollowTree()
{
    uint64_t version = World::Instance().TreeVersion();
    if (std::exchange(treeVersion, version) == version)
        return;
    Forget();
    children.clear();
    for (const auto& child : GetObject().Children())
        if (Rect* rect = child->IsActiveSelf() ? RectOn(*child) : nullptr)
            children.push_back(rect);
    elements.clear();
    for (const auto& component : GetObject().Components())
        if (auto* element = component.get() == this ? nullptr : dynamic_cast<Element*>(component.get()))
            elements.push_back(element);
}

// Gives the rectangle in its own units, and the way from those to the screen.
Area Rect::Locate(render::Affine& toScreen)
{
    // A canvas with a scale in metres stands in the world: it takes its size from the placement
    // alone, and no parent is asked.
    if (canvas && canvas->metresPerUnit > 0) {
        toScreen = canvas->WorldToScreen();
        return {-pivot * placement.size, (1.f - pivot) * placement.size};
    }
    if (Rect* parent = ParentRect()) {
        // The parent fills in `toScreen` first, and Enter then adds this rectangle's own step to
        // it.
        Area outer = parent->Locate(toScreen);
        return Enter(Arranger::FrameIn(*this, *parent, outer.Size()), outer.min, toScreen);
    }
    float scale = Canvases::PixelsPerUnit();
    toScreen = {{scale, 0}, {0, scale}};
    // The topmost rectangle is anchored to the whole screen in units: 1080 pixels at 0.75 are
    // 1440.
    return Enter(Arranger::Anchored(*this, Application::ScreenSize() / scale), Vec2(0), toScreen);
}

// Turns the parent's way to the screen into this rectangle's.
Area Rect::Enter(const Area& frame, Vec2 parentCorner, render::Affine& toScreen) const
{
    const Object& object = GetObject();
    Quat rotation = object.LocalRotation();
    Vec3 scale = object.LocalScale();
    // The frame is measured from the parent's lower left corner, but the parent's origin is its
    // pivot. In a parent 400 wide with a central pivot the corner is at -200, so the middle of a
    // frame from 0 to 100 lands at -150.
    Vec2 origin = parentCorner + frame.At(pivot) + position + Vec2(object.LocalPosition());
    toScreen =
        toScreen * render::Affine{Vec2(rotation * Vec3(scale.x, 0, 0)), Vec2(rotation * Vec3(0, scale.y, 0)), origin};
    return {-pivot * frame.Size(), (1.f - pivot) * frame.Size()};
}

const std::vector<Rect*>& Rect::ActiveChildren()
{
    FollowTree();
    return children;
}

const std::vector<Element*>& Rect::Elements()
{
    FollowTree();
    return elements;
}

Rect& AddRect(Parent parent, std::string_view name)
{
    // The parent needs a Rect too, or the child would not find it and would be placed on the
    // screen instead.
    Rect::Of(parent.object);
    return Rect::Of(parent.object.AddChild(std::string(name)));
}

Rect& AddRow(Parent parent, std::string_view name, const Line& line)
{
    return AddRect(parent, name).Row(line);
}

Rect& AddColumn(Parent parent, std::string_view name, const Line& line)
{
    return AddRect(parent, name).Column(line);
}

Rect& AddGrid(Parent parent, std::string_view name, const Cells& cells)
{
    return AddRect(parent, name).Grid(cells);
}

Rect& AddSpace(Parent parent, float length)
{
    Rect& space = AddRect(parent, "space");
    if (length == Auto)
        return space.Flex();
    // AddRect has made sure of the parent's Rect. Whatever is not a row is taken for a column.
    return space.ParentRect()->IsRow() ? space.Width(length) : space.Height(length);
}

}  // namespace varnock::ui

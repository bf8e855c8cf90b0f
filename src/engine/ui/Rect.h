// Where things are on a canvas. Units are those of a 1440 x 2960 screen; x runs right and y up.
#pragma once

#include "engine/render/Plane.h"
#include "engine/runtime/Object.h"

namespace varnock::ui {

using render::Area;

class Canvas;
class Canvases;
class Element;
class Rect;

inline constexpr Vec2 referenceSize{1440, 2960};

// As a width or height: as much as the anchors or the parent's layout give, or else as much as the content needs.
inline constexpr float Auto = -1;

// Points of a rectangle, as fractions of its size.
struct Anchor {
    static constexpr Vec2 TopLeft{0, 1}, Top{0.5f, 1}, TopRight{1, 1};
    static constexpr Vec2 Left{0, 0.5f}, Center{0.5f, 0.5f}, Right{1, 0.5f};
    static constexpr Vec2 BottomLeft{0, 0}, Bottom{0.5f, 0}, BottomRight{1, 0};
};

struct Margins {
    constexpr Margins(float all = 0) : Margins(all, all) {}
    constexpr Margins(float sides, float topAndBottom) : Margins(sides, topAndBottom, sides, topAndBottom) {}
    constexpr Margins(float left, float top, float right, float bottom)
        : left(left), top(top), right(right), bottom(bottom)
    {}

    Vec2 Total() const { return {left + right, top + bottom}; }
    Area Inside(const Area& area) const { return {area.min + Vec2(left, bottom), area.max - Vec2(right, top)}; }

    float left, top, right, bottom;
};

// How a row or a column lines up its active children. A row that is too full narrows those of Auto width.
struct Line {
    float spacing = 0;
    Margins padding;
    std::optional<Vec2> align;  // an Anchor; by default a row is centred and a column starts at the top
    bool stretch = true;        // children of Auto size across the line take all of it, not just what they need
    bool reversed = false;      // right to left, bottom to top
};

// Equal cells, filled row by row.
struct Cells {
    int columns = 0;        // 0: as many as fit
    Vec2 cell{Auto, Auto};  // Auto: an equal share of the width; the height of the tallest child
    Vec2 spacing{0, 0};
    Margins padding;
    Vec2 align = Anchor::Top;  // also places a last row that is not full
    bool reversed = false;     // the first row is the lowest
};

using Layout = std::variant<std::monostate, Line, Cells>;

struct Placement {
    Area anchors{{0, 0}, {1, 1}};  // in fractions of the parent
    Margins margins;
    Vec2 size{Auto, Auto};
    Vec2 align = Anchor::Center;  // which of its points sits on the same point of the anchored area
    float flex = 0;
    bool isAnchored = false;  // left alone by the parent's layout
};

// Placement that chains, on a Rect and on every widget: AddText(card, "title", style).Top(120).Margin({32, 0}).
// A new rectangle fills its parent, or takes its turn in the parent's row, column or grid.
template <class Self>
class Placeable {
public:
    // Sizing.
    Self& Size(float width, float height);
    Self& Size(Vec2 size) { return Size(size.x, size.y); }
    Self& Width(float width);
    Self& Height(float height);
    Self& Margin(Margins margins);
    Self& Flex(float weight = 1);  // shares what is left over in a row or column

    // Anchoring, which takes the rectangle out of its parent's layout. A size given earlier stays.
    Self& Fill(Margins margins = {}) { return Anchors({0, 0}, {1, 1}).Margin(margins); }
    // Puts a corner, an edge or the centre on the same point of the parent, then moves by `offset`.
    Self& Place(Vec2 anchor, Vec2 offset = {0, 0}) { return Anchors(anchor, anchor, anchor).Offset(offset); }
    Self& Place(Vec2 anchor, Vec2 offset, Vec2 size) { return Place(anchor, offset).Size(size); }
    // Puts the centre on any point of the parent, given in fractions.
    Self& CenterOn(Vec2 anchor, Vec2 offset = {0, 0}) { return Anchors(anchor, anchor).Offset(offset); }
    // Bands along one edge.
    Self& Top(float height = Auto, Margins m = {})
    {
        return Anchors({0, 1}, {1, 1}, Anchor::Top).Height(height).Margin(m);
    }
    Self& Bottom(float height = Auto, Margins m = {})
    {
        return Anchors({0, 0}, {1, 0}, Anchor::Bottom).Height(height).Margin(m);
    }
    Self& Left(float width = Auto, Margins m = {})
    {
        return Anchors({0, 0}, {0, 1}, Anchor::Left).Width(width).Margin(m);
    }
    Self& Right(float width = Auto, Margins m = {})
    {
        return Anchors({1, 0}, {1, 1}, Anchor::Right).Width(width).Margin(m);
    }
    Self& Anchors(Vec2 min, Vec2 max, Vec2 align = Anchor::Center);

    Self& Offset(Vec2 position);
    Self& Pivot(Vec2 pivot);
    // Whether touches stop here. Left unsaid, they stop at controls and at solid boxes.
    Self& Blocking(bool blocking = true);

    // Laying out the children. Without a layout they lie on top of each other.
    Self& Row(const Line& line = {});
    Self& Column(const Line& line = {});
    Self& Grid(const Cells& cells);

private:
    Self& Me() { return static_cast<Self&>(*this); }
};

// The rectangle of an object on a canvas. Later siblings are drawn over earlier ones and touched first.
// The object's own scale, its rotation about z and its local position apply on top, so it can be tweened and shaken.
// Layout is worked out when it is asked for: every answer is up to date, and there is nothing to rebuild.
class Rect final : public Component, public Placeable<Rect> {
public:
    static Rect& Of(Object& object);  // adds one where there is none

    Vec2 position{0, 0};          // from where the anchors or the layout put it
    Vec2 pivot = Anchor::Center;  // what it scales and turns about
    std::optional<bool> blocking;

    const Placement& GetPlacement() const { return placement; }
    Placement& EditPlacement();
    const Layout& GetLayout() const { return layout; }
    Layout& EditLayout();
    bool IsRow() const { return isRow; }

    // In its own units, with the origin at the pivot.
    using Placeable::Size;
    Vec2 Size() { return LocalArea().Size(); }
    Area LocalArea();

    // On the screen, in pixels from the bottom left.
    render::Affine ToScreen();
    Area ScreenArea() { return ToScreen().BoundsOf(LocalArea()); }
    Vec2 ScreenPosition() { return ToScreen().origin; }  // of the pivot
    void SetScreenPosition(Vec2 point);
    Vec2 FromScreen(Vec2 point) { return ToScreen().Inverse() * point; }
    // Its bounds in the units of a rectangle above it, whatever that one's scale.
    Area AreaIn(Rect& ancestor);
    // Where another rectangle's pivot is in this one's units.
    Vec2 PositionOf(Rect& other) { return FromScreen(other.ScreenPosition()); }

    Rect& GetRect() { return *this; }
    Rect* ParentRect() const;

    // For elements: call it when the content needs another size.
    void Invalidate();

private:
    friend class Arranger;
    friend class Canvases;
    friend class PointerRouter;
    friend Canvas& MakeCanvas(Object&, int);
    template <class>
    friend class Placeable;

    void Forget();
    void FollowTree();
    Area Locate(render::Affine& toScreen);
    Area Enter(const Area& frame, Vec2 parentCorner, render::Affine& toScreen) const;
    const std::vector<Rect*>& ActiveChildren();
    const std::vector<Element*>& Elements();

    Placement placement;
    Layout layout;
    bool isRow = false;
    Ref<Canvas> canvas;

    // What was worked out last.
    uint64_t treeVersion = 0;
    std::vector<Rect*> children;
    std::vector<Element*> elements;
    std::optional<float> contentWidth;
    std::optional<Vec2> contentHeightAtWidth;
    std::optional<Vec2> arrangedSize;
    Area slot;  // given by the parent's layout
};

// Where a new widget goes: an object, or any component of it.
struct Parent {
    Parent(Object& object) : object(object) {}
    Parent(Component& component) : object(component.GetObject()) {}
    template <class T>
    Parent(const Ref<T>& ref) : Parent(*ref)
    {}

    Object& object;
};

// Each makes a child object of that name.
Rect& AddRect(Parent parent, std::string_view name);
Rect& AddRow(Parent parent, std::string_view name, const Line& line = {});
Rect& AddColumn(Parent parent, std::string_view name, const Line& line = {});
Rect& AddGrid(Parent parent, std::string_view name, const Cells& cells);
// A gap in a row or column: of a fixed length, or of all that is left over.
Rect& AddSpace(Parent parent, float length = Auto);

template <class Self>
Self& Placeable<Self>::Size(float width, float height)
{
    Me().GetRect().EditPlacement().size = {width, height};
    return Me();
}

template <class Self>
Self& Placeable<Self>::Width(float width)
{
    Me().GetRect().EditPlacement().size.x = width;
    return Me();
}

template <class Self>
Self& Placeable<Self>::Height(float height)
{
    Me().GetRect().EditPlacement().size.y = height;
    return Me();
}

template <class Self>
Self& Placeable<Self>::Margin(Margins margins)
{
    Me().GetRect().EditPlacement().margins = margins;
    return Me();
}

template <class Self>
Self& Placeable<Self>::Flex(float weight)
{
    Me().GetRect().EditPlacement().flex = weight;
    return Me();
}

template <class Self>
Self& Placeable<Self>::Anchors(Vec2 min, Vec2 max, Vec2 align)
{
    Placement& placement = Me().GetRect().EditPlacement();
    placement.anchors = {min, max};
    placement.align = align;
    placement.isAnchored = true;
    return Me();
}

template <class Self>
Self& Placeable<Self>::Offset(Vec2 position)
{
    Me().GetRect().position = position;
    return Me();
}

template <class Self>
Self& Placeable<Self>::Pivot(Vec2 pivot)
{
    Me().GetRect().pivot = pivot;
    return Me();
}

template <class Self>
Self& Placeable<Self>::Blocking(bool blocking)
{
    Me().GetRect().blocking = blocking;
    return Me();
}

template <class Self>
Self& Placeable<Self>::Row(const Line& line)
{
    Me().GetRect().EditLayout() = line;
    Me().GetRect().isRow = true;
    return Me();
}

template <class Self>
Self& Placeable<Self>::Column(const Line& line)
{
    Me().GetRect().EditLayout() = line;
    Me().GetRect().isRow = false;
    return Me();
}

template <class Self>
Self& Placeable<Self>::Grid(const Cells& cells)
{
    Me().GetRect().EditLayout() = cells;
    return Me();
}

}  // namespace varnock::ui

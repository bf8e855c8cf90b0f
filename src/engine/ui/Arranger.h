#pragma once

#include "engine/ui/Rect.h"

namespace varnock::ui {

// The arithmetic of layout. Widths are settled first, and heights for those widths, because text wraps.
// Results are kept in the rectangles until one of them is invalidated.
class Arranger {
public:
    // Where the child lies in a parent of this size, from the parent's bottom left.
    static Area FrameIn(Rect& child, Rect& parent, Vec2 parentSize);
    static Area Anchored(Rect& rect, Vec2 parentSize);

private:
    static float Width(Rect& rect);
    static float Height(Rect& rect, float width);
    static float ContentWidth(Rect& rect);
    static float ContentHeight(Rect& rect, float width);
    static float ChildrenWidth(Rect& rect);
    static float ChildrenHeight(Rect& rect, float width);

    static std::vector<Rect*> Items(Rect& rect);
    static float WidthAcross(Rect& item, const Line& line, float room);
    static std::vector<float> RowWidths(std::span<Rect* const> items, const Line& line, float room);
    static std::vector<float> ColumnHeights(std::span<Rect* const> items, const Line& line, Vec2 room);
    static std::pair<int, Vec2> ColumnsAndCell(std::span<Rect* const> items, const Cells& cells, float room);

    static void ArrangeLine(Rect& rect, const Line& line, Vec2 size);
    static void ArrangeGrid(Rect& rect, const Cells& cells, Vec2 size);
};

}  // namespace varnock::ui

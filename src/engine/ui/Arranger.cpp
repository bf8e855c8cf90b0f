/*
 * Works out where each rectangle lies within its parent. FrameIn either places a child by its own
 * anchors or has the parent's line or grid lay out all its items at once and then reads the
 * child's slot. Sizes come from the contents: widths are found first and heights follow from them,
 * going down through the children. Results are kept on the rectangles, and FollowTree is called
 * before they are read. Coordinates start at the lower left, with y running up.
 */
#include "engine/ui/Arranger.h"

#include "engine/base/Lists.h"
#include "engine/ui/Element.h"

namespace varnock::ui {

namespace {

float Gaps(size_t count, float spacing)
{
    // The check also keeps `count - 1` from wrapping round when there are no items.
    return count > 1 ? float(count - 1) * spacing : 0;
}

float Sum(const std::vector<float>& lengths)
{
    return std::accumulate(lengths.begin(), lengths.end(), 0.f);
}

Vec2 MarginsOf(const Rect& rect)
{
    return rect.GetPlacement().margins.Total();
}

// Whether a child that no layout places has a say in its parent's size. One that is pinned to a side has none.
bool FillsParent(const Rect& child)
{
    return child.GetPlacement().anchors.Size() == Vec2(1);
}

// Gives what is left of `room` to the flexible items, whose lengths are 0 so far.
void ShareLeftOver(std::span<Rect* const> items, std::vector<float>& lengths, float room)
{
    float weights = 0;
    for (Rect* item : items)
        weights += item->GetPlacement().flex;
    // Taken once before anything is shared out, so the order of the items does not matter. With 80
    // left, weights of 1 and 3 get 20 and 60.
    float leftOver = room - Sum(lengths);
    for (size_t i = 0; weights > 0 && leftOver > 0 && i < items.size(); ++i)
        lengths[i] += leftOver * items[i]->GetPlacement().flex / weights;
}

}  // namespace

Area Arranger::FrameIn(Rect& child, Rect& parent, Vec2 parentSize)
{
    if (child.placement.isAnchored || std::holds_alternative<std::monostate>(parent.layout))
        return Anchored(child, parentSize);
    parent.FollowTree();
    // The first child to ask for this size has the slots of all its siblings filled in; the others
    // find the size unchanged and only read theirs.
    if (parent.arrangedSize != parentSize) {
        if (const Line* line = std::get_if<Line>(&parent.layout))
            ArrangeLine(parent, *line, parentSize);
        else
            ArrangeGrid(parent, std::get<Cells>(parent.layout), parentSize);
        parent.arrangedSize = parentSize;
    }
    return child.slot;
}

Area Arranger::Anchored(Rect& rect, Vec2 parentSize)
{
    const Placement& placement = rect.placement;
    Area room = placement.margins.Inside({placement.anchors.min * parentSize, placement.anchors.max * parentSize});
    Vec2 span = placement.anchors.Size();
    Vec2 size;
    // An automatic size fills the room only where the anchors lie apart on that axis; otherwise it
    // comes from the content. The width must be settled first because the height may depend on it.
    size.x = placement.size.x == Auto && span.x > 0 ? std::max(room.Size().x, 0.f) : Width(rect);
    size.y = placement.size.y == Auto && span.y > 0 ? std::max(room.Size().y, 0.f) : Height(rect, size.x);
    // The same fraction is used on the room and on the rectangle. With both anchors at the middle
    // of a parent 400 wide and no margins, a width of 100 aligned at 0.5 runs from 150 to 250.
    Vec2 corner = room.At(placement.align) - size * placement.align;
    return {corner, corner + size};
}

float Arranger::Width(Rect& rect)
{
    return rect.placement.size.x == Auto ? ContentWidth(rect) : rect.placement.size.x;
}

float Arranger::Height(Rect& rect, float width)
{
    return rect.placement.size.y == Auto ? ContentHeight(rect, width) : rect.placement.size.y;
}

float Arranger::ContentWidth(Rect& rect)
{
    rect.FollowTree();
    if (!rect.contentWidth) {
        float width = ChildrenWidth(rect);
        for (Element* element : rect.Elements())
            width = std::max(width, element->ContentWidth());
        rect.contentWidth = width;
    }
    return *rect.contentWidth;
}

float Arranger::ContentHeight(Rect& rect, float width)
{
    rect.FollowTree();
    // Only the height for the last width is kept, with the width in x and the height in y. Asking
    // for another width measures again.
    if (!rect.contentHeightAtWidth || rect.contentHeightAtWidth->x != width) {
        float height = ChildrenHeight(rect, width);
        for (Element* element : rect.Elements())
            height = std::max(height, element->ContentHeight(width));
        rect.contentHeightAtWidth = Vec2(width, height);
    }
    return rect.contentHeightAtWidth->y;
}

float Arranger::ChildrenWidth(Rect& rect)
{
    std::vector<Rect*> items = Items(rect);
    float sum = 0;
    float widest = 0;
    for (Rect* item : items) {
        float width = Width(*item) + MarginsOf(*item).x;
        sum += width;
        widest = std::max(widest, width);
    }
    if (const Line* line = std::get_if<Line>(&rect.layout))
        return line->padding.Total().x + (rect.isRow ? sum + Gaps(items.size(), line->spacing) : widest);
    if (const Cells* cells = std::get_if<Cells>(&rect.layout)) {
        // Without a set number of columns, the grid asks for enough width to put all its items in
        // one row.
        size_t columns = cells->columns > 0 ? cells->columns : items.size();
        // `widest` includes the items' margins, because margins are taken from inside the cell.
        float cell = cells->cell.x == Auto ? widest : cells->cell.x;
        return cells->padding.Total().x + float(columns) * cell + Gaps(columns, cells->spacing.x);
    }
    return widest;
}

float Arranger::ChildrenHeight(Rect& rect, float width)
{
    std::vector<Rect*> items = Items(rect);
    if (const Cells* cells = std::get_if<Cells>(&rect.layout)) {
        auto [columns, cell] = ColumnsAndCell(items, *cells, width - cells->padding.Total().x);
        // Rounds up: 7 items in 3 columns need 3 rows, and no items need none. ColumnsAndCell
        // gives at least 1 column, so the division holds.
        size_t rows = (items.size() + columns - 1) / columns;
        return cells->padding.Total().y + float(rows) * cell.y + Gaps(rows, cells->spacing.y);
    }

    const Line* found = std::get_if<Line>(&rect.layout);
    Line line = found ? *found : Line{};
    float room = width - line.padding.Total().x;
    bool isRow = found && rect.isRow;
    // Items are measured at the widths that ArrangeLine will give them. Any other width could give
    // a height that does not match the final layout.
    std::vector<float> rowWidths = isRow ? RowWidths(items, line, room) : std::vector<float>();
    float sum = Gaps(items.size(), line.spacing);
    float tallest = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        float itemWidth = isRow ? rowWidths[i] : WidthAcross(*items[i], line, room);
        float height = Height(*items[i], itemWidth) + MarginsOf(*items[i]).y;
        sum += height;
        tallest = std::max(tallest, height);
    }
    return line.padding.Total().y + (found && !isRow ? sum : tallest);
}

// The children that the rectangle's size and layout are about.
std::vector<Rect*> Arranger::Items(Rect& rect)
{
    bool hasLayout = !std::holds_alternative<std::monostate>(rect.layout);
    std::vector<Rect*> items;
    for (Rect* child : rect.ActiveChildren())
        if (hasLayout ? !child->placement.isAnchored : FillsParent(*child))
            items.push_back(child);
    return items;
}

float Arranger::WidthAcross(Rect& item, const Line& line, float room)
{
    // A fixed width is kept even when it is more than the room.
    if (item.placement.size.x != Auto)
        return item.placement.size.x;
    room = std::max(room - MarginsOf(item).x, 0.f);
    return line.stretch ? room : std::min(Width(item), room);
}

std::vector<float> Arranger::RowWidths(std::span<Rect* const> items, const Line& line, float room)
{
    room -= Gaps(items.size(), line.spacing);
    std::vector<float> widths;
    float yielding = 0;
    for (Rect* item : items) {
        room -= MarginsOf(*item).x;
        // Flexible items start at 0 whatever their content, and grow only from what the others
        // leave.
        widths.push_back(item->placement.flex > 0 ? 0 : Width(*item));
        yielding += item->placement.size.x == Auto ? widths.back() : 0;
    }
    float excess = Sum(widths) - room;
    // Only automatic widths shrink, each by the same factor. In a room of 300, automatic items of
    // 200 and 100 beside a fixed 100 are 100 too wide, so both are scaled by 2/3. If that cannot
    // make enough room, they end at 0 and the row runs over.
    for (size_t i = 0; excess > 0 && yielding > 0 && i < items.size(); ++i)
        if (items[i]->placement.size.x == Auto)
            widths[i] *= std::max(1 - excess / yielding, 0.f);
    ShareLeftOver(items, widths, room);
    return widths;
}

// Unlike a row, a column shrinks nothing: when the items are taller than the room, they run past
// it.
std::vector<float> Arranger::ColumnHeights(std::span<Rect* const> items, const Line& line, Vec2 room)
{
    room.y -= Gaps(items.size(), line.spacing);
    std::vector<float> heights;
    for (Rect* item : items) {
        room.y -= MarginsOf(*item).y;
        heights.push_back(item->placement.flex > 0 ? 0 : Height(*item, WidthAcross(*item, line, room.x)));
    }
    ShareLeftOver(items, heights, room.y);
    return heights;
}

std::pair<int, Vec2> Arranger::ColumnsAndCell(std::span<Rect* const> items, const Cells& cells, float room)
{
    constexpr float slack = 0.01f;
    int columns = cells.columns;
    if (columns <= 0 && cells.cell.x > 0)
        columns = FloorToInt((room + cells.spacing.x + slack) / (cells.cell.x + cells.spacing.x));
    else if (columns <= 0)
        columns = Count(items);
    columns = std::max(columns, 1);

    Vec2 cell = cells.cell;
    if (cell.x == Auto)
        cell.x = std::max((room - Gaps(columns, cells.spacing.x)) / float(columns), 0.f);
    if (cell.y == Auto) {
        cell.y = 0;
        // The tallest item, measured at its width inside the cell, sets the height for all cells.
        for (Rect* item : items)
            cell.y = std::max(cell.y, Height(*item, cell.x - MarginsOf(*item).x) + MarginsOf(*item).y);
    }
    return {columns, cell};
}

void Arranger::ArrangeLine(Rect& rect, const Line& line, Vec2 size)
{
    // A plain column is turned round, so that its first item gets the highest slot; a row is
    // turned round only when `reversed`.
    std::vector<Rect*> items = Items(rect);
    // Slots are handed out along the axis, and y runs up.
    if (line.reversed == rect.isRow)
        std::ranges::reverse(items);
    Area room = line.padding.Inside({Vec2(0), size});
    Vec2 align = line.align.value_or(rect.isRow ? Anchor::Center : Anchor::Top);
    int axis = rect.isRow ? 0 : 1;
    std::vector<float> lengths =
        rect.isRow ? RowWidths(items, line, room.Size().x) : ColumnHeights(items, line, room.Size());

    float total = Sum(lengths) + Gaps(items.size(), line.spacing);
    for (Rect* item : items)
        total += MarginsOf(*item)[axis];
    // The items are aligned as one group. In a room from 0 to 300, a total of 100 aligned at 0.5
    // starts at 100.
    float pen = room.At(align)[axis] - total * align[axis];

    for (size_t i = 0; i < items.size(); ++i) {
        Rect& item = *items[i];
        Area lane = room;
        lane.min[axis] = pen;
        // The lane includes the item's margins, which are trimmed off only after `pen` has moved
        // on. Along the axis, that leaves exactly `lengths[i]`.
        lane.max[axis] = pen + lengths[i] + MarginsOf(item)[axis];
        pen = lane.max[axis] + line.spacing;
        lane = item.placement.margins.Inside(lane);

        Vec2 itemSize = lane.Size();
        if (!rect.isRow)
            itemSize.x = WidthAcross(item, line, room.Size().x);
        else if (item.placement.size.y != Auto || !line.stretch)
            itemSize.y = Height(item, itemSize.x);
        // Along the axis the item fills its lane, so the alignment only shows across it.
        Vec2 corner = lane.At(align) - itemSize * align;
        item.slot = {corner, corner + itemSize};
    }
}

void Arranger::ArrangeGrid(Rect& rect, const Cells& cells, Vec2 size)
{
    std::vector<Rect*> items = Items(rect);
    Area room = cells.padding.Inside({Vec2(0), size});
    auto [columns, cell] = ColumnsAndCell(items, cells, room.Size().x);
    int rows = (Count(items) + columns - 1) / columns;
    Vec2 step = cell + cells.spacing;

    for (int i = 0; i < Count(items); ++i) {
        int row = i / columns;
        // Each row is aligned by its own number of items, so a short last row can be centred. With
        // 7 items in 3 columns, the last row's extent is a single cell.
        int inThisRow = std::min(columns, Count(items) - row * columns);
        Vec2 extent = Vec2(inThisRow, rows) * step - cells.spacing;
        // Rows count upwards from the bottom, so row 0 goes to the top unless the grid is
        // reversed.
        Vec2 place(i % columns, cells.reversed ? row : rows - 1 - row);
        Vec2 corner = room.At(cells.align) - extent * cells.align + place * step;
        items[i]->slot = items[i]->placement.margins.Inside({corner, corner + cell});
    }
}

}  // namespace varnock::ui

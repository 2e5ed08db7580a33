/*
 * Measures and places children in rows, columns and grids. Each layout works out its child sizes
 * in one helper, Widths, Sizes or Divide, which both MeasureHeight and Arrange call, so that the
 * two agree. Widths are found before heights, because a height may depend on the width. A room
 * that is left out means that the layout is still being measured, and lengths that depend on it
 * then fall back to the content. An attached group is registered with its object's RectTransform,
 * which calls it from then on.
 */
#include "engine/canvas/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "base/reflect/Fields.h"

namespace vallowyn {
namespace {

constexpr int Horizontal = 0;
constexpr int Vertical = 1;

// The share of the spare room that comes first. What cannot be stretched is centred.
float LeadingShare(Alignment alignment) {
    if (alignment == Alignment::Center || alignment == Alignment::Stretch) return 0.5f;
    return alignment == Alignment::End ? 1 : 0;
}

Length::Kind ModeOf(const RectTransform& child, int axis) {
    return (axis == Horizontal ? child.Width() : child.Height()).Mode;
}

// A child that was told nothing about its width gives way when room is short, so its text wraps or shrinks.
bool GivesWay(const RectTransform& child) {
    // A child with an aspect is left out, because its width and height are tied and narrowing it
    // would upset one or the other.
    return child.Width().Mode == Length::Kind::Unset && child.Aspect() == 0;
}

// Three cells of 10 with gaps of 2 span 3 * 12 - 2 = 34. A cell of 0 leaves just the gaps, which
// is what TotalLength asks for.
float SpanOf(int count, float cell, float gap) {
    return count > 0 ? float(count) * (cell + gap) - gap : 0;
}

// Layouts count from the top left, as one reads, while the scene's y points up.
Rect FromTopLeft(const Rect& inside, glm::vec2 offset, glm::vec2 size) {
    // Where y runs from 0 to 100, a child 20 high at an offset of 10 has its lower edge at 100 -
    // 10 - 20 = 70.
    return Rect::FromSize({inside.Min.x + offset.x, inside.Max.y - offset.y - size.y}, size);
}

} // namespace

// The order of the parent's children is kept, and rows, columns and grids place them in that
// order. A child without a rectangle is passed over.
std::vector<RectTransform*> ChildrenInFlow(const GameObject& parent) {
    std::vector<RectTransform*> children;
    for (const GameObject* child : parent.Children())
        if (child->IsActive() && child->Rect() && !child->Rect()->IsAnchored()) children.push_back(child->Rect());
    return children;
}

void LayoutGroup::OnAttached() {
    Change(Object().GetOrAddComponent<RectTransform>().Attached().Layout, this);
}

void LayoutGroup::OnDetached() {
    if (RectTransform* rect = Object().Rect()) Change<LayoutGroup*>(rect->Attached().Layout, nullptr);
}

void LineLayout::Describe(Fields<LineLayout>& fields) {
    fields.Setter("gap", &LineLayout::SetGap)
        .Setter("align", &LineLayout::SetAlign)
        .Setter("justify", &LineLayout::SetJustify);
}

float LineLayout::TotalLength(const std::vector<Item>& items, int axis) const {
    float total = SpanOf(int(items.size()), 0, _gap);
    for (const Item& item : items) total += item.Size[axis] + Thickness(item.Child->Margin())[axis];
    return total;
}

void LineLayout::ShareSpareRoom(std::vector<Item>& items, int axis, float room) const {
    std::vector<Item*> filling;
    for (Item& item : items) {
        if (ModeOf(*item.Child, axis) != Length::Kind::Fill) continue;
        // Filling children start from 0, so that TotalLength counts only their margins until their
        // share is known.
        item.Size[axis] = 0;
        filling.push_back(&item);
    }

    // A child that runs into one of its limits keeps that length, and the others share again what is left.
    while (!filling.empty()) {
        // Take a room of 300 without gaps or margins, and two children of weight 1, one of them at
        // most 100 long. The first unit is 150, so that child is fixed at 100 and removed, and the
        // next round gives the other 200. Each round either finishes or removes one child, so the
        // loop ends.
        float weights = 0;
        for (const Item* item : filling) weights += item->Child->Weight();
        const float unit = weights > 0 ? std::max(room - TotalLength(items, axis), 0.0f) / weights : 0;
        const auto shareOf = [&](const Item* item) { return unit * item->Child->Weight(); };
        const auto lengthOf = [&](const Item* item) {
            // The minimum is applied last and so wins over a smaller maximum.
            return std::max(std::min(shareOf(item), item->Child->MaxSize()[axis]), item->Child->MinSize()[axis]);
        };
        const auto limited = std::ranges::find_if(filling, [&](Item* item) { return lengthOf(item) != shareOf(item); });
        if (limited == filling.end()) {
            for (Item* item : filling) item->Size[axis] = shareOf(item);
            return;
        }
        (*limited)->Size[axis] = lengthOf(*limited);
        filling.erase(limited);
    }
}

void LineLayout::PlaceInLine(const std::vector<Item>& items, int axis, const Rect& inside) const {
    const int across = 1 - axis;
    const float spare = inside.Size()[axis] - TotalLength(items, axis);
    // A spare of 30 among three children adds 15 to each gap. An overflowing line has a negative
    // spare and is not spread; if centred, it sticks out equally at both ends.
    const bool spreads = _justify == Alignment::Spread && items.size() > 1 && spare > 0;
    const float gap = _gap + (spreads ? spare / float(items.size() - 1) : 0);

    float pen = spare * LeadingShare(_justify);
    for (const auto& [child, size] : items) {
        const glm::vec2 outerSize = size + Thickness(child->Margin());
        glm::vec2 offset(child->Margin().Left, child->Margin().Top);
        offset[axis] += pen;
        offset[across] += (inside.Size()[across] - outerSize[across]) * LeadingShare(AlignmentOf(*child));
        child->Place(FromTopLeft(inside, offset, size));
        pen += outerSize[axis] + gap;
    }
}

std::vector<LineLayout::Item> RowLayout::Widths(std::optional<float> room) const {
    std::vector<Item> items;
    for (RectTransform* child : ChildrenInFlow(Object())) items.push_back({child, {child->WidthWithin(room), 0}});
    if (!room) return items;
    ShareSpareRoom(items, Horizontal, *room);

    // Children that give way lose the same share of what they have above their minimum. With
    // slacks of 100 and 50 and an excess of 30, the share is 0.2, and they lose 20 and 10. Capping
    // the share at 1 keeps them from going below the minimum.
    float yielding = 0;
    const auto slackOf = [](const Item& item) {
        return GivesWay(*item.Child) ? item.Size.x - item.Child->MinSize().x : 0;
    };
    for (const Item& item : items) yielding += slackOf(item);
    const float excess = TotalLength(items, Horizontal) - *room;
    if (excess > 0.01f && yielding > 0)
        for (Item& item : items) item.Size.x -= slackOf(item) * std::min(excess / yielding, 1.0f);
    return items;
}

float RowLayout::MeasureWidth() const {
    return TotalLength(Widths({}), Horizontal);
}

float RowLayout::MeasureHeight(float width) const {
    float height = 0;
    for (const auto& [child, size] : Widths(width))
        height = std::max(height, child->HeightWithin({}, size.x) + Thickness(child->Margin()).y);
    return height;
}

void RowLayout::Arrange(const Rect& inside) {
    std::vector<Item> items = Widths(inside.Width());
    for (auto& [child, size] : items) {
        const float room = inside.Height() - Thickness(child->Margin()).y;
        size.y = child->HeightWithin(room, size.x, AlignmentOf(*child) == Alignment::Stretch);
    }
    PlaceInLine(items, Horizontal, inside);
}

std::vector<LineLayout::Item> ColumnLayout::Sizes(float width, std::optional<float> height) const {
    std::vector<Item> items;
    for (RectTransform* child : ChildrenInFlow(Object())) {
        const float room = width - Thickness(child->Margin()).x;
        float childWidth = child->WidthWithin(room, AlignmentOf(*child) == Alignment::Stretch);
        // Nothing is shared out sideways in a column: each child that gives way is cut to the
        // column's width by itself, though not below its minimum.
        if (GivesWay(*child)) childWidth = std::max(std::min(childWidth, room), child->MinSize().x);
        items.push_back({child, {childWidth, child->HeightWithin(height, childWidth)}});
    }
    // Without a height, filling children keep the height of their content, and MeasureHeight
    // counts that.
    if (height) ShareSpareRoom(items, Vertical, *height);
    return items;
}

float ColumnLayout::MeasureWidth() const {
    float width = 0;
    for (const RectTransform* child : ChildrenInFlow(Object()))
        width = std::max(width, child->WidthWithin({}) + Thickness(child->Margin()).x);
    return width;
}

float ColumnLayout::MeasureHeight(float width) const {
    return TotalLength(Sizes(width, {}), Vertical);
}

void ColumnLayout::Arrange(const Rect& inside) {
    PlaceInLine(Sizes(inside.Width(), inside.Height()), Vertical, inside);
}

void GridLayout::Describe(Fields<GridLayout>& fields) {
    fields.Setter("cell", &GridLayout::SetCellSize)
        .Setter("gap", &GridLayout::SetGap)
        .Setter("columns", &GridLayout::SetColumns)
        .Setter("rows", &GridLayout::SetRows)
        .Setter("justify", &GridLayout::SetJustify);
}

void GridLayout::SetColumns(int count) {
    SetConstraint(GridConstraint::FixedColumnCount);
    // The count is raised to at least 1 there, so Divide can divide by it.
    SetConstraintCount(count);
}

void GridLayout::SetRows(int count) {
    SetConstraint(GridConstraint::FixedRowCount);
    SetConstraintCount(count);
}

GridLayout::Cells GridLayout::Divide(const std::vector<RectTransform*>& children, std::optional<float> width) const {
    const int count = int(children.size());
    glm::vec2 cell = _cellSize;
    if (cell.x == 0 && (!width || _constraint == GridConstraint::Flexible))
        for (const RectTransform* child : children) cell.x = std::max(cell.x, child->WidthWithin({}));

    int columns = count;
    if (_constraint == GridConstraint::FixedColumnCount)
        columns = _constraintCount;
    else if (_constraint == GridConstraint::FixedRowCount)
        columns = (count + _constraintCount - 1) / _constraintCount;
    else if (width && cell.x + _gap.x >= 1)
        columns = int(std::clamp((*width + _gap.x + 0.01f) / (cell.x + _gap.x), 1.0f, 1e6f));
    // A grid without children would otherwise have 0 columns, and the divisions below need at
    // least 1.
    columns = std::max(columns, 1);

    // The columns use up the width: 3 of them in 320 with a gap of 10 are 330 / 3 - 10 = 100 wide.
    // This has to come before the heights, which are measured at the final cell width.
    if (width && _cellSize.x == 0) cell.x = (*width + _gap.x) / float(columns) - _gap.x;
    if (width && _cellSize.y == 0)
        for (const RectTransform* child : children) cell.y = std::max(cell.y, child->HeightWithin({}, cell.x));
    return {columns, (count + columns - 1) / columns, cell};
}

float GridLayout::MeasureWidth() const {
    const Cells cells = Divide(ChildrenInFlow(Object()), {});
    return SpanOf(cells.Columns, cells.Size.x, _gap.x);
}

float GridLayout::MeasureHeight(float width) const {
    const Cells cells = Divide(ChildrenInFlow(Object()), width);
    return SpanOf(cells.Rows, cells.Size.y, _gap.y);
}

void GridLayout::Arrange(const Rect& inside) {
    const std::vector<RectTransform*> children = ChildrenInFlow(Object());
    const Cells cells = Divide(children, inside.Width());
    const int count = int(children.size());
    for (int index = 0; index < count; ++index) {
        const int row = index / cells.Columns;
        // The last row may be short. With 7 children in 3 columns, row 2 holds min(3, 7 - 6) = 1,
        // and the indent is worked out for that one cell.
        const int inRow = std::min(cells.Columns, count - row * cells.Columns);
        const float indent = (inside.Width() - SpanOf(inRow, cells.Size.x, _gap.x)) * LeadingShare(_justify);
        const glm::vec2 offset = glm::vec2(index % cells.Columns, row) * (cells.Size + _gap) + glm::vec2(indent, 0);
        // The margin is taken out of the cell here, whereas a line adds it around the child's
        // size.
        children[index]->Place(Shrunk(FromTopLeft(inside, offset, cells.Size), children[index]->Margin()));
    }
}

} // namespace vallowyn

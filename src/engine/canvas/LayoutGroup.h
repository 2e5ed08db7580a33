#pragma once

#include <vector>

#include "engine/canvas/RectTransform.h"

namespace vallowyn {

// The children that their parent places: those that are active and not anchored.
std::vector<RectTransform*> ChildrenInFlow(const GameObject& parent);

// Decides where the children of its object lie, and how much room they need.
class LayoutGroup : public Component {
public:
    virtual float MeasureWidth() const = 0;
    virtual float MeasureHeight(float width) const = 0;
    virtual void Arrange(const Rect& inside) = 0;

protected:
    template <class T>
    void Change(T& setting, const T& value) {
        setting = value;
        Object().Rect()->Invalidate();
    }

private:
    void OnAttached() override;
    void OnDetached() override;
};

// What rows and columns share: children in one line, with a gap between them.
class LineLayout : public LayoutGroup {
public:
    static void Describe(Fields<LineLayout>& fields);

    float Gap() const { return _gap; }
    void SetGap(float gap) { Change(_gap, gap); }
    // Where the children lie across the line.
    Alignment Align() const { return _align; }
    void SetAlign(Alignment align) { Change(_align, align); }
    // Where they lie along it, when none fills the spare room.
    Alignment Justify() const { return _justify; }
    void SetJustify(Alignment justify) { Change(_justify, justify); }

protected:
    explicit LineLayout(Alignment align) : _align(align) {}

    // A child with the size that it gets.
    struct Item {
        RectTransform* Child;
        glm::vec2 Size;
    };

    Alignment AlignmentOf(const RectTransform& child) const { return child.SelfAlignment().value_or(_align); }
    float TotalLength(const std::vector<Item>& items, int axis) const;
    void ShareSpareRoom(std::vector<Item>& items, int axis, float room) const;
    void PlaceInLine(const std::vector<Item>& items, int axis, const Rect& inside) const;

private:
    float _gap = 0;
    Alignment _align;
    Alignment _justify = Alignment::Start;
};

// Lays children out from left to right, centred in height. When room is short, those with no width set give way.
class RowLayout final : public LineLayout {
public:
    RowLayout() : LineLayout(Alignment::Center) {}

    float MeasureWidth() const override;
    float MeasureHeight(float width) const override;
    void Arrange(const Rect& inside) override;

private:
    std::vector<Item> Widths(std::optional<float> room) const;
};

// Lays children out from top to bottom, each as wide as the column.
class ColumnLayout final : public LineLayout {
public:
    ColumnLayout() : LineLayout(Alignment::Stretch) {}

    float MeasureWidth() const override;
    float MeasureHeight(float width) const override;
    void Arrange(const Rect& inside) override;

private:
    std::vector<Item> Sizes(float width, std::optional<float> height) const;
};

VALLOWYN_ENUM(GridConstraint, Flexible, FixedColumnCount, FixedRowCount);

// Lays children out in cells of one size, row by row from the top left.
class GridLayout final : public LayoutGroup {
public:
    static void Describe(Fields<GridLayout>& fields);

    // A width of 0 shares the grid's width among the columns. A height of 0 is that of the tallest child.
    glm::vec2 CellSize() const { return _cellSize; }
    void SetCellSize(glm::vec2 size) { Change(_cellSize, size); }
    glm::vec2 Gap() const { return _gap; }
    void SetGap(glm::vec2 gap) { Change(_gap, gap); }
    GridConstraint Constraint() const { return _constraint; }
    void SetConstraint(GridConstraint constraint) { Change(_constraint, constraint); }
    int ConstraintCount() const { return _constraintCount; }
    void SetConstraintCount(int count) { Change(_constraintCount, std::max(count, 1)); }
    void SetColumns(int count);
    void SetRows(int count);
    // Where a row lies that does not fill the width.
    Alignment Justify() const { return _justify; }
    void SetJustify(Alignment justify) { Change(_justify, justify); }

    float MeasureWidth() const override;
    float MeasureHeight(float width) const override;
    void Arrange(const Rect& inside) override;

private:
    struct Cells {
        int Columns;
        int Rows;
        glm::vec2 Size;
    };

    Cells Divide(const std::vector<RectTransform*>& children, std::optional<float> width) const;

    glm::vec2 _cellSize{0};
    glm::vec2 _gap{0};
    GridConstraint _constraint = GridConstraint::Flexible;
    int _constraintCount = 1;
    Alignment _justify = Alignment::Start;
};

} // namespace vallowyn

#pragma once

#include <string>

namespace vallowyn {

template <class T>
class Fields;

// The column and row of a cell on a merge board.
struct GridCoordinates {
    int X = 0;
    int Y = 0;

    // Cells are numbered row by row.
    constexpr int ToIndex(int width) const { return X + width * Y; }
    static constexpr GridCoordinates FromIndex(int index, int width) { return {index % width, index / width}; }

    std::string ToString() const;
    bool operator==(const GridCoordinates&) const = default;

    static void Describe(Fields<GridCoordinates>& fields);
};

// Stands for the head of the overflow stack in a hint.
inline constexpr GridCoordinates OverflowStackCoordinates{-1, -1};

} // namespace vallowyn

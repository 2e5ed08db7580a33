/*
 * Writes a cell's position as text, column first, and lists its two fields by name for reflection.
 */
#include "contracts/merge/GridCoordinates.h"

#include <fmt/format.h>

#include "base/reflect/Fields.h"

namespace vallowyn {

std::string GridCoordinates::ToString() const {
    return fmt::format("({}, {})", X, Y);
}

void GridCoordinates::Describe(Fields<GridCoordinates>& fields) {
    fields.Field("X", &GridCoordinates::X).Field("Y", &GridCoordinates::Y);
}

} // namespace vallowyn

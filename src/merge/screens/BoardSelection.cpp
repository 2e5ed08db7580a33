/*
 * Moves the selection mark from cell to cell and starts a drag by making its object both selected
 * and held.
 */
#include "merge/screens/BoardSelection.h"

#include "merge/screens/MergeCellViewModel.h"

namespace vallowyn {

void BoardSelection::SelectCell(MergeCellViewModel* cell) {
    // Unmarked first, so selecting the same cell again leaves it marked.
    if (_cell) _cell->SetSelected(false);
    _cell = cell;
    _object = cell ? cell->Object() : nullptr;
    if (cell) cell->SetSelected(true);
}

void BoardSelection::PickUp(MergeObjectPtr object) {
    SelectCell(nullptr);
    // Set after SelectCell(nullptr), which clears _object.
    _object = object;
    _held = std::move(object);
}

} // namespace vallowyn

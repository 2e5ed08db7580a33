#pragma once

#include <optional>
#include <string>
#include <utility>

#include "contracts/merge/MergeObjectModel.h"

namespace vallowyn {

class MergeCellViewModel;

// What the player has in hand on the board screen: the selected cell and its object, and what the finger holds, either
// an object picked up from a cell or an id taken off the overflow stack. The screen decides what a gesture does; this
// remembers its state in one place and marks the selected cell.
class BoardSelection {
public:
    const MergeObjectPtr& Object() const { return _object; }
    MergeCellViewModel* Cell() const { return _cell; }

    // Selects a cell and whatever stands on it; null selects nothing. The cell selected before is unmarked.
    void SelectCell(MergeCellViewModel* cell);
    // The object now selected, whether or not its cell is (a drag, a merge's result, a split's remaining half).
    void SelectObject(MergeObjectPtr object) { _object = std::move(object); }
    // The cells were built again: the old selected cell is gone, and is forgotten without being touched.
    void ForgetCell() { _cell = nullptr; }

    // A drag from a cell: the object is selected, with no cell, and is held until it is let go.
    void PickUp(MergeObjectPtr object);
    const MergeObjectPtr& Held() const { return _held; }
    // The held object leaves the finger: it has been used by a drop, or the drag has ended.
    MergeObjectPtr TakeHeld() { return std::exchange(_held, nullptr); }

    // A drag out of the overflow stack holds the id until a drop places it or it goes back.
    void PickUpFromOverflow(std::string id) { _heldOverflowId = std::move(id); }
    bool HoldsOverflow() const { return _heldOverflowId.has_value(); }
    std::optional<std::string> TakeHeldOverflow() { return std::exchange(_heldOverflowId, std::nullopt); }

private:
    MergeObjectPtr _object;
    MergeCellViewModel* _cell = nullptr;
    MergeObjectPtr _held;
    std::optional<std::string> _heldOverflowId;
};

} // namespace vallowyn

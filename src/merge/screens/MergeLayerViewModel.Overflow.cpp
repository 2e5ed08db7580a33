// The overflow stack, its tooltip, and the periodic hint.
#include "merge/screens/MergeLayerViewModel.h"

#include "base/async/FrameLoop.h"
#include "base/reactive/MessageBroker.h"
#include "contracts/backend/IUserDataCache.h"
#include "contracts/merge/IMergeService.h"
#include "core/tags/Tags.h"

namespace vallowyn {
namespace {

// Shows the Personal overflow stack, lets its head be tapped or dragged onto the board, and runs
// the periodic hint. A drag takes the head off the stack and into _hand, so the object is then in
// no stack and on no board. It must end up placed by OverflowDrop or handed back by
// ReturnDraggedOverflow.
constexpr double OverflowTooltipSeconds = 3;

} // namespace

void MergeLayerViewModel::OnOverflowStacksChanged() {
    if (!_model) return;
    const auto found = _model->OverflowStacks.find(MergeType::Personal);
    if (found == _model->OverflowStacks.end()) {
        HasOverflow.Set(false);
        return;
    }
    const OverflowStack& stack = found->second;
    if (!stack.empty()) {
        if (const auto head = _merge->GetMergeObjectDefinition(stack.front())) OverflowMergeIcon.Set(head->Icon);
        MessageBroker::Default().Publish(TagsReported(TagEvent::MergeOverflowAdded, {stack.front()}));
    }
    HasOverflow.Set(!stack.empty());
    // With one object waiting the flag is false; with three it is true and the amount reads "3".
    IsOverflowCountOverOne.Set(stack.size() > 1);
    OverflowAmount.Set(std::to_string(stack.size()));

    // The first object ever to wait here is introduced once per save.
    if (!stack.empty() && !_model->HasObjectEverBeenAddedToOverflow) {
        // Set before publishing, so a listener that changes the stack cannot cause a second
        // introduction.
        _model->HasObjectEverBeenAddedToOverflow = true;
        MessageBroker::Default().Publish(TagsReported(TagEvent::MergeOverflowFirstTime));
    }
}

void MergeLayerViewModel::OnMergeOverflowStackClick() {
    SelectOffGrid();
    const auto popped = _merge->PopFirstFromOverflowStack(MergeType::Personal);
    if (!popped.HasError()) {
        OnOverflowStacksChanged();
    } else if (popped.HasError(IMergeService::ErrorCodes::GridsOutOfSpace)) {
        ShowOverflowTooltipForAWhile();
    }
}

void MergeLayerViewModel::ShowOverflowTooltipForAWhile() {
    const auto grid = _merge->GetGrid(_gridIndex);
    ShowOverflowTooltip.Set(HasOverflow.Value() && grid.Response && grid.Response->IsFull());
    // Restarts the wait: a second tap after 2 seconds hides the tooltip at 5 seconds, not at 3.
    _tooltipTimer.Clear();
    After(_tooltipTimer, OverflowTooltipSeconds, [this] { ShowOverflowTooltip.Set(false); });
}

void MergeLayerViewModel::OnMergeOverflowDragStart() {
    // The stack may be empty, or an earlier drag may still hold its object: then there is nothing to pick up.
    if (_hand.HoldsOverflow()) return;
    const auto head = _merge->RemoveFirstOverflowStack(MergeType::Personal);
    if (head.HasError() || head.Response.empty()) return;
    // OnDrop takes the overflow path only while no board object is selected, so the selection is
    // emptied before the pick-up.
    SetSelectedCell(nullptr);
    const auto definition = _merge->GetMergeObjectDefinition(head.Response);
    DraggingGraphic.Set({.ImagePath = definition ? definition->Icon : "", .IsFollowing = true});
    _hand.PickUpFromOverflow(head.Response);
    ShowOverflowTooltip.Set(false);
}

void MergeLayerViewModel::OnMergeOverflowDragStop() {
    // A drop that was already handled has emptied the hand, and there is nothing left to return.
    if (!_hand.HoldsOverflow()) return;
    ReturnDraggedOverflow();
    ResetDragImage();
}

void MergeLayerViewModel::ReturnDraggedOverflow() {
    // Taking the id empties the hand, so calling this twice returns the object once.
    if (const auto id = _hand.TakeHeldOverflow()) _merge->AddToFirstOverflowStack(*id, RewardContext::None);
}

// The save made as the game is put away or closed has already gone without the object, and may be the last one.
void MergeLayerViewModel::ReturnDraggedOverflowAndSave() {
    if (!_hand.HoldsOverflow()) return;
    ReturnDraggedOverflow();
    _saves->PersistAfterUploads();
}

void MergeLayerViewModel::StartHintTimer() {
    _hintTimer.Clear();
    const int period = _merge->GetHintTimeConfiguration();
    // A period of 0 or less means no hints at all.
    if (period > 0) Every(_hintTimer, period, [this] { OnHintTick(); });
}

void MergeLayerViewModel::OnHintTick() {
    // Reads and resets the flag in one step, so a drag or drop costs one tick and the next one
    // hints again.
    if (std::exchange(_skipHint, false)) return;
    if (MergeCells.empty()) return;
    const auto hint = _merge->GetHintCoordinates(MergeType::Personal, _gridIndex, false, false);
    if (hint.HasError()) return;
    for (const GridCoordinates& coordinates : hint.Response) {
        // The hint can point at the stack, which is no cell of the board, so it is tested before
        // the cell lookup.
        if (coordinates == OverflowStackCoordinates) {
            TriggerOverflowWiggle.Set();
        } else if (MergeCellViewModel* cell = CellAt(coordinates)) {
            cell->PlayWiggleHint();
        }
    }
}

} // namespace vallowyn

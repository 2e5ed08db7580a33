// Drags, drops and double taps on the board, and the flights that show what they moved.
#include "merge/screens/MergeLayerViewModel.h"

#include <fmt/format.h>

#include "base/reactive/MessageBroker.h"
#include "contracts/merge/IMergeService.h"
#include "contracts/ui/IDialog.h"
#include "contracts/ui/ISceneObjectMapper.h"
#include "core/logging/Logger.h"
#include "core/lookup/ILocalizationService.h"
#include "core/time/TimeHelper.h"
#include "ui/audio/IAudioProducer.h"

namespace vallowyn {
namespace {

// Turns drags, drops and double taps into calls to the merge service, and shows the outcome
// through triggers, sounds and flights. OnDrag puts a board object in _hand, and OnDrop then
// chooses between that object and one dragged from the overflow stack. A drop has to be handled
// before OnEndDrag, which empties the finger and leaves a move nothing to work with. The service
// decides whether a move or a merge is allowed; the selection and the panel are updated from its
// answer. Flights are gathered into one batch and set on a single property for the view.
constexpr Logger MergeLayerViewModelGesturesLog("MergeLayerViewModel");
constexpr const char* DefaultMergeSound = "MergeItemMerged";

} // namespace

void MergeLayerViewModel::OnDrag(MergeObjectPtr object) {
    // Makes OnHintTick pass over its next tick, so no cell wiggles just after the player has
    // acted.
    _skipHint = true;
    SetSelectedCell(nullptr);
    // SetSelectedCell(nullptr) has just turned the description off, so this line must follow it
    // for the panel to show during a drag.
    HasItemDescription.Set(object != nullptr);
    ShowOverflowTooltip.Set(false);
    if (!object) return;

    // FillCloneDetail below takes the object from _hand, so the pick-up comes before it.
    _hand.PickUp(object);
    const auto definition = _merge->GetMergeObjectDefinition(object->DefinitionId);
    DraggingGraphic.Set({.FromCoordinates = object->Coordinates,
                         .ImagePath = definition ? definition->Icon : "",
                         .IsFollowing = true,
                         .IsClone = object->IsClone.Value()});
    PickupActionTrigger.Set();

    // Ends the countdown of a clone dragged earlier; otherwise two subscriptions would write to
    // the same text.
    _selection.Clear();
    _isClone = object->IsClone.Value();
    if (_isClone) {
        // FillDetailPanel is not called for a clone here, so its flags are set by hand: no split,
        // no sale, but the buttons' parent on for the purchase.
        IsMergeObjectSplittable.Set(false);
        CanSellMergeItem.Set(false);
        IsButtonsParentEnabled.Set(true);
        FillCloneDetail();
        // Held in _selection, so it lasts until the next drag, or a tap on another cell, clears
        // it. The cast drops the fraction: 59.8 seconds are shown as 59.
        object->RemainingTime.Subscribe(_selection, [this](float remaining) {
            ClonedItemRemainingTime.Set(_texts->Get("LOC_MERGELAYER_BUYCLONEDITEM",
                                                    TimeHelper::GetTimeRemainingStringHours(std::int64_t(remaining))));
        });
    } else {
        FillDetailPanel(object);
    }
    MessageBroker::Default().Publish(
        MergeItemDragEvent{.MergeObjectGuid = object->Guid, .MergeObjectDefinitionId = object->DefinitionId});
}

void MergeLayerViewModel::OnEndDrag() {
    ResetDragImage();
    // Whatever the finger held is let go: a later drop on a task or the storage finds nothing to pay with.
    _hand.TakeHeld();
    // An event with no object in it follows the filled one from OnDrag and tells listeners that
    // the drag is over.
    MessageBroker::Default().Publish(MergeItemDragEvent{});
}

void MergeLayerViewModel::OnDrop(bool hasObject, MergeCellViewModel& cell, GridCoordinates target) {
    _skipHint = true;
    // An object from the board goes first. An empty hand also takes this branch, where the checks
    // further down find nothing to move or merge.
    if (_hand.Object() || !_hand.HoldsOverflow()) {
        BoardDrop(hasObject, cell, target);
    } else {
        // HoldsOverflow was true to get here, so there is an id to read. Taking it empties the
        // hand, and OnMergeOverflowDragStop then does not return the same object to the stack a
        // second time.
        OverflowDrop(hasObject, cell, target, *_hand.TakeHeldOverflow());
    }
}

void MergeLayerViewModel::BoardDrop(bool hasObject, MergeCellViewModel& cell, GridCoordinates target) {
    if (hasObject) {
        const MergeObjectPtr& selected = _hand.Object();
        if (selected && WildcardPromptApplies(selected->Coordinates, target)) {
            // The answer may come after the board was rebuilt, so the cell is looked up again then.
            const auto merge = Guard([this, target](DialogButtons answer) {
                // Merge tests the hand as well, so a confirmation that arrives with nothing
                // selected changes nothing.
                if (MergeCellViewModel* answered = CellAt(target); answered && answer == DialogButtons::Confirm)
                    Merge(*answered, target);
            });
            _dialog->Show(_texts->Get("LOC_MERGELAYER_WILDCARD"), _texts->Get("LOC_MERGELAYER_WILDCARDDETAIL"),
                          DialogButtons::Confirm | DialogButtons::Cancel, merge, true);
        } else if (selected) {
            Merge(cell, target);
        }
    } else {
        Move(cell, target);
    }
    // Runs while the wildcard question may still be open: the picture leaves the finger without
    // waiting for the answer.
    ResetDragImage();
}

// The object in the finger moves to an empty cell. Only a move that the service made is shown as a drop.
void MergeLayerViewModel::Move(MergeCellViewModel& cell, GridCoordinates target) {
    // Held is what the finger carries, not what is merely selected, so a drop with an empty finger
    // cannot move the selected object.
    const MergeObjectPtr& held = _hand.Held();
    if (!held || _merge->MoveMergeObject(held->Coordinates, target, _gridIndex).HasError()) {
        SetSelectedCell(nullptr);
        InvalidActionTrigger.Set();
        return;
    }
    SetSelectedCell(&cell);
    DropActionTrigger.Set();
}

// Asks the service for both objects as they stand now. A pair that cannot merge raises no
// question, even with a wildcard in it; Merge then reports the refusal.
bool MergeLayerViewModel::WildcardPromptApplies(GridCoordinates from, GridCoordinates to) const {
    const MergeObjectPtr first = _merge->GetMergeObjectAtCoordinates(from, _gridIndex).Response;
    const MergeObjectPtr second = _merge->GetMergeObjectAtCoordinates(to, _gridIndex).Response;
    return first && second && _merge->IsMergeable(*first, *second) &&
           _merge->ContainWildCard({first->DefinitionId, second->DefinitionId});
}

void MergeLayerViewModel::Merge(MergeCellViewModel& cell, GridCoordinates target) {
    if (!_hand.Object()) return;
    const auto merged = _merge->MergeObjects(_hand.Object()->Coordinates, target, _gridIndex);
    // A drop on the object's own cell is not shown as an invalid action. This test has to come
    // before the general one, which would treat it as a refusal.
    if (merged.HasError(IMergeService::ErrorCodes::MergeSameCell)) {
        SetSelectedCell(_hand.Cell());
        return;
    }
    // Success without an object counts as a refusal too, because MergeEffect reads the result
    // without a test.
    if (merged.HasError() || !merged.Response) {
        ResetDragImage();
        SetSelectedCell(nullptr);
        InvalidActionTrigger.Set();
        return;
    }
    MergeEffect(cell, merged.Response);
}

void MergeLayerViewModel::MergeEffect(MergeCellViewModel& cell, const MergeObjectPtr& result) {
    // The cell is selected first and the new object after it, so the hand ends up with the merge's
    // result and the panel is filled from that.
    SetSelectedCell(&cell);
    _hand.SelectObject(result);
    FillDetailPanel(result);
    cell.PlayMergedAnimation();
    // An object without a sound of its own still merges with the board's chime.
    if (const auto definition = _merge->GetMergeObjectDefinition(result->DefinitionId))
        PlaySound(definition->AudioClip.empty() ? DefaultMergeSound : definition->AudioClip);
    // FillDetailPanel returns early for an object without a definition, so the flag is set here
    // for that case too.
    IsMergeObjectSplittable.Set(CanSplit(result));
}

// The dragged object has already left its stack, so a path that neither places it nor merges it
// must put it back.
void MergeLayerViewModel::OverflowDrop(bool hasObject, MergeCellViewModel& cell, GridCoordinates target,
                                       const std::string& dragged) {
    ResetDragImage();
    if (hasObject) {
        const MergeObjectPtr object = cell.Object();
        if (object && object->DefinitionId == dragged) {
            // Two objects of the same definition merge here by raising the one on the board; the
            // dragged one is then used up. A failed raise falls through to the return below.
            if (const auto raised = _merge->IncreaseMergeObjectLevel(object); !raised.HasError() && raised.Response) {
                MergeEffect(cell, raised.Response);
                return;
            }
        }
        _merge->AddToFirstOverflowStack(dragged, RewardContext::None);
        return;
    }
    const auto placed = _merge->AddMergeObjectToGridCoordinates(dragged, _gridIndex, target);
    if (placed.HasError() || !placed.Response) {
        // Nothing may be lost: an object that found no place goes back to the head of its stack.
        _merge->AddToFirstOverflowStack(dragged, RewardContext::None);
        InvalidActionTrigger.Set();
        return;
    }
    SetSelectedCell(&cell);
    // Selects the object that the service made for this cell, so that selling or splitting acts on
    // it.
    _hand.SelectObject(placed.Response);
    FillDetailPanel(placed.Response);
    DropActionTrigger.Set();
}

void MergeLayerViewModel::OnItemDroppedOnBox(int gridIndex, MergeType type) {
    _skipHint = true;
    // Only the object in the finger moves; what was merely selected, or dragged before, stays where it is.
    const MergeObjectPtr dragged = _hand.Held();
    if (!dragged) {
        MergeLayerViewModelGesturesLog.Error("No merge object to drop on grid selector");
        InvalidActionTrigger.Set();
        return;
    }
    const auto definition = _merge->GetMergeObjectDefinition(dragged->DefinitionId);
    // An object may only go to a board of its own type. The refusal leaves it in the finger until
    // OnEndDrag.
    if (!definition || definition->Type != type) {
        MergeLayerViewModelGesturesLog.Error("Merge object type is not equivalent to board type {}", EnumName(type));
        ResetDragImage();
        InvalidActionTrigger.Set();
        return;
    }
    // The source board is read from the object and not from _gridIndex, because the board on show
    // may have been switched.
    const auto moved = _merge->MoveMergeObject(dragged->Coordinates, dragged->GridIndex, gridIndex);
    if (moved.HasError()) {
        MergeLayerViewModelGesturesLog.Error("Error moving merge object between grids - {}", moved.ErrorCode);
        ResetDragImage();
        InvalidActionTrigger.Set();
        return;
    }
    // Emptied only after the move succeeded, so nothing later in the same gesture can use the
    // object again.
    _hand.TakeHeld();
    DropActionTrigger.Set();
    HasItemDescription.Set(false);
    SetSelectedCell(nullptr);
    ResetDragImage();
}

void MergeLayerViewModel::OnDoubleTap(bool hasObject, GridCoordinates coordinates, int gridIndex) {
    if (!hasObject) return;
    const MergeObjectPtr object = _merge->GetMergeObjectAtCoordinates(coordinates, gridIndex).Response;
    if (!object) return;
    const GridActionResult result = _merge->InteractMergeObjectbyGuid(object->Guid, AdjacentType::AnyOpenSpace);
    if (!result.SuccessfulAction) {
        InvalidActionTrigger.Set();
        return;
    }
    // Tested before the interaction type: an object sent to a task has its own sound and flight,
    // and must leave the selection.
    if (result.Has(GridActionFlags::SentToTask)) {
        PlaySound("CompleteTask");
        SetSelectedCell(nullptr);
        AnimateToTask(result);
        return;
    }
    switch (result.InteractionType) {
    case MergeInteractionType::Spawner:
        PlaySound(result.Has(GridActionFlags::MergeSpawnerDepleted) ? "MergeSpawnerDepleted" : "MergeSpawnerTap");
        break;
    case MergeInteractionType::Consumable: PlaySound("MergeExp"); break;
    case MergeInteractionType::Normal:
        if (result.Has(GridActionFlags::Split)) {
            // The split may have put another object on the tapped cell, so it is read again
            // instead of using the one found before the tap took effect.
            _hand.SelectObject(_merge->GetMergeObjectAtCoordinates(coordinates, gridIndex).Response);
            FillDetailPanel(_hand.Object());
            PlaySound("MergeItemSplit");
        }
        break;
    }
    if (!result.MergeObjectTranspositions.empty()) AnimateOnBoard(result);
}

void MergeLayerViewModel::AnimateOnBoard(const GridActionResult& result) {
    GridAnimationEvent batch;
    int index = 0;
    for (const MergeObjectTransposition& flight : result.MergeObjectTranspositions) {
        MergeCellViewModel* from = CellAt(flight.From);
        const std::shared_ptr<MergeCellViewModel> to = CellPtrAt(flight.To);
        // Skipped flights leave no gap, because the index advances only for a flight that is kept.
        // If the second of three has no cell, the keys are 0 and 1 and the count is 2.
        if (!from || !to) continue;
        batch.TranspositionsByIndex[index] = flight;
        batch.PositionsByIndex[index] = {glm::vec2(from->ViewPosition), glm::vec2(to->ViewPosition)};
        // The landing cell shows its object only once the flight has brought it.
        to->MergeItemImagePath.Set("");
        // The board may be rebuilt during the flight. The weak pointer does not keep the old cell
        // alive, and a landing on a cell that is gone does nothing.
        batch.OnCompleteByIndex[index] = [cell = std::weak_ptr(to), icon = flight.IconPath] {
            if (const auto landed = cell.lock()) landed->MergeItemImagePath.Set(icon);
        };
        ++index;
    }
    batch.AnimationCount = index;
    GridInteractionAnimationModel.Set(std::move(batch));
}

void MergeLayerViewModel::AnimateToTask(const GridActionResult& result) {
    GridAnimationEvent batch;
    int index = 0;
    for (const MergeObjectTransposition& flight : result.MergeObjectTranspositions) {
        MergeCellViewModel* from = CellAt(flight.From);
        // A task that is not on the bar's page now has no place to fly to: its flight is left out.
        if (!from || !_sceneObjects || !_sceneObjects->Contains(flight.TaskId)) continue;
        glm::vec3 task;
        // The lookup can still throw after Contains has said yes. Only that flight is dropped; the
        // others go on.
        try {
            task = _sceneObjects->Get(flight.TaskId).Position();
        } catch (const std::exception&) {
            continue;
        }
        batch.TranspositionsByIndex[index] = flight;
        batch.PositionsByIndex[index] = {glm::vec2(from->ViewPosition), glm::vec2(task)};
        ++index;
    }
    batch.AnimationCount = index;
    if (index > 0) GridInteractionAnimationModel.Set(std::move(batch));
}

} // namespace vallowyn

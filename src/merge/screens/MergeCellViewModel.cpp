/*
 * Turns one grid cell and the object on it into the properties that the cell's view shows, and
 * hands the player's gestures to callbacks given in Data. Set subscribes to the cell's object and
 * lock, and from then on OnObjectChanged and OnLockedChanged keep the properties up to date. The
 * hints for tasks, trades and splitting are answers from services, so they are worked out again
 * when the cell is enabled, on request, and after a drop. A drag hides the object's picture and
 * hints for its duration, and OnEndDragTile puts them back. What a gesture means for the board is
 * left to the callbacks.
 */
#include "merge/screens/MergeCellViewModel.h"

#include "base/reactive/MessageBroker.h"
#include "contracts/merge/IMergeService.h"
#include "contracts/progression/IPlayerConditions.h"
#include "contracts/progression/ITaskChainService.h"
#include "contracts/progression/TaskEvents.h"
#include "contracts/social/ITradeService.h"
#include "core/rewards/RewardType.h"

namespace vallowyn {

void MergeCellViewModel::Describe(Fields<MergeCellViewModel>& fields) {
    fields.Base<UiViewModel>()
        .Property("IsMovable", &MergeCellViewModel::IsMovable)
        .Property("IsClone", &MergeCellViewModel::IsClone)
        .Property("IsSelected", &MergeCellViewModel::IsSelected)
        .Property("IsLocked", &MergeCellViewModel::IsLocked)
        .Property("UnlockLevel", &MergeCellViewModel::UnlockLevel)
        .Property("IsInteractable", &MergeCellViewModel::IsInteractable)
        .Property("DisplayTradeHint", &MergeCellViewModel::DisplayTradeHint)
        .Property("DisplayTaskHint", &MergeCellViewModel::DisplayTaskHint)
        .Property("UseAlternate", &MergeCellViewModel::UseAlternate)
        .Property("IsSpawner", &MergeCellViewModel::IsSpawner)
        .Property("IsDormant", &MergeCellViewModel::IsDormant)
        .Property("CanSplit", &MergeCellViewModel::CanSplit)
        .Property("IsDragging", &MergeCellViewModel::IsDragging)
        .Property("MergeItemImagePath", &MergeCellViewModel::MergeItemImagePath)
        .Property("MergeCellGridIndex", &MergeCellViewModel::MergeCellGridIndex)
        .Trigger("TriggerMerged", &MergeCellViewModel::TriggerMerged)
        .Trigger("TriggerWiggle", &MergeCellViewModel::TriggerWiggle)
        .Property("ClonedItemRemainingTimeProgressValue", &MergeCellViewModel::ClonedItemRemainingTimeProgressValue)
        .Property("LockType", &MergeCellViewModel::LockType)
        .Property("MergeObject", &MergeCellViewModel::MergeObject)
        .Property("GridPosition", &MergeCellViewModel::GridPosition)
        .Command("ClickedTile", &MergeCellViewModel::ClickedTile)
        .Command("OnDragTile", &MergeCellViewModel::OnDragTile)
        .Command("OnEndDragTile", &MergeCellViewModel::OnEndDragTile)
        .Command("OnDropTile", &MergeCellViewModel::OnDropTile)
        .Command("OnDoubleTapTile", &MergeCellViewModel::OnDoubleTapTile);
}

void MergeCellViewModel::Register(ServiceContainer& services) {
    _merge = services.Resolve<IMergeService>();
    _trades = services.Resolve<ITradeService>();
    _tasks = services.Resolve<ITaskChainService>();
    _conditions = services.Resolve<IPlayerConditions>();
}

void MergeCellViewModel::Set(const Data& data) {
    // Dropped before _data is replaced, so that the former cell can no longer write into these
    // properties.
    _cellSubscriptions.Clear();
    _data = data;
    if (!_data.Cell || !_merge) return;
    const GridCoordinates coordinates = _data.Cell->Coordinates;
    GridPosition.Set(coordinates);
    // Depends on the board and not on the cell: boards 0 and 2 use the alternate look, board 1
    // does not.
    UseAlternate.Set(_data.GridIndex % 2 == 0);
    // Cleared here because ReadUnlockLevel writes only when it finds a level, and the text of a
    // former cell would otherwise stay.
    UnlockLevel.Set("");

    // A cell whose board is gone shows locked, with the plain background.
    const auto grid = _merge->GetGrid(_data.GridIndex);
    // Sizes left at 0 make the right and bottom tests compare with -1, which no cell counted from
    // 0 matches.
    int width = 0;
    int height = 0;
    if (grid.HasError() || !grid.Response) {
        IsLocked.Set(true);
        LockType.Set(int(MergeCellLockType::Default));
    } else {
        IsLocked.Set(false);
        MergeCellGridIndex.Set(_data.GridIndex);
        width = grid.Response->Definition ? grid.Response->Definition->Width : 0;
        height = grid.Response->Definition ? grid.Response->Definition->Height : 0;
    }

    // Left wins over right, and top over bottom, so a board one cell wide has only left corners.
    const bool top = coordinates.Y == 0;
    const bool left = coordinates.X == 0;
    const bool right = coordinates.X == width - 1;
    const bool bottom = coordinates.Y == height - 1;
    // On a board 7 wide and 9 high, cell (6, 0) is TopRight, (0, 8) is BottomLeft and (3, 0) is
    // Default, as it touches one edge only. Kept in a field because OnLockedChanged publishes it
    // later.
    _corner = top && left       ? MergeCellLockType::TopLeft
              : top && right    ? MergeCellLockType::TopRight
              : bottom && left  ? MergeCellLockType::BottomLeft
              : bottom && right ? MergeCellLockType::BottomRight
                                : MergeCellLockType::Default;

    // The object is subscribed before the lock, because OnLockedChanged reads MergeObject and
    // IsMovable, which OnObjectChanged fills in.
    _data.Cell->AttachedModel.Subscribe(_cellSubscriptions, [this](MergeObjectPtr object) { OnObjectChanged(object); });
    ReadUnlockLevel();
    _data.Cell->Locked.Subscribe(_cellSubscriptions, [this](bool isLocked) { OnLockedChanged(isLocked); });
}

// Finds a text only for a condition on the player's level with a number as its value: a level of
// 12 gives "12". In other cases the text stays empty, and the cell's binding then hides the badge.
void MergeCellViewModel::ReadUnlockLevel() {
    if (_data.Cell->PlayerCondition.empty() || !_conditions) return;
    const auto condition = _conditions->TryFindCondition(_data.Cell->PlayerCondition, PlayerConditionType::PlayerLevel);
    if (condition && condition->ConditionValue.IsNumber()) UnlockLevel.Set(std::to_string(condition->IntValue()));
}

void MergeCellViewModel::OnLockedChanged(bool isLocked) {
    IsLocked.Set(isLocked);
    LockType.Set(int(_corner));
    // Dormant means that an object is there and the cell is open, but the object cannot be moved
    // yet. A locked cell is not dormant, whatever stands on it.
    IsDormant.Set(MergeObject.Value() && !IsMovable.Value() && !isLocked);
}

void MergeCellViewModel::OnObjectChanged(const MergeObjectPtr& object) {
    IsInteractable.Set(object != nullptr);
    // The object has changed, so a drag that began with the former one no longer counts for this
    // cell.
    IsDragging.Set(false);
    if (!object) {
        ClearObjectState();
        return;
    }
    FollowClone(object);
    _definition = _merge->GetMergeObjectDefinition(object->DefinitionId);
    // Without a definition there is no icon to show, so the cell is drawn as if it were empty.
    if (!_definition) {
        ClearObjectState();
        return;
    }
    // Has to be set before the three rules below are asked, since they read the object from this
    // property and not from the parameter.
    MergeObject.Set(object);
    IsMovable.Set(object->IsMovable);
    IsDormant.Set(!object->IsMovable && !_data.Cell->Locked.Value());
    IsClone.Set(object->IsClone.Value());
    IsSpawner.Set(!object->SpawnerGuid.empty());
    MergeItemImagePath.Set(_definition->Icon);
    DisplayTradeHint.Set(IsNeededInTrade());
    DisplayTaskHint.Set(MeetsTaskRule());
    CanSplit.Set(MeetsSplitRule());

    // One subscription for the cell's whole life, however often its object changes.
    if (DisplayTaskHint.Value() && !_followsContributions) {
        _followsContributions = true;
        // A contribution can complete what the task still needed, so the hint is checked again.
        // The object is tested as well, because the cell may have been emptied since the
        // subscription was made.
        MessageBroker::Default().Subscribe<MergeItemContributedToTask>(
            *this,
            [this](const MergeItemContributedToTask&) { DisplayTaskHint.Set(MergeObject.Value() && MeetsTaskRule()); });
    }
}

// Ties the clone bubble and its timer to this object, after letting go of the one before, whose
// time would otherwise keep moving the timer.
void MergeCellViewModel::FollowClone(const MergeObjectPtr& object) {
    _cloneSubscriptions.Clear();
    object->IsClone.Subscribe(_cloneSubscriptions, [this](bool isClone) { IsClone.Set(isClone); });
    if (!IsClone.Value()) return;
    object->RemainingTime.Subscribe(_cloneSubscriptions, [this](float remaining) {
        const float duration = _merge->GetMergeClonePurchaseDuration();
        // The share of time left: 15 seconds of a duration of 60 give 0.25. A duration of 0 gives
        // 0 and avoids the division.
        ClonedItemRemainingTimeProgressValue.Set(duration > 0 ? remaining / duration : 0);
    });
}

void MergeCellViewModel::ClearObjectState() {
    // Comes first, so that the object leaving the cell cannot set IsClone again after it has been
    // cleared below.
    _cloneSubscriptions.Clear();
    _definition.reset();
    MergeObject.Set(nullptr);
    MergeItemImagePath.Set("");
    IsDormant.Set(false);
    DisplayTradeHint.Set(false);
    DisplayTaskHint.Set(false);
    IsMovable.Set(false);
    IsClone.Set(false);
    IsSpawner.Set(false);
    CanSplit.Set(false);
}

// An object that cannot be moved gets no hint, even if a task asks for its kind.
bool MergeCellViewModel::MeetsTaskRule() const {
    const MergeObjectPtr& object = MergeObject.Value();
    return object && object->IsMovable && _tasks &&
           _tasks->IsNeededInActiveTask(RewardType::MergeObject, object->DefinitionId);
}

bool MergeCellViewModel::MeetsSplitRule() const {
    const MergeObjectPtr& object = MergeObject.Value();
    // _merge needs no test here: the object is filled in by OnObjectChanged, which Set subscribes
    // only once it knows that _merge is there.
    return object && object->IsMovable && _merge->IsHigherThanActiveTaskRequirement(object->DefinitionId);
}

bool MergeCellViewModel::IsNeededInTrade() const {
    const MergeObjectPtr& object = MergeObject.Value();
    return object && _trades && _trades->IsNeededInTrade(RewardType::MergeObject, object->DefinitionId);
}

// Tasks may have moved on while the cell was switched off, so the values that depend on them are
// worked out again.
void MergeCellViewModel::OnEnable() {
    const MergeObjectPtr& object = MergeObject.Value();
    if (!object || !_definition) return;
    MergeItemImagePath.Set(_definition->Icon);
    DisplayTaskHint.Set(MeetsTaskRule());
    IsSpawner.Set(!object->SpawnerGuid.empty() && object->IsMovable);
    CanSplit.Set(MeetsSplitRule());
}

// Brings the hints up to date when tasks or trades have changed but the object has not. An empty
// cell is cleared altogether, and one without a definition loses its task hint and split badge.
void MergeCellViewModel::RefreshTaskBadging() {
    if (!MergeObject.Value()) {
        ClearObjectState();
        return;
    }
    if (!_definition) {
        DisplayTaskHint.Set(false);
        CanSplit.Set(false);
        return;
    }
    DisplayTradeHint.Set(IsNeededInTrade());
    DisplayTaskHint.Set(MeetsTaskRule());
    CanSplit.Set(MeetsSplitRule());
}

void MergeCellViewModel::ClickedTile() {
    if (_data.SelectedCallback) _data.SelectedCallback(*this, MergeObject.Value());
}

bool MergeCellViewModel::IsDraggable() const {
    const MergeObjectPtr& object = MergeObject.Value();
    return object && object->IsMovable;
}

void MergeCellViewModel::OnDragTile() {
    if (!IsDraggable()) return;
    MergeItemImagePath.Set("");
    // Both hints are saved before they are switched off, so that OnEndDragTile can restore them
    // without asking the services again.
    _tradeHintBeforeDrag = DisplayTradeHint.Value();
    DisplayTradeHint.Set(false);
    IsClone.Set(false);
    IsDragging.Set(true);
    _taskHintBeforeDrag = DisplayTaskHint.Value();
    DisplayTaskHint.Set(false);
    // Comes after the cell has been made to look empty, as the callback receives the object that
    // now leaves it.
    if (_data.DragCallback) _data.DragCallback(MergeObject.Value());
}

void MergeCellViewModel::OnEndDragTile() {
    // Read afresh, because a drop may have emptied the cell or put another object on it since the
    // drag began. If the cell is empty there is nothing to restore.
    if (const MergeObjectPtr object = MergeObject.Value()) {
        if (_definition) {
            IsClone.Set(object->IsClone.Value());
            MergeItemImagePath.Set(_definition->Icon);
            DisplayTradeHint.Set(_tradeHintBeforeDrag);
            DisplayTaskHint.Set(_taskHintBeforeDrag);
            IsSpawner.Set(!object->SpawnerGuid.empty());
            CanSplit.Set(MeetsSplitRule());
        } else {
            ClearObjectState();
        }
    }
    IsDragging.Set(false);
    // Called whether or not OnDragTile accepted the drag, so the receiver has to cope with an end
    // that had no start.
    if (_data.EndDragCallback) _data.EndDragCallback();
}

void MergeCellViewModel::OnDropTile() {
    // A locked cell takes no drops, and the callback is not told of the attempt.
    if (!_data.Cell || _data.Cell->Locked.Value()) return;
    if (_data.DropCallback) _data.DropCallback(MergeObject.Value() != nullptr, *this, Coordinates());
    IsDragging.Set(false);
    // The callback may have placed, merged or removed an object, so the hints are worked out after
    // it from what the cell holds now.
    DisplayTradeHint.Set(MergeObject.Value() && IsNeededInTrade());
    DisplayTaskHint.Set(MergeObject.Value() && MeetsTaskRule());
}

void MergeCellViewModel::OnDoubleTapTile() {
    // Reported for an empty cell too, with false as the first argument, and the receiver decides
    // what to do.
    if (_data.DoubleTapCallback) _data.DoubleTapCallback(MergeObject.Value() != nullptr, Coordinates(), GridIndex());
}

} // namespace vallowyn

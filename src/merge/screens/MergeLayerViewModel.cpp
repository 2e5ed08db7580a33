/*
 * Sets up the board's view model: it names the fields for the view, fetches the services, follows
 * the events that touch the board and builds the cells. Register must run before Initialize, which
 * uses the services at once, builds board 0 and then its selector. The cells' callbacks carry taps
 * and drags to the gesture and selection methods, which share _hand for what is selected or held.
 * _gridIndex is the board on show, and BuildGrid replaces _gridWidth and _cellsByIndex together so
 * that coordinates lead to the right cells. Closing the form keeps the view model but clears the
 * selection and gives a dragged overflow object back.
 */
#include "merge/screens/MergeLayerViewModel.h"

#include "base/reactive/MessageBroker.h"
#include "contracts/backend/IUserDataCache.h"
#include "contracts/economy/ICostOverrideService.h"
#include "contracts/economy/IResourceService.h"
#include "contracts/economy/IRewardService.h"
#include "contracts/economy/ISharedContextUtil.h"
#include "contracts/economy/IVIPService.h"
#include "contracts/merge/IMergeService.h"
#include "contracts/narrative/INarrativeService.h"
#include "contracts/progression/IContextualPlayerService.h"
#include "contracts/progression/IPermissionService.h"
#include "contracts/progression/ITaskChainService.h"
#include "contracts/progression/TaskEvents.h"
#include "contracts/progression/TaskFormStates.h"
#include "contracts/ui/AppEvents.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/IDialog.h"
#include "contracts/ui/IForms.h"
#include "contracts/ui/ISceneObjectMapper.h"
#include "core/lookup/ILocalizationService.h"
#include "core/services/ServiceLocator.h"

namespace vallowyn {

void MergeLayerViewModel::Describe(Fields<MergeLayerViewModel>& fields) {
    // The view reaches the members by these strings, so a string that is changed here has to be
    // changed in the view's bindings too; the compiler does not notice a mismatch.
    fields.Base<UiViewModel>()
        .Property("PlayerLevel", &MergeLayerViewModel::PlayerLevel)
        .Property("MergeCells", &MergeLayerViewModel::MergeCells)
        .Property("LayoutConstraintCount", &MergeLayerViewModel::LayoutConstraintCount)
        .Property("SelectedMergeGridIndex", &MergeLayerViewModel::SelectedMergeGridIndex)
        .Property("MergeCursor", &MergeLayerViewModel::MergeCursor)
        .Property("MergeBoxes", &MergeLayerViewModel::MergeBoxes)
        .Property("SplitButton", &MergeLayerViewModel::SplitButton)
        .Property("UnlockMergeRows", &MergeLayerViewModel::UnlockMergeRows)
        .Property("DraggingGraphic", &MergeLayerViewModel::DraggingGraphic)
        .Property("GridInteractionAnimationModel", &MergeLayerViewModel::GridInteractionAnimationModel)
        .Property("HasItemDescription", &MergeLayerViewModel::HasItemDescription)
        .Property("Description", &MergeLayerViewModel::Description)
        .Property("SelectedMergeObjectName", &MergeLayerViewModel::SelectedMergeObjectName)
        .Property("SelectedMergeObjectRarity", &MergeLayerViewModel::SelectedMergeObjectRarity)
        .Property("SelectedMergeObjectRarityIndex", &MergeLayerViewModel::SelectedMergeObjectRarityIndex)
        .Property("MergeItemLevel", &MergeLayerViewModel::MergeItemLevel)
        .Property("FontColour", &MergeLayerViewModel::FontColour)
        .Property("SellLabel", &MergeLayerViewModel::SellLabel)
        .Property("SellItemValue", &MergeLayerViewModel::SellItemValue)
        .Property("SellItemIcon", &MergeLayerViewModel::SellItemIcon)
        .Property("IsTimeSkiper", &MergeLayerViewModel::IsTimeSkiper)
        .Property("VipMultiplierValue", &MergeLayerViewModel::VipMultiplierValue)
        .Property("HasVipMultiplier", &MergeLayerViewModel::HasVipMultiplier)
        .Property("IsMergeObjectSplittable", &MergeLayerViewModel::IsMergeObjectSplittable)
        .Property("CanSellMergeItem", &MergeLayerViewModel::CanSellMergeItem)
        .Property("IsMergeItemConsumable", &MergeLayerViewModel::IsMergeItemConsumable)
        .Property("IsButtonsParentEnabled", &MergeLayerViewModel::IsButtonsParentEnabled)
        .Property("IsSelectedCellLocked", &MergeLayerViewModel::IsSelectedCellLocked)
        .Property("CanSwapGrids", &MergeLayerViewModel::CanSwapGrids)
        .Property("ShowBoxSelector", &MergeLayerViewModel::ShowBoxSelector)
        .Property("IsFormOpen", &MergeLayerViewModel::IsFormOpen)
        .Property("ClonedItemRemainingTime", &MergeLayerViewModel::ClonedItemRemainingTime)
        .Property("ClonedItemPurchaseCost", &MergeLayerViewModel::ClonedItemPurchaseCost)
        .Property("CanAffordClonedItem", &MergeLayerViewModel::CanAffordClonedItem)
        .Property("ButtonFontColor", &MergeLayerViewModel::ButtonFontColor)
        .Property("CostFontColor", &MergeLayerViewModel::CostFontColor)
        .Property("OverflowMergeIcon", &MergeLayerViewModel::OverflowMergeIcon)
        .Property("HasOverflow", &MergeLayerViewModel::HasOverflow)
        .Property("IsOverflowCountOverOne", &MergeLayerViewModel::IsOverflowCountOverOne)
        .Property("OverflowAmount", &MergeLayerViewModel::OverflowAmount)
        .Property("ShowOverflowTooltip", &MergeLayerViewModel::ShowOverflowTooltip)
        .Trigger("InvalidActionTrigger", &MergeLayerViewModel::InvalidActionTrigger)
        .Trigger("DropActionTrigger", &MergeLayerViewModel::DropActionTrigger)
        .Trigger("PickupActionTrigger", &MergeLayerViewModel::PickupActionTrigger)
        .Trigger("TriggerOverflowWiggle", &MergeLayerViewModel::TriggerOverflowWiggle)
        .Command("SelectOffGrid", &MergeLayerViewModel::SelectOffGrid)
        .Command("SellButtonClick", &MergeLayerViewModel::SellButtonClick)
        .Command("SellSelectedMergeItem", &MergeLayerViewModel::SellSelectedMergeItem)
        .Command("OpenMergeObjectChainForm", &MergeLayerViewModel::OpenMergeObjectChainForm)
        .Command("OpenMergeCloneConfirmationForm", &MergeLayerViewModel::OpenMergeCloneConfirmationForm)
        .Command("HideTooltip", &MergeLayerViewModel::HideTooltip)
        .Command("OnMergeOverflowStackClick", &MergeLayerViewModel::OnMergeOverflowStackClick)
        .Command("OnMergeOverflowDragStart", &MergeLayerViewModel::OnMergeOverflowDragStart)
        .Command("OnMergeOverflowDragStop", &MergeLayerViewModel::OnMergeOverflowDragStop);
}

void MergeLayerViewModel::Register(ServiceContainer& services) {
    _merge = &services.Require<IMergeService>();
    _forms = &services.Require<IForms>();
    _dialog = &services.Require<IDialog>();
    _player = &services.Require<IContextualPlayerService>();
    _narrative = &services.Require<INarrativeService>();
    _permissions = &services.Require<IPermissionService>();
    _rewards = &services.Require<IRewardService>();
    _texts = &services.Require<ILocalizationService>();
    _tasks = &services.Require<ITaskChainService>();
    _resources = &services.Require<IResourceService>();
    _costs = &services.Require<ICostOverrideService>();
    _vip = &services.Require<IVIPService>();
    _sharedContext = &services.Require<ISharedContextUtil>();
    _saves = &services.Require<IUserDataCache>();
    // Fetched from the locator, not required like the services above. AnimateToTask tests the
    // pointer and leaves out its flights when it is null.
    _sceneObjects = ServiceLocator::Get<ISceneObjectMapper>();
}

void MergeLayerViewModel::Initialize(const UserReadGuard&) {
    if (const auto model = _merge->GetMergeModel(); model.Response) {
        // _model is set before the subscription, because the replay calls OnOverflowStacksChanged
        // at once and that returns early without a model. Without a model the box selector stays
        // empty as well.
        _model = model.Response;
        _model->OverflowStacksChanged.SubscribeAndReplay(*this, [this] { OnOverflowStacksChanged(); });
    }

    CanSwapGrids.Set(_permissions->HasPermission(Feature::MergePockets));
    // Decided here for the boxes that exist at this point; BuildBoxSelector decides again once it
    // has filled them.
    ShowBoxSelectorIfUseful();
    if (const auto permissions = _permissions->GetPermissions()) {
        permissions->Permissions.Changed().Subscribe(*this, [this](const ListChange&) { OnPermissionsChanged(); });
    }
    PlayerLevel.Set(std::to_string(_player->GetPlayer()->Level.Value()));

    BuildGrid(0);
    // BuildBoxSelector marks the current board by _gridIndex, so the index is settled before the
    // selector is built.
    _gridIndex = 0;
    ResetDragImage();
    MergeCursor.Set(-1);
    BuildBoxSelector();

    MessageBroker& broker = MessageBroker::Default();
    broker.Subscribe<MergeGridChangedEvent>(*this,
                                            [this](const MergeGridChangedEvent& change) { OnGridChanged(change); });
    // The new-item marks are cleared for the board on show only; the other boards keep theirs
    // until they are opened.
    broker.Subscribe<CheckMergeLayerNotificationsOnNavigationEvent>(
        *this, [this](const auto&) { _merge->ClearNewItemsNotificationsInMergeGrid(_gridIndex); });
    broker.Subscribe<MergeItemContributedToTask>(
        *this, [this](const MergeItemContributedToTask& contribution) { OnContributedToTask(contribution); });
    broker.Subscribe<MergeItemDroppedOnStorage>(*this, [this](const auto&) { OnDroppedOnStorage(); });
    broker.Subscribe<ActiveTaskListChangedEvent>(*this, [this](const auto&) {
        // A cell's badge depends on the active tasks, so a new task list concerns the whole board
        // and not just the cells that changed.
        for (const auto& cell : MergeCells) cell->RefreshTaskBadging();
    });
    // A game put away or closed in mid-drag keeps no object in the finger.
    broker.Subscribe<AppFocusChangedEvent>(*this, [this](const AppFocusChangedEvent& focus) {
        if (!focus.Focused) ReturnDraggedOverflowAndSave();
    });
    broker.Subscribe<AppQuitEvent>(*this, [this] { ReturnDraggedOverflowAndSave(); });
    // The pass raises what a sale pays, so the panel of an object already selected says again what it now pays.
    _vip->OnVipStatus().Subscribe(*this, [this](bool) {
        if (_hand.Object()) FillDetailPanel(_hand.Object());
    });

    Boot();
}

// Keeps the answer in a field that BuildBoxSelector and DisableForm read. While it is false, each
// closing of the form asks again; once it is true, it is not asked again on closing.
void MergeLayerViewModel::Boot() {
    _isIdleFtueComplete = _narrative->IsIdleFtueComplete();
    IsMergeObjectSplittable.Set(false);
}

void MergeLayerViewModel::OnPermissionsChanged() {
    CanSwapGrids.Set(_permissions->HasPermission(Feature::MergePockets));
    ShowBoxSelectorIfUseful();
    const MergeObjectPtr& selected = _hand.Object();
    // Without a selection there are no flags to update; the next selection works them out with the
    // new permissions.
    if (!selected) return;
    IsMergeObjectSplittable.Set(CanSplit(selected));
    CanSellMergeItem.Set(CanSell(selected));
    // A clone keeps its buttons whatever the permission to sell says, as in FillDetailPanel.
    IsButtonsParentEnabled.Set(_isClone || CanSellMergeItem.Value());
}

// An unknown board, or one without a definition, returns before anything is changed, so the cells
// on show stay as they are.
void MergeLayerViewModel::BuildGrid(int gridIndex) {
    const auto grid = _merge->GetGrid(gridIndex);
    if (!grid.Response || !grid.Response->Definition) return;
    // Held at 1 or more, so that the coordinate lookup never works with a width of 0. The view
    // gets the width as defined.
    _gridWidth = std::max(1, grid.Response->Definition->Width);
    LayoutConstraintCount.Set(grid.Response->Definition->Width);
    MergeCursor.Set(-1);
    SelectedMergeGridIndex.Set(gridIndex);

    std::vector<MergeCellViewModel::Data> cells;
    for (const MergeGridCellPtr& cell : grid.Response->CellGrid.GetCells()) {
        // The cells know nothing of the selection; they report through these callbacks. A double
        // tap brings its own board index along, while drops use _gridIndex.
        cells.push_back({
            .GridIndex = gridIndex,
            .Cell = cell,
            .SelectedCallback = Guard(
                [this](MergeCellViewModel& view, MergeObjectPtr object) { OnCellSelected(view, std::move(object)); }),
            .DragCallback = Guard([this](MergeObjectPtr object) { OnDrag(std::move(object)); }),
            .EndDragCallback = Guard([this] { OnEndDrag(); }),
            .DropCallback = Guard([this](bool hasObject, MergeCellViewModel& view, GridCoordinates target) {
                OnDrop(hasObject, view, target);
            }),
            .DoubleTapCallback = Guard([this](bool hasObject, GridCoordinates coordinates, int index) {
                OnDoubleTap(hasObject, coordinates, index);
            }),
        });
    }
    // The hand points at a cell of the old board. It has to let go before Set replaces the cells,
    // or a later tap would be compared with a cell that is gone.
    _hand.ForgetCell();
    _cellsByIndex.clear();
    MergeCells.Set(cells);
    // Filled from the new view models, so CellAt and CellPtrAt find cells of the board on show and
    // of no other.
    for (const auto& cell : MergeCells) _cellsByIndex[cell->CellIndex()] = cell;
    // The player now sees this board, so its items no longer count as new.
    _merge->ClearNewItemsNotificationsInMergeGrid(gridIndex);
}

std::shared_ptr<MergeCellViewModel> MergeLayerViewModel::CellPtrAt(GridCoordinates coordinates) const {
    // X is tested against the width because a column past the edge could pass for a cell of the
    // next row: with a width of 7, X 7 in row 0 and X 0 in row 1 would both be index 7. A Y below
    // the last row needs no test, since the map has no entry for it.
    if (coordinates.X < 0 || coordinates.X >= _gridWidth || coordinates.Y < 0) return nullptr;
    const auto found = _cellsByIndex.find(coordinates.ToIndex(_gridWidth));
    return found == _cellsByIndex.end() ? nullptr : found->second;
}

void MergeLayerViewModel::BuildBoxSelector() {
    std::vector<MergeBoxSelectorViewModel::Data> boxes;
    // Without a model the list stays empty, and Set then clears the selector.
    if (_model) {
        for (const auto& grid : _model->MergeGridModels) {
            // Hidden boards, boards without a definition and boards of other types get no box. The
            // definition is tested before its type is read.
            if (!grid->IsVisible.Value() || !grid->Definition || grid->Definition->Type != MergeType::Personal)
                continue;
            const int index = grid->Definition->Index;
            // The board on show does not announce new items, since the player is looking at them.
            // With board 0 open, a new item on board 1 marks only box 1.
            boxes.push_back({
                .GridModel = grid,
                .OnGridSelectAction = Guard([this](int selected) { SwitchGrid(selected); }),
                .OnItemDropAction = Guard([this](int target, MergeType type) { OnItemDroppedOnBox(target, type); }),
                .SelectedGridIndex = _gridIndex,
                .NewItemsNotificationEnabled = index != _gridIndex && _merge->DoesMergeGridHaveNewItems(index),
            });
        }
    }
    MergeBoxes.Set(boxes);
    // Has to follow the Set above, because the decision counts the boxes.
    ShowBoxSelectorIfUseful();
    // While _isIdleFtueComplete is false, each rebuild of the selector also opens the form and
    // starts the hint timer afresh.
    if (!_isIdleFtueComplete) EnableForm();
}

// A selector of one board would only look like a button that does nothing.
void MergeLayerViewModel::ShowBoxSelectorIfUseful() {
    ShowBoxSelector.Set(CanSwapGrids.Value() && MergeBoxes.size() > 1);
}

void MergeLayerViewModel::SwitchGrid(int gridIndex) {
    // Set first, because BuildBoxSelector below marks the current box by it.
    _gridIndex = gridIndex;
    // The selection belongs to the board being left. Selling pairs the object's coordinates with
    // _gridIndex, so a selection kept across the switch could sell whatever stands at the same
    // place on the new board.
    SelectOffGrid();
    BuildBoxSelector();
    BuildGrid(gridIndex);
}

void MergeLayerViewModel::EnableForm() {
    IsFormOpen.Set(true);
    // The timer is cleared before it is started, so opening the form twice still leaves a single
    // hint timer.
    StartHintTimer();
}

void MergeLayerViewModel::DisableForm() {
    // No hint is looked for while the form is hidden.
    _hintTimer.Clear();
    IsFormOpen.Set(false);
    // The view model outlives the closing of the form, so it cannot wait for OnDispose to return a
    // dragged object; until then the object would be missing from its stack.
    ReturnDraggedOverflow();
    SelectOffGrid();
    if (!_isIdleFtueComplete) Boot();
}

void MergeLayerViewModel::OnDispose() {
    // Covers a disposal in mid-drag. After DisableForm the hand holds no overflow object and this
    // does nothing.
    ReturnDraggedOverflow();
}

void MergeLayerViewModel::OnGridChanged(const MergeGridChangedEvent& change) {
    // Any change may alter which boards are visible or have new items, so the boxes are rebuilt
    // whatever the event type.
    BuildBoxSelector();
    const MergeObjectPtr& selected = _hand.Object();
    // Only the exhausted object itself ends the selection. It is matched by Guid, so another
    // object of the same definition does not count.
    if (change.EventType == GridChangeEventType::Exhausted && change.Target && selected &&
        change.Target->Guid == selected->Guid) {
        SelectOffGrid();
    }
}

void MergeLayerViewModel::OnContributedToTask(const MergeItemContributedToTask& contribution) {
    if (contribution.CanComplete) {
        _forms->OpenWithPrevious(FormType::TaskBarItemDetailForm, TaskBarItemDetailState{.Id = contribution.TaskId});
    }
    // The merge service takes the paying object off the board itself. A hand-in empties the finger, and when it held
    // the object paid, nothing stays selected; a tap's hand-in leaves the selection as it is.
    const MergeObjectPtr held = _hand.TakeHeld();
    // A tap's hand-in finds the finger empty and stops at the first test. A held object of another
    // definition, or a clone, was not what paid, so the selection stays, though the finger is now
    // empty.
    if (!held || held->DefinitionId != contribution.MergeObjectDefinitionId || held->IsClone.Value()) return;
    SelectOffGrid();
}

void MergeLayerViewModel::OnDroppedOnStorage() {
    if (!_hand.Held()) return;
    // The finger is emptied even if the storage refuses. Nothing is lost by that: a drag does not
    // take the object off the board, so it is still in its cell, and the selection stays too.
    if (_merge->TryStoreItem(_hand.TakeHeld())) SelectOffGrid();
}

} // namespace vallowyn

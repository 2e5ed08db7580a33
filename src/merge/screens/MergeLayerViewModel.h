#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "contracts/merge/GridActionResult.h"
#include "contracts/merge/MergeModel.h"
#include "merge/screens/BoardModels.h"
#include "merge/screens/BoardPanels.h"
#include "merge/screens/BoardSelection.h"
#include "merge/screens/MergeCellViewModel.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class IContextualPlayerService;
class ICostOverrideService;
class IDialog;
class IForms;
class ILocalizationService;
class IMergeService;
class INarrativeService;
class IPermissionService;
class IResourceService;
class IRewardService;
class ISceneObjectMapper;
class ISharedContextUtil;
class ITaskChainService;
class IUserDataCache;
class IVIPService;
struct MergeItemContributedToTask;
struct MergeGridChangedEvent;

// The merge board form: one board as a grid of cells, the board selector, the detail panel of the selected object with
// its sell, split and clone controls, and the overflow stack. The rules are all the merge service's; this screen turns
// taps and drags into its calls and shows what they did.
class MergeLayerViewModel final : public UiViewModel {
public:
    static void Describe(Fields<MergeLayerViewModel>& fields);

    void SelectOffGrid();
    void SetSelectedCell(MergeCellViewModel* cell);
    void SellButtonClick();
    void SellSelectedMergeItem();
    void OpenMergeObjectChainForm();
    void OpenMergeCloneConfirmationForm();
    void HideTooltip() { ShowOverflowTooltip.Set(false); }
    void OnMergeOverflowStackClick();
    void OnMergeOverflowDragStart();
    void OnMergeOverflowDragStop();

    // The enable and disable steps, which the view runs as it is shown and hidden.
    void EnableForm();
    void DisableForm();

    // The cell view model at some coordinates of the shown board, or null.
    MergeCellViewModel* CellAt(GridCoordinates coordinates) const { return CellPtrAt(coordinates).get(); }
    std::shared_ptr<MergeCellViewModel> CellPtrAt(GridCoordinates coordinates) const;

    StringProperty PlayerLevel;
    ViewModelList<MergeCellViewModel> MergeCells;
    IntProperty LayoutConstraintCount;
    IntProperty SelectedMergeGridIndex;
    IntProperty MergeCursor{-1};
    ViewModelList<MergeBoxSelectorViewModel> MergeBoxes;
    std::shared_ptr<SplitButtonViewModel> SplitButton = MakeViewModel<SplitButtonViewModel>();
    std::shared_ptr<UnlockMergeRowViewModel> UnlockMergeRows = MakeViewModel<UnlockMergeRowViewModel>();
    ViewProperty<FollowCursorModel> DraggingGraphic;
    ViewProperty<GridAnimationEvent> GridInteractionAnimationModel;
    BoolProperty HasItemDescription;
    StringProperty Description;
    StringProperty SelectedMergeObjectName;
    StringProperty SelectedMergeObjectRarity;
    IntProperty SelectedMergeObjectRarityIndex;
    StringProperty MergeItemLevel;
    StringProperty FontColour;
    StringProperty SellLabel;
    StringProperty SellItemValue;
    StringProperty SellItemIcon;
    BoolProperty IsTimeSkiper;
    StringProperty VipMultiplierValue;
    BoolProperty HasVipMultiplier;
    BoolProperty IsMergeObjectSplittable;
    BoolProperty CanSellMergeItem;
    BoolProperty IsMergeItemConsumable;
    BoolProperty IsButtonsParentEnabled;
    BoolProperty IsSelectedCellLocked;
    BoolProperty CanSwapGrids;
    BoolProperty ShowBoxSelector; // boards can be swapped, and there is more than one to swap between
    BoolProperty IsFormOpen;
    StringProperty ClonedItemRemainingTime;
    StringProperty ClonedItemPurchaseCost;
    BoolProperty CanAffordClonedItem;
    StringProperty ButtonFontColor;
    StringProperty CostFontColor;
    StringProperty OverflowMergeIcon;
    BoolProperty HasOverflow;
    BoolProperty IsOverflowCountOverOne;
    StringProperty OverflowAmount;
    BoolProperty ShowOverflowTooltip;
    Trigger InvalidActionTrigger;
    Trigger DropActionTrigger;
    Trigger PickupActionTrigger;
    Trigger TriggerOverflowWiggle;

private:
    void Register(ServiceContainer& services) override;
    void Initialize(const UserReadGuard& user) override;
    void OnEnable() override { EnableForm(); }
    void OnDisable() override { DisableForm(); }
    void OnDispose() override;

    // Building.
    void Boot();
    void BuildGrid(int gridIndex);
    void BuildBoxSelector();
    void ShowBoxSelectorIfUseful();
    void SwitchGrid(int gridIndex);
    void OnPermissionsChanged();

    // Selection and the detail panel (MergeLayerViewModel.Detail.cpp).
    void OnCellSelected(MergeCellViewModel& cell, MergeObjectPtr object);
    void FillDetailPanel(const MergeObjectPtr& object);
    void FillSellValue(const MergeObjectDefinition& definition);
    void FillInstruction(const MergeObjectDefinition& definition);
    void FillCloneDetail();
    void PurchaseClone();
    bool CanSell(const MergeObjectPtr& object) const;
    bool CanSplit(const MergeObjectPtr& object) const;
    std::string LevelLabel(const std::string& definitionId) const;

    // Messages.
    void OnGridChanged(const MergeGridChangedEvent& change);
    void OnContributedToTask(const MergeItemContributedToTask& contribution);
    void OnDroppedOnStorage();

    // Gestures (MergeLayerViewModel.Gestures.cpp).
    void OnDrag(MergeObjectPtr object);
    void OnEndDrag();
    void OnDrop(bool hasObject, MergeCellViewModel& cell, GridCoordinates target);
    void BoardDrop(bool hasObject, MergeCellViewModel& cell, GridCoordinates target);
    void OverflowDrop(bool hasObject, MergeCellViewModel& cell, GridCoordinates target, const std::string& dragged);
    void OnItemDroppedOnBox(int gridIndex, MergeType type);
    void OnDoubleTap(bool hasObject, GridCoordinates coordinates, int gridIndex);
    bool WildcardPromptApplies(GridCoordinates from, GridCoordinates to) const;
    void Move(MergeCellViewModel& cell, GridCoordinates target);
    void Merge(MergeCellViewModel& cell, GridCoordinates target);
    void MergeEffect(MergeCellViewModel& cell, const MergeObjectPtr& result);
    void AnimateOnBoard(const GridActionResult& result);
    void AnimateToTask(const GridActionResult& result);
    void ResetDragImage() { DraggingGraphic.Set(FollowCursorModel::Empty()); }
    void ReturnDraggedOverflow();
    void ReturnDraggedOverflowAndSave();

    // The overflow stack and hints (MergeLayerViewModel.Overflow.cpp).
    void OnOverflowStacksChanged();
    void ShowOverflowTooltipForAWhile();
    void StartHintTimer();
    void OnHintTick();

    IMergeService* _merge = nullptr;
    IForms* _forms = nullptr;
    IDialog* _dialog = nullptr;
    IContextualPlayerService* _player = nullptr;
    INarrativeService* _narrative = nullptr;
    IPermissionService* _permissions = nullptr;
    IRewardService* _rewards = nullptr;
    ILocalizationService* _texts = nullptr;
    ITaskChainService* _tasks = nullptr;
    IResourceService* _resources = nullptr;
    ICostOverrideService* _costs = nullptr;
    IVIPService* _vip = nullptr;
    ISharedContextUtil* _sharedContext = nullptr;
    ISceneObjectMapper* _sceneObjects = nullptr;
    IUserDataCache* _saves = nullptr;

    std::shared_ptr<MergeModel> _model;
    std::unordered_map<int, std::shared_ptr<MergeCellViewModel>> _cellsByIndex;
    int _gridIndex = 0;
    int _gridWidth = 1;
    // The selection and the finger. Only the board object that the finger holds now can be handed in, stored or moved
    // by a drop.
    BoardSelection _hand;
    bool _isIdleFtueComplete = false;
    bool _isClone = false;
    bool _skipHint = false;
    SubscriptionGroup _selection{*this};
    SubscriptionGroup _hintTimer{*this};
    SubscriptionGroup _tooltipTimer{*this};
};

} // namespace vallowyn

#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "contracts/merge/MergeGrid.h"
#include "contracts/merge/MergeObjectModel.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class IMergeService;
class IPlayerConditions;
class ITaskChainService;
class ITradeService;
struct MergeObjectDefinition;
class MergeCellViewModel;

// Which locked background a cell draws: the plain one, or one of the four rounded corners of the board.
VALLOWYN_ENUM(MergeCellLockType, Default, TopLeft, TopRight, BottomLeft, BottomRight);

// One cell of the shown board: what it shows, and the gestures on it, which it hands to the board screen to decide.
class MergeCellViewModel final : public UiViewModel {
public:
    // What the board screen gives each cell.
    struct Data {
        int GridIndex = 0;
        MergeGridCellPtr Cell;
        std::function<void(MergeCellViewModel&, MergeObjectPtr)> SelectedCallback;
        std::function<void(MergeObjectPtr)> DragCallback;
        std::function<void()> EndDragCallback;
        std::function<void(bool hasObject, MergeCellViewModel&, GridCoordinates)> DropCallback;
        std::function<void(bool hasObject, GridCoordinates, int gridIndex)> DoubleTapCallback;
    };

    static void Describe(Fields<MergeCellViewModel>& fields);

    void Set(const Data& data);

    void SetSelected(bool isSelected) { IsSelected.Set(isSelected); }
    void PlayMergedAnimation() const { TriggerMerged.Set(); }
    void PlayWiggleHint() const { TriggerWiggle.Set(); }
    // Tasks have changed: the badges that depend on them are evaluated again.
    void RefreshTaskBadging();

    void ClickedTile();
    void OnDragTile();
    void OnEndDragTile();
    void OnDropTile();
    void OnDoubleTapTile();
    bool IsDraggable() const;

    int GridIndex() const { return _data.GridIndex; }
    int CellIndex() const { return _data.Cell ? _data.Cell->Index : -1; }
    GridCoordinates Coordinates() const { return _data.Cell ? _data.Cell->Coordinates : GridCoordinates{-1, -1}; }
    MergeObjectPtr Object() const { return MergeObject.Value(); }

    BoolProperty IsMovable;
    BoolProperty IsClone;
    BoolProperty IsSelected;
    BoolProperty IsLocked;
    StringProperty UnlockLevel;
    BoolProperty IsInteractable;
    BoolProperty DisplayTradeHint;
    BoolProperty DisplayTaskHint;
    BoolProperty UseAlternate;
    BoolProperty IsSpawner;
    BoolProperty IsDormant;
    BoolProperty CanSplit;
    BoolProperty IsDragging;
    StringProperty MergeItemImagePath;
    IntProperty MergeCellGridIndex;
    Trigger TriggerMerged;
    Trigger TriggerWiggle;
    FloatProperty ClonedItemRemainingTimeProgressValue;
    IntProperty LockType;
    ViewProperty<MergeObjectPtr> MergeObject;
    ViewProperty<GridCoordinates> GridPosition;

    // Where the cell's view stands in the world, kept by the view for the flights that start or end here.
    glm::vec3 ViewPosition{0};

private:
    void Register(ServiceContainer& services) override;
    void OnEnable() override;

    void OnObjectChanged(const MergeObjectPtr& object);
    void FollowClone(const MergeObjectPtr& object);
    void ClearObjectState();
    void OnLockedChanged(bool isLocked);
    bool MeetsTaskRule() const;
    bool MeetsSplitRule() const;
    bool IsNeededInTrade() const;
    void ReadUnlockLevel();

    IMergeService* _merge = nullptr;
    ITradeService* _trades = nullptr;
    ITaskChainService* _tasks = nullptr;
    IPlayerConditions* _conditions = nullptr;

    Data _data;
    std::shared_ptr<MergeObjectDefinition> _definition;
    MergeCellLockType _corner = MergeCellLockType::Default;
    bool _tradeHintBeforeDrag = false;
    bool _taskHintBeforeDrag = false;
    bool _followsContributions = false;
    SubscriptionGroup _cellSubscriptions{*this};
    SubscriptionGroup _cloneSubscriptions{*this};
};

} // namespace vallowyn

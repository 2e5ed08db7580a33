// The small controls around the board: the board-selector buttons, the split button and the unlock-row control.
#pragma once

#include <functional>
#include <memory>

#include "contracts/merge/MergeDefinitions.h"
#include "contracts/merge/MergeModel.h"
#include "ui/bindings/UIState.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class IMergeService;
class IRewardService;
class MergeCellViewModel;

// One button of the board selector, with its fill bar and its badge of new objects.
class MergeBoxSelectorViewModel final : public UiViewModel {
public:
    struct Data {
        std::shared_ptr<MergeGridModel> GridModel;
        std::function<void(int gridIndex)> OnGridSelectAction;
        std::function<void(int gridIndex, MergeType type)> OnItemDropAction;
        int SelectedGridIndex = 0;
        bool NewItemsNotificationEnabled = false;
    };

    static void Describe(Fields<MergeBoxSelectorViewModel>& fields);

    void Set(const Data& data);
    void OnSelect();
    void OnMergeItemDropped();

    StringProperty Icon;
    StringProperty BoxNumber;
    BoolProperty IsSelected;
    BoolProperty IsSocial;
    FloatProperty CapacityPercentage;
    StringProperty NewItemsQuantityInMergeBox;
    BoolProperty NewItemsNotificationEnabled;

private:
    void Register(ServiceContainer& services) override;
    void UpdateFill();

    IMergeService* _merge = nullptr;
    Data _data;
    SubscriptionGroup _watch{*this};
};

// Trades the selected object for two of the level below, at a price.
class SplitButtonViewModel final : public UiViewModel {
public:
    struct Data {
        int GridIndex = 0;
        std::shared_ptr<MergeCellViewModel> Cell;
        std::function<void(GridCoordinates, int gridIndex)> SplitMergeObject;
    };

    static void Describe(Fields<SplitButtonViewModel>& fields);

    void Set(const Data& data);
    void ToolTipButtonClicked();
    void CloseToolTip();
    void PerformSplit();

    StringProperty SplitCost;
    BoolProperty IsFull;
    BoolProperty CanAfford;
    BoolProperty IsActive{false};
    ViewProperty<UIState> ButtonState{UIState::Active};

private:
    void Register(ServiceContainer& services) override;
    void UpdateState();

    IMergeService* _merge = nullptr;
    IRewardService* _rewards = nullptr;
    std::optional<Data> _data;
};

// Offers the next row of a board for sale.
class UnlockMergeRowViewModel final : public UiViewModel {
public:
    struct Data {
        int GridIndex = 0;
        bool AllRowsUnlocked = false;
        std::function<void(int gridIndex)> OnClickCallback;
        std::shared_ptr<MergeGridCellItem> MergeGridUnlockItem;
    };

    static void Describe(Fields<UnlockMergeRowViewModel>& fields);

    void Set(const Data& data);
    void UnlockNextBackpackExpansion();
    // The data carries no price, so an offered row counts as unaffordable whatever the balance.
    void SetAffordState(double playerBalance);

    BoolProperty IsEnabled;
    BoolProperty PlayerCanAffordUpgrade;
    ViewProperty<std::shared_ptr<MergeGridCellItem>> GridUnlockItem;

private:
    std::function<void(int)> _onClick;
    std::optional<int> _gridIndex;
};

} // namespace vallowyn

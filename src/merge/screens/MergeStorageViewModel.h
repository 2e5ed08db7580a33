#pragma once

#include <functional>

#include "contracts/merge/MergeObjectModel.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class ILocalizationService;
class IMergeService;
class IResourceService;
class IRewardService;
class ISharedContextUtil;

// One slot of the storage: empty, or holding an object that a tap sends back to the board.
class MergeStorageItemViewModel final : public ViewModelBase {
public:
    struct Data {
        int Index = 0;
        MergeObjectPtr Model;
        std::function<void(MergeObjectPtr)> ClickHandler;
    };

    static void Describe(Fields<MergeStorageItemViewModel>& fields);

    void Set(const Data& data);
    void OnClick() const;

    IntProperty Index;
    BoolProperty HasMergeObject;
    StringProperty MergeItemImagePath;

private:
    void Register(ServiceContainer& services) override;

    IMergeService* _merge = nullptr;
    Data _data;
};

// The storage form: the slots in which the player keeps objects off the board, and the price of more.
class MergeStorageViewModel final : public UiViewModel {
public:
    static void Describe(Fields<MergeStorageViewModel>& fields);

    void UnlockButtonClicked();

    ViewModelList<MergeStorageItemViewModel> StorageItems;
    BoolProperty IsGridFull;
    IntProperty ItemCounts;
    StringProperty CostToUnlock;
    StringProperty ResourceIcon;
    BoolProperty CanAffordToUnlock;

private:
    void Register(ServiceContainer& services) override;
    void Initialize(const UserReadGuard& user) override;

    void FillSlots();
    void FillUnlockButton();
    void Withdraw(const MergeObjectPtr& object);

    IMergeService* _merge = nullptr;
    IRewardService* _rewards = nullptr;
    ISharedContextUtil* _sharedContext = nullptr;
    IResourceService* _resources = nullptr;
};

} // namespace vallowyn

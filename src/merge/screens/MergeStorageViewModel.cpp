/*
 * Fills the storage form from the merge service and turns taps into service calls. A slot's tap
 * goes from OnClick through the handler in its record to Withdraw, which has the service move the
 * object and then rebuilds the slots. UnlockButtonClicked buys more room and refreshes both the
 * slots and the price. Nothing here tracks the storage itself: after a change the fields are read
 * again from the service. Register has to run first, because the other methods use the service
 * pointers that it sets.
 */
#include "merge/screens/MergeStorageViewModel.h"

#include "contracts/economy/IResourceService.h"
#include "contracts/economy/IRewardService.h"
#include "contracts/economy/ISharedContextUtil.h"
#include "contracts/merge/IMergeService.h"

namespace vallowyn {

void MergeStorageItemViewModel::Describe(Fields<MergeStorageItemViewModel>& fields) {
    fields.Base<ViewModelBase>()
        .Property("Index", &MergeStorageItemViewModel::Index)
        .Property("HasMergeObject", &MergeStorageItemViewModel::HasMergeObject)
        .Property("MergeItemImagePath", &MergeStorageItemViewModel::MergeItemImagePath)
        .Command("OnClick", &MergeStorageItemViewModel::OnClick);
}

void MergeStorageItemViewModel::Register(ServiceContainer& services) {
    _merge = &services.Require<IMergeService>();
}

void MergeStorageItemViewModel::Set(const Data& data) {
    // Kept whole, because OnClick needs the model and the handler after Set has returned.
    _data = data;
    Index.Set(data.Index);
    HasMergeObject.Set(data.Model != nullptr);
    // An empty slot, or an object without a definition id, is not looked up. It ends with an empty
    // image path, as does an id for which no definition comes back.
    const auto definition = data.Model && !data.Model->DefinitionId.empty()
                                ? _merge->GetMergeObjectDefinition(data.Model->DefinitionId)
                                : nullptr;
    MergeItemImagePath.Set(definition ? definition->Icon : "");
}

void MergeStorageItemViewModel::OnClick() const {
    // Empty slots carry a handler too, so it is the model check that makes a tap on them do
    // nothing.
    if (_data.Model && _data.ClickHandler) _data.ClickHandler(_data.Model);
}

void MergeStorageViewModel::Describe(Fields<MergeStorageViewModel>& fields) {
    fields.Base<UiViewModel>()
        .Property("StorageItems", &MergeStorageViewModel::StorageItems)
        .Property("IsGridFull", &MergeStorageViewModel::IsGridFull)
        .Property("ItemCounts", &MergeStorageViewModel::ItemCounts)
        .Property("CostToUnlock", &MergeStorageViewModel::CostToUnlock)
        .Property("ResourceIcon", &MergeStorageViewModel::ResourceIcon)
        .Property("CanAffordToUnlock", &MergeStorageViewModel::CanAffordToUnlock)
        .Command("UnlockButtonClicked", &MergeStorageViewModel::UnlockButtonClicked);
}

void MergeStorageViewModel::Register(ServiceContainer& services) {
    _merge = &services.Require<IMergeService>();
    _rewards = &services.Require<IRewardService>();
    _sharedContext = &services.Require<ISharedContextUtil>();
    _resources = &services.Require<IResourceService>();
}

void MergeStorageViewModel::Initialize(const UserReadGuard&) {
    FillSlots();
    FillUnlockButton();
}

void MergeStorageViewModel::FillSlots() {
    const auto grid = _merge->GetGrid(MergeModel::PlayedGridIndex);
    // A missing grid response counts as a grid that is not full.
    IsGridFull.Set(grid.Response && grid.Response->IsFull());
    const int slots = _merge->GetTotalUnlockedCellsInStorage();
    // This is the number of unlocked cells, not of stored objects: 3 objects in 5 cells give 5.
    ItemCounts.Set(slots);
    const MergeObjectList& stored = _merge->GetStorageItems();
    std::vector<MergeStorageItemViewModel::Data> records;
    // With 5 unlocked cells and 3 stored objects, records 0 to 2 carry a model and records 3 and 4
    // a null one, which shows as an empty slot.
    for (int index = 0; index < slots; ++index) {
        records.push_back({.Index = index,
                           .Model = index < std::ssize(stored) ? stored[index] : nullptr,
                           .ClickHandler = Guard([this](MergeObjectPtr object) { Withdraw(object); })});
    }
    StorageItems.Set(records);
}

void MergeStorageViewModel::FillUnlockButton() {
    const Reward cost = _merge->GetCostToUnlock();
    // The price shows the currency that it is paid in, which the storage's data names; merge coins only stand in
    // when that currency is unknown.
    auto currency = _resources->GetResource(cost.Id);
    if (!currency || !currency->Definition) currency = _sharedContext->GetCurrency(CurrencyType::R_MergeCurrency);
    // With neither currency known, the icon and the price text keep their former values, while the
    // affordability below is still updated.
    if (currency && currency->Definition) {
        ResourceIcon.Set(currency->Definition->Icon);
        CostToUnlock.Set(cost.QuantityText());
    }
    CanAffordToUnlock.Set(_rewards->CanPerformRevokes(RewardString::FromReward(cost)));
}

void MergeStorageViewModel::Withdraw(const MergeObjectPtr& object) {
    // The outcome is not examined. The refill shows what the service now holds, so an object that
    // did not move simply stays in its slot.
    _merge->WithdrawItem(object->Guid, MergeModel::PlayedGridIndex);
    FillSlots();
}

void MergeStorageViewModel::UnlockButtonClicked() {
    // A failed unlock leaves the form as it was. After a successful one the cost is read again
    // along with the slots.
    if (const auto unlocked = _merge->UnlockStorage(); unlocked.Response) {
        FillSlots();
        FillUnlockButton();
    }
}

} // namespace vallowyn

#pragma once

#include <memory>

#include "contracts/economy/StoreScreenMessages.h"
#include "store_ui/store/StoreBundles.h"
#include "store_ui/store/StoreSections.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class IForms;
class IIAPService;
class IPermissionService;
class ISharedContextUtil;
class IStoreService;
class IVIPService;

// The store: the player's three currencies, the VIP banner, and one section for each category that has something to
// show. The sections sell; the form reads the categories once, scrolls to the section it is asked for, and on
// leaving clears the new-item markers and hands the navigation back to the island.
class StoreViewModel final : public UiViewModelWith<StoreFormState> {
public:
    using State = StoreFormState;

    static void Describe(Fields<StoreViewModel>& fields);

    // The filter that every section applies: a real-money item whose product the shop does not know is hidden.
    bool IsCostValid(const StoreItemModel& item) const;

    void SettingButtonClick();
    void VipPassClicked();

    StringProperty MergeCurrencyBalance;
    StringProperty MergeCurrencyIconPath;
    StringProperty AnimalCurrencyBalance;
    StringProperty AnimalCurrencyIcon;
    StringProperty HardCurrencyBalance;
    StringProperty HardCurrencyIcon;
    BoolProperty BundleHasItems;
    BoolProperty AnimalHasItems;
    BoolProperty TimeSkipHasItems;
    BoolProperty MergeHasItems;
    BoolProperty LootBoxHasItems;
    BoolProperty AnimalCurrencyHasItems;
    BoolProperty HardCurrencyHasItems;
    BoolProperty ReadyToShow;
    BoolProperty ShowVipBanner;
    ViewProperty<std::shared_ptr<AnimalSpecialsViewModel>> AnimalCardSpecials;
    ViewProperty<std::shared_ptr<MergeSpecialsViewModel>> TimeSkipSpecials;
    ViewProperty<std::shared_ptr<MergeSpecialsViewModel>> MergeCardSpecials;
    ViewProperty<std::shared_ptr<LootBoxSpecialsViewModel>> LootBoxCardSpecials;
    ViewProperty<std::shared_ptr<ResourceSpecialsViewModel>> ResourceAnimalCurrencySpecials;
    ViewProperty<std::shared_ptr<ResourceSpecialsViewModel>> ResourceHardCurrencySpecials;
    ViewProperty<std::shared_ptr<BundleSpecialsViewModel>> BundleSpecials;
    ViewProperty<StoreCategoryID> ScrollToCategory;

private:
    void Register(ServiceContainer& services) override;
    void Initialize(const UserReadGuard& user) override;
    void IsClosing() override;
    void OnDispose() override;

    void ShowCurrency(CurrencyType currency, StringProperty& icon, StringProperty& balance);
    void EvaluateVipBanner();
    StoreItemCostValidationDelegate CostFilter() const;
    bool HasPurchasableBundle(const StoreCategoryModel& bundles) const;
    void BuildBundleSection(const std::shared_ptr<StoreCategoryModel>& bundles);

    template <class Section>
    void BuildSection(const std::shared_ptr<StoreCategoryModel>& category, BoolProperty& hasItems,
                      ViewProperty<std::shared_ptr<Section>>& section);

    std::unique_ptr<SubscriptionGroup> _compositeDisposable;
    ISharedContextUtil* _sharedContextUtil = nullptr;
    IStoreService* _storeService = nullptr;
    IIAPService* _iapService = nullptr;
    IForms* _forms = nullptr;
    IPermissionService* _permissionService = nullptr;
    IVIPService* _vipService = nullptr;
};

} // namespace vallowyn

/*
 * Fills the store form from the store service and keeps it current while it is open. Initialize
 * starts the currency balances, evaluates the VIP banner, turns each category that is found into a
 * section and then picks the scroll target; ReadyToShow goes up last. Register has to run first,
 * because everything here uses the service pointers it stores. Sections receive a cost filter that
 * calls back into this view model, and subscriptions share one group, so both depend on its
 * lifetime. Closing notifies the rest of the game, while disposal releases the sections.
 */
#include "store_ui/store/StoreViewModel.h"

#include "base/reactive/MessageBroker.h"
#include "contracts/economy/IIAPService.h"
#include "contracts/economy/ISharedContextUtil.h"
#include "contracts/economy/IStoreService.h"
#include "contracts/economy/IVIPService.h"
#include "contracts/economy/ResourceModel.h"
#include "contracts/economy/TopBarCurrencyEvents.h"
#include "contracts/progression/IPermissionService.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/IForms.h"
#include "contracts/ui/NavigationEvents.h"
#include "core/format/NumberFormatter.h"

namespace vallowyn {
namespace {

// Category ids are held as text, so the enum value is compared through its name. Null entries and
// those without a definition are skipped, the first match wins, and null means the category is
// absent, which both section builders accept.
std::shared_ptr<StoreCategoryModel> FindCategory(const std::vector<std::shared_ptr<StoreCategoryModel>>& categories,
                                                 StoreCategoryID id) {
    for (const auto& category : categories)
        if (category && category->Definition && category->Definition->Id == EnumName(id)) return category;
    return nullptr;
}

} // namespace

void StoreViewModel::Describe(Fields<StoreViewModel>& fields) {
    using Self = StoreViewModel;
    // The names are plain strings apart from the member pointers, so renaming a member still
    // compiles and leaves the bound name as it was.
    fields.Base<UiViewModel>()
        .Property("MergeCurrencyBalance", &Self::MergeCurrencyBalance)
        .Property("MergeCurrencyIconPath", &Self::MergeCurrencyIconPath)
        .Property("AnimalCurrencyBalance", &Self::AnimalCurrencyBalance)
        .Property("AnimalCurrencyIcon", &Self::AnimalCurrencyIcon)
        .Property("HardCurrencyBalance", &Self::HardCurrencyBalance)
        .Property("HardCurrencyIcon", &Self::HardCurrencyIcon)
        .Property("BundleHasItems", &Self::BundleHasItems)
        .Property("AnimalHasItems", &Self::AnimalHasItems)
        .Property("TimeSkipHasItems", &Self::TimeSkipHasItems)
        .Property("MergeHasItems", &Self::MergeHasItems)
        .Property("LootBoxHasItems", &Self::LootBoxHasItems)
        .Property("AnimalCurrencyHasItems", &Self::AnimalCurrencyHasItems)
        .Property("HardCurrencyHasItems", &Self::HardCurrencyHasItems)
        .Property("ReadyToShow", &Self::ReadyToShow)
        .Property("ShowVipBanner", &Self::ShowVipBanner)
        .Property("AnimalCardSpecials", &Self::AnimalCardSpecials)
        .Property("TimeSkipSpecials", &Self::TimeSkipSpecials)
        .Property("MergeCardSpecials", &Self::MergeCardSpecials)
        .Property("LootBoxCardSpecials", &Self::LootBoxCardSpecials)
        .Property("ResourceAnimalCurrencySpecials", &Self::ResourceAnimalCurrencySpecials)
        .Property("ResourceHardCurrencySpecials", &Self::ResourceHardCurrencySpecials)
        .Property("BundleSpecials", &Self::BundleSpecials)
        .Property("ScrollToCategory", &Self::ScrollToCategory)
        .Command("SettingButtonClick", &Self::SettingButtonClick)
        .Command("VipPassClicked", &Self::VipPassClicked);
}

// The pointers are borrowed from the container, not owned, and the other methods use them without
// a null check.
void StoreViewModel::Register(ServiceContainer& services) {
    _sharedContextUtil = &services.Require<ISharedContextUtil>();
    _storeService = &services.Require<IStoreService>();
    _iapService = &services.Require<IIAPService>();
    _forms = &services.Require<IForms>();
    _permissionService = &services.Require<IPermissionService>();
    _vipService = &services.Require<IVIPService>();
}

// The VIP banner is evaluated before the requested section, so that a section asked for wins over the banner.
void StoreViewModel::Initialize(const UserReadGuard&) {
    ReadyToShow.Set(false);
    // The group must exist before ShowCurrency, which dereferences it. Assigning a new one
    // destroys any group left from an earlier run.
    _compositeDisposable = std::make_unique<SubscriptionGroup>(*this);

    ShowCurrency(CurrencyType::R_MergeCurrency, MergeCurrencyIconPath, MergeCurrencyBalance);
    ShowCurrency(CurrencyType::R_AnimalCurrency, AnimalCurrencyIcon, AnimalCurrencyBalance);
    ShowCurrency(CurrencyType::R_HardCurrency, HardCurrencyIcon, HardCurrencyBalance);

    const auto categories = _storeService->GetStoreCategories();
    // On an error the balances are already subscribed, but no banner or section is set up and
    // ReadyToShow stays false.
    if (categories.HasError()) return;

    EvaluateVipBanner();
    MessageBroker& broker = MessageBroker::Default();
    broker.Subscribe<VIPStateUpdated>(*_compositeDisposable, [this](auto&&) { EvaluateVipBanner(); });

    const auto& all = categories.Response;
    BuildBundleSection(FindCategory(all, StoreCategoryID::SC_Bundles));
    BuildSection(FindCategory(all, StoreCategoryID::SC_Animals), AnimalHasItems, AnimalCardSpecials);
    BuildSection(FindCategory(all, StoreCategoryID::SC_TimeSkip), TimeSkipHasItems, TimeSkipSpecials);
    BuildSection(FindCategory(all, StoreCategoryID::SC_Merge), MergeHasItems, MergeCardSpecials);
    BuildSection(FindCategory(all, StoreCategoryID::SC_Gacha), LootBoxHasItems, LootBoxCardSpecials);
    BuildSection(FindCategory(all, StoreCategoryID::SC_AnimalCurrency), AnimalCurrencyHasItems,
                 ResourceAnimalCurrencySpecials);
    BuildSection(FindCategory(all, StoreCategoryID::SC_HardCurrency), HardCurrencyHasItems,
                 ResourceHardCurrencySpecials);

    // With the default category the value is left as the banner evaluation set it. With
    // SC_HardCurrency, for example, the banner leaves the target alone and this line sets it.
    if (CurrentState().ScrollToCategory != StoreCategoryID::SC_Default)
        ScrollToCategory.Set(CurrentState().ScrollToCategory);
    // The same section again scrolls again, as the player may have moved away from it.
    broker.Subscribe<ScrollToStoreCategoryEvent>(
        *_compositeDisposable,
        [this](const ScrollToStoreCategoryEvent& event) { ScrollToCategory.Set(event.StoreCategoryID, true); });
    ReadyToShow.Set(true);
}

// The callback keeps a reference to the balance property, so callers must pass one that lives as
// long as the subscription. The callers here pass members of this view model, declared before the
// group and therefore destroyed after it. An unknown currency leaves both properties untouched.
void StoreViewModel::ShowCurrency(CurrencyType currency, StringProperty& icon, StringProperty& balance) {
    const auto resource = _sharedContextUtil->GetCurrency(currency);
    if (!resource) return;
    if (resource->Definition) icon.Set(resource->Definition->Icon);
    resource->Balance.Subscribe(*_compositeDisposable,
                                [&balance](double value) { balance.Set(NumberFormatter::FormatNumberString(value)); });
}

void StoreViewModel::EvaluateVipBanner() {
    // Without the VIP permission the second half is not evaluated, so the VIP state is read only
    // for players who have the feature.
    ShowVipBanner.Set(_permissionService->HasPermission(Feature::VIP) && !_vipService->GetVIP()->IsVIPActive());
    // This also runs on each VIPStateUpdated. Testing the form's state rather than the current
    // target keeps a section requested at opening from being replaced later.
    if (ShowVipBanner.Value() && CurrentState().ScrollToCategory == StoreCategoryID::SC_Default)
        ScrollToCategory.Set(StoreCategoryID::SC_VIP);
}

// One match is enough. With three bundles, one sold out, one filtered out by cost and one
// purchasable, the result is true; an empty category gives false.
bool StoreViewModel::HasPurchasableBundle(const StoreCategoryModel& bundles) const {
    for (const auto& [itemId, item] : bundles.Items)
        if (item->Definition && item->IsPurchaseable() && IsCostValid(*item)) return true;
    return false;
}

// Only bundles that can be bought now make the section; a sold-out page stays until the form is opened again.
void StoreViewModel::BuildBundleSection(const std::shared_ptr<StoreCategoryModel>& bundles) {
    BundleHasItems.Set(bundles && HasPurchasableBundle(*bundles));
    if (!BundleHasItems.Value()) return;
    auto section = MakeViewModel<BundleSpecialsViewModel>();
    // The section calls UpdateParent to have the flag computed again. The lambda holds the
    // category by shared pointer, so it remains valid for that call, and only the flag changes:
    // the section object stays in place.
    section->Set({.Model = bundles,
                  .CategoryId = EnumName(StoreCategoryID::SC_Bundles),
                  .IsStoreItemCostValid = CostFilter(),
                  .UpdateParent = Guard([this, bundles] { BundleHasItems.Set(HasPurchasableBundle(*bundles)); })});
    BundleSpecials.Set(std::move(section));
}

// Every item counts towards a section's presence here, whether it can be bought now or not.
template <class Section>
void StoreViewModel::BuildSection(const std::shared_ptr<StoreCategoryModel>& category, BoolProperty& hasItems,
                                  ViewProperty<std::shared_ptr<Section>>& section) {
    // The section type is deduced from the property, which is how time skips and merge objects
    // share one view model class. A null or empty category clears the flag and builds nothing.
    hasItems.Set(category && !category->Items.empty());
    if (!hasItems.Value()) return;
    auto built = MakeViewModel<Section>();
    built->Set({.Model = category, .IsStoreItemCostValid = CostFilter()});
    section.Set(std::move(built));
}

// A section that outlives the form shows nothing more.
StoreItemCostValidationDelegate StoreViewModel::CostFilter() const {
    // The lifetime test has to come first, since the call after it goes through the captured
    // pointer to this view model.
    return
        [this, lifetime = WatchScope()](const StoreItemModel& item) { return lifetime.IsAlive() && IsCostValid(item); };
}

bool StoreViewModel::IsCostValid(const StoreItemModel& item) const {
    return item.Definition && IsStoreItemCostValid(*_storeService, *_iapService, item.CategoryId, item.Definition->Id);
}

void StoreViewModel::SettingButtonClick() {
    _forms->OpenWithPrevious(FormType::SettingsForm);
}

void StoreViewModel::VipPassClicked() {
    _forms->OpenWithPrevious(FormType::VIPPassForm);
}

void StoreViewModel::IsClosing() {
    _storeService->ClearStoreNotifications();
    MessageBroker& broker = MessageBroker::Default();
    broker.Publish(RevertTopBarDisplayEvent{});
    broker.Publish(StoreClosedEvent{});
    // The focus moves to the idle layer only if no store form is reported open at this point,
    // after both events above have gone out.
    if (!_forms->IsAnyFormOpen(FormType::StoreForm))
        broker.Publish(ForceNavigationChangeEvent{.Target = FocusTarget::IdleLayer});
}

void StoreViewModel::OnDispose() {
    const auto dispose = [](const auto& section) {
        // A section is null when its category had nothing to show or Initialize stopped early,
        // hence the check.
        if (section.Value()) section.Value()->Dispose();
    };
    dispose(AnimalCardSpecials);
    dispose(TimeSkipSpecials);
    dispose(MergeCardSpecials);
    dispose(LootBoxCardSpecials);
    dispose(ResourceAnimalCurrencySpecials);
    dispose(ResourceHardCurrencySpecials);
    dispose(BundleSpecials);
}

} // namespace vallowyn

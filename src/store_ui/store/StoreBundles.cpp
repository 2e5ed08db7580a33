/*
 * Fills the bundle pages of the store, from the section down to the single reward slot. The
 * section's Set filters a category into pages and dots; a page's Set then resolves title, slots,
 * theme, price and availability through the services taken in Register, so Register has to run
 * before Set. Afterwards a page stays current through message subscriptions and a balance
 * subscription that write to the same properties. Purchases leave through the store service, and
 * StoreItemPurchased brings the outcome back to both the page and the section.
 */
#include "store_ui/store/StoreBundles.h"

#include <optional>

#include "base/reactive/MessageBroker.h"
#include "base/text/Numbers.h"
#include "contracts/animals/AnimalFormStates.h"
#include "contracts/animals/AnimalModel.h"
#include "contracts/animals/IAnimalService.h"
#include "contracts/economy/ICostOverrideService.h"
#include "contracts/economy/IIAPService.h"
#include "contracts/economy/IResourceService.h"
#include "contracts/economy/IRewardService.h"
#include "contracts/economy/IStoreService.h"
#include "contracts/economy/IVIPService.h"
#include "contracts/economy/ResourceModel.h"
#include "contracts/economy/RewardBoxModel.h"
#include "contracts/economy/StoreScreenMessages.h"
#include "contracts/merge/IMergeLookup.h"
#include "contracts/merge/MergeDefinitions.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/IDialog.h"
#include "contracts/ui/IForms.h"
#include "contracts/ui/RewardFormStates.h"
#include "core/format/NumberFormatter.h"
#include "core/lookup/ILocalizationService.h"
#include "core/rewards/RewardLists.h"
#include "core/rewards/RewardType.h"
#include "core/time/TimeHelper.h"
#include "store_ui/store/StoreSections.h"

namespace vallowyn {
namespace {

// Two places depend on this id: IsDisplayable keeps the points out of the slots, and
// SetRewardSlots looks them up for their own display. If the two used different ids, the points
// would show up twice or not at all.
constexpr const char* TreePointsId = "R_TovrelPoints";
constexpr const char* ExperienceIcon = "ResourceIcons/icon-resource-small-xp.png";

// Trees are planted apart from the slots, and the tree points are shown beside them.
bool IsDisplayable(const Reward& reward) {
    return reward.Type != RewardType::Tovrel && reward.Id != TreePointsId;
}

// The definition is read without a check, so the item must have one. BundleSpecialsViewModel::Set
// skips items without a definition before it makes pages of them.
std::vector<Reward> RewardsOf(const StoreItemModel& item) {
    return RewardLists::EntriesOf(item.Definition->Reward);
}

} // namespace

// The quoted names are independent of the C++ members: renaming a member leaves its bound name as
// it was, and a new property has to be entered here to be exposed under a name.
void BundleItemViewModel::Describe(Fields<BundleItemViewModel>& fields) {
    using Self = BundleItemViewModel;
    fields.Base<ViewModelBase>()
        .Property("IconPath", &Self::IconPath)
        .Property("Reward", &Self::Reward)
        .Property("TargetAnimalModel", &Self::TargetAnimalModel)
        .Property("CanLevelUp", &Self::CanLevelUp)
        .Property("ShowNewNotificationBadge", &Self::ShowNewNotificationBadge)
        .Property("Status", &Self::Status)
        .Property("Level", &Self::Level)
        .Property("XpProgressText", &Self::XpProgressText)
        .Property("XpProgressPercentage", &Self::XpProgressPercentage)
        .Property("ShowPlantable", &Self::ShowPlantable)
        .Property("AnimalCardQuantity", &Self::AnimalCardQuantity)
        .Property("MergeObjectIcon", &Self::MergeObjectIcon)
        .Command("OnAnimalCardClick", &Self::OnAnimalCardClick)
        .Command("OnRewardBoxClicked", &Self::OnRewardBoxClicked)
        .Command("OnRewardClicked", &Self::OnRewardClicked);
}

void BundleItemViewModel::Register(ServiceContainer& services) {
    _animalService = &services.Require<IAnimalService>();
    _mergeService = &services.Require<IMergeLookup>();
    _forms = &services.Require<IForms>();
}

// Reward and icon are set whatever the type; the rest concerns animal cards. If the animal is not
// found, _animalModel stays null, which OnAnimalCardClick takes to mean that there is nothing to
// open.
void BundleItemViewModel::Set(const Data& data) {
    // The click handlers read the id and type from this plain copy rather than from the bound
    // property of nearly the same name.
    _reward = data.Reward;
    Reward.Set(data.Reward);
    IconPath.Set(data.IconPath);
    if (data.Reward.Type != RewardType::AnimalCard) return;

    _animalModel = _animalService->GetAnimal(data.Reward.Id).Response;
    if (!_animalModel) return;
    TargetAnimalModel.Set(_animalModel);
    Status.Set(_animalModel->Availability.Value());
    AnimalCardQuantity.Set(ShortestText(data.Reward.Quantity));
    // Without a definition, or with an unknown merge object, the icon property is left as it was.
    if (_animalModel->Definition) {
        if (const auto object = _mergeService->GetMergeObjectDefinition(_animalModel->Definition->MergeObjectId))
            MergeObjectIcon.Set(object->Icon);
    }
}

void BundleItemViewModel::OnAnimalCardClick() {
    if (!_animalModel) return;
    _forms->OpenWithPrevious(FormType::AnimalCardDetailsForm,
                             AnimalCardDetailsState{.AnimalModel = _animalModel, .InStoreView = true});
}

void BundleItemViewModel::OnRewardBoxClicked() {
    // The form expects a reward string, so the single reward is converted to one. The claim fields
    // of the state keep their defaults here, whereas LootBoxSpecialsViewModel fills them in for a
    // box that can be bought by itself.
    RewardContentsState state;
    state.IsStoreContext = true;
    state.RewardString = RewardString::FromReward(_reward);
    _forms->OpenWithPrevious(FormType::RewardContentsDetail, state);
}

void BundleItemViewModel::OnRewardClicked() {
    // Of the reward types, merge objects alone have a chain to show; a tap on another type does
    // nothing here.
    if (_reward.Type != RewardType::MergeObject) return;
    _forms->OpenWithPrevious(FormType::MergeObjectChainForm, MergeObjectChainState{_reward.Id});
}

void StoreBundleViewModel::Describe(Fields<StoreBundleViewModel>& fields) {
    using Self = StoreBundleViewModel;
    fields.Base<ViewModelBase>()
        .Property("BundleTitle", &Self::BundleTitle)
        .Property("TimeRemaining", &Self::TimeRemaining)
        .Property("PurchaseCost", &Self::PurchaseCost)
        .Property("PurchaseCostIconPath", &Self::PurchaseCostIconPath)
        .Property("IsSoldOut", &Self::IsSoldOut)
        .Property("HasTimer", &Self::HasTimer)
        .Property("ThemeArtPath", &Self::ThemeArtPath)
        .Property("ThemeFontColor", &Self::ThemeFontColor)
        .Property("ThemeBannerImagePath", &Self::ThemeBannerImagePath)
        .Property("CanAfford", &Self::CanAfford)
        .Property("HasRealTreePoints", &Self::HasRealTreePoints)
        .Property("RealTreePointsQuantity", &Self::RealTreePointsQuantity)
        .Property("PacksLeft", &Self::PacksLeft)
        .Property("BundleItemCount", &Self::BundleItemCount)
        .Property("BundleItem1", &Self::BundleItem1)
        .Property("BundleItem2", &Self::BundleItem2)
        .Property("BundleItem3", &Self::BundleItem3)
        .Property("BundleItem4", &Self::BundleItem4)
        .Property("BundleItem5", &Self::BundleItem5)
        .Command("Purchase", &Self::Purchase);
}

void StoreBundleViewModel::Register(ServiceContainer& services) {
    _storeService = &services.Require<IStoreService>();
    _resourceService = &services.Require<IResourceService>();
    _mergeService = &services.Require<IMergeLookup>();
    _rewardService = &services.Require<IRewardService>();
    _localizationService = &services.Require<ILocalizationService>();
    _iapService = &services.Require<IIAPService>();
    // Taken with Resolve, unlike the services around it, so the pointer may be null and Purchase
    // checks it before use.
    _dialog = services.Resolve<IDialog>();
    _animalService = &services.Require<IAnimalService>();
    _costOverrideService = &services.Require<ICostOverrideService>();
}

// Maps a zero-based position to its property. An index above 3 lands on the fifth slot, so a
// caller has to compare with Slots first, or a sixth reward would overwrite the fifth.
ViewProperty<std::shared_ptr<BundleItemViewModel>>& StoreBundleViewModel::Slot(int index) {
    switch (index) {
    case 0: return BundleItem1;
    case 1: return BundleItem2;
    case 2: return BundleItem3;
    case 3: return BundleItem4;
    default: return BundleItem5;
    }
}

void StoreBundleViewModel::Set(const Data& data) {
    // Stored before anything else because the helpers called below read the model from _data, not
    // from the argument.
    _data = data;
    const StoreItemModel& item = *_data.Model;
    BundleTitle.Set(_localizationService->Get(item.Definition->Name));
    SetRewardSlots();
    SetTheme();
    SetPrice();
    // Has to follow SetPrice: during a cooldown it replaces the price text, the icon and the
    // affordability that SetPrice has just written.
    RefreshAvailability();

    const std::int64_t remaining = TimeHelper::GetTimeRemaining(item.ExpiresAt);
    // Both conditions are needed: an end that still lies ahead, and a bundle defined as running
    // for a limited time. A bundle with an active time of 0 shows no timer, whatever its ExpiresAt
    // says.
    HasTimer.Set(remaining > 0 && item.Definition->ActiveTimeInMinutes > 0);
    if (HasTimer.Value())
        TimeRemaining.Set(StoreCountdownText(*_localizationService, "LOC_STORE_BUNDLETIMER", item.ExpiresAt));

    MessageBroker::Default().Subscribe<StoreItemPurchased>(*this, [this](const StoreItemPurchased& purchased) {
        // The message is sent for purchases of other items too, so the id is compared before the
        // limits are read again.
        if (purchased.Id == _data.Model->Definition->Id) RefreshAvailability();
    });
    // A pass bought while the store is open prices the bundle as the purchase would.
    MessageBroker::Default().Subscribe<VIPStateUpdated>(*this, [this](const VIPStateUpdated&) {
        // Same order as in Set, so that a bundle still cooling down ends up with its next date and
        // not with the new price.
        SetPrice();
        RefreshAvailability();
    });
}

// Rewards past the fifth are counted, but have no slot.
void StoreBundleViewModel::SetRewardSlots() {
    const std::vector<Reward> rewards = RewardsOf(*_data.Model);
    int shown = 0;
    for (const Reward& reward : rewards) {
        // Skipped rewards do not advance the counter, so the slots fill without gaps. With eight
        // rewards of which one is the tree points, seven are counted, the first five get slots 0
        // to 4, and BundleItemCount becomes 7.
        if (!IsDisplayable(reward)) continue;
        if (shown < Slots) {
            Slot(shown).Set(MakeViewModelFrom<BundleItemViewModel>(
                BundleItemViewModel::Data{.Reward = reward, .IconPath = SlotIcon(reward)}));
        }
        ++shown;
    }
    BundleItemCount.Set(shown);

    // Searches the unfiltered list, since the loop above has left the points out of the slots. If
    // several entries carry the id, the first one supplies the quantity.
    const auto points = std::ranges::find(rewards, std::string(TreePointsId), &Reward::Id);
    HasRealTreePoints.Set(points != rewards.end());
    if (points != rewards.end()) RealTreePointsQuantity.Set(ShortestText(points->Quantity));
}

void StoreBundleViewModel::SetTheme() {
    const auto theme = _storeService->GetStoreItemThemeDefinition(_data.Model->Definition->StoreItemThemeId);
    // A bundle without a known theme keeps whatever art, colour and banner the properties already
    // hold.
    if (!theme) return;
    ThemeArtPath.Set(theme->BackgroundArtPath);
    ThemeFontColor.Set(theme->FontColor);
    ThemeBannerImagePath.Set(theme->BannerImagePath);
}

// The theme has the first word: an image it maps to this reward's id wins over the icon of the
// reward itself. A missing or empty mapping falls through to the switch, and a type or lookup
// without an icon gives an empty path.
std::string StoreBundleViewModel::SlotIcon(const vallowyn::Reward& reward) const {
    if (const auto theme = _storeService->GetStoreItemThemeDefinition(_data.Model->Definition->StoreItemThemeId)) {
        const auto mapping = theme->GetRewardStoreImageMapping();
        if (const auto mapped = mapping.ValueOr(reward.Id); !mapped.empty()) return mapped;
    }
    switch (reward.Type) {
    case RewardType::Resource: {
        const auto resource = _resourceService->GetResource(reward.Id);
        return resource && resource->Definition ? resource->Definition->RewardBundleIcon : "";
    }
    case RewardType::MergeObject: {
        const auto object = _mergeService->GetMergeObjectDefinition(reward.Id);
        return object ? object->Icon : "";
    }
    case RewardType::RewardBox: {
        const auto box = _rewardService->GetRewardBoxData(reward.Id);
        return box && box->Definition && box->Definition->Theme ? box->Definition->Theme->OpenIconLarge : "";
    }
    case RewardType::AnimalCard: {
        const auto animal = _animalService->GetAnimal(reward.Id).Response;
        return animal && animal->Definition ? animal->Definition->CardIcon : "";
    }
    case RewardType::PlayerXP: return ExperienceIcon;
    default: return "";
    }
}

// A price of nothing reads "FREE" and is never affordable: a bundle is not given away from here.
void StoreBundleViewModel::SetPrice() {
    const OverridableCost cost = _costOverrideService->GetCost(CostType::StoreItem, _data.Model->Definition->Id);
    // With no cost to show, price, icon and affordability stay untouched, and no balance is
    // followed.
    if (cost.Cost.IsEmpty()) return;
    const Reward price = cost.Cost.ToReward();
    if (price.Type == RewardType::IAP) {
        // Real money has no balance in the game to compare with, so the bundle counts as
        // affordable even if the product is unknown and its price text therefore empty.
        const std::optional<BillingProduct> product = _iapService->GetProduct(price.Id);
        PurchaseCost.Set(product ? product->LocalizedPriceText : "");
        CanAfford.Set(true);
        return;
    }
    const double quantity = price.Quantity;
    PurchaseCost.Set(quantity != 0 ? NumberFormatter::FormatNumberString(quantity) : "FREE");
    // Ends the subscription made for an earlier price before the early return below; otherwise a
    // change in balance would still be measured against the old quantity.
    _balance.Cancel();
    if (quantity <= 0) return;
    if (const auto resource = _resourceService->GetResource(price.Id)) {
        if (resource->Definition) PurchaseCostIconPath.Set(resource->Definition->Icon);
        // The quantity is captured by value, so this subscription keeps comparing with the price
        // it was made for. At a price of 50, a balance of 49 is too little and 50 is enough.
        _balance = resource->Balance.Subscribe(*this, [this, quantity](double balance) {
            // While the bundle cools down, RefreshAvailability has set CanAfford to false, and a
            // rising balance must not switch it back on.
            if (_data.Model->PurchaseIntervalMet()) CanAfford.Set(balance >= quantity);
        });
    }
}

void StoreBundleViewModel::RefreshAvailability() {
    const StoreItemModel& item = *_data.Model;
    // Sold out and cooling down are separate states: this one concerns the number of purchases,
    // the next the time between them.
    IsSoldOut.Set(item.PurchaseCountLimitMet());
    if (!item.PurchaseIntervalMet()) {
        // The price's place is reused for the date of the next purchase, so the currency icon has
        // to go as well, or the date would look like an amount.
        PurchaseCost.Set(TimeHelper::FormatDateString(item.GetNextPurchaseableAt()));
        PurchaseCostIconPath.Set("");
        CanAfford.Set(false);
    }
    // A bundle without a limit has no packs to count down, rather than none left.
    PacksLeft.Set(item.Definition->MaxPurchaseCount > 0
                      ? _localizationService->Get("LOC_STORE_BUNDLE_PACKSLEFT", item.GetPurchaseCountRemaining())
                      : "");
}

// The question names the bundle's price as the store works it out now, which is what the purchase then charges.
void StoreBundleViewModel::Purchase() {
    // Without a dialog the question cannot be asked, so nothing is bought.
    if (!_dialog) return;
    const OverridableCost cost = _costOverrideService->GetCost(CostType::StoreItem, _data.Model->Definition->Id);
    const std::optional<Reward> price =
        cost.Cost.IsEmpty() ? std::nullopt : std::optional<Reward>(cost.Cost.ToReward());
    // The purchase sits in the callback and reads the model from _data when it runs, not when the
    // question is asked. A success needs no work here, because the StoreItemPurchased subscription
    // made in Set refreshes the page.
    AskToBuy(*_dialog, *_localizationService, *_resourceService, *_iapService, price, Guard([this] {
        const StoreItemModel& item = *_data.Model;
        const auto bought = _storeService->PurchaseItem(item.CategoryId, item.Definition->Id);
        if (!bought.HasError()) return;
        // A refusal can mean that the limits shown are out of date, so they are read again before
        // the message appears.
        RefreshAvailability();
        _dialog->Show(_localizationService->Get("LOC_STORE_PURCHASEFAILED_TITLE"), bought.ErrorCode, DialogButtons::Ok,
                      {}, true);
    }));
}

void BundleSpecialsPaginationViewModel::Describe(Fields<BundleSpecialsPaginationViewModel>& fields) {
    fields.Base<ViewModelBase>()
        .Property("IsSelected", &BundleSpecialsPaginationViewModel::IsSelected)
        .Command("OnClicked", &BundleSpecialsPaginationViewModel::OnClicked);
}

void BundleSpecialsPaginationViewModel::OnClicked() {
    // The handler is optional; a dot without one ignores the tap.
    if (_data.ClickHandler) _data.ClickHandler(_data.Index);
}

void BundleSpecialsViewModel::Describe(Fields<BundleSpecialsViewModel>& fields) {
    using Self = BundleSpecialsViewModel;
    fields.Base<ViewModelBase>()
        .Property("BundleSpecialTitle", &Self::BundleSpecialTitle)
        .Property("TimeRemaining", &Self::TimeRemaining)
        .Property("IsNew", &Self::IsNew)
        .Property("HasTimer", &Self::HasTimer)
        .Property("BundleSpecials", &Self::BundleSpecials)
        .Property("Pagination", &Self::Pagination)
        .Property("SelectedBundleIndex", &Self::SelectedBundleIndex)
        .Property("IsNextPageAvailable", &Self::IsNextPageAvailable)
        .Property("IsPreviousPageAvailable", &Self::IsPreviousPageAvailable)
        .Property("MaxPageIndex", &Self::MaxPageIndex)
        .Command("SelectBundle", &Self::SelectBundle)
        .Command("GoToNextPage", &Self::GoToNextPage)
        .Command("GoToPreviousPage", &Self::GoToPreviousPage);
}

void BundleSpecialsViewModel::Register(ServiceContainer& services) {
    _localizationService = &services.Require<ILocalizationService>();
}

void BundleSpecialsViewModel::Set(const Data& data) {
    _data = data;
    // A fresh group takes the place of the one from an earlier Set, and the subscriptions below
    // belong to it rather than to the view model, so filling the section again does not pile them
    // up.
    _disposable = std::make_unique<SubscriptionGroup>(*this);
    const StoreCategoryModel& category = *_data.Model;
    BundleSpecialTitle.Set(_localizationService->Get(category.Definition->Name));
    FollowNewStoreItems(*_disposable, IsNew, _data.Model);

    const std::int64_t remaining = TimeHelper::GetTimeRemaining(category.ExpiresAt);
    HasTimer.Set(remaining > 0 && category.ExpiresAt > 0);
    if (HasTimer.Value())
        TimeRemaining.Set(StoreCountdownText(*_localizationService, "LOC_STORE_BUNDLETIMER", category.ExpiresAt));

    _selectedPageIndex = 0;
    _pages.clear();
    std::vector<BundleSpecialsPaginationViewModel::Data> dots;
    for (const auto& [itemId, item] : category.Items) {
        // Checked when Set runs and not afterwards: a bundle that stops being purchaseable keeps
        // its page until the section is filled again.
        if (!item->Definition || !item->IsPurchaseable()) continue;
        if (_data.IsStoreItemCostValid && !_data.IsStoreItemCostValid(*item)) continue;
        // The index is the number of pages so far, taken before the page is added, so dots and
        // pages stay in step when items are skipped. If the second of three items is left out, the
        // first gets 0 and the third gets 1.
        dots.push_back({.Index = static_cast<int>(_pages.size()),
                        .ClickHandler = Guard([this](int index) { SelectBundle(index); })});
        _pages.push_back({.Model = item});
    }
    BundleSpecials.Set(_pages);
    IsNextPageAvailable.Set(_pages.size() > 1);
    SelectedBundleIndex.Set(0);
    IsPreviousPageAvailable.Set(false);
    // With no pages this is -1, and SelectBundle then offers neither a next nor a previous page.
    MaxPageIndex.Set(static_cast<int>(_pages.size()) - 1);
    Pagination.Set(dots);
    // Comes after the lists and MaxPageIndex are filled, because it reads them to set the arrows
    // and to highlight the first dot.
    SelectBundle(0);

    MessageBroker::Default().Subscribe<StoreItemPurchased>(*_disposable, [this](const StoreItemPurchased& purchased) {
        // Purchases in other categories are ignored. For this one the section does not drop the
        // page itself but leaves the decision to the parent.
        if (purchased.CategoryId == _data.CategoryId && _data.UpdateParent) _data.UpdateParent();
    });
}

// Arrows, dots and the initial selection all pass through here, which keeps index, arrows and dots
// in agreement. The index is not clamped; MoveBy does that for the arrows.
void BundleSpecialsViewModel::SelectBundle(int index) {
    _selectedPageIndex = index;
    SelectedBundleIndex.Set(index);
    IsPreviousPageAvailable.Set(index > 0);
    IsNextPageAvailable.Set(BundleSpecials.size() > 1 && index < MaxPageIndex.Value());
    for (std::size_t dot = 0; dot < Pagination.size(); ++dot)
        Pagination[dot]->ToggleSelection(static_cast<int>(dot) == index);
}

void BundleSpecialsViewModel::MoveBy(int step) {
    // Out of range in either direction means page 0. With three pages, a step forward from 2 gives
    // 3, which exceeds 2 and wraps to 0, while a step back from 0 gives -1 and stays at 0.
    const int next = _selectedPageIndex + step;
    SelectBundle(next < 0 || next > MaxPageIndex.Value() ? 0 : next);
}

} // namespace vallowyn

/*
 * Builds the card sections of the store for loot boxes, merge objects, resources and animals. In
 * each section, Set stores the data, walks the category's items, keeps those that the shared
 * filter and the section's reward type allow, and turns them into card records carrying callbacks
 * into the section. A tap on a card comes back through those callbacks, either to open a form or
 * to pay through the cost override service, after which the card reads its availability again.
 * Loot box and merge sections also rebuild their cards when their category is refreshed.
 */
#include "store_ui/store/StoreSections.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "base/collections/Sorting.h"
#include "base/reactive/MessageBroker.h"
#include "contracts/animals/AnimalFormStates.h"
#include "contracts/animals/AnimalModel.h"
#include "contracts/animals/IAnimalService.h"
#include "contracts/economy/ICostOverrideService.h"
#include "contracts/economy/IIAPService.h"
#include "contracts/economy/IResourceService.h"
#include "contracts/economy/IRewardService.h"
#include "contracts/economy/IStoreService.h"
#include "contracts/economy/RewardBoxModel.h"
#include "contracts/economy/StoreScreenMessages.h"
#include "contracts/island/IGameTimeService.h"
#include "contracts/merge/IMergeLookup.h"
#include "contracts/merge/MergeDefinitions.h"
#include "contracts/progression/ITaskChainService.h"
#include "contracts/progression/TaskEvents.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/IForms.h"
#include "core/lookup/ILocalizationService.h"
#include "core/rewards/RewardType.h"
#include "core/time/TimeHelper.h"

namespace vallowyn {
namespace {

// Compared with the key in CategoryRefreshedEvent; a mismatch would leave the merge cards standing
// after a refresh.
constexpr const char* MergeCategoryId = "SC_Merge";

// The order of the rewards decides, not the order of the types. For an item that gives a resource,
// then an auto-merge object, then a plain merge object, asking for both merge types returns the
// auto-merge object. No match gives nullopt, on which the sections skip the item.
std::optional<Reward> FirstOfTypes(const RewardString& rewards, std::initializer_list<RewardType> types) {
    if (rewards.IsEmpty()) return std::nullopt;
    for (const Reward& reward : rewards.ToList())
        if (std::ranges::find(types, reward.Type) != types.end()) return reward;
    return std::nullopt;
}

// The price before any discount, or nothing for an item that is given away.
std::optional<Reward> BaseCostOf(const StoreItemModel& item) {
    // This is the cost in the definition, not the one from the cost override service, so sorting
    // by it keeps the cards in place when an override changes what is charged.
    const RewardString& cost = item.Definition->BaseCost;
    if (cost.IsEmpty()) return std::nullopt;
    return cost.ToReward();
}

// The definition is checked first, so the validator is not called for an item without one, and the
// loops that call this can read item.Definition freely afterwards. Without a validator, an item
// with a definition is shown.
bool Shows(const StoreSectionData& data, const StoreItemModel& item) {
    return item.Definition && (!data.IsStoreItemCostValid || data.IsStoreItemCostValid(item));
}

// Counts what the category holds, before any filtering, so it can exceed the number of cards. A
// missing model counts as 0.
int ItemCount(const StoreSectionData& data) {
    return data.Model ? static_cast<int>(data.Model->Items.size()) : 0;
}

// Runs `refresh` once, when the store reports the item bought; the caller cancels the wait if the payment is refused.
std::shared_ptr<Subscription> StoreSectionsRefreshWhenBought(const Scope& owner, std::string itemId,
                                                             std::function<void()> refresh) {
    // The handler has to cancel its own subscription, which does not exist until Subscribe
    // returns. An empty one is therefore shared with the handler first and filled in by the
    // assignment.
    auto once = std::make_shared<Subscription>();
    *once = MessageBroker::Default().Subscribe<StoreItemPurchased>(
        owner, [once, itemId = std::move(itemId), refresh = std::move(refresh)](const StoreItemPurchased& purchased) {
            // A purchase of another item leaves the wait in place.
            if (purchased.Id != itemId) return;
            once->Cancel();
            refresh();
        });
    // Handed back so that a caller whose payment fails can end the wait; otherwise a later
    // purchase of the same item would run a refresh left over from the failed attempt.
    return once;
}

} // namespace

// The handlers hold references to both the property and the caller's shared pointer, so both must
// live as long as the subscriptions under `owner`. The sections pass their own members, and a
// model put into that member later is the one that gets read.
void FollowNewStoreItems(const Scope& owner, BoolProperty& isNew, const std::shared_ptr<StoreCategoryModel>& category) {
    MessageBroker& broker = MessageBroker::Default();
    // Sets the badge at once, since the events below report later changes and not the present
    // state.
    isNew.Set(category->HasNewItems);
    broker.Subscribe<NewItemGeneratedInStoreEvent>(owner,
                                                   [&isNew, &category](auto&&) { isNew.Set(category->HasNewItems); });
    // Hides the badge without touching HasNewItems, so the next generated item makes the badge
    // follow the model again.
    broker.Subscribe<ClearStoreLayerNotificationEvent>(owner, [&isNew](auto&&) { isNew.Set(false); });
}

// A category without an end has no time to count down, rather than the hours since the epoch.
std::string StoreCountdownText(const ILocalizationService& localization, const char* key, std::int64_t expiresAt) {
    const std::int64_t remaining = TimeHelper::GetTimeRemaining(expiresAt);
    // With no end, the localized text is still returned, but with an empty string in place of the
    // time.
    return localization.Get(key, expiresAt > 0 ? TimeHelper::GetTimeRemainingStringHours(remaining, true) : "");
}

void LootBoxSpecialsViewModel::Describe(Fields<LootBoxSpecialsViewModel>& fields) {
    fields.Base<ViewModelBase>()
        .Property("SpecialTitle", &LootBoxSpecialsViewModel::SpecialTitle)
        .Property("LootBoxStoreCards", &LootBoxSpecialsViewModel::LootBoxStoreCards)
        .Property("Items", &LootBoxSpecialsViewModel::Items);
}

void LootBoxSpecialsViewModel::Register(ServiceContainer& services) {
    _gameTimeService = &services.Require<IGameTimeService>();
    _storeService = &services.Require<IStoreService>();
    _rewardService = &services.Require<IRewardService>();
    _forms = &services.Require<IForms>();
    _localizationService = &services.Require<ILocalizationService>();
    _costOverrideService = &services.Require<ICostOverrideService>();
    _iapService = &services.Require<IIAPService>();
}

void LootBoxSpecialsViewModel::Set(const Data& data) {
    // RebuildCards works from _data, both now and when the category is refreshed later, so the
    // data has to be stored first.
    _data = data;
    SpecialTitle.Set(_localizationService->Get(_data.Model->Definition->Name));
    RebuildCards();
    MessageBroker::Default().Subscribe<CategoryRefreshedEvent>(*this, [this](const CategoryRefreshedEvent& event) {
        if (event.CategoryKey == StoreCardBase::GachaCategoryId) RebuildCards();
    });
}

void LootBoxSpecialsViewModel::RebuildCards() {
    // Set from the whole category, so Items can be above zero while the filter below leaves no
    // cards.
    Items.Set(ItemCount(_data));
    std::vector<LootBoxStoreCardData> records;
    for (const auto& [itemId, item] : _data.Model->Items) {
        if (!Shows(_data, *item)) continue;
        // An item needs both a reward box among its rewards and box data from the reward service;
        // if either is missing, it gets no card.
        const std::optional<Reward> box = FirstOfTypes(item->Definition->Reward, {RewardType::RewardBox});
        if (!box) continue;
        const std::optional<RewardBoxModel> boxModel = _rewardService->GetRewardBoxData(box->Id);
        if (!boxModel) continue;
        LootBoxStoreCardData record;
        record.Model = item;
        record.RewardBoxModel = *boxModel;
        // The card passes itself to the callback, so the section can refresh the very card that
        // was tapped without keeping track of it.
        record.DetailsCallback =
            Guard([this](const StoreItemModel& shown, LootBoxStoreCardViewModel& card) { OpenDetails(shown, card); });
        record.PurchaseCallback = Guard(
            [this](const StoreItemModel& bought, LootBoxStoreCardViewModel& card) { PurchaseStoreCard(bought, card); });
        records.push_back(std::move(record));
    }

    // Real money first, then gems, then any other currency, and boxes given away last; the first two by price. Boxes
    // that tie keep the category's order.
    const auto rank = [this](const LootBoxStoreCardData& record) -> std::pair<int, double> {
        // Pairs compare by group first and by amount second. Real money at 4.99 gives {0, 4.99},
        // 50 gems give {1, 50}, another currency gives {2, 0} and a free box {3, 0}, which is also
        // the order in which they appear.
        const std::optional<Reward> cost = BaseCostOf(*record.Model);
        if (!cost) return {3, 0};
        if (cost->Type == RewardType::IAP) {
            const std::optional<BillingProduct> product = _iapService->GetProduct(cost->Id);
            // A product that billing does not know has no price to compare, so infinity puts it
            // behind the priced ones but still ahead of the boxes for gems.
            return {0, product ? product->LocalizedPrice : std::numeric_limits<double>::infinity()};
        }
        // Gems are recognised by the currency's id, since the reward type does not tell one
        // currency from another.
        if (cost->Id == EnumName(CurrencyType::R_HardCurrency)) return {1, cost->Quantity};
        return {2, 0};
    };
    // The sort must be stable: boxes in groups 2 and 3 get equal keys, and the category's order is
    // what separates them.
    StableSortBy(records, rank);
    LootBoxStoreCards.Set(records);
}

// Takes a snapshot of what the contents form shows: whether the box can be claimed, at what cost,
// and when next. It is built anew for an opening form and after a purchase, because an existing
// state does not follow later changes.
RewardContentsState LootBoxSpecialsViewModel::ContentsStateFor(const StoreItemModel& item,
                                                               LootBoxStoreCardViewModel& card) {
    const StoreItemDefinition& definition = *item.Definition;
    const OverridableCost cost = _costOverrideService->GetCost(CostType::StoreChest, definition.Id);
    RewardContentsState state;
    // Being able to pay is not enough; the item must also be open for purchase at this moment.
    state.Claimable = _rewardService->CanPerformRevokes(cost.Cost) && item.IsPurchaseable();
    // The second half covers a box whose current cost is empty: it gets the flag once its interval
    // has passed, even with no ad reported as available.
    state.CanAdWatch = cost.AdAvailable || (item.PurchaseIntervalMet() && cost.Cost.IsEmpty());
    state.IsStoreContext = true;
    // An item tied to the day and night cycle becomes available at the change of cycle, so its
    // time is now plus the seconds left: at 1000 with 600 to go, it is 1600. Other items use the
    // time from their own purchase interval.
    state.NextClaimTime = definition.ResetOnDayNightCycleChange
                              ? TimeHelper::CurrentUTCTimeInSeconds() +
                                    static_cast<std::int64_t>(_gameTimeService->GetNextCycleDurationInSeconds())
                              : item.GetNextPurchaseableAt();
    if (!cost.Cost.IsEmpty()) {
        // The form has room for one cost, so the first in the reward service's order is taken. For
        // an empty cost, ClaimCost keeps its default.
        const std::vector<Reward> sorted = _rewardService->GetSortedRewards(cost.Cost);
        if (!sorted.empty()) state.ClaimCost = sorted.front();
    }
    state.RewardString = definition.Reward;
    // The claim can come long after the form was opened, so the callback keeps the id and looks
    // the item up again instead of holding on to the model. It uses both the section and the card,
    // hence the two guards.
    state.OnClaim = card.Guard(Guard([this, itemId = definition.Id, &card] {
        if (const auto current = _storeService->GetStoreItemModel(itemId)) PurchaseStoreCard(*current, card);
    }));
    return state;
}

void LootBoxSpecialsViewModel::OpenDetails(const StoreItemModel& item, LootBoxStoreCardViewModel& card) {
    _forms->OpenWithPrevious(FormType::RewardContentsDetail, ContentsStateFor(item, card));
}

// The card and an open contents form show the box afresh once it has been bought, whether that happened at once or
// after an ad. The store service reports the purchase itself, so nothing more is published here.
void LootBoxSpecialsViewModel::PurchaseStoreCard(const StoreItemModel& item, LootBoxStoreCardViewModel& card) {
    // Copied because the callbacks below can run after this call has returned, when the reference
    // to the item may no longer hold.
    const std::string itemId = item.Definition->Id;
    // Reads the current state whenever it runs, so it does not matter which route triggers it: the
    // callback given to PayCost or the purchase message.
    const auto refresh = card.Guard(Guard([this, itemId, &card] {
        card.RefreshAvailability();
        // An item that has left the store in the meantime has no contents to show, so no refresh
        // is requested for it.
        if (const auto current = _storeService->GetStoreItemModel(itemId))
            MessageBroker::Default().Publish(RewardContentRefreshRequested{ContentsStateFor(*current, card)});
    }));
    // The wait has to be in place before PayCost is called, or a purchase reported during that
    // call would be missed.
    const auto waiting = StoreSectionsRefreshWhenBought(*this, itemId, refresh);
    if (_costOverrideService->PayCost(CostType::StoreChest, itemId, refresh).HasError()) waiting->Cancel();
}

void MergeSpecialsViewModel::Describe(Fields<MergeSpecialsViewModel>& fields) {
    fields.Base<ViewModelBase>()
        .Property("SpecialTitle", &MergeSpecialsViewModel::SpecialTitle)
        .Property("TimeRemaining", &MergeSpecialsViewModel::TimeRemaining)
        .Property("HasTimer", &MergeSpecialsViewModel::HasTimer)
        .Property("IsNew", &MergeSpecialsViewModel::IsNew)
        .Property("MergeItemStoreCards", &MergeSpecialsViewModel::MergeItemStoreCards)
        .Property("Items", &MergeSpecialsViewModel::Items)
        .Property("HasCards", &MergeSpecialsViewModel::HasCards);
}

void MergeSpecialsViewModel::Register(ServiceContainer& services) {
    _storeService = &services.Require<IStoreService>();
    _costOverrideService = &services.Require<ICostOverrideService>();
    _mergeService = &services.Require<IMergeLookup>();
    _taskChainService = &services.Require<ITaskChainService>();
    _gameTimeService = &services.Require<IGameTimeService>();
    _localizationService = &services.Require<ILocalizationService>();
    _forms = &services.Require<IForms>();
}

void MergeSpecialsViewModel::Set(const Data& data) {
    _data = data;
    SpecialTitle.Set(_localizationService->Get(_data.Model->Definition->Name));
    // Comes before the subscriptions, so the cards exist by the time an event asks for them to be
    // updated.
    RebuildCards();

    MessageBroker& broker = MessageBroker::Default();
    FollowNewStoreItems(*this, IsNew, _data.Model);
    // Time skips are offered with the merge objects, so both sections follow the merge category.
    broker.Subscribe<CategoryRefreshedEvent>(*this, [this](const CategoryRefreshedEvent& event) {
        if (event.CategoryKey == MergeCategoryId) RebuildCards();
    });

    broker.Subscribe<ActiveTaskListChangedEvent>(*this, [this](auto&&) { UpdateNeededForTask(); });

    // The first update is made directly, so that the section does not wait for the first tick to
    // show its timer.
    UpdateResetTimer();
    Every(*this, 1, [this] { UpdateResetTimer(); });
}

// Changes the flag on the existing cards instead of rebuilding them, because a new task list
// affects neither which items are sold nor their order.
void MergeSpecialsViewModel::UpdateNeededForTask() {
    for (const auto& card : MergeItemStoreCards) {
        if (const auto& definition = card->GetData().Definition)
            card->IsNeededForTask.Set(_taskChainService->IsNeededInActiveTask(RewardType::MergeObject, definition->Id));
    }
}

void MergeSpecialsViewModel::RebuildCards() {
    std::vector<MergeItemStoreCardData> records;
    for (const auto& [itemId, item] : _data.Model->Items) {
        if (!Shows(_data, *item)) continue;
        // Both merge types lead to a merge object definition, so both get a card. Items without
        // either, such as time skips, are passed over.
        const std::optional<Reward> reward =
            FirstOfTypes(item->Definition->Reward, {RewardType::MergeObject, RewardType::MergeObjectAutoMerge});
        if (!reward) continue;
        MergeObjectDefinitionPtr definition = _mergeService->GetMergeObjectDefinition(reward->Id);
        if (!definition) continue;
        MergeItemStoreCardData record;
        record.Model = item;
        record.CategoryId = item->CategoryId;
        record.ItemId = item->Definition->Id;
        // Asks for the plain merge type even when the reward is of the auto-merge type, just as
        // UpdateNeededForTask does; the two must agree, or the mark would change with the next
        // task update.
        record.NeededForTask = _taskChainService->IsNeededInActiveTask(RewardType::MergeObject, definition->Id);
        // Has to stay below the task lookup, which still reads the id through the pointer that is
        // moved away here.
        record.Definition = std::move(definition);
        record.Quantity = reward->Quantity;
        record.DetailsCallback =
            Guard([this](const std::shared_ptr<MergeObjectDefinition>& shown) { OpenMergeItemDetails(shown); });
        // The card reports several values, but the payment needs the item id and the card alone.
        record.PurchaseCallback =
            Guard([this](const std::shared_ptr<MergeObjectDefinition>&, double, const std::string&,
                         const std::string& boughtId,
                         MergeItemStoreCardViewModel& card) { PurchaseStoreCard(boughtId, card); });
        records.push_back(std::move(record));
    }
    // Items without a cost come first, the reverse of the loot boxes. The rest go by amount
    // regardless of currency: no cost, 20 and 50 give {0, 0}, {1, 20} and {1, 50}.
    StableSortBy(records, [](const MergeItemStoreCardData& record) {
        const std::optional<Reward> cost = BaseCostOf(*record.Model);
        return cost ? std::pair(1, cost->Quantity) : std::pair(0, 0.0);
    });
    // Says whether this section has something to show, which Items cannot: a category holding
    // nothing but time skips has a positive Items count and no cards.
    HasCards.Set(!records.empty());
    MergeItemStoreCards.Set(records);
    Items.Set(ItemCount(_data));
}

// Once the time is up, HasTimer turns false and the last text stays in TimeRemaining. The test for
// a positive expiry keeps a category without an end from being treated as one that runs out.
void MergeSpecialsViewModel::UpdateResetTimer() {
    const std::int64_t expiresAt = _data.Model->ExpiresAt;
    const bool running = expiresAt > 0 && TimeHelper::GetTimeRemaining(expiresAt) > 0;
    HasTimer.Set(running);
    if (running) TimeRemaining.Set(StoreCountdownText(*_localizationService, "LOC_STORE_BUNDLETIMER", expiresAt));
}

void MergeSpecialsViewModel::OpenMergeItemDetails(const std::shared_ptr<MergeObjectDefinition>& definition) {
    // A card without a definition has no chain to open, so the tap is dropped.
    if (definition) _forms->OpenWithPrevious(FormType::MergeObjectChainForm, MergeObjectChainState{definition->Id});
}

// The store service reports the purchase; a tag from here as well would count it twice, and count an ad that has
// only been asked for.
void MergeSpecialsViewModel::PurchaseStoreCard(const std::string& itemId, MergeItemStoreCardViewModel& card) {
    // Uses nothing of the section, so the card's guard is enough; the loot box section needs two
    // because its refresh also reads the section's services.
    const auto refresh = card.Guard([&card] { card.RefreshAvailability(); });
    if (_costOverrideService->PayCost(CostType::StoreItem, itemId, refresh).HasError()) return;
    // Runs as soon as the payment is accepted, while the same function has gone to PayCost for a
    // payment that completes later. After an error the card is left as it is.
    refresh();
}

void ResourceSpecialsViewModel::Describe(Fields<ResourceSpecialsViewModel>& fields) {
    fields.Base<ViewModelBase>()
        .Property("SpecialTitle", &ResourceSpecialsViewModel::SpecialTitle)
        .Property("ResourceStoreCards", &ResourceSpecialsViewModel::ResourceStoreCards)
        .Property("Items", &ResourceSpecialsViewModel::Items);
}

void ResourceSpecialsViewModel::Register(ServiceContainer& services) {
    _resourceService = &services.Require<IResourceService>();
    _costOverrideService = &services.Require<ICostOverrideService>();
    _localizationService = &services.Require<ILocalizationService>();
}

// The cards are built here and not again on a category refresh; later changes reach a card through
// its own RefreshAvailability.
void ResourceSpecialsViewModel::Set(const Data& data) {
    _data = data;
    SpecialTitle.Set(_localizationService->Get(_data.Model->Definition->Name));
    Items.Set(ItemCount(_data));
    std::vector<ResourceStoreCardData> records;
    for (const auto& [itemId, item] : _data.Model->Items) {
        if (!Shows(_data, *item)) continue;
        const std::optional<Reward> reward = FirstOfTypes(item->Definition->Reward, {RewardType::Resource});
        if (!reward) continue;
        ResourceStoreCardData record;
        record.Model = item;
        record.CategoryId = item->CategoryId;
        record.ItemId = item->Definition->Id;
        record.RewardQuantity = reward->Quantity;
        record.ResourceModel = _resourceService->GetResource(reward->Id);
        record.PurchaseCallback =
            Guard([this](const std::shared_ptr<ResourceModel>&, double, const std::string&, const std::string& boughtId,
                         ResourceStoreCardViewModel& card) { PurchaseStoreCard(boughtId, card); });
        records.push_back(std::move(record));
    }
    // Smallest pack first, by the quantity received and not by price: packs of 500, 100 and 1200
    // are shown as 100, 500, 1200. Equal quantities keep the category's order.
    StableSortBy(records, &ResourceStoreCardData::RewardQuantity);
    ResourceStoreCards.Set(records);
}

// A pack bought with real money is only delivered when billing reports the payment, and its card waits for that.
void ResourceSpecialsViewModel::PurchaseStoreCard(const std::string& itemId, ResourceStoreCardViewModel& card) {
    const auto refresh = card.Guard([&card] { card.RefreshAvailability(); });
    // Started before paying for the same reason as with loot boxes. An accepted payment does not
    // refresh the card at once here, unlike in the merge and animal sections.
    const auto waiting = StoreSectionsRefreshWhenBought(*this, itemId, refresh);
    if (_costOverrideService->PayCost(CostType::StoreItem, itemId, refresh).HasError()) waiting->Cancel();
}

void AnimalSpecialsViewModel::Describe(Fields<AnimalSpecialsViewModel>& fields) {
    fields.Base<ViewModelBase>()
        .Property("AnimalSpecialTitle", &AnimalSpecialsViewModel::AnimalSpecialTitle)
        .Property("TimeRemaining", &AnimalSpecialsViewModel::TimeRemaining)
        .Property("IsNew", &AnimalSpecialsViewModel::IsNew)
        .Property("AnimalCardSpecials", &AnimalSpecialsViewModel::AnimalCardSpecials)
        .Property("Items", &AnimalSpecialsViewModel::Items);
}

void AnimalSpecialsViewModel::Register(ServiceContainer& services) {
    _storeService = &services.Require<IStoreService>();
    _animalService = &services.Require<IAnimalService>();
    _costOverrideService = &services.Require<ICostOverrideService>();
    _localizationService = &services.Require<ILocalizationService>();
    _formsFlow = &services.Require<IForms>();
}

// The animal cards are not sorted and appear in the category's order.
void AnimalSpecialsViewModel::Set(const Data& data) {
    _data = data;
    AnimalSpecialTitle.Set(_localizationService->Get(_data.Model->Definition->Name));
    Items.Set(ItemCount(_data));
    std::vector<AnimalStoreCardData> records;
    for (const auto& [itemId, item] : _data.Model->Items) {
        if (!Shows(_data, *item)) continue;
        const std::optional<Reward> reward = FirstOfTypes(item->Definition->Reward, {RewardType::AnimalCard});
        if (!reward) continue;
        AnimalStoreCardData record;
        record.Model = item;
        record.CategoryId = item->CategoryId;
        record.ItemId = item->Definition->Id;
        record.RewardModel = _animalService->GetAnimal(reward->Id).Response;
        record.RewardQuantity = reward->Quantity;
        record.DetailsCallback =
            Guard([this](const std::shared_ptr<AnimalModel>& animal) { OnCardClickAction(animal); });
        record.PurchaseCallback =
            Guard([this](const std::shared_ptr<AnimalModel>&, double, const std::string&, const std::string& boughtId,
                         AnimalStoreCardViewModel& card) { PurchaseStoreCard(boughtId, card); });
        records.push_back(std::move(record));
    }
    AnimalCardSpecials.Set(records);

    // Passes the member and not the `data` argument, because the handlers keep a reference to the
    // pointer they are given.
    FollowNewStoreItems(*this, IsNew, _data.Model);
    // Written once per Set and not updated as time passes, unlike the timer of the merge section.
    TimeRemaining.Set(StoreCountdownText(*_localizationService, "LOC_STORE_CREATURETIMER", _data.Model->ExpiresAt));
}

void AnimalSpecialsViewModel::PurchaseStoreCard(const std::string& itemId, AnimalStoreCardViewModel& card) {
    const auto refresh = card.Guard([&card] { card.RefreshAvailability(); });
    // As with merge objects, an accepted payment refreshes the card at once, and PayCost holds the
    // same function for a later completion. A refused one changes nothing.
    if (!_costOverrideService->PayCost(CostType::StoreItem, itemId, refresh).HasError()) refresh();
}

// A second tap while the details are still opening would open them twice.
void AnimalSpecialsViewModel::OnCardClickAction(const std::shared_ptr<AnimalModel>& animal) {
    if (_lockFormOpenAction || !animal) return;
    // Looking at the details ends the animal's time as new. The flag is cleared before the message
    // goes out, so a listener that reads it finds the new value, and further taps on the same
    // animal send no message.
    if (animal->IsNew) {
        animal->IsNew = false;
        MessageBroker::Default().Publish(NewAnimalNotificationEvent{});
    }
    AnimalCardDetailsState state;
    state.AnimalModel = animal;
    state.InStoreView = true;
    // The lock is held from the form's open callback until its close callback, and taps on other
    // animal cards are ignored in between as well, since the section has one lock for all its
    // cards.
    state.OpenCallback = Guard([this] { _lockFormOpenAction = true; });
    state.CloseCallback = Guard([this] { _lockFormOpenAction = false; });
    _formsFlow->OpenWithPrevious(FormType::AnimalCardDetailsForm, state);
}

} // namespace vallowyn

/*
 * Stocks the store from static data, adds offers made for the player's needs, and saves and
 * restores what is on offer. Static data has to be in place before user data, because LoadUserData
 * matches the saved categories and items against it. RefreshStore does the main work in three
 * passes: categories are opened or closed, items that no longer qualify are dropped, and each
 * remaining category is restocked and announced. GetStoreCategories and DoesStoreHaveNewItems
 * refresh first, while lookups of a single item read _model as the last refresh left it.
 */
#include "economy/store/StoreService.h"

#include <algorithm>
#include <utility>

#include "base/collections/Sorting.h"
#include "base/reactive/MessageBroker.h"
#include "contracts/progression/IPermissionService.h"
#include "contracts/progression/IPlayerConditions.h"
#include "core/json/JsonConverter.h"
#include "core/rewards/RewardLists.h"
#include "core/rewards/RewardType.h"
#include "core/staticdata/StaticDataContext.h"
#include "core/time/TimeHelper.h"

namespace vallowyn {

namespace {

// The earlier of an end and so many minutes from now, either of which may be missing; 0 when both are.
std::int64_t GetExpiresAt(std::int64_t endsAt, int minutes) {
    // Zero minutes means no running time, so only the end counts. With the clock at 1000 and 10
    // minutes to run, the offer runs out at 1600; an end of 1300 brings that forward to 1300, and
    // an end of 0 leaves it at 1600.
    if (minutes == 0) return std::max<std::int64_t>(endsAt, 0);
    const std::int64_t runsOutAt = TimeHelper::GetTimeFromNow(TimeHelper::MinutesToSeconds(minutes));
    return endsAt > 0 ? std::min(runsOutAt, endsAt) : runsOutAt;
}

// In a category that rotates, whatever has expired gets another turn.
void RenewIfDue(std::int64_t& expiresAt, const StoreCategoryDefinition& category) {
    // Used for items and for the category itself. The new end comes from the category's interval
    // and end, not from an item's own active time.
    if (category.IntervalInMinutes > 0 && TimeHelper::IsTimeInThePast(expiresAt)) {
        expiresAt = GetExpiresAt(category.EndsAt, category.IntervalInMinutes);
    }
}

// An offer that was made for the player's needs can be bought once.
std::shared_ptr<StoreItemDefinition> GenerateTransientItemDefinition(const std::string& id, const Reward& cost,
                                                                     const Reward& reward) {
    auto definition = std::make_shared<StoreItemDefinition>();
    definition->Id = id;
    // The price and goods go in as reward strings, the same form as in the rows of the static
    // data, so later code such as IsPriceAllowed can treat both kinds alike.
    definition->BaseCost = RewardString::FromReward(cost);
    definition->Reward = RewardString::FromReward(reward);
    definition->MaxPurchaseCount = 1;
    return definition;
}

// Makes an item without putting it into any category; the caller decides whether it joins the
// model.
std::shared_ptr<StoreItemModel> NewOffer(const std::string& categoryId,
                                         std::shared_ptr<StoreItemDefinition> definition) {
    auto item = std::make_shared<StoreItemModel>();
    item->CategoryId = categoryId;
    // Has to come before the move below, which leaves definition null.
    item->ExpiresAt = GetExpiresAt(definition->EndsAt, definition->ActiveTimeInMinutes);
    item->Definition = std::move(definition);
    return item;
}

// Rebuilds the map by inserting the items in the order of the rows. An item whose id has no row is
// not carried over.
void PutInSheetOrder(StoreCategoryModel& category, const StoreItemsDefinition& rows) {
    decltype(category.Items) ordered;
    for (const auto& row : rows.Items) {
        if (const auto item = category.Items.ValueOr(row->Id)) ordered.emplace(row->Id, item);
    }
    category.Items = std::move(ordered);
}

} // namespace

StoreService::StoreService(TelemetryAPI& telemetry, IPlayerConditions& conditions, IRewardService& rewards,
                           IAnimalService& animals, ITaskChainService& taskChains, IMergeLookup& merge,
                           IContentDiscoveryService& discovery, IVIPService& vip, IPermissionService& permissions)
    : _telemetry(telemetry), _conditions(conditions), _rewards(rewards), _vip(vip), _permissions(permissions),
      _playerNeeds(rewards, animals, taskChains, merge, discovery) {}

// Replaces the definitions as a whole. With empty maps here, LoadUserData would find no category
// it knows and erase them all.
void StoreService::LoadStaticData(const StaticDataContext& staticData) {
    _categories = staticData.GetDefinitions<StoreCategoryDefinition>();
    _itemLists = staticData.GetDefinitions<StoreItemsDefinition>();
    _themes = staticData.GetDefinitions<StoreItemThemeDefinition>();
    _playerNeeds.LoadStaticData(staticData);
}

// Whatever has lost its definition is dropped here, so that no model is ever without one.
Task<> StoreService::LoadUserData(std::string userDataJson) {
    _model = JsonConverter::Deserialize<StoreModel>(userDataJson);
    // Walks the keys rather than the map, because entries are erased inside the loop.
    for (const std::string& categoryId : _model.Categories.Keys()) {
        const auto category = _model.Categories.at(categoryId);
        if (category && _categories.contains(categoryId)) {
            category->Definition = _categories.at(categoryId);
            AttachDefinitions(*category);
        } else {
            _model.Categories.erase(categoryId);
        }
    }
    co_return;
}

void StoreService::AttachDefinitions(StoreCategoryModel& category) const {
    const bool isMadeForPlayer = category.Definition->ContentStyle == StoreContentStyle::PlayerNeeds;
    for (const std::string& itemId : category.Items.Keys()) {
        const auto item = category.Items.at(itemId);
        const auto row = FindItemDefinition(category.Definition->Id, itemId);
        // An offer made for the player needs its slot's row and also its saved cost and reward, as
        // its definition can be rebuilt from nothing else. Other items need only the row.
        if (!item || !row || (isMadeForPlayer && !(item->TransientItemCost && item->TransientItemReward))) {
            category.Items.erase(itemId);
            continue;
        }
        item->CategoryId = category.Definition->Id;
        item->Definition = isMadeForPlayer ? GenerateTransientItemDefinition(itemId, *item->TransientItemCost,
                                                                             *item->TransientItemReward)
                                           : row;
    }
}

// Starts with no categories at all; the next RefreshStore creates those whose season and
// conditions allow it.
Task<> StoreService::CreateDefaultUserData() {
    _model = {};
    co_return;
}

std::string StoreService::GetDataForPersistence() {
    return JsonConverter::Serialize(_model);
}

void StoreService::RefreshStore(bool invalidateDayNightCycleItem) {
    // Runs first so that the passes below meet only categories that are open now. Walking the map
    // itself is fine in the next line, since InvalidateCategory erases items and not categories.
    for (const auto& [id, definition] : _categories) InitializeCategory(definition);
    for (const auto& [id, category] : _model.Categories) InvalidateCategory(*category, invalidateDayNightCycleItem);

    // Listeners hear of each category as it is done, and may change the store; so each is looked up afresh.
    for (const std::string& id : _categories.Keys()) {
        if (const auto category = _model.Categories.ValueOr(id)) RefreshCategoryItems(*category);
    }
}

// Only an end above 0 makes a season. With endsAt at 0 the start is not looked at and the answer
// is false.
bool StoreService::IsOutOfSeason(std::int64_t startsAt, std::int64_t endsAt) {
    return endsAt > 0 && !TimeHelper::IsInProgress(startsAt, endsAt);
}

// Closing a category discards its items with it. One that is already open is left as it is, so
// repeated refreshes keep its items and its expiry.
void StoreService::InitializeCategory(const std::shared_ptr<StoreCategoryDefinition>& definition) {
    if (IsOutOfSeason(definition->StartsAt, definition->EndsAt) ||
        !_conditions.MeetsConditions(definition->PlayerConditions)) {
        _model.Categories.erase(definition->Id);
    } else if (!_model.Categories.contains(definition->Id)) {
        const auto category = _model.Categories[definition->Id] = std::make_shared<StoreCategoryModel>();
        category->Definition = definition;
        category->ExpiresAt = GetExpiresAt(definition->EndsAt, definition->IntervalInMinutes);
    }
}

// An offer's purchases are forgotten with it, so one that comes back starts afresh.
void StoreService::InvalidateCategory(StoreCategoryModel& category, bool invalidateDayNightCycleItem) const {
    for (const std::string& itemId : category.Items.Keys()) {
        const auto row = FindItemDefinition(category.Definition->Id, itemId);
        if (!row || IsOutOfSeason(row->StartsAt, row->EndsAt) ||
            (invalidateDayNightCycleItem && row->ResetOnDayNightCycleChange) ||
            !_conditions.MeetsConditions(row->PlayerConditions)) {
            category.Items.erase(itemId);
        }
    }
}

void StoreService::RefreshCategoryItems(StoreCategoryModel& category) {
    const StoreCategoryDefinition& definition = *category.Definition;
    const auto rows = _itemLists.ValueOr(definition.Id);
    // A category without a list of rows stays as it is, and no event is published for it.
    if (!rows) return;

    const bool isMadeForPlayer = definition.ContentStyle == StoreContentStyle::PlayerNeeds;
    // Offers for the player's needs are replaced as a set, when none are left or when the
    // category's time is up. Until then a slot that has lost its offer stays empty.
    const bool regenerates =
        isMadeForPlayer && (category.Items.empty() || TimeHelper::IsTimeInThePast(category.ExpiresAt));
    // Cleared before generating, so that a slot for which no new offer is found does not keep its
    // old one.
    if (regenerates) category.Items.clear();

    for (const auto& row : rows->Items) {
        if (!_conditions.MeetsConditions(row->PlayerConditions)) continue;
        if (regenerates) GenerateItemBasedOnPlayerNeeds(category, *row);
        if (!isMadeForPlayer && !category.Items.contains(row->Id))
            category.Items[row->Id] = NewOffer(definition.Id, row);

        const auto item = category.Items.ValueOr(row->Id);
        // Nothing is there when a slot made for the player yielded no offer, or lost its offer
        // since the set was generated.
        if (!item) continue;
        // Renewal comes before the expiry test, so an expired item in a rotating category is given
        // a new end and stays. Without an interval it keeps its old end and is erased below.
        RenewIfDue(item->ExpiresAt, definition);
        // An expiry of 0 means no end, so it must not be taken for a moment long past.
        const bool hasExpired = item->ExpiresAt > 0 && TimeHelper::IsTimeInThePast(item->ExpiresAt);
        if (hasExpired || !IsPriceAllowed(definition, *item->Definition)) category.Items.erase(row->Id);
    }

    // Items that were dropped and came back have been inserted after those that stayed, so this
    // category is put back in the order of its rows.
    if (definition.Id == EnumName(StoreCategoryID::SC_Bundles)) PutInSheetOrder(category, *rows);
    // Must follow the loop and the test for regenerating, which reads the old expiry; renewed any
    // earlier, the offers would not be replaced.
    RenewIfDue(category.ExpiresAt, definition);
    // Published last, when the items and expiry are settled, because a listener may change the
    // store. The shared pointer held by RefreshStore keeps this category alive meanwhile.
    MessageBroker::Default().Publish(CategoryRefreshedEvent{definition.Id});
}

void StoreService::GenerateItemBasedOnPlayerNeeds(StoreCategoryModel& category, const StoreItemDefinition& slot) {
    const std::optional<PlayerNeedsOffers::Offer> offer = _playerNeeds.Generate(category, slot);
    // No offer leaves the slot empty and raises no notification.
    if (!offer) return;

    const auto item =
        NewOffer(category.Definition->Id, GenerateTransientItemDefinition(slot.Id, offer->Cost, offer->Goods));
    // Kept on the item as well as in the definition, because AttachDefinitions rebuilds the
    // definition from these two after loading.
    item->TransientItemCost = offer->Cost;
    item->TransientItemReward = offer->Goods;
    category.Items[slot.Id] = item;
    // Both flags stay up until ClearStoreNotifications lowers them. Ordinary items made in
    // RefreshCategoryItems do not raise them.
    category.HasNewItems = true;
    _model.HasNewItems = true;
}

// Diamonds and real money are asked for only once the player has the permission. The VIP pass is always for sale.
bool StoreService::IsPriceAllowed(const StoreCategoryDefinition& category, const StoreItemDefinition& item) const {
    if (category.ContentType == RewardType::VIP) return true;
    // Every part of a mixed price has to be allowed. A price with no entries passes, and so do
    // other currencies.
    return std::ranges::all_of(RewardLists::EntriesOf(item.BaseCost), [this](const Reward& cost) {
        if (IsHardCurrency(cost)) return _permissions.HasPermission(Feature::StoreAllowHardCurrencyPurchases);
        return cost.Type != RewardType::IAP || _permissions.HasPermission(Feature::StoreAllowIAPPurchases);
    });
}

ServiceResponse<std::vector<std::shared_ptr<StoreCategoryModel>>> StoreService::GetStoreCategories() {
    RefreshStore(false);
    auto categories = _model.Categories.Values();
    // The sort is stable, so categories with the same index keep their order from the map. The
    // list holds shared pointers to the live models, not copies of them.
    StableSortBy(categories, [](const auto& category) { return category->Definition->Index; });
    return Ok(std::move(categories));
}

ServiceResponse<bool> StoreService::DoesStoreHaveNewItems() {
    // The refresh may generate offers and so raise the flag that is read next.
    RefreshStore(false);
    return Ok(_model.HasNewItems);
}

void StoreService::ClearStoreNotifications() {
    _model.HasNewItems = false;
    for (const auto& [id, category] : _model.Categories) category->HasNewItems = false;
    // Sent after the flags are down, so a listener that reads them finds them cleared.
    MessageBroker::Default().Publish(ClearStoreLayerNotificationEvent());
}

// Takes the first match over all categories, and gives null when the item is not on offer.
std::shared_ptr<StoreItemModel> StoreService::GetStoreItemModel(const std::string& itemId) const {
    for (const auto& [id, category] : _model.Categories) {
        if (auto item = category->Items.ValueOr(itemId)) return item;
    }
    return nullptr;
}

// Falls back to the static data for an item that is no longer on offer. The item made for it is
// not added to _model, so changes to it are not saved with the store.
std::shared_ptr<StoreItemModel> StoreService::GetDeliverableItem(const std::string& itemId) const {
    if (auto item = GetStoreItemModel(itemId)) return item;
    for (const auto& [categoryId, rows] : _itemLists) {
        if (const auto row = rows->FindItem(itemId)) return NewOffer(categoryId, row);
    }
    return nullptr;
}

// Gives the row from the static data, or null when the category has no list or the list no such
// row. For an offer made for the player this is the slot, not the generated definition.
std::shared_ptr<StoreItemDefinition> StoreService::FindItemDefinition(const std::string& categoryId,
                                                                      const std::string& itemId) const {
    const auto rows = _itemLists.ValueOr(categoryId);
    return rows ? rows->FindItem(itemId) : nullptr;
}

std::shared_ptr<StoreItemThemeDefinition> StoreService::GetStoreItemThemeDefinition(const std::string& themeId) const {
    return _themes.ValueOr(themeId);
}

} // namespace vallowyn

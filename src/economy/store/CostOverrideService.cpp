/*
 * Decides when an action may be paid by watching an ad instead of its normal cost, and carries out
 * the action by whichever way applies. GetCost reports the normal cost together with the ad
 * option, and PayCost asks IsAvailable again before it picks a path. The ad path runs through
 * AfterAd, which changes counters only in the ad's callback. Remaining counts and the list of used
 * ids live in one saved model, measured against the limits from static data, so static data has to
 * be loaded before user data.
 */
#include "economy/store/CostOverrideService.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "contracts/economy/IStoreService.h"
#include "contracts/island/IPlantableService.h"
#include "contracts/merge/IMergeService.h"
#include "contracts/progression/IPermissionService.h"
#include "core/json/JsonConverter.h"
#include "core/rewards/RewardLists.h"
#include "core/staticdata/StaticDataContext.h"
#include "core/time/TimeHelper.h"

namespace vallowyn {

CostOverrideService::CostOverrideService(IMergeService& merge, IPlantableService& plantables, IStoreService& store,
                                         IAdWatchService& ads, IPermissionService& permissions)
    : _merge(merge), _plantables(plantables), _store(store), _ads(ads), _permissions(permissions) {}

// Runs before user data is loaded, because both ways of starting the model read _limits for the
// length of the period and the full counts.
void CostOverrideService::LoadStaticData(const StaticDataContext& staticData) {
    _limits = staticData.GetDefinitionOrDefault<CostOverrideDefinition>();
}

// A period ends only here, never while the game is running.
Task<> CostOverrideService::LoadUserData(std::string userDataJson) {
    _model = JsonConverter::Deserialize<CostOverrideModel>(userDataJson);
    // The comparison is strict, so a save aged exactly ResetInSeconds keeps its old counts.
    // Anything older gets full counts and an empty list of used ids.
    if (TimeHelper::GetTimeElapsed(_model.LastRefreshedAt) > _limits->ResetInSeconds) ResetRemainingCount();
    co_return;
}

Task<> CostOverrideService::CreateDefaultUserData() {
    _model = {};
    ResetRemainingCount();
    co_return;
}

// The used ids and the refresh time are saved along with the counts, so a restart within the
// period does not refill anything.
std::string CostOverrideService::GetDataForPersistence() {
    return JsonConverter::Serialize(_model);
}

// Starts a new period. The counts, the timestamp and the used ids must change together: with old
// ids left in the list, a refilled count would still be refused for them.
void CostOverrideService::ResetRemainingCount() {
    _model.RemainingFreeChestClaimCount = _limits->FreeChestClaimCount;
    _model.RemainingMergeCloningCount = _limits->MergeCloningCount;
    _model.RemainingStoreItemClaimCount = _limits->StoreItemClaimCount;
    _model.RemainingHardCurrencyStash = _limits->DailyHardCurrencyStash;
    _model.RemainingDailyTaskRefreshCount = _limits->TaskRefreshCount;
    _model.LastRefreshedAt = TimeHelper::CurrentUTCTimeInSeconds();
    _model.AdWatchPurchaseIds.clear();
}

// For MergeClone the id here is a merge object's definition id, whereas PayCost takes the guid of
// the clone itself.
OverridableCost CostOverrideService::GetCost(CostType costType, const std::string& id) const {
    return {NormalCostOf(costType, id), IsAvailable(costType, id)};
}

RewardString CostOverrideService::NormalCostOf(CostType costType, const std::string& id) const {
    switch (costType) {
    case CostType::MergeClone: return _merge.GetClonedItemPurchaseCost(id);
    case CostType::GeneratorSkip: {
        const std::optional<Reward> cost = _plantables.GetCostForInstantYield(id);
        return cost ? RewardString::FromReward(*cost) : RewardString();
    }
    case CostType::StoreItem:
    case CostType::StoreChest: {
        const auto item = _store.GetStoreItemModel(id);
        // The store's adjusted cost already holds any VIP discount, so the price shown beside the
        // ad option is the one PurchaseItem would charge.
        return item ? _store.GetAdjustedItemCost(item->CategoryId, id) : RewardString();
    }
    default: return {};
    }
}

// Needs the permission first, then room in the count for the cost type, then the rule for the
// single id. It changes nothing, so it can be asked as often as a screen likes.
bool CostOverrideService::IsAvailable(CostType costType, const std::string& id) const {
    if (!_permissions.HasPermission(Feature::AdHocAdWatch)) return false;
    // One list serves all cost types, and an id appears in it once for each ad watched for it.
    const auto uses = std::ranges::count(_model.AdWatchPurchaseIds, id);
    const bool isListed = std::ranges::count(_limits->GetStoreItemIds(), id) > 0;

    switch (costType) {
    case CostType::MergeClone: {
        const MergeObjectDefinitionPtr object = _merge.GetMergeObjectDefinition(id);
        // A definition can be cloned by ad once a period: with 3 clones remaining, a second clone
        // of the same definition is still refused, while another definition is accepted.
        return object && _model.RemainingMergeCloningCount > 0 && uses == 0 &&
               RewardLists::FirstOf(object->PurchaseCost).Quantity < _limits->MergeCloningCostLimit;
    }
    case CostType::GeneratorSkip: {
        const std::optional<Reward> cost = _plantables.GetCostForInstantYield(id);
        // Both cost comparisons are strict. With 20 left in the stash, a skip costing 20 is
        // refused and one costing 12 is accepted, which leaves 8 for later skips.
        return cost && cost->Quantity < _limits->GeneratorSkipCostLimit && uses < _limits->GeneratorSkipCount &&
               cost->Quantity < _model.RemainingHardCurrencyStash;
    }
    case CostType::StoreItem: return _model.RemainingStoreItemClaimCount > 0 && isListed && uses == 0;
    case CostType::StoreChest: return _model.RemainingFreeChestClaimCount > 0 && isListed && uses == 0;
    case CostType::TaskRefresh: return _model.RemainingDailyTaskRefreshCount > 0;
    }
    return false;
}

// A true result means the action was paid for or an ad was queued, not that the ad has been
// watched. The callback runs only after an ad; a payment made the normal way is reported by the
// return value alone.
ServiceResponse<bool> CostOverrideService::PayCost(CostType costType, const std::string& id,
                                                   std::function<void()> onAdWatchCompleteCallback) {
    switch (costType) {
    case CostType::MergeClone: return PayForClone(id, std::move(onAdWatchCompleteCallback));
    case CostType::GeneratorSkip: return PayForInstantYield(id, std::move(onAdWatchCompleteCallback));
    case CostType::StoreItem:
    case CostType::StoreChest: return PayForStoreItem(costType, id, std::move(onAdWatchCompleteCallback));
    default: return Ok(false);
    }
}

ServiceResponse<bool> CostOverrideService::PayForClone(const std::string& guid, Callback done) {
    const auto clone = _merge.GetByGuid(guid);
    if (clone.HasError()) return Error(clone.ErrorCode);
    const std::string& definitionId = clone.Response->DefinitionId;
    // Limits are kept by definition id, so the guid is resolved before this check. Without an ad
    // on offer the clone is bought at its normal price.
    if (!IsAvailable(CostType::MergeClone, definitionId)) return Ok(_merge.TryPurchaseClonedObject(guid));

    // The guid is captured by value, because this runs after PayForClone has returned.
    const auto keepClone = [this, guid] {
        --_model.RemainingMergeCloningCount;
        _merge.ConvertClonedObjectToNormal(guid);
    };
    return AfterAd(AdWatchType::ClonedMergeObject, definitionId, keepClone, std::move(done));
}

ServiceResponse<bool> CostOverrideService::PayForInstantYield(const std::string& guid, Callback done) {
    if (!IsAvailable(CostType::GeneratorSkip, guid)) {
        // Affordability is checked first, so false here means that nothing was charged and the
        // plant was left as it was.
        if (!_plantables.CanAffordInstantYield(guid)) return Ok(false);
        _plantables.YieldWithHardCurrency(guid);
        return Ok(true);
    }

    // The plant has grown on during the ad, so the stash is charged what the skip is worth by then.
    const auto skip = [this, guid] {
        // The cost is read before InstantYield is called, while there is still waiting time to put
        // a price on.
        _model.RemainingHardCurrencyStash -=
            _plantables.GetCostForInstantYield(guid).value_or(Reward()).WholeQuantity();
        _plantables.InstantYield(guid);
    };
    return AfterAd(AdWatchType::SkipGeneratorTime, guid, skip, std::move(done));
}

ServiceResponse<bool> CostOverrideService::PayForStoreItem(CostType costType, const std::string& itemId,
                                                           Callback done) {
    const auto item = _store.GetStoreItemModel(itemId);
    if (!item) return Error(IStoreService::ErrorCodes::ItemNotValid);

    // An ad stands in for a chest's cooldown, or for an item's price. Where there is none, it would buy nothing.
    const bool isChest = costType == CostType::StoreChest;
    const bool isWorthAnAd = isChest ? !item->PurchaseIntervalMet() : !NormalCostOf(costType, itemId).IsEmpty();
    // A chest whose cooldown is over goes to PurchaseItem without an ad. One still cooling down
    // takes an ad if available, and otherwise gets PurchaseItem's interval error.
    if (!isWorthAnAd || !IsAvailable(costType, itemId)) return _store.PurchaseItem(item->CategoryId, itemId);

    const auto claim = [this, isChest, categoryId = item->CategoryId, itemId] {
        // The conditional yields the counter itself, not a copy, so the decrement lands in the
        // model.
        --(isChest ? _model.RemainingFreeChestClaimCount : _model.RemainingStoreItemClaimCount);
        // GrantItem checks neither price nor cooldown, which is what lets a chest be claimed
        // early, but it still counts as a purchase.
        _store.GrantItem(categoryId, itemId);
    };
    return AfterAd(isChest ? AdWatchType::FreeRewardBox : AdWatchType::Default, itemId, claim, std::move(done));
}

// Nothing is used up until the ad has been watched. The use is noted before the action, which may force a save.
ServiceResponse<bool> CostOverrideService::AfterAd(AdWatchType type, const std::string& usedId, Callback action,
                                                   Callback done) {
    // One ad at a time: a request made during another ad is turned down with nothing queued or
    // used.
    if (_ads.IsWatchingAd()) return Ok(false);
    _ads.QueueAdWatch(type, Guard([this, usedId, action = std::move(action), done = std::move(done)](bool) {
                          _model.AdWatchPurchaseIds.push_back(usedId);
                          action();
                          if (done) done();
                      }));
    return Ok(true);
}

} // namespace vallowyn

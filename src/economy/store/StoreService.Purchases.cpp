/*
 * Prices store items, takes payment for them, hands them over and records the purchase.
 * PurchaseItem validates, charges and then goes through HandOver, while GrantItem enters at
 * HandOver and so skips the checks and the charge. Real-money purchases stop after the payment has
 * begun, and the billing side later calls FinalizePurchase itself. The item models are shared
 * state: each recorded purchase updates the count and time that later purchases are checked
 * against.
 */
#include "economy/store/StoreService.h"

#include <algorithm>

#include "base/math/Rounding.h"
#include "base/reactive/MessageBroker.h"
#include "contracts/economy/IRewardService.h"
#include "contracts/economy/IVIPService.h"
#include "core/rewards/RewardLists.h"
#include "core/rewards/RewardType.h"
#include "core/tags/TagEvent.h"
#include "core/tags/Tags.h"
#include "core/telemetry/Telemetry.h"
#include "core/time/TimeHelper.h"

namespace vallowyn {

// An unknown category or item gives an empty cost rather than an error, so callers that must tell
// it from a free item have to look the item up themselves.
RewardString StoreService::GetAdjustedItemCost(const std::string& categoryId, const std::string& itemId) const {
    const auto category = _model.Categories.ValueOr(categoryId);
    const auto item = category ? category->Items.ValueOr(itemId) : nullptr;
    return item ? AdjustedCostOf(*item) : RewardString();
}

// Worked out anew on each call and never stored, so a pass that runs out between showing a price
// and buying brings the full price back.
RewardString StoreService::AdjustedCostOf(const StoreItemModel& item) const {
    const auto category = _categories.ValueOr(item.CategoryId);
    if (!category || category->VIPDiscountPercentage <= 0 || !_vip.GetVIP()->IsVIPActive())
        return item.Definition->BaseCost;

    std::vector<Reward> costs = RewardLists::EntriesOf(item.Definition->BaseCost);
    // Each entry of a cost is discounted and rounded by itself, not the sum.
    for (Reward& cost : costs) cost.Quantity = DiscountedQuantity(cost, category->VIPDiscountPercentage);
    return RewardString::FromRewardList(costs);
}

// Currencies are paid in whole units, so the card's "7" is what a price of 9 with a fifth off charges, not 7.2, which
// would leave a balance that the counters round. A price that was something stays at least one.
double StoreService::DiscountedQuantity(const Reward& cost, float discount) {
    const double scaled = ScaleBy(cost.Quantity, discount);
    // Real-money prices are left unrounded, and a free item skips the minimum below, which would
    // otherwise make it cost one.
    if (cost.Type == RewardType::IAP || cost.Quantity <= 0) return scaled;
    // A half goes to the even neighbour, so 2.5 becomes 2 and 3.5 becomes 4. A result of 0.4 would
    // round to 0 and is lifted to 1.
    return std::max(1.0, RoundHalfEven(scaled));
}

bool StoreService::IsHardCurrency(const Reward& cost) {
    return cost.Type == RewardType::Resource && cost.Id == EnumName(CurrencyType::R_HardCurrency);
}

// Checks run from the category down to the cost, and the first that fails decides the error.
// Nothing is charged or counted before all of them have passed.
ServiceResponse<bool> StoreService::PurchaseItem(const std::string& categoryId, const std::string& itemId,
                                                 std::optional<RewardOptions> rewardOptions) {
    const auto category = _model.Categories.ValueOr(categoryId);
    if (!category) return Error(ErrorCodes::CategoryNotValid);
    if (IsOutOfSeason(category->Definition->StartsAt, category->Definition->EndsAt)) {
        return Error(ErrorCodes::CategoryNotActive);
    }

    const auto item = category->Items.ValueOr(itemId);
    if (!item) return Error(ErrorCodes::ItemNotValid);
    if (!item->IsInPurchaseBounds()) return Error(ErrorCodes::ItemExpired);
    if (item->PurchaseCountLimitMet()) return Error(ErrorCodes::ItemPurchaseCountLimitMet);
    if (!item->PurchaseIntervalMet()) return Error(ErrorCodes::ItemPurchaseIntervalNotExceeded);

    // The payment can still be refused after the check, which looks at each entry of a cost by itself.
    const RewardString cost = AdjustedCostOf(*item);
    if (!_rewards.CanPerformRevokes(cost)) return Error(ErrorCodes::ItemCostNotMet);
    const auto payment = _rewards.ProcessRewardAction(RewardContext::StorePurchase, cost);
    if (payment.HasError(IRewardService::ErrorCodes::UnableToPerformRevokes)) return Error(ErrorCodes::ItemCostNotMet);

    // Paying with real money has only begun; the item is handed over when billing reports the payment.
    const Reward price = RewardLists::FirstOf(cost);
    // Returning here leaves the purchase uncounted. IAPService::Deliver grants the reward and
    // calls FinalizePurchase once the payment is reported.
    if (price.Type == RewardType::IAP) return Ok(true);

    // Tree points stand for real trees, so those bought with diamonds are not raised by the VIP pass.
    RewardOptions options = rewardOptions.value_or(RewardOptions{.UseTapLocationAsAnimationStartingPoint = true});
    // Replaces any such list in the caller's options instead of adding to it.
    if (IsHardCurrency(price)) options.DisableVipMultiplierForCurrencyTypes = {CurrencyType::R_TovrelPoints};
    HandOver(*item, options);
    return Ok(true);
}

// Hands an item over without payment, season, limit or cooldown checks, as an ad claim needs. It
// is still counted and timed like a purchase.
ServiceResponse<bool> StoreService::GrantItem(const std::string& categoryId, const std::string& itemId,
                                              const RewardOptions& rewardOptions) {
    const auto category = _model.Categories.ValueOr(categoryId);
    if (!category) return Error(ErrorCodes::CategoryNotValid);
    const auto item = category->Items.ValueOr(itemId);
    if (!item) return Error(ErrorCodes::ItemNotValid);

    HandOver(*item, rewardOptions);
    return Ok(true);
}

// The purchase is counted first, so that the save which a box forces holds the count as well.
void StoreService::HandOver(StoreItemModel& item, const RewardOptions& options) {
    FinalizePurchase(item.Definition->Id, item.CategoryId, item, std::nullopt);
    _rewards.ProcessRewardAction(RewardContext::StorePurchase, item.Definition->Reward, options);
}

// Records a purchase but grants nothing; the caller does that, before or after. A billing product
// is passed only for real money and adds the revenue events.
void StoreService::FinalizePurchase(const std::string& itemId, const std::string& categoryId, StoreItemModel& storeItem,
                                    const std::optional<BillingProduct>& productPurchased) {
    // The list price and the price after any VIP discount are reported side by side. Both take
    // just the first entry of the cost.
    const Reward listPrice = RewardLists::FirstOf(storeItem.Definition->BaseCost);
    const Reward price = RewardLists::FirstOf(AdjustedCostOf(storeItem));

    MessageBroker::Default().Publish(TagsReported(TagEvent::Purchase, {categoryId, itemId}));
    _telemetry.LogTelemetry(TagEvent::Purchase, {{"CategoryId", categoryId},
                                                 {"ItemId", itemId},
                                                 {"BaseQuantity", listPrice.Quantity},
                                                 {"Currency", price.Id},
                                                 {"Quantity", price.Quantity}});
    if (productPurchased) {
        const double revenue = productPurchased->LocalizedPrice;
        const std::string& currency = productPurchased->IsoCurrencyCode;
        _telemetry.LogTelemetry(TagEvent::InAppPurchase, {{"RevenueAmount", revenue}, {"CurrencyType", currency}});
        _telemetry.LogAttributionEvent(
            TelemetryEvent("af_purchase", {{"af_price", revenue}, {"af_currency", currency}, {"af_revenue", revenue}}));
    }

    // Updated before the message goes out, so that a subscriber reading the item finds this
    // purchase already counted.
    storeItem.LastPurchasedAt = TimeHelper::CurrentUTCTimeInSeconds();
    ++storeItem.PurchaseCount;
    MessageBroker::Default().Publish(StoreItemPurchased{itemId, categoryId});
}

// A save without the set has no delivery recorded, which reads as not delivered.
bool StoreService::WasTransactionDelivered(const std::string& transactionId) const {
    return _model.DeliveredTransactionIds && _model.DeliveredTransactionIds->contains(transactionId);
}

void StoreService::MarkTransactionDelivered(const std::string& transactionId) {
    if (!_model.DeliveredTransactionIds) _model.DeliveredTransactionIds.emplace();
    _model.DeliveredTransactionIds->insert(transactionId);
}

std::shared_ptr<StoreItemModel> StoreService::GetVipStoreModel() {
    // Copied into a local, because the iterator found below points into this list.
    const auto categories = GetStoreCategories().Response;
    const auto vip = std::ranges::find(categories, RewardType::VIP,
                                       [](const auto& category) { return category->Definition->ContentType; });
    // Takes the first item of the first VIP category; without such a category, or with an empty
    // one, the result is null.
    return vip == categories.end() || (*vip)->Items.empty() ? nullptr : (*vip)->Items.begin()->second;
}

RewardString StoreService::GetVipCost() {
    const auto pass = GetVipStoreModel();
    return pass ? AdjustedCostOf(*pass) : RewardString();
}

// True can also mean that a real-money payment has merely begun. The explicit empty options
// replace PurchaseItem's default, which starts the reward animation at the tap.
bool StoreService::TryPurchaseVip() {
    const auto pass = GetVipStoreModel();
    return pass && !PurchaseItem(pass->CategoryId, pass->Definition->Id, RewardOptions()).HasError();
}

} // namespace vallowyn

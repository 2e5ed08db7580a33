/*
 * Decides whether an offer can be bought at this moment, and lists what of the store's state is
 * saved. The purchase checks combine the saved count and time with the limits in Definition. That
 * pointer is not among the saved fields, so it must be set again after loading, before any of
 * these checks is called.
 */
#include "contracts/economy/StoreModel.h"

#include <algorithm>

#include "base/reflect/Fields.h"
#include "core/time/TimeHelper.h"

namespace vallowyn {

// The start belongs to the window and the end does not: from 100 to 200, a purchase is open at 100
// and closed at 200.
bool StoreItemModel::IsInPurchaseBounds() const {
    const std::int64_t now = TimeHelper::CurrentUTCTimeInSeconds();
    return now >= Definition->StartsAt && (Definition->EndsAt <= 0 || now < Definition->EndsAt);
}

bool StoreItemModel::PurchaseIntervalMet() const {
    return TimeHelper::IsTimeInThePast(GetNextPurchaseableAt());
}

// True here blocks a purchase, the reverse of the two checks above, which is why IsPurchaseable
// negates it.
bool StoreItemModel::PurchaseCountLimitMet() const {
    return Definition->MaxPurchaseCount > 0 && PurchaseCount >= Definition->MaxPurchaseCount;
}

bool StoreItemModel::IsPurchaseable() const {
    return PurchaseIntervalMet() && IsInPurchaseBounds() && !PurchaseCountLimitMet();
}

// An item bought at 10000 with an interval of 2 hours is free again after 17200. One never bought
// counts from 0, which leaves its cooldown long past.
std::int64_t StoreItemModel::GetNextPurchaseableAt() const {
    return LastPurchasedAt + TimeHelper::HoursToSeconds(Definition->MinPurchaseIntervalInHours);
}

// A limit lowered below the count gives 0: with limit 3 and 5 purchases, -2 is clamped. The test
// for a positive limit also keeps the bounds of clamp in order, as it requires.
int StoreItemModel::GetPurchaseCountRemaining() const {
    const int limit = Definition->MaxPurchaseCount;
    return limit > 0 ? std::clamp(limit - PurchaseCount, 0, limit) : 0;
}

void StoreItemModel::Describe(Fields<StoreItemModel>& fields) {
    fields.Field("PurchaseCount", &StoreItemModel::PurchaseCount)
        .Field("LastPurchasedAt", &StoreItemModel::LastPurchasedAt)
        .Field("ExpiresAt", &StoreItemModel::ExpiresAt)
        .Field("TransientItemCost", &StoreItemModel::TransientItemCost)
        .Field("TransientItemReward", &StoreItemModel::TransientItemReward);
}

void StoreCategoryModel::Describe(Fields<StoreCategoryModel>& fields) {
    fields.Field("ExpiresAt", &StoreCategoryModel::ExpiresAt)
        .Field("Items", &StoreCategoryModel::Items)
        .Field("HasNewItems", &StoreCategoryModel::HasNewItems);
}

void StoreModel::Describe(Fields<StoreModel>& fields) {
    fields.Field("Categories", &StoreModel::Categories)
        .Field("HasNewItems", &StoreModel::HasNewItems)
        .Field("DeliveredTransactionIds", &StoreModel::DeliveredTransactionIds);
}

} // namespace vallowyn

/*
 * Names the columns of the sheet that limits payment by ads, and the saved fields of what is left
 * of those limits. The length of a period stays in the definition as reset_in_seconds, while the
 * model saves LastRefreshedAt, so it takes both to tell when a period is over.
 */
#include "contracts/economy/CostOverrideModel.h"

#include "base/reflect/Fields.h"
#include "base/text/Strings.h"

namespace vallowyn {

std::vector<std::string> CostOverrideDefinition::GetStoreItemIds() const {
    // One cell holds all the ids, separated by commas. It is split anew at every call, so keep the
    // result when testing many items.
    return SplitTrimmed(StoreItemIds, ',');
}

void CostOverrideDefinition::Describe(Fields<CostOverrideDefinition>& fields) {
    fields.Base<StaticDataDefinition>()
        .Field("reset_in_seconds", &CostOverrideDefinition::ResetInSeconds)
        .Field("generator_skip_count", &CostOverrideDefinition::GeneratorSkipCount)
        .Field("generator_skip_cost_limit", &CostOverrideDefinition::GeneratorSkipCostLimit)
        .Field("daily_hard_currency_stash", &CostOverrideDefinition::DailyHardCurrencyStash)
        .Field("task_refresh_count", &CostOverrideDefinition::TaskRefreshCount)
        .Field("merge_cloning_count", &CostOverrideDefinition::MergeCloningCount)
        .Field("merge_cloning_cost_limit", &CostOverrideDefinition::MergeCloningCostLimit)
        .Field("free_chest_claim_count", &CostOverrideDefinition::FreeChestClaimCount)
        .Field("store_item_ids", &CostOverrideDefinition::StoreItemIds)
        .Field("store_item_claim_count", &CostOverrideDefinition::StoreItemClaimCount);
}

void CostOverrideModel::Describe(Fields<CostOverrideModel>& fields) {
    // An id that stands twice in AdWatchPurchaseIds means two uses, so removing duplicates from
    // the list would lose count of them.
    fields.Field("RemainingHardCurrencyStash", &CostOverrideModel::RemainingHardCurrencyStash)
        .Field("RemainingDailyTaskRefreshCount", &CostOverrideModel::RemainingDailyTaskRefreshCount)
        .Field("RemainingMergeCloningCount", &CostOverrideModel::RemainingMergeCloningCount)
        .Field("MergeCloningValueLimit", &CostOverrideModel::MergeCloningValueLimit)
        .Field("RemainingFreeChestClaimCount", &CostOverrideModel::RemainingFreeChestClaimCount)
        .Field("RemainingStoreItemClaimCount", &CostOverrideModel::RemainingStoreItemClaimCount)
        .Field("LastRefreshedAt", &CostOverrideModel::LastRefreshedAt)
        .Field("AdWatchPurchaseIds", &CostOverrideModel::AdWatchPurchaseIds);
}

} // namespace vallowyn

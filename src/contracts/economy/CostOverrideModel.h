#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/staticdata/StaticDataDefinition.h"

namespace vallowyn {

// How much may be paid by watching ads in each period.
struct CostOverrideDefinition : StaticDataDefinition {
    int ResetInSeconds = 0;
    int GeneratorSkipCount = 0;     // for each plantable
    int GeneratorSkipCostLimit = 0; // an instant yield must cost less
    int DailyHardCurrencyStash = 0; // what all instant yields together may be worth
    int TaskRefreshCount = 0;
    int MergeCloningCount = 0;
    int MergeCloningCostLimit = 0; // a cloned object must cost less
    int FreeChestClaimCount = 0;
    std::string StoreItemIds;
    int StoreItemClaimCount = 0;

    std::vector<std::string> GetStoreItemIds() const;

    static void Describe(Fields<CostOverrideDefinition>& fields);
};

// What is left of that in the present period.
struct CostOverrideModel {
    int RemainingHardCurrencyStash = 0;
    int RemainingDailyTaskRefreshCount = 0;
    int RemainingMergeCloningCount = 0;
    int MergeCloningValueLimit = 0;
    int RemainingFreeChestClaimCount = 0;
    int RemainingStoreItemClaimCount = 0;
    std::int64_t LastRefreshedAt = 0;
    std::vector<std::string> AdWatchPurchaseIds; // one entry for each use

    static void Describe(Fields<CostOverrideModel>& fields);
};

} // namespace vallowyn

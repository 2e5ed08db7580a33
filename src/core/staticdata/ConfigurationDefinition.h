#pragma once

#include <string>

#include "core/rewards/RewardString.h"
#include "core/staticdata/StaticDataDefinition.h"

namespace vallowyn {

// The game-wide tuning values of a context.
struct ConfigurationDefinition : StaticDataDefinition {
    std::string EmptyPlantableBoostId;
    RewardString TaskPoolRefreshCost;
    int TaskPoolFreeRefreshIntervalMinutes = 0;
    int TaskPoolAdwatchRefreshIntervalMinutes = 0;
    int CurrencyBurstMultiplier = 0;
    std::string InstantPayoutCostFormula;   // of RemainingTimeInSeconds
    int InstantPayoutCostFreeInSeconds = 0; // with less time left, collecting at once is free
    int MergeObjectBurstMultiplier = 0;
    double TradeExpireDurationInSeconds = 0;
    float DayNightCycleDurationInSeconds = 0;
    double OfflineAccumulationDurationInSeconds = 300;  // the least time away that pays
    std::string OfflineAccumulationHardCurrencyFormula; // of OfflineTimeInSeconds
    double OfflineAccumulationMaxIdleCurrencyAmount = 0;
    std::string KeyArtPath;
    std::string PlayerIconPath;
    float MergeClonePurchaseDurationInSeconds = 0; // how long a clone is on offer
    float MergeCloneDurationInSeconds = 0;         // the wait before the next clone
    std::string MergeCloneSpawnFormula;            // of MergeLevel and RarityModifier
    std::string MergeClonePriceFormula;            // of MergeLevel and ClonePriceModifier
    int TimeUntilMergeHintInSeconds = 0;
    RewardString GoogleAccountLinkReward;
    float StoreMergeObjectMinGeneratedPercentage = 0;
    float StoreMergeObjectMaxGeneratedPercentage = 0;
    float StoreMergeObjectGeneratedCostModifierPercentage = 0;
    std::string Credits;

    static void Describe(Fields<ConfigurationDefinition>& fields);
};

// The tuning values that are the same in every context.
struct SharedConfigurationDefinition : StaticDataDefinition {
    int SessionInactiveLengthInMinutes = 0; // after longer than this out of focus, the game reloads

    static void Describe(Fields<SharedConfigurationDefinition>& fields);
};

} // namespace vallowyn

/*
 * Feeds the economy samples to the shared saved-model tests, then checks two definitions that
 * interpret raw table data. The reward table is asked about running counts around each of its
 * boundaries, and the store theme has to parse a hand-written mapping string.
 */
#include "contracts/SavedModels.h"
#include "contracts/economy/AdWatchModel.h"
#include "contracts/economy/CostOverrideModel.h"
#include "contracts/economy/ResourceModel.h"
#include "contracts/economy/StoreModel.h"
#include "contracts/economy/TieredRewardDefinitions.h"
#include "contracts/economy/VIPModel.h"

namespace vallowyn {

namespace {

// The repeated "Gift" has to come back twice, so these ids cannot be kept in a container that
// drops duplicates. The nested store sample takes the round trip through maps, items and their
// transient cost and reward.
const SavedModelCase EconomyModels[] = {
    Saved<ResourceModel>(R"({"Id": "R_IdleCurrency", "balance": 12.5})"),
    Saved<VIPModel>(R"({"expiresAt": 4102444800, "count": 2})"),
    Saved<AdWatchModel>(R"({"NextMilestoneReward": "RR:G:RewardBox:Small:1", "adsWatchedForMilestone": 3,
        "stackableBoostExpiresAt": -1})"),
    Saved<CostOverrideModel>(R"({"RemainingHardCurrencyStash": 1, "RemainingDailyTaskRefreshCount": 2,
        "RemainingMergeCloningCount": 3, "MergeCloningValueLimit": 4, "RemainingFreeChestClaimCount": 5,
        "RemainingStoreItemClaimCount": 6, "LastRefreshedAt": 4102444800, "AdWatchPurchaseIds": ["Gift", "Gift"]})"),
    Saved<StoreModel>(R"({"HasNewItems": true, "DeliveredTransactionIds": ["T1"],
        "Categories": {"SC_Merge": {"ExpiresAt": 4102444800, "HasNewItems": true,
        "Items": {"Slot1": {"PurchaseCount": 1, "LastPurchasedAt": 2, "ExpiresAt": 3,
            "TransientItemCost": {"Action": "Revoke", "Id": "R_MergeCurrency", "Quantity": 7.5, "Type": "Resource"},
            "TransientItemReward": {"Id": "MO_Seed1", "Quantity": 2, "Type": "MergeObject"}}}}}})"),
};

INSTANTIATE_TEST_SUITE_P(Economy, SavedModel, testing::ValuesIn(EconomyModels), NameOfModel);

// The index compares the count with each row's number as a total, while the required and accrued
// counts treat the same numbers as sizes laid end to end.
TEST(TieredRewardTable, ReadsItsCountsAsTotalsOrAsSizes) {
    TieredRewardTableDefinition table;
    table.SetItems(FromJson<TieredRewardTableDefinition::ItemList>(
        R"([{"count_required": 10}, {"count_required": 20}, {"count_required": 30}])"));

    struct Case {
        int Count, Index, Required, Accrued;
    };
    // A count of 25 has passed the totals 10 and 20, which gives index 1. As sizes, the first row
    // uses up 10 and leaves 15 of the second row's 20. A count equal to a boundary still belongs
    // to the row it fills, so 60 gives 30 of 30, and 61 lies beyond all rows and gives -1.
    const Case cases[] = {{0, -1, 10, 0},  {7, -1, 10, 7},  {10, 0, 10, 10}, {19, 0, 20, 9},
                          {25, 1, 20, 15}, {60, 2, 30, 30}, {61, 2, -1, -1}};
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.Count);
        EXPECT_EQ(table.GetCurrentTieredRewardIndex(expected.Count), expected.Index);
        EXPECT_EQ(table.GetCurrentCountRequired(expected.Count), expected.Required);
        EXPECT_EQ(table.GetCurrentCountAccrued(expected.Count), expected.Accrued);
    }
    EXPECT_EQ(table.GetTotalCountRequired(), 60);
    // Index 3 is past the last of the three rows, so no count can earn it.
    EXPECT_FALSE(table.IsEarned(3, 99));
}

TEST(StoreItemTheme, SkipsMalformedImagePairsAndKeepsTheFirstOfAKey) {
    StoreItemThemeDefinition theme;
    // Spaces around names are trimmed. "Coins" has no colon and "a:b:c" has one too many, so both
    // are dropped, and the later "Gems:large" does not replace "small".
    theme.RewardStoreImageMapping = " Gems : small ,Coins,a:b:c,Gems:large,Keys:ring";
    EXPECT_THAT(theme.GetRewardStoreImageMapping(),
                testing::ElementsAre(testing::Pair("Gems", "small"), testing::Pair("Keys", "ring")));
}

} // namespace

} // namespace vallowyn

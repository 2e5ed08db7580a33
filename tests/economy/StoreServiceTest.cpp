/*
 * Runs the store against small sheets of categories and items and checks when an offer can be
 * bought, what it costs and when it comes back. Most tests set balances with Grant, buy through
 * the Buy helper and read balances and purchase counts again. Time moves only when a test skips
 * it, and expired or renewed offers show after a refresh, so the order of skip, refresh and
 * purchase matters. One test plays thousands of random steps, and a second fixture covers offers
 * made from what the player's tasks need.
 */
#include "economy/store/StoreService.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "base/math/Random.h"
#include "base/reactive/MessageBroker.h"
#include "core/time/TimeHelper.h"
#include "economy/resources/ResourceService.h"
#include "economy/vip/VIPService.h"
#include "merge/board/MergeService.h"
#include "progression/player/PermissionService.h"
#include "progression/tasks/TaskChainService.h"
#include "support/game/GameTest.h"

namespace vallowyn {
namespace {

using StoreErrors = IStoreService::ErrorCodes;
using testing::ElementsAre;

class StoreSales : public GameTest {
protected:
    StoreSales() {
        // The VIP discount is the factor a price is multiplied by, not the part taken off: 0.8
        // turns 25 into 20. SC_Sale ends within an hour of the test's clock, while SC_Daily renews
        // its items every 60 minutes.
        Sheet("StoreCategoryDefinition", R"([
            {"id": "SC_HardCurrency", "content_style": "Fixed", "vip_discount_percentage": 0.8},
            {"id": "SC_VIP", "content_style": "VIP", "content_type": "VIP"},
            {"id": "SC_Bundles", "content_style": "Bundle"},
            {"id": "SC_Sale", "ends_at": 1767618000},
            {"id": "SC_Daily", "interval_in_minutes": 60}])");
        // Pair asks for two currencies and Twice names the same one two times, so the entries of a
        // price have to be checked together. The items of SC_Sale and SC_Daily have no cost and
        // can be bought with empty balances.
        Sheet("StoreItemsDefinition", R"({
            "SC_HardCurrency": [
                {"id": "Coins", "cost": "RR:R:Resource:R_HardCurrency:25", "reward": "RR:G:Resource:R_IdleCurrency:100",
                 "min_purchase_interval_in_hours": 2},
                {"id": "Once", "cost": "RR:R:Resource:R_IdleCurrency:5", "reward": "RR:G:Resource:R_SocialKey:1",
                 "max_purchase_count": 1},
                {"id": "Night", "cost": "RR:R:Resource:R_IdleCurrency:1", "reward": "RR:G:Resource:R_SocialKey:1",
                 "reset_on_day_night_cycle_change": true},
                {"id": "Pair", "cost": "RR:R:Resource:R_HardCurrency:10,RR:R:Resource:R_IdleCurrency:10",
                 "reward": "RR:G:Resource:R_SocialKey:1"},
                {"id": "Twice", "cost": "RR:R:Resource:R_HardCurrency:10,RR:R:Resource:R_HardCurrency:10",
                 "reward": "RR:G:Resource:R_SocialKey:1"},
                {"id": "Nine", "cost": "RR:R:Resource:R_IdleCurrency:9", "reward": "RR:G:Resource:R_SocialKey:1"},
                {"id": "One", "cost": "RR:R:Resource:R_IdleCurrency:1", "reward": "RR:G:Resource:R_SocialKey:1"}],
            "SC_VIP": [{"id": "Pass", "cost": "RR:R:Resource:R_HardCurrency:50", "reward": "RR:G:VIP:VIP:7"}],
            "SC_Bundles": [{"id": "Gems", "cost": "RR:R:IAP:gems_small:1", "reward": "RR:G:Resource:R_HardCurrency:100"}],
            "SC_Sale": [{"id": "Fern", "reward": "RR:G:Resource:R_SocialKey:1"},
                        {"id": "Dew", "reward": "RR:G:Resource:R_SocialKey:1", "active_time_in_minutes": 30}],
            "SC_Daily": [{"id": "Leaf", "reward": "RR:G:Resource:R_SocialKey:1", "active_time_in_minutes": 30}]})");
        // Both permissions are there from the start, so diamond and money prices are on offer
        // until a test removes one.
        Sheet("FeatureDefinition", R"([
            {"id": "F_Diamonds", "feature": "StoreAllowHardCurrencyPurchases", "initially_available": true,
             "enabled": true},
            {"id": "F_Money", "feature": "StoreAllowIAPPurchases", "initially_available": true, "enabled": true}])");
        Start();
        // Fills the store from the sheets. The argument says whether day and night have changed,
        // which they have not here.
        Store().RefreshStore(false);
    }

    StoreService& Store() { return Game().Store; }

    // An id that is not on offer is still sent to the service, under a category that exists, so
    // that the refusal comes from the service and not from this helper.
    ServiceResponse<bool> Buy(const std::string& itemId) {
        const auto item = Store().GetStoreItemModel(itemId);
        return Store().PurchaseItem(item ? item->CategoryId : "SC_HardCurrency", itemId);
    }

    // The item has to be on offer, since the model is read without a check for null.
    int Count(const std::string& itemId) { return Store().GetStoreItemModel(itemId)->PurchaseCount; }

    // Keeps the order of the categories and of the items within them, so a test can compare the
    // whole shelf in sequence.
    std::vector<std::string> OnOffer() {
        std::vector<std::string> ids;
        for (const auto& category : Store().GetStoreCategories().Response) {
            for (const auto& [id, item] : category->Items) ids.push_back(id);
        }
        return ids;
    }
};

TEST_F(StoreSales, ACooldownAndALimitHoldBackTheNextPurchase) {
    Grant("RR:G:Resource:R_HardCurrency:75,RR:G:Resource:R_IdleCurrency:10");
    ASSERT_TRUE(Buy("Coins").Response);
    EXPECT_EQ(Balance("R_HardCurrency"), 50);
    EXPECT_EQ(Balance("R_IdleCurrency"), 110);

    // One of the two hours of the cooldown has passed, and the purchase is refused. The second
    // skip completes them and the same purchase goes through.
    Loop().SkipWallTime(3600);
    EXPECT_TRUE(Buy("Coins").HasError(StoreErrors::ItemPurchaseIntervalNotExceeded));
    Loop().SkipWallTime(3600);
    EXPECT_TRUE(Buy("Coins").Response);
    EXPECT_EQ(Count("Coins"), 2);

    EXPECT_EQ(Store().GetStoreItemModel("Once")->GetPurchaseCountRemaining(), 1);
    EXPECT_TRUE(Buy("Once").Response);
    EXPECT_EQ(Store().GetStoreItemModel("Once")->GetPurchaseCountRemaining(), 0);
    EXPECT_TRUE(Buy("Once").HasError(StoreErrors::ItemPurchaseCountLimitMet));
    // Zero is also the answer for an item without a limit, so a caller must not take it to mean
    // sold out. The two purchases below prove that it is not.
    EXPECT_EQ(Store().GetStoreItemModel("Night")->GetPurchaseCountRemaining(), 0) << "it has no limit";
    EXPECT_TRUE(Buy("Night").Response);
    EXPECT_TRUE(Buy("Night").Response);
}

TEST_F(StoreSales, ARefusedPurchaseCostsNothingAndCountsNothing) {
    Logged.Allow("Unable to perform required revokes");
    // 15 diamonds fall short of each price in a different way: Twice needs 10 + 10, Coins needs
    // 25, and Pair can pay its diamonds but not its coins.
    Grant("RR:G:Resource:R_HardCurrency:15");
    std::vector<std::string> bought;
    const Subscription listening = MessageBroker::Default().Subscribe<StoreItemPurchased>(
        Owner, [&](const StoreItemPurchased& purchase) { bought.push_back(purchase.Id); });

    // Each entry of this price can be paid by itself, but not both together.
    EXPECT_TRUE(Buy("Twice").HasError(StoreErrors::ItemCostNotMet));
    EXPECT_TRUE(Buy("Coins").HasError(StoreErrors::ItemCostNotMet));
    EXPECT_TRUE(Buy("Pair").HasError(StoreErrors::ItemCostNotMet));
    EXPECT_TRUE(Buy("Nothing").HasError(StoreErrors::ItemNotValid));
    // The item is real but the category is not, and the answer is about the category.
    EXPECT_TRUE(Store().PurchaseItem("SC_Nothing", "Coins").HasError(StoreErrors::CategoryNotValid));

    // Had Pair taken its diamonds before finding the coins missing, 5 would be left here.
    EXPECT_EQ(Balance("R_HardCurrency"), 15);
    EXPECT_EQ(Balance("R_SocialKey"), 0);
    EXPECT_EQ(Count("Twice") + Count("Coins") + Count("Pair"), 0);
    EXPECT_TRUE(bought.empty());
    EXPECT_TRUE(Client.TelemetryEvents("Purchase").empty());
}

// 25 × 0.8f is a little over 20 in binary arithmetic.
TEST_F(StoreSales, TheVipDiscountLowersEachEntryOfAPriceToWhatADesignerWrote) {
    ASSERT_FALSE(Game().Vip.ActivateVIP(7).HasError());
    // Just enough for Pair at 8 and 8 and then Coins at 20. A discount rounded up to 21 would make
    // the second purchase fail.
    Grant("RR:G:Resource:R_HardCurrency:28,RR:G:Resource:R_IdleCurrency:8");
    EXPECT_EQ(Store().GetAdjustedItemCost("SC_HardCurrency", "Coins").ToString(), "RR:R:Resource:R_HardCurrency:20");
    EXPECT_EQ(Store().GetAdjustedItemCost("SC_HardCurrency", "Pair").ToString(),
              "RR:R:Resource:R_HardCurrency:8,RR:R:Resource:R_IdleCurrency:8");
    // SC_VIP sets no discount, so the pass costs its full 50 even while VIP is active.
    EXPECT_EQ(Store().GetAdjustedItemCost("SC_VIP", "Pass").ToString(), "RR:R:Resource:R_HardCurrency:50");
    // A price is paid in whole units, and one that was something is never given away.
    EXPECT_EQ(Store().GetAdjustedItemCost("SC_HardCurrency", "Nine").ToString(), "RR:R:Resource:R_IdleCurrency:7");
    EXPECT_EQ(Store().GetAdjustedItemCost("SC_HardCurrency", "One").ToString(), "RR:R:Resource:R_IdleCurrency:1");

    ASSERT_TRUE(Buy("Pair").Response);
    ASSERT_TRUE(Buy("Coins").Response);
    EXPECT_EQ(Balance("R_HardCurrency"), 0);
    // Pair took the 8 coins and Coins then paid out 100.
    EXPECT_EQ(Balance("R_IdleCurrency"), 100);
    const JsonValue sent = Client.TelemetryEvents("Purchase").back();
    EXPECT_EQ(sent["ItemId"], JsonValue("Coins"));
    // The telemetry keeps both prices: 25 as the sheet has it and 20 as it was paid.
    EXPECT_EQ(sent["BaseQuantity"].AsDouble(), 25);
    EXPECT_EQ(sent["Currency"], JsonValue("R_HardCurrency"));
    EXPECT_EQ(sent["Quantity"].AsDouble(), 20);
}

TEST_F(StoreSales, DayAndNightWithdrawOnlyTheOffersThatLastForOne) {
    Grant("RR:G:Resource:R_IdleCurrency:10");
    Buy("Night");
    Buy("Once");

    // A refresh without a change of day and night keeps the count, so refreshing alone does not
    // reset a purchase.
    Store().RefreshStore(false);
    EXPECT_EQ(Count("Night"), 1);
    // Of the two items, only Night asks for a reset with the cycle. Once keeps its count, and with
    // it its limit.
    Store().RefreshStore(true);
    EXPECT_EQ(Count("Night"), 0) << "offered again, as a new offer";
    EXPECT_EQ(Count("Once"), 1);
}

TEST_F(StoreSales, DiamondAndMoneyPricesWaitForTheirPermissionsButThePassIsAlwaysForSale) {
    EXPECT_THAT(OnOffer(), ElementsAre("Coins", "Once", "Night", "Pair", "Twice", "Nine", "One", "Pass", "Gems", "Fern",
                                       "Dew", "Leaf"));

    // Coins, Pair and Twice disappear: one diamond entry is enough, even beside a coin entry as in
    // Pair. Pass is priced in diamonds too, but stays.
    Game().Permissions.RemovePermission(Feature::StoreAllowHardCurrencyPurchases);
    EXPECT_THAT(OnOffer(), ElementsAre("Once", "Night", "Nine", "One", "Pass", "Gems", "Fern", "Dew", "Leaf"));
    // Takes away Gems, which is paid with money. The offers without a cost need neither
    // permission.
    Game().Permissions.RemovePermission(Feature::StoreAllowIAPPurchases);
    EXPECT_THAT(OnOffer(), ElementsAre("Once", "Night", "Nine", "One", "Pass", "Fern", "Dew", "Leaf"));
}

// An offer lives for its own time, unless its category rotates and renews it.
TEST_F(StoreSales, AnOfferThatRunsOutComesBackAsANewOne) {
    Buy("Dew");
    Buy("Leaf");
    // One minute past the 30 that both items have, but well inside the 60 of SC_Daily.
    Loop().SkipWallTime(31 * 60);

    Store().RefreshStore(false);
    // The refresh that removes an expired offer does not put it back; that takes the next refresh,
    // and until then a lookup gives null.
    EXPECT_EQ(Store().GetStoreItemModel("Dew"), nullptr);
    EXPECT_EQ(Count("Leaf"), 1);
    // The renewed offer runs for the 60 minutes of its category, not for the 30 written on the
    // item, and its purchase count is kept.
    EXPECT_EQ(Store().GetStoreItemModel("Leaf")->ExpiresAt, TimeHelper::CurrentUTCTimeInSeconds() + 3600);

    Store().RefreshStore(false);
    // Back on offer as a new one, with the earlier purchase forgotten.
    EXPECT_EQ(Count("Dew"), 0);
}

TEST_F(StoreSales, ACategoryThatHasEndedIsInactiveUntilARefreshTakesItAway) {
    EXPECT_TRUE(Buy("Fern").Response);
    Loop().SkipWallTime(3600);

    // Must come before the categories are read. The same purchase gets another error once OnOffer
    // has been called, because the ended category is then gone altogether.
    EXPECT_TRUE(Store().PurchaseItem("SC_Sale", "Fern").HasError(StoreErrors::CategoryNotActive));
    EXPECT_THAT(OnOffer(), testing::Not(testing::Contains("Fern")));
    EXPECT_TRUE(Store().PurchaseItem("SC_Sale", "Fern").HasError(StoreErrors::CategoryNotValid));
}

TEST_F(StoreSales, TheVipPassAnswersWhetherItWasBought) {
    // Without diamonds the answer is false and VIP stays off, so a caller can rely on the result
    // alone.
    EXPECT_FALSE(Store().TryPurchaseVip());
    EXPECT_FALSE(Game().Vip.GetVIP()->IsVIPActive());

    Grant("RR:G:Resource:R_HardCurrency:50");
    EXPECT_EQ(Store().GetVipCost().ToString(), "RR:R:Resource:R_HardCurrency:50");
    EXPECT_TRUE(Store().TryPurchaseVip());
    EXPECT_TRUE(Game().Vip.GetVIP()->IsVIPActive());
    EXPECT_EQ(Balance("R_HardCurrency"), 0);

    // Leaves the store without a VIP category. Buying the pass then answers false and its cost is
    // empty, so a caller should be ready for an empty price.
    Sheet("StoreCategoryDefinition", R"([{"id": "SC_HardCurrency"}])");
    Restart();
    EXPECT_FALSE(Store().TryPurchaseVip());
    EXPECT_TRUE(Store().GetVipCost().IsEmpty());
}

TEST_F(StoreSales, WhatWasBoughtSurvivesAReload) {
    Grant("RR:G:Resource:R_HardCurrency:25,RR:G:Resource:R_IdleCurrency:10");
    Buy("Coins");
    Buy("Once");
    // Read before the restart, to be compared with what the save brings back.
    const std::int64_t boughtAt = Store().GetStoreItemModel("Coins")->LastPurchasedAt;
    Restart();

    EXPECT_EQ(Count("Coins"), 1);
    EXPECT_GT(boughtAt, 0);
    EXPECT_EQ(Store().GetStoreItemModel("Coins")->LastPurchasedAt, boughtAt);
    // The cooldown is measured from the saved time of purchase, so a restart does not cut it
    // short. The limit of Once holds in the same way.
    EXPECT_TRUE(Buy("Coins").HasError(StoreErrors::ItemPurchaseIntervalNotExceeded));
    EXPECT_TRUE(Buy("Once").HasError(StoreErrors::ItemPurchaseCountLimitMet));

    // An item that leaves the sheet leaves the save with its purchases.
    Sheet("StoreItemsDefinition", R"({"SC_HardCurrency": [{"id": "Once", "reward": "RR:G:Resource:R_SocialKey:1"}]})");
    Restart();
    // The lookup gives null for the dropped item, while Once keeps its count across the change of
    // sheets.
    EXPECT_EQ(Store().GetStoreItemModel("Coins"), nullptr);
    EXPECT_EQ(Count("Once"), 1);
}

// Player-needs offers: a slot that rolls its loot table sells the object at its own price.
TEST_F(StoreSales, APlayerNeedsSlotIsFilledAgainAtEveryRefreshWithoutAnInterval) {
    // The table gives exactly two seeds at 5 each, so the slot has to offer 2 for 10. The sheet
    // row of the slot names neither a cost nor a reward.
    Sheet("MergeObjectDefinition", R"([{"id": "MO_Seed1", "purchase_cost": "RR:R:Resource:R_MergeCurrency:5"}])");
    Sheet("LootTableDefinition",
          R"({"LT_Seeds": [{"reward_type": "MergeObject", "reward_id": "MO_Seed1", "min_count": 2, "max_count": 2,
                            "weight": 1}]})");
    Sheet("StoreCategoryDefinition",
          R"([{"id": "SC_Merge", "content_style": "PlayerNeeds", "content_type": "MergeObject"}])");
    Sheet("StoreItemsDefinition",
          R"({"SC_Merge": [{"id": "Slot", "content_filter": "None", "loot_table_id": "LT_Seeds"}]})");
    // The game was started with other sheets by the constructor, so it has to load these anew
    // before the slot can be filled.
    Restart();
    Store().RefreshStore(false);

    const auto offer = Store().GetStoreItemModel("Slot");
    ASSERT_NE(offer, nullptr);
    // The price comes from the rolled object: 2 × 5 = 10, in the currency of the object's own
    // purchase cost.
    EXPECT_EQ(offer->Definition->BaseCost.ToString(), "RR:R:Resource:R_MergeCurrency:10");
    EXPECT_EQ(offer->Definition->Reward.ToString(), "RR:G:MergeObject:MO_Seed1:2");
    EXPECT_TRUE(Store().DoesStoreHaveNewItems().Response);

    Grant("RR:G:Resource:R_MergeCurrency:10");
    EXPECT_TRUE(Buy("Slot").Response);
    EXPECT_EQ(Game().Merge.GetMergeObjectBalance("MO_Seed1"), 2);
    // A filled slot sells once, although its row sets no limit.
    EXPECT_TRUE(Buy("Slot").HasError(StoreErrors::ItemPurchaseCountLimitMet));
    Store().RefreshStore(false);
    // The next refresh fills the slot with a new offer, whose count starts at 0.
    EXPECT_EQ(Count("Slot"), 0);
}

// Any order of grants, purchases and waits, with a restart now and then.
TEST_F(StoreSales, OverThousandsOfRandomPurchasesBalancesStayInBoundsAndARefusalCostsNothing) {
    Logged.Allow("Unable to perform required revokes");
    // The low maximums make grants and purchases run into the caps often, the social key already
    // at 5.
    Sheet("ResourceDefinition", R"([
        {"id": "R_HardCurrency", "maximum_qty": 100, "vip_grant_multiplier_percentage": 1.5,
         "tags": "Hard,Currency,Core,Event"},
        {"id": "R_IdleCurrency", "maximum_qty": 150, "tags": "Idle,Currency,Core,Event"},
        {"id": "R_SocialKey", "maximum_qty": 5}])");
    Restart();
    // Dew is left out: once expired it goes with one refresh and returns with the next, so the
    // comparison around the restart below could not hold for it.
    const std::vector<std::string> items = {"Coins", "Once", "Night", "Pair", "Twice", "Pass", "Fern"};
    const std::vector<std::string> currencies = {"R_HardCurrency", "R_IdleCurrency", "R_SocialKey"};
    const auto balances = [&] {
        std::map<std::string, double> all;
        for (const auto& id : currencies) all[id] = Balance(id);
        return all;
    };
    // Items that are off the shelf get no entry, so comparing two of these maps also compares what
    // is on offer.
    const auto counts = [&] {
        std::map<std::string, int> all;
        for (const auto& id : items) {
            if (const auto item = Game().Store.GetStoreItemModel(id)) all[id] = item->PurchaseCount;
        }
        return all;
    };

    // A fixed seed gives the same steps in each run, so the step number in a failure is enough to
    // find it again.
    Random random(7);
    int refused = 0;
    for (int step = 0; step < 3000; ++step) {
        SCOPED_TRACE(step);
        // Three of the ten values wait, grant or restart; the others fall through to a purchase.
        switch (random.Below(10)) {
        case 0: Loop().SkipWallTime(random.Between(0, 3) * 1800.0); break;
        case 1: Grant(fmt::format("RR:G:Resource:{}:{}", random.Pick(currencies), random.Between(1, 40))); break;
        case 2: {
            // Refreshing before the snapshot drops what has already run out. Otherwise the refresh
            // after the restart would drop it and look like a loss in the save.
            Store().RefreshStore(false);
            const auto before = std::pair(balances(), counts());
            Restart();
            Store().RefreshStore(false);
            ASSERT_EQ(std::pair(balances(), counts()), before);
            break;
        }
        default: {
            const std::string id = random.Pick(items);
            const auto item = Store().GetStoreItemModel(id);
            // Fern is gone once its sale has ended. The break leaves only the switch, so the
            // balances are still checked for this step.
            if (!item) break;
            const auto before = balances();
            // Copied as a number before the purchase, so that it cannot change along with the
            // item.
            const int bought = item->PurchaseCount;
            const auto purchase = Buy(id);
            const auto after = Store().GetStoreItemModel(id);
            if (purchase.HasError()) {
                ++refused;
                // The whole map is compared, so a refusal may not take even one part of a price
                // made of two currencies.
                ASSERT_EQ(balances(), before) << purchase.ErrorCode;
                ASSERT_EQ(after ? after->PurchaseCount : 0, bought);
            } else {
                ASSERT_EQ(after->PurchaseCount, bought + 1);
            }
        }
        }
        // Runs after each step of whatever kind, so a balance out of bounds is caught at the step
        // that caused it.
        for (const auto& [id, balance] : balances()) {
            ASSERT_GE(balance, 0) << id;
            ASSERT_LE(balance, Game().Resources.GetResourceDefinition(id)->MaximumQty) << id;
        }
    }
    // Guard against an empty success: the run must really have met many refusals and many
    // purchases. Night can be counted at the end because no step here refreshes for a change of
    // day and night.
    EXPECT_GT(refused, 100);
    EXPECT_GT(Count("Night"), 10);
}

// What a task needs is offered one step short of it: a part of it, made of objects from lower down its chain.
class PlayerNeedsOffers : public GameTest {
protected:
    // Does not start the game; the test does that itself for each of its cases.
    PlayerNeedsOffers() {
        Sheet("MergeObjectDefinition", R"([
            {"id": "MO_Seed1", "becomes": "MO_Seed2", "purchase_cost": "RR:R:Resource:R_HardCurrency:2"},
            {"id": "MO_Seed2", "becomes": "MO_Seed3", "purchase_cost": "RR:R:Resource:R_HardCurrency:3"},
            {"id": "MO_Seed3", "becomes": "MO_Seed4", "purchase_cost": "RR:R:Resource:R_HardCurrency:4"},
            {"id": "MO_Seed4", "becomes": "MO_Seed5", "purchase_cost": "RR:R:Resource:R_HardCurrency:7"},
            {"id": "MO_Seed5", "purchase_cost": "RR:R:Resource:R_HardCurrency:9"}])");
        // The chains need objects of level 5, 4 and 2, so the offers should hold levels 4, 3 and
        // 1.
        Sheet("TaskChainDefinition", R"({
            "Level5": [{"id": "A", "task_type": "Repeat", "complete_cost": "RR:R:MergeObject:MO_Seed5:3"}],
            "Level4": [{"id": "B", "task_type": "Repeat", "complete_cost": "RR:R:MergeObject:MO_Seed4:1"}],
            "Level2": [{"id": "C", "task_type": "Repeat", "complete_cost": "RR:R:MergeObject:MO_Seed2:1"}]})");
        // The first two percentages bound the share of a need that is offered, a quarter to a
        // half. The third multiplies the object's purchase cost.
        Sheet("ConfigurationDefinition", R"({"day_night_cycle_duration_in_seconds": 600,
                                             "store_merge_object_min_generated_percentage": 0.25,
                                             "store_merge_object_max_generated_percentage": 0.5,
                                             "store_merge_object_generated_cost_modifier_percentage": 1.5})");
        Sheet("StoreCategoryDefinition",
              R"([{"id": "SC_Merge", "content_style": "PlayerNeeds", "content_type": "MergeObject"}])");
        Sheet("StoreItemsDefinition", R"({"SC_Merge": [{"id": "Need", "content_filter": "RequiredForTask"}]})");
    }
};

TEST_F(PlayerNeedsOffers, ATaskNeedIsOfferedFromOneLevelBelowAtTheMergeCurrencysRate) {
    // A null Cost changes how Goods is read: with a cost it is the whole reward string, without
    // one it is just the id of the offered object.
    struct Case {
        const char* Chain;
        const char* Cost;
        const char* Goods;
    };
    // The prices are the purchase cost times 1.5, in merge currency instead of diamonds: 7 × 1.5 =
    // 10.5 is offered at 10, and 2 × 1.5 at 3.
    const std::vector<Case> cases = {
        // 48 units in all, a share of 12 to 23 of them, and one object of 8 units is all the share buys.
        {"Level5", "RR:R:Resource:R_MergeCurrency:10", "RR:G:MergeObject:MO_Seed4:1"},
        {"Level2", "RR:R:Resource:R_MergeCurrency:3", "RR:G:MergeObject:MO_Seed1:1"},
        {"Level4", nullptr, "MO_Seed3"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Chain);
        Start();
        // The chain has to be running before the refresh, because the offer is made from what its
        // task needs at that moment.
        ASSERT_FALSE(Game().TaskChains.StartTaskChain(test.Chain, RewardContext::None, false).HasError());
        Game().Store.RefreshStore(false);

        const auto offer = Game().Store.GetStoreItemModel("Need");
        ASSERT_NE(offer, nullptr);
        if (test.Cost) {
            EXPECT_EQ(offer->Definition->BaseCost.ToString(), test.Cost);
            EXPECT_EQ(offer->Definition->Reward.ToString(), test.Goods);
        } else {
            // This case checks which object is offered and leaves its count and price open.
            EXPECT_EQ(offer->TransientItemReward->Id, test.Goods);
        }
    }
}

} // namespace
} // namespace vallowyn

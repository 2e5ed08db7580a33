/*
 * Checks that an ad can stand in for a price or a waiting time, within a limited allowance per
 * period. Pay calls the service, keeps its immediate answer, and then runs a second so that the ad
 * and the purchase behind it can finish. That answer therefore does not tell whether the ad was
 * watched; the callback count, the purchase count and the balances do. Used allowances survive a
 * restart and are given back when the game loads after the period has passed.
 */
#include "economy/store/CostOverrideService.h"

#include <string>

#include "economy/store/StoreService.h"
#include "progression/player/PermissionService.h"
#include "support/game/GameTest.h"

namespace vallowyn {
namespace {

// Must equal reset_in_seconds in the sheet below, since the reset test skips the clock by this
// value.
constexpr int ResetSeconds = 86400;

// One ad for a listed store item, and one early claim of the chest, in each day.
class AdInsteadOfPaying : public GameTest {
protected:
    AdInsteadOfPaying() {
        // "Unlisted" is left out of the ids on purpose, to show that an item with a price gets no
        // ad by default. "Free" is listed but has no cost.
        Sheet("CostOverrideDefinition", R"({"reset_in_seconds": 86400, "store_item_ids": "Coins, Chest, Free",
                                            "store_item_claim_count": 1, "free_chest_claim_count": 1,
                                            "merge_cloning_count": 2, "merge_cloning_cost_limit": 40})");
        Sheet("StoreCategoryDefinition", R"([{"id": "SC_HardCurrency"}, {"id": "SC_Gacha"}])");
        Sheet("StoreItemsDefinition", R"({
            "SC_HardCurrency": [
                {"id": "Coins", "cost": "RR:R:Resource:R_HardCurrency:25", "reward": "RR:G:Resource:R_IdleCurrency:100"},
                {"id": "Free", "reward": "RR:G:Resource:R_IdleCurrency:1"},
                {"id": "Unlisted", "cost": "RR:R:Resource:R_HardCurrency:5", "reward": "RR:G:Resource:R_IdleCurrency:1"}],
            "SC_Gacha": [{"id": "Chest", "reward": "RR:G:Resource:R_SocialKey:1", "min_purchase_interval_in_hours": 24}]})");
        Sheet("MergeObjectDefinition", R"([{"id": "MO_Dear", "purchase_cost": "RR:R:Resource:R_HardCurrency:40"},
                                           {"id": "MO_Cheap", "purchase_cost": "RR:R:Resource:R_HardCurrency:39"}])");
        Sheet("ConfigurationDefinition", R"({"merge_clone_price_formula": "MergeLevel * 10"})");
        Sheet("FeatureDefinition", R"([
            {"id": "F_Ads", "feature": "AdHocAdWatch", "initially_available": true, "enabled": true},
            {"id": "F_Diamonds", "feature": "StoreAllowHardCurrencyPurchases", "initially_available": true,
             "enabled": true}])");
        Client.Local.Sheets.SetUnattendedAnswer(true);
        Start();
        Game().Store.RefreshStore(false);
        RunSeconds(1); // the ads load
    }

    CostOverrideService& Overrides() { return Game().CostOverrides; }
    bool IsOffered(CostType type, const std::string& id) { return Overrides().GetCost(type, id).AdAvailable; }
    int Bought(const std::string& id) { return Game().Store.GetStoreItemModel(id)->PurchaseCount; }

    // The response is taken before the second runs, so it reflects the state at the call. AfterAds
    // rises only when an ad has led to the action, not when the item was free or ready anyway.
    ServiceResponse<bool> Pay(CostType type, const std::string& id) {
        const auto paid = Overrides().PayCost(type, id, [this] { ++AfterAds; });
        RunSeconds(1);
        return paid;
    }

    int AfterAds = 0;
};

TEST_F(AdInsteadOfPaying, AnAdBuysAListedItemOnceADayWithoutTouchingABalance) {
    EXPECT_EQ(Overrides().GetCost(CostType::StoreItem, "Coins").Cost.ToString(), "RR:R:Resource:R_HardCurrency:25");
    EXPECT_TRUE(IsOffered(CostType::StoreItem, "Coins"));
    EXPECT_FALSE(IsOffered(CostType::StoreItem, "Unlisted"));

    EXPECT_TRUE(Pay(CostType::StoreItem, "Coins").Response);
    EXPECT_EQ(AfterAds, 1);
    EXPECT_EQ(Balance("R_IdleCurrency"), 100);
    // The balance was 0 from the start and the price is 25, so only the ad can have paid.
    EXPECT_EQ(Balance("R_HardCurrency"), 0);
    EXPECT_EQ(Bought("Coins"), 1);

    // The second time it has to be paid for, and the player cannot.
    EXPECT_FALSE(IsOffered(CostType::StoreItem, "Coins"));
    // With the allowance gone, the same call falls back to the normal price and passes on the
    // store's own error.
    EXPECT_TRUE(Pay(CostType::StoreItem, "Coins").HasError(IStoreService::ErrorCodes::ItemCostNotMet));
    EXPECT_EQ(AfterAds, 1);
}

TEST_F(AdInsteadOfPaying, AFreeItemIsTakenWithoutAnAd) {
    EXPECT_TRUE(Pay(CostType::StoreItem, "Free").Response);
    EXPECT_EQ(AfterAds, 0);
    EXPECT_EQ(Balance("R_IdleCurrency"), 1);
    EXPECT_TRUE(IsOffered(CostType::StoreItem, "Free")) << "nothing was used up";
}

TEST_F(AdInsteadOfPaying, AnAdOpensTheChestOnlyDuringItsCooldown) {
    // The first claim starts the 24 hour cooldown and uses no allowance, so an ad is still on
    // offer. The second opens the chest within the cooldown by ad, which makes two keys in all.
    EXPECT_TRUE(Pay(CostType::StoreChest, "Chest").Response);
    EXPECT_EQ(AfterAds, 0) << "the chest was ready anyway";
    EXPECT_TRUE(IsOffered(CostType::StoreChest, "Chest"));

    EXPECT_TRUE(Pay(CostType::StoreChest, "Chest").Response);
    EXPECT_EQ(AfterAds, 1);
    EXPECT_EQ(Balance("R_SocialKey"), 2);
    EXPECT_EQ(Bought("Chest"), 2);

    // One hour of the new 24 has passed, so 23 remain and nothing is left to shorten them.
    Loop().SkipWallTime(3600);
    EXPECT_TRUE(Pay(CostType::StoreChest, "Chest").HasError(IStoreService::ErrorCodes::ItemPurchaseIntervalNotExceeded))
        << "a new cooldown began with the claim, and today's claim is used";
}

TEST_F(AdInsteadOfPaying, WhatIsUsedUpComesBackOnlyWithALoadAfterAWholePeriod) {
    Pay(CostType::StoreItem, "Coins");
    // A restart within the period must not give the allowance back, or reloading would yield
    // endless ads.
    Restart();
    EXPECT_FALSE(IsOffered(CostType::StoreItem, "Coins"));

    Loop().SkipWallTime(ResetSeconds + 1);
    EXPECT_FALSE(IsOffered(CostType::StoreItem, "Coins")) << "not while the game runs";
    Restart();
    EXPECT_TRUE(IsOffered(CostType::StoreItem, "Coins"));
}

TEST_F(AdInsteadOfPaying, AnAdClosedEarlyUsesNothingUp) {
    Client.Local.Sheets.SetUnattendedAnswer(false);
    // True although the ad is closed early: the request was accepted, and the loss shows only in
    // the counts below.
    EXPECT_TRUE(Pay(CostType::StoreItem, "Coins").Response);
    EXPECT_EQ(AfterAds, 0);
    EXPECT_EQ(Bought("Coins"), 0);
    EXPECT_TRUE(IsOffered(CostType::StoreItem, "Coins"));
}

TEST_F(AdInsteadOfPaying, AMergeObjectMustCostLessThanTheLimitToBeClonedForAnAd) {
    // The limit of 40 is exclusive: a price of 40 is refused and 39 is accepted.
    EXPECT_FALSE(IsOffered(CostType::MergeClone, "MO_Dear"));
    EXPECT_TRUE(IsOffered(CostType::MergeClone, "MO_Cheap"));

    // One feature switches the ad offers for clones and store items alike, even where the
    // allowance is unused.
    Game().Permissions.RemovePermission(Feature::AdHocAdWatch);
    EXPECT_FALSE(IsOffered(CostType::MergeClone, "MO_Cheap"));
    EXPECT_FALSE(IsOffered(CostType::StoreItem, "Coins"));
}

TEST_F(AdInsteadOfPaying, AnActionThatCannotBePaidAnswersSo) {
    EXPECT_FALSE(Pay(CostType::GeneratorSkip, "no such plant").Response);
    EXPECT_FALSE(Pay(CostType::TaskRefresh, "").Response);
    EXPECT_TRUE(Pay(CostType::StoreItem, "Nothing").HasError(IStoreService::ErrorCodes::ItemNotValid));
}

} // namespace
} // namespace vallowyn

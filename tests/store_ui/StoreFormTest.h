/*
 * Fixture for tests of the whole store screen. The constructor lays out the data sheets and starts
 * counting purchase reports, but does not start the game: a test calls Start itself, before it
 * opens the store, and may change prices or sheets until then. Start sets up billing, waits until
 * products are known and refreshes the store. After that the helpers find a category, answer the
 * game's dialogs and list card ids, while Purchases tells how many purchases were reported.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/reactive/MessageBroker.h"
#include "contracts/economy/IStoreService.h"
#include "contracts/ui/IDialog.h"
#include "core/tags/TagEvent.h"
#include "core/tags/Tags.h"
#include "economy/store/IAPService.h"
#include "economy/store/StoreService.h"
#include "support/game/ScreenTest.h"

namespace vallowyn {

// A store of every kind of section: chests for real money, gems, acorns and nothing; merge objects and packs of
// gems and pawprints; bundles; a VIP pass. The shop knows every product but "gone", which a bundle and a pack of gems
// cost.
class StoreFormTest : public ScreenTest {
protected:
    StoreFormTest() {
        Sheet("ResourceDefinition", R"([
            {"id": "R_IdleCurrency", "maximum_qty": 1000000, "icon": "🍃", "reward_bundle_icon": "🍃",
             "tags": "Idle,Currency,Core"},
            {"id": "R_SocialCurrency", "maximum_qty": 1000000},
            {"id": "R_MergeCurrency", "maximum_qty": 1000000, "icon": "🌰", "tags": "Merge,Currency,Core"},
            {"id": "R_AnimalCurrency", "maximum_qty": 1000000, "icon": "🐾", "reward_bundle_icon": "🐾",
             "tags": "Animal,Currency,Core"},
            {"id": "R_HardCurrency", "maximum_qty": 1000000, "icon": "💎", "reward_bundle_icon": "💎",
             "tags": "Hard,Currency,Core"},
            {"id": "R_Trophy", "maximum_qty": 1000000},
            {"id": "R_SocialKey", "maximum_qty": 1000000},
            {"id": "R_TovrelPoints", "maximum_qty": 1000000, "tags": "Tovrel"}])");
        // Ties a product to the store item it pays for. "gone" has no row here, though Hamper and
        // GemsGone name it in their cost.
        Sheet("IAPDefinition", R"([{"id": "p099", "store_item_id": "Cheap"}, {"id": "p299", "store_item_id": "Pricey"},
                                   {"id": "vip", "store_item_id": "Pass"},
                                   {"id": "gems", "store_item_id": "GemsIap"}])");
        Sheet("StoreCategoryDefinition", R"([
            {"id": "SC_Bundles", "name": "LOC_SC_BUNDLES"}, {"id": "SC_Merge", "name": "LOC_SC_MERGE"},
            {"id": "SC_TimeSkip", "name": "LOC_SC_TIMESKIP"},
            {"id": "SC_Gacha", "name": "LOC_SC_GACHA", "content_type": "RewardBox"},
            {"id": "SC_HardCurrency", "name": "LOC_SC_HARDCURRENCY"},
            {"id": "SC_AnimalCurrency", "name": "LOC_SC_ANIMALCURRENCY"},
            {"id": "SC_VIP", "content_style": "VIP", "content_type": "VIP"}])");
        // The rows are out of order on purpose of the sorting tests: the boxes start with Gem50
        // and the gem packs run 90, 50, 40, 15, so a list that was not sorted would show. SC_Merge
        // holds Leaves among its merge objects, an item that counts there but gets no merge card.
        // Gift costs zero gems while Gift2 has no cost at all, which are two ways to be free.
        // Basket gives nine rewards of different kinds and can be bought twice, an hour apart.
        Sheet("StoreItemsDefinition", R"({
            "SC_Bundles": [
                {"id": "Hamper", "name": "LOC_HAMPER", "cost": "RR:R:IAP:gone:1",
                 "reward": "RR:G:Resource:R_HardCurrency:10,RR:G:MergeObject:MO_Seed1:1"},
                {"id": "Basket", "name": "LOC_BASKET", "cost": "RR:R:Resource:R_HardCurrency:40",
                 "reward": "RR:G:Resource:R_HardCurrency:10,RR:G:Resource:R_TovrelPoints:3,RR:G:Tovrel:T_Oak:1,RR:G:MergeObject:MO_Seed1:1,RR:G:MergeObject:MO_Seed2:1,RR:G:Resource:R_AnimalCurrency:5,RR:G:RewardBox:RB_Wood:1,RR:G:PlayerXP:PlayerXP:3,RR:G:AnimalCard:A_Fox:2",
                 "max_purchase_count": 2, "min_purchase_interval_in_hours": 1},
                {"id": "Gift", "name": "LOC_GIFT", "cost": "RR:R:Resource:R_HardCurrency:0",
                 "reward": "RR:G:Resource:R_HardCurrency:1,RR:G:MergeObject:MO_Seed1:1", "max_purchase_count": 1},
                {"id": "Crate", "name": "LOC_CRATE", "cost": "RR:R:Resource:R_HardCurrency:5", "max_purchase_count": 1,
                 "reward": "RR:G:Resource:R_HardCurrency:1,RR:G:MergeObject:MO_Seed2:1"}],
            "SC_Merge": [
                {"id": "Seeds", "cost": "RR:R:Resource:R_MergeCurrency:8", "reward": "RR:G:MergeObject:MO_Seed1:3"},
                {"id": "Sprout", "cost": "RR:R:Resource:R_HardCurrency:2", "reward": "RR:G:MergeObject:MO_Seed2:1"},
                {"id": "Gift2", "reward": "RR:G:MergeObject:MO_Seed1:1"},
                {"id": "Leaves", "cost": "RR:R:Resource:R_HardCurrency:1", "reward": "RR:G:Resource:R_IdleCurrency:5"}],
            "SC_TimeSkip": [{"id": "Skip", "cost": "RR:R:Resource:R_HardCurrency:5", "reward": "RR:G:MergeObject:MO_Seed2:1"}],
            "SC_Gacha": [
                {"id": "Gem50", "cost": "RR:R:Resource:R_HardCurrency:50", "reward": "RR:G:RewardBox:RB_Wood:1"},
                {"id": "Free", "reward": "RR:G:RewardBox:RB_Wood:1", "min_purchase_interval_in_hours": 24},
                {"id": "Pricey", "cost": "RR:R:IAP:p299:1", "reward": "RR:G:RewardBox:RB_Wood:1"},
                {"id": "Acorns", "cost": "RR:R:Resource:R_MergeCurrency:5", "reward": "RR:G:RewardBox:RB_Wood:1"},
                {"id": "Gem20", "cost": "RR:R:Resource:R_HardCurrency:20", "reward": "RR:G:RewardBox:RB_Wood:1"},
                {"id": "Cheap", "cost": "RR:R:IAP:p099:1", "reward": "RR:G:RewardBox:RB_Wood:1"}],
            "SC_HardCurrency": [
                {"id": "GemsBig", "cost": "RR:R:Resource:R_IdleCurrency:30", "reward": "RR:G:Resource:R_HardCurrency:90"},
                {"id": "GemsGone", "cost": "RR:R:IAP:gone:1", "reward": "RR:G:Resource:R_HardCurrency:50"},
                {"id": "GemsIap", "cost": "RR:R:IAP:gems:1", "reward": "RR:G:Resource:R_HardCurrency:40"},
                {"id": "GemsSmall", "cost": "RR:R:Resource:R_IdleCurrency:10", "reward": "RR:G:Resource:R_HardCurrency:15"}],
            "SC_AnimalCurrency": [
                {"id": "Paws", "cost": "RR:R:Resource:R_HardCurrency:20", "reward": "RR:G:Resource:R_AnimalCurrency:5",
                 "max_purchase_count": 1}],
            "SC_VIP": [{"id": "Pass", "cost": "RR:R:IAP:vip:1", "reward": "RR:G:VIP:VIP:7"}]})");
        // Names the two boxes that an ad may open early, with one such claim per 86400 seconds,
        // which is 24 hours. Free has a cooldown of its own for the ad to cut short; Gem20 has
        // none, so its price shows instead.
        Sheet("CostOverrideDefinition", R"({"reset_in_seconds": 86400, "store_item_ids": "Free, Gem20",
                                            "free_chest_claim_count": 1})");
        Sheet("RewardBoxThemeDefinition", R"([{"id": "T_Wood", "closed_icon_reward": "🔒", "open_icon_reward": "🎁",
                                               "open_icon_large": "🧰"}])");
        // With a drop chance of 1 and equal minimum and maximum, the contents of a box do not
        // depend on luck.
        Sheet("RewardBoxItemDefinition", R"([{"id": "BI_Leaves", "reward_type": "Resource",
            "reward_id": "R_IdleCurrency", "drop_chance": 1, "min_count": 1, "max_count": 1}])");
        Sheet("RewardBoxDefinition", R"([{"id": "RB_Wood", "name": "LOC_RB_WOOD", "theme_id": "T_Wood",
                                          "reward_box_item_ids": "BI_Leaves"}])");
        // MO_Seed2 has no "becomes", so the chain ends with it.
        Sheet("MergeObjectDefinition", R"([{"id": "MO_Seed1", "becomes": "MO_Seed2", "icon": "🌱"},
                                           {"id": "MO_Seed2", "icon": "🌿"}])");
        Sheet("AnimalDefinition", R"([{"id": "A_Fox", "rarity_id": "RR_Common", "animal_type": "AT_Wild",
                                       "presence": "Both", "enabled": true, "card_icon": "🦊",
                                       "merge_object_id": "MO_Seed2"}])");
        Sheet("AnimalTypeDefinition", R"([{"id": "AT_Wild"}])");
        Sheet("AnimalLevelDefinition", R"({"RR_Common": [{"level": 1, "xp_required": 10}, {"level": 2}]})");
        // All five features are on from the start, so a section missing from the screen is not
        // explained by a locked feature.
        Sheet("FeatureDefinition", R"([
            {"id": "F_Store", "feature": "Store", "initially_available": true, "enabled": true},
            {"id": "F_Vip", "feature": "VIP", "initially_available": true, "enabled": true},
            {"id": "F_Ads", "feature": "AdHocAdWatch", "initially_available": true, "enabled": true},
            {"id": "F_Money", "feature": "StoreAllowIAPPurchases", "initially_available": true, "enabled": true},
            {"id": "F_Gems", "feature": "StoreAllowHardCurrencyPurchases", "initially_available": true,
             "enabled": true}])");
        // Gives real text to the labels that carry a value: {0} is where the time or the number
        // left goes, so 2 packs read "2 left".
        Sheet("LocalizationDefinition", R"({"Store": [
            {"Id": "LOC_STORE_BUNDLETIMER", "Content": "Ends in {0}"},
            {"Id": "LOC_STORE_BUNDLE_PACKSLEFT", "Content": "{0} left"},
            {"Id": "LOC_STORE_PURCHASEFAILED_TITLE", "Content": "That didn't work"},
            {"Id": "LOC_VIP_TIMER_COPY", "Content": "Another {0}"},
            {"Id": "LOC_BUTTON_PURCHASED", "Content": "Purchased"}]})");
        // One message may carry several tags and still counts once. Both subscriptions are made
        // before the game starts and capture this fixture, so they are tied to Owner.
        MessageBroker::Default().Subscribe<TagsReported>(Owner, [this](const TagsReported& tags) {
            if (tags.Contains(TagEvent::Purchase)) ++Purchases;
        });
        // A section that reported a purchase on its own, as a bare event, would count it a second time.
        MessageBroker::Default().Subscribe<TagEvent>(Owner, [this](TagEvent event) {
            if (event == TagEvent::Purchase) ++Purchases;
        });
    }

    // Billing is ready a few frames after the start.
    void Start() {
        // The prices are in place before the game starts and asks for its products. They also
        // decide an order that tests check: Cheap at 0.99 comes before Pricey at 2.99.
        Client.Local.Billing.SetPrice("p299", 2.99);
        Client.Local.Billing.SetPrice("p099", 0.99);
        // The platform's payment sheet answers itself with yes, which leaves a test only the
        // game's own confirmation to answer.
        Client.Local.Sheets.SetUnattendedAnswer(true);
        // The qualified name calls the base's start; without it this method would call itself.
        ScreenTest::Start();
        // The refresh below has to wait for this, because a pack whose product is unknown is left
        // out of its section.
        RunUntil([this] { return Game().Purchases.GetProduct("p099").has_value(); });
        Game().Store.RefreshStore(false);
    }

    // Gives the service's own model, so a change such as setting HasNewItems is seen by the open
    // section. An unknown id gives null, which a caller has to rule out before using the result.
    std::shared_ptr<StoreCategoryModel> Category(const std::string& id) {
        for (const auto& category : Game().Store.GetStoreCategories().Response)
            if (category->Definition->Id == id) return category;
        return nullptr;
    }

    // The dialog leaves the list before its callback runs, so one that the callback opens is the
    // newest for the next call. If none is open the assertion ends this helper, but not the test
    // that called it.
    void Answer(DialogButtons button) {
        ASSERT_FALSE(Dialogs.Shown.empty());
        auto answer = Dialogs.Shown.back().Answer;
        Dialogs.Shown.pop_back();
        answer(button);
    }

    // The ids of the cards of a list, in order.
    template <class List>
    static std::vector<std::string> Ids(const List& cards) {
        // Works for any list of pointers whose targets have an Id. Comparing the whole result
        // checks the order and also that nothing is missing or extra.
        std::vector<std::string> ids;
        for (const auto& card : cards) ids.push_back(card->Id());
        return ids;
    }

    // Counts reports of either form, so a purchase reported in both would give 2 where a test
    // expects 1. A failed purchase has to leave it unchanged. The test framework builds a new
    // fixture for each test, so it starts from zero.
    int Purchases = 0;
};

} // namespace vallowyn

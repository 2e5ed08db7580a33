/*
 * Drives the store's card view models over the real game services, with small data sheets in place
 * of the game's own. A test fills a card data struct, makes a view model from it and reads its
 * values before and after grants, taps and passing time. Tapping a card runs the callback in its
 * data, at once or after a dialog that the test answers. Those callbacks count calls and buy
 * nothing, so balances and cooldowns change through Grant and direct calls to the store service.
 */
#include "store_ui/cards/StoreCards.h"

#include "animals/AnimalService.h"
#include "contracts/animals/AnimalModel.h"
#include "contracts/economy/ResourceModel.h"
#include "contracts/economy/RewardBoxModel.h"
#include "contracts/merge/MergeDefinitions.h"
#include "contracts/ui/IDialog.h"
#include "economy/resources/ResourceService.h"
#include "economy/rewards/RewardService.h"
#include "economy/store/StoreService.h"
#include "merge/board/MergeService.h"
#include "progression/player/ContextualPlayerService.h"
#include "store_ui/StoreUiTest.h"
#include "store_ui/cards/RewardBoxCardViewModel.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// A store of gem-priced leaves with a two-hour cooldown, a free chest, packs that plant real trees, and cards.
class StoreCardsTest : public StoreUiTest {
protected:
    StoreCardsTest() {
        Sheet("StoreCategoryDefinition", R"([{"id": "SC_Gacha"}, {"id": "SC_HardCurrency"}, {"id": "SC_Cards"}])");
        // An item without a cost, such as FreeChest, is free. The last field of a cost or reward
        // is its quantity, so Leaves costs 25 gems and gives 100. Nightly has both an interval of
        // its own and a reset with the day and night cycle, and a test below sets the two to
        // different lengths.
        Sheet("StoreItemsDefinition", R"({
            "SC_Gacha": [{"id": "FreeChest", "reward": "RR:G:RewardBox:RB_Wood:1"},
                         {"id": "GemChest", "cost": "RR:R:Resource:R_HardCurrency:30", "reward": "RR:G:RewardBox:RB_Wood:1"}],
            "SC_HardCurrency": [
                {"id": "Leaves", "cost": "RR:R:Resource:R_HardCurrency:25", "reward": "RR:G:Resource:R_IdleCurrency:100",
                 "min_purchase_interval_in_hours": 2},
                {"id": "Nightly", "cost": "RR:R:Resource:R_HardCurrency:20", "reward": "RR:G:Resource:R_IdleCurrency:50",
                 "min_purchase_interval_in_hours": 1, "reset_on_day_night_cycle_change": true},
                {"id": "Grove", "cost": "RR:R:Resource:R_HardCurrency:5",
                 "reward": "RR:G:Resource:R_IdleCurrency:10,RR:G:Tovrel:T_Oak:3"},
                {"id": "Sapling", "cost": "RR:R:Resource:R_HardCurrency:5", "reward": "RR:G:Tovrel:T_Oak:1"},
                {"id": "Seedlings", "cost": "RR:R:Resource:R_HardCurrency:5", "reward": "RR:G:LootTable:LT_Seedlings:1"},
                {"id": "Pair", "cost": "RR:R:Resource:R_HardCurrency:5", "reward": "RR:G:LootTable:LT_Pair:1"}],
            "SC_Cards": [{"id": "FoxCards", "reward": "RR:G:AnimalCard:A_Fox:3"}]})");
        // LT_Seedlings gives between 1 and 3 trees and LT_Pair exactly 2, which the badge test
        // tells apart as "1+" and "2".
        Sheet("LootTableDefinition", R"({
            "LT_Seedlings": [{"reward_type": "Tovrel", "reward_id": "T_Oak", "min_count": 1, "max_count": 3, "weight": 1}],
            "LT_Pair": [{"reward_type": "Tovrel", "reward_id": "T_Oak", "min_count": 2, "max_count": 2, "weight": 1}]})");
        // Three different icons, so that an assertion on an icon also tells which state of the box
        // the card picked.
        Sheet("RewardBoxThemeDefinition", R"([{"id": "T_Wood", "closed_icon_small": "🧰", "closed_icon_reward": "🔒",
                                               "open_icon_reward": "🎁", "card_background": "#FFF8E7"}])");
        Sheet("RewardBoxItemDefinition", R"([{"id": "BI_Leaves", "reward_type": "Resource",
            "reward_id": "R_IdleCurrency", "drop_chance": 1, "min_count": 1, "max_count": 1}])");
        Sheet("RewardBoxDefinition", R"([{"id": "RB_Wood", "name": "LOC_RB_WOOD", "theme_id": "T_Wood",
                                          "reward_box_item_ids": "BI_Leaves"}])");
        // The base fixture has already given this sheet with 10 for RR_Common. Its constructor
        // runs first, so this later one with 100 is what the fox's "40/100" is read from. Level 2
        // has no requirement, being the last.
        Sheet("AnimalLevelDefinition", R"({"RR_Common": [{"level": 1, "xp_required": 100}, {"level": 2}],
                                           "RR_Special": [{"level": 1, "xp_required": 10}, {"level": 2}]})");
        Sheet("FeatureDefinition", R"([{"id": "F_Diamonds", "feature": "StoreAllowHardCurrencyPurchases",
                                        "initially_available": true, "enabled": true}])");
        Start();
        Game().Store.RefreshStore(false);
        // The base fixture registers the sounds only in Shown, which these tests do not call, so
        // it is done here. Its TearDown unregisters them.
        Services().Replace<IAudioProducer>(Sounds);
    }

    std::shared_ptr<StoreItemModel> Item(const std::string& id) { return Game().Store.GetStoreItemModel(id); }
    std::shared_ptr<ResourceModel> Resource(const std::string& id) { return Game().Resources.GetResource(id); }

    // For tests that look at a card without buying: no callback is set. The resource and the
    // quantity of 1500 are the same whatever the item, so what differs between two packs comes
    // from their store items or from hideButton.
    std::shared_ptr<ResourceStoreCardViewModel> Pack(const std::string& itemId, bool hideButton = false) {
        ResourceStoreCardData data;
        data.Model = Item(itemId);
        data.HideButton = hideButton;
        data.ResourceModel = Resource("R_IdleCurrency");
        data.RewardQuantity = 1500;
        return MakeViewModelFrom<ResourceStoreCardViewModel>(data);
    }

    // Answers the newest dialog. The callback is copied out first because pop_back destroys the
    // entry that holds it, and the entry is gone before the callback runs, so a dialog opened by
    // the answer would stay in the list.
    void Answer(DialogButtons button) {
        ASSERT_FALSE(Client.Dialog.Shown.empty());
        auto answer = Client.Dialog.Shown.back().Answer;
        Client.Dialog.Shown.pop_back();
        answer(button);
    }
};

// One card is kept throughout: 20 gems fall short of the price of 25, and 10 more make 30, which
// must reach the card without making it again.
TEST_F(StoreCardsTest, AResourcePriceFollowsTheBalanceAndABuyWaitsForConfirmation) {
    Grant("RR:G:Resource:R_HardCurrency:20");
    int bought = 0;
    ResourceStoreCardData data;
    data.Model = Item("Leaves");
    data.CategoryId = "SC_HardCurrency";
    data.ItemId = "Leaves";
    data.ResourceModel = Resource("R_IdleCurrency");
    data.RewardQuantity = 100;
    // Stands in for the real purchase and checks that the card hands back what its data held. No
    // gems are spent, so the card stays affordable for both taps.
    data.PurchaseCallback = [&](const std::shared_ptr<ResourceModel>& resource, double quantity,
                                const std::string& category, const std::string& item, ResourceStoreCardViewModel&) {
        EXPECT_EQ(resource->Id, "R_IdleCurrency");
        EXPECT_EQ(quantity, 100);
        EXPECT_EQ(category + "/" + item, "SC_HardCurrency/Leaves");
        ++bought;
    };
    const auto card = MakeViewModelFrom<ResourceStoreCardViewModel>(data);
    EXPECT_TRUE(card->ReadyToShow.Value());
    EXPECT_EQ(card->Id(), "Leaves");
    EXPECT_EQ(card->PurchaseCost.Value(), "25");
    EXPECT_TRUE(card->ShowPurchaseButton.Value() && card->HasResourceIcon.Value());
    EXPECT_FALSE(card->CanAfford.Value());
    EXPECT_EQ(card->PurchaseButtonFontColor.Value(), "#E1C689");
    EXPECT_EQ(card->CardTypeIndex.Value(), 3);

    Grant("RR:G:Resource:R_HardCurrency:10");
    EXPECT_TRUE(card->CanAfford.Value());
    EXPECT_EQ(card->PurchaseButtonFontColor.Value(), "#FFFFFF");

    card->Purchase();
    Answer(DialogButtons::Cancel);
    EXPECT_EQ(bought, 0);
    card->Purchase();
    // The title has to be read before Answer, which removes the dialog from the list.
    EXPECT_EQ(Client.Dialog.Shown.back().Title, "LOC_STORE_CONFIRMPURCHASE_TITLE");
    Answer(DialogButtons::Confirm);
    EXPECT_EQ(bought, 1);
}

// The cooldown counts down in red, and once it is over the card is priced again rather than counting below zero.
TEST_F(StoreCardsTest, ACooldownShowsItsCountdownAndGivesThePriceBackWhenItEnds) {
    Grant("RR:G:Resource:R_HardCurrency:100");
    // Bought through the service, so the two-hour cooldown is already running when the card is
    // made.
    ASSERT_FALSE(Game().Store.PurchaseItem("SC_HardCurrency", "Leaves").HasError());
    const auto card = Pack("Leaves");
    EXPECT_TRUE(card->ShowTimer.Value());
    // 75 gems are left and the price is 25, so it is the cooldown and not the balance that makes
    // this false.
    EXPECT_FALSE(card->CanAfford.Value());
    EXPECT_EQ(card->PurchaseCost.Value(), "<color=#ee3b4c><b>2h</b></color>");
    // 7200 - 61 leaves 7139 seconds, which is 1 hour, 58 minutes and 59 seconds; the label drops
    // the seconds.
    RunSeconds(61, 1);
    EXPECT_EQ(card->PurchaseCost.Value(), "<color=#ee3b4c><b>1h, 58m</b></color>");

    // With the 61 seconds before, 7261 have passed, just beyond the 7200 of the cooldown.
    RunSeconds(2 * 3600, 5);
    EXPECT_FALSE(card->ShowTimer.Value());
    EXPECT_EQ(card->PurchaseCost.Value(), "25");
    EXPECT_TRUE(card->CanAfford.Value());
    RunSeconds(10, 1);
    EXPECT_EQ(card->PurchaseCost.Value(), "25");

    // A pack that waits for the next day or night counts down to it, and is priced again once its own interval has
    // passed, even while the cycle stands still.
    Game().ContextualPlayer.GetPlayer()->RemainingTimeToNextCycleInSeconds.Set(3 * 3600);
    // The cycle has three hours to go and the pack's own interval is one, so the "3h" below shows
    // that the label counts to the cycle. After 3602 seconds the interval is over and the price
    // returns, though the label had promised longer.
    ASSERT_FALSE(Game().Store.PurchaseItem("SC_HardCurrency", "Nightly").HasError());
    const auto nightly = Pack("Nightly");
    EXPECT_EQ(nightly->PurchaseCost.Value(), "<color=#ee3b4c><b>3h</b></color>");
    RunSeconds(3600 + 2, 1);
    EXPECT_FALSE(nightly->ShowTimer.Value());
    EXPECT_EQ(nightly->PurchaseCost.Value(), "20");
}

// The free box calls back at once. The paid one asks first, and its icon tells whether the player
// could pay when the card last looked.
TEST_F(StoreCardsTest, ABoxCardShowsItsThemeAndAFreeOneIsTakenWithoutAQuestion) {
    int taken = 0;
    LootBoxStoreCardData free;
    free.Model = Item("FreeChest");
    free.RewardBoxModel = *Game().Rewards.GetRewardBoxData("RB_Wood");
    free.PurchaseCallback = [&](const StoreItemModel&, LootBoxStoreCardViewModel&) { ++taken; };
    const auto chest = MakeViewModelFrom<LootBoxStoreCardViewModel>(free);
    EXPECT_TRUE(chest->IsFree.Value());
    EXPECT_EQ(chest->PurchaseCost.Value(), "LOC_STORECARD_CLAIM_BUTTON");
    EXPECT_EQ(chest->CardIconPath.Value(), "🎁");
    EXPECT_EQ(chest->CardTitle.Value(), "LOC_RB_WOOD");
    EXPECT_EQ(chest->CardBackground.Value(), "#FFF8E7");
    chest->Purchase();
    EXPECT_EQ(taken, 1);
    EXPECT_THAT(Client.Dialog.Shown, IsEmpty());

    // One that the player cannot pay for shows its box shut, until a tap or a new record looks again.
    LootBoxStoreCardData paid = free;
    // The copy keeps the box and the callback of the free card; only the store item differs.
    paid.Model = Item("GemChest");
    const auto shut = MakeViewModelFrom<LootBoxStoreCardViewModel>(paid);
    EXPECT_EQ(shut->CardIconPath.Value(), "🔒");
    Grant("RR:G:Resource:R_HardCurrency:30");
    // Unlike the price of a resource card, this icon does not follow the balance by itself.
    EXPECT_EQ(shut->CardIconPath.Value(), "🔒");
    shut->Purchase();
    Answer(DialogButtons::Confirm);
    // The tap has looked again, and as the callback spends nothing the 30 gems are still there.
    EXPECT_EQ(shut->CardIconPath.Value(), "🎁");
}

// The progress is the cards held over what the next level needs: 40 of 100 is 0.4, and 10 more
// cards move the same view model to 50. The title is the quantity on sale, not the number held.
TEST_F(StoreCardsTest, AnAnimalCardFollowsItsAnimalAndAFreeOneStillAsks) {
    Grant("RR:G:AnimalCard:A_Fox:40,RR:G:AnimalCard:A_Owl:10");
    int bought = 0;
    AnimalStoreCardData data;
    data.Model = Item("FoxCards");
    data.RewardModel = Game().Animals.GetAnimal("A_Fox").Response;
    data.RewardQuantity = 3;
    data.PurchaseCallback = [&](auto&&...) { ++bought; };
    const auto fox = MakeViewModelFrom<AnimalStoreCardViewModel>(data);
    EXPECT_EQ(fox->XpProgressText.Value(), "40/100");
    EXPECT_FLOAT_EQ(fox->XpProgressPercentage.Value(), 0.4f);
    EXPECT_EQ(fox->CardIconPath.Value(), "🦊");
    EXPECT_EQ(fox->CardTitle.Value(), "3");
    Grant("RR:G:AnimalCard:A_Fox:10");
    EXPECT_EQ(fox->XpProgressText.Value(), "50/100");

    fox->Purchase();
    // No callback yet: a free animal card waits for its dialog, where the free box did not.
    EXPECT_EQ(bought, 0);
    Answer(DialogButtons::Confirm);
    EXPECT_EQ(bought, 1);

    auto& owl = *Game().Animals.GetAnimal("A_Owl").Response;
    // Level 2 is the last row for the owl's rarity and has no xp_required, so there is nothing to
    // count towards and the bar is shown full.
    owl.Level.Set(2);
    data.RewardModel = Game().Animals.GetAnimal("A_Owl").Response;
    const auto top = MakeViewModelFrom<AnimalStoreCardViewModel>(data);
    // The label reads the key through the localization, in the player's language.
    EXPECT_EQ(top->XpProgressText.Value(), "LOC_STORECARD_MAXLEVEL");
    EXPECT_FLOAT_EQ(top->XpProgressPercentage.Value(), 1);
    EXPECT_EQ(top->Level.Value(), "2");
}

// The badge counts only the trees in a reward: Grove also gives 10 leaves, yet shows "3". A loot
// table with a range shows its minimum with a plus, and the title follows that minimum, so 1 to 3
// trees still read "Real Tree!".
TEST_F(StoreCardsTest, PacksThatPlantRealTreesWearTheirBadge) {
    struct Case {
        const char* ItemId;
        const char* Count;
        const char* Title;
    };
    for (const Case& expected : {Case{"Grove", "3", "Real Trees!"}, Case{"Sapling", "1", "Real Tree!"},
                                 Case{"Seedlings", "1+", "Real Tree!"}, Case{"Pair", "2", "Real Trees!"}}) {
        const auto card = Pack(expected.ItemId);
        // The item's id is added to the failure message, since the four cases share these lines.
        EXPECT_TRUE(card->HasRealTree.Value()) << expected.ItemId;
        EXPECT_EQ(card->RealTreeCount.Value(), expected.Count) << expected.ItemId;
        EXPECT_EQ(card->RealTreeTooltipTitle.Value(), expected.Title) << expected.ItemId;
    }
    EXPECT_FALSE(Pack("Grove", true)->HasRealTree.Value()) << "a display shows no badge";
    EXPECT_FALSE(Pack("Leaves")->HasRealTree.Value());
}

// No Model is set in any of these cards. That alone keeps a card from being ready to show, and
// IgnoreStoreModel lifts it.
TEST_F(StoreCardsTest, ACardWithoutAStoreItemStaysHiddenUnlessItIsOnlyADisplay) {
    ResourceStoreCardData data;
    data.ResourceModel = Resource("R_Trophy");
    data.RewardQuantity = 2;
    const auto hidden = MakeViewModelFrom<ResourceStoreCardViewModel>(data);
    EXPECT_FALSE(hidden->ReadyToShow.Value());

    data.IgnoreStoreModel = true;
    data.CardIconOverridePath = "🏆";
    const auto shown = MakeViewModelFrom<ResourceStoreCardViewModel>(data);
    EXPECT_TRUE(shown->ReadyToShow.Value());
    // One check for three flags: it fails if any of them is true.
    EXPECT_FALSE(shown->ShowPurchaseButton.Value() || shown->HasRealTree.Value() || shown->IsSoldOut.Value());
    EXPECT_EQ(shown->CardIconPath.Value(), "🏆");
    EXPECT_EQ(shown->CardTypeIndex.Value(), 0) << "a trophy pack keeps the look it had";

    // The same flag on a merge item card, whose icon comes from the definition and not from a
    // store item.
    MergeItemStoreCardData seeds;
    seeds.IgnoreStoreModel = true;
    seeds.Definition = Game().Merge.GetMergeObjectDefinition("MO_Seed1");
    seeds.Quantity = 4;
    seeds.NeededForTask = true;
    const auto merge = MakeViewModelFrom<MergeItemStoreCardViewModel>(seeds);
    EXPECT_EQ(merge->CardIconPath.Value(), "🌱");
    EXPECT_TRUE(merge->IsNeededForTask.Value());
    EXPECT_EQ(merge->GetData().Quantity, 4);
}

// Whole amounts are written without decimals and fractions are kept. The second Set reuses the
// card and must replace the first amount.
TEST_F(StoreCardsTest, AReceivedBoxCardShowsHowManyUnderItsShutIcon) {
    const auto card = MakeViewModel<RewardBoxCardViewModel>();
    card->Set({{"RB_Wood"}, 2});
    EXPECT_EQ(card->AcquiredAmount.Value(), "2");
    EXPECT_EQ(card->CardIconPath.Value(), "🧰");
    card->Set({{"RB_Wood"}, 2.5});
    EXPECT_EQ(card->AcquiredAmount.Value(), "2.5");
}

} // namespace
} // namespace vallowyn

/*
 * Opens the currency screens' view models on a game fed with small sheets and checks what they
 * show, sell and report. The fixture writes the sheets while it is constructed; Start then runs
 * the game and refreshes the store, after which a test can grant resources and open a screen.
 * Purchases go through the game's store and show up in balances, while forms and broker messages
 * tell where a click leads. Purchase reports are counted to catch a screen that repeats the
 * store's own.
 */
#include "contracts/economy/StoreScreenMessages.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/NavigationEvents.h"
#include "core/tags/TagEvent.h"
#include "core/tags/Tags.h"
#include "economy/resources/ResourceService.h"
#include "economy/screens/DiamondTopUpViewModel.h"
#include "economy/screens/ResourceCardViewModel.h"
#include "economy/screens/ResourceTopUpViewModel.h"
#include "economy/screens/TopBarCurrencyViewModel.h"
#include "economy/store/StoreService.h"
#include "support/game/ScreenTest.h"

namespace vallowyn {
namespace {

// Hard currency sells in five packs, one of them for a product that the shop does not know; animal coins sell in
// one, and merge coins in two.
class CurrencyScreens : public ScreenTest {
protected:
    CurrencyScreens() {
        // A top-up for one resource offers the packs in store_item_ids, in that order, so these
        // ids must match the store sheet below. The packs cost R_IdleCurrency, and its icon is
        // therefore the one a buy button shows.
        Sheet("ResourceDefinition", R"([
            {"id": "R_IdleCurrency", "maximum_qty": 1000000, "icon": "🪙", "tags": "Idle,Currency,Core"},
            {"id": "R_SocialCurrency", "maximum_qty": 1000000},
            {"id": "R_MergeCurrency", "maximum_qty": 1000000, "icon": "🍯", "store_item_ids": "Honey1, Honey2",
             "tags": "Merge,Currency,Core"},
            {"id": "R_AnimalCurrency", "maximum_qty": 1000000, "icon": "🥕", "store_item_ids": "Carrots",
             "top_up_title": "LOC_CARROTS", "primary_color": "#F5B72F", "tags": "Animal,Currency,Core"},
            {"id": "R_HardCurrency", "maximum_qty": 1000000, "icon": "💎", "reward_bundle_icon": "💎",
             "store_item_ids": "Gems1", "tags": "Hard,Currency,Core"},
            {"id": "R_Trophy", "maximum_qty": 1000000},
            {"id": "R_SocialKey", "maximum_qty": 1000000},
            {"id": "R_TovrelPoints", "maximum_qty": 1000000}])");
        Sheet("StoreCategoryDefinition", R"([{"id": "SC_HardCurrency"}, {"id": "SC_AnimalCurrency"},
                                            {"id": "SC_Merge"}])");
        // Gems2 asks for the product gems_unknown, which no sheet here defines, so its cost is not
        // valid. Gems4 and Gems5 are good packs behind the first three, which lets the gem test
        // tell leaving a pack out from replacing it by the next.
        Sheet("StoreItemsDefinition", R"({
            "SC_HardCurrency": [
                {"id": "Gems1", "cost": "RR:R:Resource:R_IdleCurrency:10", "reward": "RR:G:Resource:R_HardCurrency:15"},
                {"id": "Gems2", "cost": "RR:R:IAP:gems_unknown:1", "reward": "RR:G:Resource:R_HardCurrency:50"},
                {"id": "Gems3", "cost": "RR:R:Resource:R_IdleCurrency:30", "reward": "RR:G:Resource:R_HardCurrency:90"},
                {"id": "Gems4", "cost": "RR:R:Resource:R_IdleCurrency:40", "reward": "RR:G:Resource:R_HardCurrency:99"},
                {"id": "Gems5", "cost": "RR:R:Resource:R_IdleCurrency:50", "reward": "RR:G:Resource:R_HardCurrency:99"}],
            "SC_AnimalCurrency": [
                {"id": "Carrots", "cost": "RR:R:Resource:R_IdleCurrency:20", "reward": "RR:G:Resource:R_AnimalCurrency:5"}],
            "SC_Merge": [
                {"id": "Honey1", "cost": "RR:R:Resource:R_IdleCurrency:5", "reward": "RR:G:Resource:R_MergeCurrency:5"},
                {"id": "Honey2", "cost": "RR:R:Resource:R_IdleCurrency:9", "reward": "RR:G:Resource:R_MergeCurrency:10"}]})");
        Sheet("FeatureDefinition", R"([
            {"id": "F_Store", "feature": "Store", "initially_available": true, "enabled": true},
            {"id": "F_Money", "feature": "StoreAllowIAPPurchases", "initially_available": true, "enabled": true}])");
        // Counts messages and not items: one message with the Purchase tag adds one, whatever
        // other tags it carries. The lambda holds this, so the subscription must not outlive the
        // fixture.
        MessageBroker::Default().Subscribe<TagsReported>(Owner, [this](const TagsReported& tags) {
            if (tags.Contains(TagEvent::Purchase)) ++Purchases;
        });
    }

    // Hides the base's Start and calls it first, since the refresh goes through the running game.
    void Start() {
        ScreenTest::Start();
        Game().Store.RefreshStore(false);
    }

    std::shared_ptr<ResourceModel> Currency(const char* id) { return Game().Resources.GetResource(id); }

    int Purchases = 0;
};

TEST_F(CurrencyScreens, ARevertGoesBackToThePreviousDisplayAndASecondOneForwardAgain) {
    Start();
    const auto strip = Open<TopBarCurrencyViewModel>();
    EXPECT_TRUE(strip->ShowDayNight.Value());
    ASSERT_EQ(strip->Resources.size(), 3u);
    EXPECT_EQ(strip->Resources[1]->CurrencyIcon.Value(), "🥕");

    MessageBroker& broker = MessageBroker::Default();
    // The strip remembers one display and not a history: the first revert swaps AnimalDetails for
    // the opening display, and the second swaps them again. ShowDayNight therefore goes true,
    // false, true, false.
    broker.Publish(TopBarCurrencyEvents::AnimalDetails);
    EXPECT_FALSE(strip->ShowDayNight.Value());
    broker.Publish(RevertTopBarDisplayEvent{});
    EXPECT_TRUE(strip->ShowDayNight.Value());
    broker.Publish(RevertTopBarDisplayEvent{});
    EXPECT_FALSE(strip->ShowDayNight.Value());
}

TEST_F(CurrencyScreens, AChipSellsItsCurrencyOnlyWhereTheStoreMayAndOpensTheStoreAtItsSection) {
    Start();
    Grant("RR:G:Resource:R_AnimalCurrency:1500");
    const auto strip = Open<TopBarCurrencyViewModel>();
    const auto& carrots = *strip->Resources[1];
    EXPECT_EQ(carrots.CurrencyBalance.Value(), "1.5K");
    EXPECT_EQ(carrots.ItemType.Value(), ScreenItemType::AnimalCurrency);
    ASSERT_TRUE(carrots.CanBePurchased.Value());

    // Hard currency needs a feature of its own, which this player lacks.
    auto& gems = *strip->Resources[2];
    EXPECT_FALSE(gems.CanBePurchased.Value());
    // Called although the binding says no, because the method has to refuse by itself and not rely
    // on a hidden button.
    gems.PurchaseCurrencyClicked();
    EXPECT_FALSE(Forms.IsFormOpen(FormType::StoreForm));

    // Listening begins after the refused click, so the list holds the moves of the carrot click
    // alone, and ElementsAre accepts exactly one.
    std::vector<FocusTarget> moves;
    MessageBroker::Default().Subscribe<ForceNavigationChangeEvent>(
        Owner, [&moves](const ForceNavigationChangeEvent& event) { moves.push_back(event.Target); });
    strip->Resources[1]->PurchaseCurrencyClicked();
    ASSERT_TRUE(Forms.IsFormOpen(FormType::StoreForm));
    EXPECT_EQ(std::any_cast<StoreFormState>(Forms.Stack.back().second).ScrollToCategory,
              StoreCategoryID::SC_AnimalCurrency);
    EXPECT_THAT(moves, testing::ElementsAre(FocusTarget::StoreLayer));
}

TEST_F(CurrencyScreens, OneItemGetsTheTopUpsOwnBuyButtonAndMoreGetTheirOwnAndAWayToTheStore) {
    Start();
    Grant("RR:G:Resource:R_IdleCurrency:100");
    const auto carrots = Open<ResourceTopUpViewModel>(ResourceTopUpState{.Model = Currency("R_AnimalCurrency")});
    // R_AnimalCurrency lists only Carrots, so the top-up sells it with its own button. Cost and
    // icon belong to the currency paid, of which the granted 100 cover the 20, while the title
    // belongs to the currency sold.
    const auto& single = carrots->BindingProperty.Value();
    EXPECT_FALSE(single.DisplayStoreButton);
    EXPECT_EQ(single.SingleItemPurchaseCost, "20");
    EXPECT_EQ(single.SingleItemPurchaseIcon, "🪙");
    EXPECT_TRUE(single.CanAffordToPurchase);
    EXPECT_EQ(single.Title, "LOC_CARROTS");
    ASSERT_EQ(carrots->Cards.size(), 1u);
    // The card keeps its own button hidden, or the one pack would have two.
    EXPECT_FALSE(carrots->Cards[0]->ShowButton.Value());

    const auto honey = Open<ResourceTopUpViewModel>(ResourceTopUpState{.Model = Currency("R_MergeCurrency")});
    EXPECT_TRUE(honey->BindingProperty.Value().DisplayStoreButton);
    EXPECT_EQ(honey->BindingProperty.Value().SingleItemPurchaseCost, "");
    ASSERT_EQ(honey->Cards.size(), 2u);
    EXPECT_TRUE(honey->Cards[1]->ShowButton.Value());

    // The second card is Honey2, which costs 9 of the 100 and brings 10, where Honey1 would bring
    // 5. The balance thus also shows that the right pack was bought.
    honey->Cards[1]->Purchase();
    EXPECT_EQ(Balance("R_MergeCurrency"), 10);
    EXPECT_TRUE(honey->ShouldClose.Value());
}

TEST_F(CurrencyScreens, TheGemTopUpOffersTheGoodPacksOfTheFirstThreeAndLeavesReportingToTheStore) {
    // Comes before Start, so that the message is already allowed when the store is refreshed
    // there.
    Logged.Allow("The cost for this store item model is not valid: Gems2");
    Start();
    Grant("RR:G:Resource:R_IdleCurrency:100");
    const auto topUp = Open<DiamondTopUpViewModel>();
    // Of Gems1, Gems2 and Gems3 the second drops out and two cards remain; Gems4 does not move up
    // to fill the place. Gems3 appears although R_HardCurrency names only Gems1 in store_item_ids,
    // so this screen does not go by that list.
    ASSERT_EQ(topUp->ResourceStoreCards.size(), 2u);
    EXPECT_EQ(topUp->ResourceStoreCards[0]->Data().ItemId, "Gems1");
    EXPECT_EQ(topUp->ResourceStoreCards[1]->Data().ItemId, "Gems3");
    EXPECT_EQ(topUp->ResourceStoreCards[1]->Amount.Value(), "90");

    topUp->ResourceStoreCards[0]->Purchase();
    EXPECT_EQ(Balance("R_HardCurrency"), 15);
    EXPECT_EQ(topUp->HardCurrencyBalance.Value(), "15");
    EXPECT_TRUE(topUp->ShouldGoBack.Value());
    EXPECT_EQ(Purchases, 1); // the store's own report, and no second one
}

TEST_F(CurrencyScreens, ACurrencyCardShowsThePlainAmountAndItsKind) {
    Start();
    const auto card = MakeViewModelFrom<ResourceCardViewModel>(
        ResourceCardViewModelData{.Id = "R_HardCurrency", .AcquiredAmount = 1500});
    // An acquired amount is written out in full, unlike the balance on a chip, where the same 1500
    // becomes 1.5K.
    EXPECT_EQ(card->AcquiredAmount.Value(), "1500");
    EXPECT_EQ(card->CardTypeIndex.Value(), 1);
    EXPECT_EQ(card->Icon.Value(), "💎");
}

} // namespace
} // namespace vallowyn

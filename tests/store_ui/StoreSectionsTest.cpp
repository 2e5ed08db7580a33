#include "store_ui/store/StoreSections.h"

#include "contracts/economy/ICostOverrideService.h"
#include "contracts/economy/StoreScreenMessages.h"
#include "contracts/progression/TaskEvents.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/RewardFormStates.h"
#include "economy/screens/DiamondTopUpViewModel.h"
#include "economy/store/CostOverrideService.h"
#include "economy/store/StoreService.h"
#include "merge/board/MergeService.h"
#include "store_ui/StoreFormTest.h"
#include "store_ui/store/StoreViewModel.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;

class StoreSections : public StoreFormTest {
protected:
    std::shared_ptr<StoreViewModel> Store() { return Open<StoreViewModel>(StoreFormState{}); }
};

// Real money first and the cheapest first, then gems by price, then any other currency, and the free box last; the
// acorn box and the free one keep their places however often the list is sorted.
TEST_F(StoreSections, BoxesAreSortedByKindOfPriceAndThenByPrice) {
    Start();
    const auto store = Store();
    const auto& chests = store->LootBoxCardSpecials.Value();
    ASSERT_TRUE(chests);
    EXPECT_THAT(Ids(chests->LootBoxStoreCards), ElementsAre("Cheap", "Pricey", "Gem20", "Gem50", "Acorns", "Free"));
    EXPECT_EQ(chests->Items.Value(), 6);

    MessageBroker::Default().Publish(CategoryRefreshedEvent{"SC_Gacha"});
    EXPECT_THAT(Ids(chests->LootBoxStoreCards), ElementsAre("Cheap", "Pricey", "Gem20", "Gem50", "Acorns", "Free"));
}

// The store service counts the purchase; a section that reported it as well would count it twice. A box that may
// be opened early by an ad asks for its price while it is not cooling down.
TEST_F(StoreSections, ABoxPurchaseIsReportedOnceAndAFailedOneNotAtAll) {
    Start();
    const auto store = Store();
    const auto& cards = store->LootBoxCardSpecials.Value()->LootBoxStoreCards;
    const auto gem20 = cards[2];
    // An ad could open it early only during a cooldown, and it has none, so its price shows.
    EXPECT_FALSE(gem20->ShowAdWatchButton.Value());
    EXPECT_TRUE(gem20->ShowPurchaseButton.Value());

    gem20->Purchase();
    Answer(DialogButtons::Confirm);
    EXPECT_EQ(Purchases, 0);
    EXPECT_EQ(Game().Store.GetStoreItemModel("Gem20")->PurchaseCount, 0);

    Grant("RR:G:Resource:R_HardCurrency:25");
    gem20->Purchase();
    Answer(DialogButtons::Confirm);
    EXPECT_EQ(Purchases, 1);
    EXPECT_EQ(Balance("R_HardCurrency"), 5);
    EXPECT_EQ(Game().Store.GetStoreItemModel("Gem20")->PurchaseCount, 1);
}

// The free box is taken once; during its cooldown an ad opens it early, and the card and an open contents form are
// shown afresh once the ad has been watched.
TEST_F(StoreSections, AnAdForTheFreeBoxRefreshesItsCardAndTheContentsForm) {
    Start();
    RunSeconds(1); // the ads load
    const auto store = Store();
    const auto& chests = store->LootBoxCardSpecials.Value();
    const auto free = chests->LootBoxStoreCards[5];
    ASSERT_EQ(free->Id(), "Free");
    free->Purchase();
    EXPECT_EQ(Game().Store.GetStoreItemModel("Free")->PurchaseCount, 1);
    EXPECT_TRUE(free->ShowAdWatchButton.Value()) << "its cooldown has begun, and an ad may open it early";
    EXPECT_FALSE(free->ShowTimer.Value());
    EXPECT_FALSE(free->ShowPurchaseButton.Value()) << "the ad stands in for the claim";

    free->StoreCardDetails();
    ASSERT_EQ(Forms.Stack.back().first, FormType::RewardContentsDetail);
    const auto contents = std::any_cast<RewardContentsState>(Forms.Stack.back().second);
    EXPECT_TRUE(contents.IsStoreContext && contents.CanAdWatch);
    EXPECT_FALSE(contents.Claimable) << "the box is cooling down";

    std::vector<RewardContentsState> refreshed;
    MessageBroker::Default().Subscribe<RewardContentRefreshRequested>(
        Owner, [&](const RewardContentRefreshRequested& request) { refreshed.push_back(request.State); });
    contents.OnClaim();
    RunSeconds(2);
    EXPECT_EQ(Game().Store.GetStoreItemModel("Free")->PurchaseCount, 2);
    ASSERT_FALSE(refreshed.empty());
    EXPECT_FALSE(refreshed.back().CanAdWatch) << "the day's early claim is used";
    EXPECT_FALSE(Game().CostOverrides.GetCost(CostType::StoreChest, "Free").AdAvailable);
    EXPECT_FALSE(free->ShowAdWatchButton.Value()) << "the card asks no more for an ad that is used up";
}

TEST_F(StoreSections, MergeObjectsComeFreeFirstThenByPriceAndOnlyTheMergeRefreshRebuildsThem) {
    Start();
    const auto store = Store();
    const auto& merge = store->MergeCardSpecials.Value();
    const auto& skips = store->TimeSkipSpecials.Value();
    ASSERT_TRUE(merge && skips);
    EXPECT_THAT(Ids(merge->MergeItemStoreCards), ElementsAre("Gift2", "Sprout", "Seeds"));
    EXPECT_EQ(merge->Items.Value(), 4) << "the leaves count, though they are no merge object";
    EXPECT_FALSE(merge->HasTimer.Value()) << "a fixed category has no end";

    const auto first = merge->MergeItemStoreCards[0];
    const auto skip = skips->MergeItemStoreCards[0];
    MessageBroker::Default().Publish(CategoryRefreshedEvent{"SC_TimeSkip"});
    EXPECT_EQ(merge->MergeItemStoreCards[0], first);
    EXPECT_EQ(skips->MergeItemStoreCards[0], skip);
    MessageBroker::Default().Publish(CategoryRefreshedEvent{"SC_Merge"});
    EXPECT_NE(merge->MergeItemStoreCards[0], first);
    EXPECT_NE(skips->MergeItemStoreCards[0], skip);

    // A purchase refreshes the card and is reported by the store alone.
    Grant("RR:G:Resource:R_HardCurrency:2");
    merge->MergeItemStoreCards[1]->Purchase();
    Answer(DialogButtons::Confirm);
    EXPECT_EQ(Purchases, 1);
    EXPECT_EQ(Game().Merge.GetMergeObjectBalance("MO_Seed2"), 1);
}

TEST_F(StoreSections, ANewOfferMarksTheSectionUntilTheStoreClearsItsMarkers) {
    Start();
    const auto store = Store();
    const auto& merge = store->MergeCardSpecials.Value();
    EXPECT_FALSE(merge->IsNew.Value());
    Category("SC_Merge")->HasNewItems = true;
    MessageBroker::Default().Publish(NewItemGeneratedInStoreEvent{});
    EXPECT_TRUE(merge->IsNew.Value());
    Game().Store.ClearStoreNotifications();
    EXPECT_FALSE(merge->IsNew.Value());
}

// Packs are smallest first, and one for a product that the shop does not have is left out.
TEST_F(StoreSections, CurrencyPacksAreSmallestFirstAndAPackWithoutItsProductIsHidden) {
    Start();
    const auto store = Store();
    const auto& gems = store->ResourceHardCurrencySpecials.Value();
    EXPECT_THAT(Ids(gems->ResourceStoreCards), ElementsAre("GemsSmall", "GemsIap", "GemsBig"));
    EXPECT_EQ(gems->Items.Value(), 4);

    // A pack bought with real money is refreshed only when billing reports it.
    const auto pack = gems->ResourceStoreCards[1];
    pack->Purchase();
    Answer(DialogButtons::Confirm);
    EXPECT_EQ(Purchases, 0);
    RunSeconds(2);
    EXPECT_EQ(Purchases, 1);
    EXPECT_EQ(Balance("R_HardCurrency"), 40);
}

// The gems' top-up shows each pack's price as the store's card of the same pack does: real money as the store's price
// text with no picture, a currency as its amount beside its picture.
TEST_F(StoreSections, TheGemTopUpPricesEachPackAsTheStoreDoes) {
    Logged.Allow("The cost for this store item model is not valid: GemsGone");
    Client.Local.Billing.SetPrice("gems", 4.99);
    Start();
    const auto store = Store();
    const auto topUp = Open<DiamondTopUpViewModel>();
    ASSERT_EQ(topUp->ResourceStoreCards.size(), 2u);
    for (const auto& pack : topUp->ResourceStoreCards) {
        const auto& cards = store->ResourceHardCurrencySpecials.Value()->ResourceStoreCards;
        const auto card = std::ranges::find(cards, pack->Data().ItemId, [](const auto& shown) { return shown->Id(); });
        ASSERT_NE(card, cards.end()) << pack->Data().ItemId;
        EXPECT_EQ(pack->Cost.Value(), (*card)->PurchaseCost.Value()) << pack->Data().ItemId;
        EXPECT_EQ(pack->HasCostIcon.Value(), (*card)->HasResourceIcon.Value()) << pack->Data().ItemId;
        if (pack->HasCostIcon.Value()) EXPECT_EQ(pack->CostIcon.Value(), (*card)->ResourceCostIconPath.Value());
    }
    EXPECT_EQ(topUp->ResourceStoreCards[0]->Cost.Value(), "30");
    EXPECT_EQ(topUp->ResourceStoreCards[1]->Cost.Value(), "$4.99");
    EXPECT_FALSE(topUp->ResourceStoreCards[1]->HasCostIcon.Value());
}

// A failed purchase leaves the card as it was.
TEST_F(StoreSections, AFailedPackPurchaseChangesNothing) {
    Start();
    const auto store = Store();
    const auto paws = store->ResourceAnimalCurrencySpecials.Value()->ResourceStoreCards[0];
    EXPECT_FALSE(paws->CanAfford.Value());
    paws->Purchase();
    Answer(DialogButtons::Confirm);
    EXPECT_EQ(Purchases, 0);
    EXPECT_EQ(Balance("R_AnimalCurrency"), 0);
    EXPECT_FALSE(paws->IsSoldOut.Value());
    EXPECT_EQ(Game().Store.GetStoreItemModel("Paws")->PurchaseCount, 0);
}

} // namespace
} // namespace vallowyn

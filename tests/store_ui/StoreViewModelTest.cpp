/*
 * Checks the store screen's view model against the game's services: what it shows on opening, what
 * it follows while open and what it does on leaving. The fixture opens a view model, puts a
 * matching entry on the stack of forms and records the scroll requests. The tests then grant
 * currency, buy items or publish events, and read the view model's properties. The last test
 * stands apart, as it calls the calculation of a scroll position without opening a store.
 */
#include "store_ui/store/StoreViewModel.h"

#include "contracts/economy/IVIPService.h"
#include "contracts/economy/TopBarCurrencyEvents.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/NavigationEvents.h"
#include "economy/store/StoreService.h"
#include "economy/vip/VIPService.h"
#include "store_ui/StoreFormTest.h"
#include "store_ui/store/StoreBindings.h"

namespace vallowyn {
namespace {

class StoreForm : public StoreFormTest {
protected:
    // Each call adds another entry for the store and leaves the earlier ones in place, so a test
    // that opens it anew clears the stack first.
    std::shared_ptr<StoreViewModel> Store(StoreFormState state = {}) {
        auto store = Open<StoreViewModel>(state);
        Forms.Stack.emplace_back(FormType::StoreForm, state);
        store->ScrollToCategory.Subscribe(*store, [this](StoreCategoryID category) { Scrolled.push_back(category); });
        return store;
    }

    // Shared by the stores that one test opens, so a single event adds an entry for each store
    // that hears it.
    std::vector<StoreCategoryID> Scrolled;
};

TEST_F(StoreForm, ShowsTheBalancesAndASectionForEachCategoryWithItems) {
    Start();
    Grant("RR:G:Resource:R_HardCurrency:1500,RR:G:Resource:R_MergeCurrency:7");
    const auto store = Store();
    EXPECT_TRUE(store->ReadyToShow.Value());
    EXPECT_EQ(store->HardCurrencyBalance.Value(), "1.5K");
    EXPECT_EQ(store->HardCurrencyIcon.Value(), "💎");
    EXPECT_EQ(store->MergeCurrencyBalance.Value(), "7");
    // Granted after the opening, to show that an open form follows the balance.
    Grant("RR:G:Resource:R_AnimalCurrency:3");
    EXPECT_EQ(store->AnimalCurrencyBalance.Value(), "3");

    EXPECT_TRUE(store->BundleHasItems.Value() && store->BundleSpecials.Value());
    EXPECT_TRUE(store->LootBoxHasItems.Value() && store->MergeHasItems.Value() && store->TimeSkipHasItems.Value());
    EXPECT_TRUE(store->HardCurrencyHasItems.Value() && store->AnimalCurrencyHasItems.Value());
    EXPECT_FALSE(store->AnimalHasItems.Value()) << "the store has no animal category";
    EXPECT_FALSE(store->AnimalCardSpecials.Value());

    store->VipPassClicked();
    EXPECT_EQ(Forms.Stack.back().first, FormType::VIPPassForm);
    store->SettingButtonClick();
    EXPECT_EQ(Forms.Stack.back().first, FormType::SettingsForm);
}

// Bundles count only while one can be bought, and one for a product that the shop lacks never does; the other
// sections stay while they have items at all.
TEST_F(StoreForm, TheBundleSectionIsLeftOutOnceNoBundleCanBeBought) {
    Start();
    Grant("RR:G:Resource:R_HardCurrency:200");
    auto store = Store();
    ASSERT_TRUE(store->BundleHasItems.Value());
    EXPECT_EQ(store->BundleSpecials.Value()->BundleSpecials.size(), 3u) << "the real-money bundle is hidden";

    for (const char* id : {"Basket", "Gift", "Crate"}) {
        ASSERT_FALSE(Game().Store.PurchaseItem("SC_Bundles", id).HasError()) << id;
    }
    // The open store looks again after every purchase of a bundle, but keeps its pages until it is opened anew.
    EXPECT_FALSE(store->BundleHasItems.Value());
    EXPECT_EQ(store->BundleSpecials.Value()->BundleSpecials.size(), 3u);

    Forms.Stack.clear();
    store = Store();
    EXPECT_FALSE(store->BundleHasItems.Value());
    EXPECT_FALSE(store->BundleSpecials.Value());

    ASSERT_FALSE(Game().Store.PurchaseItem("SC_AnimalCurrency", "Paws").HasError());
    Forms.Stack.clear();
    EXPECT_TRUE(Store()->AnimalCurrencyHasItems.Value()) << "a sold-out pack still makes its section";
}

TEST_F(StoreForm, ARequestedSectionWinsOverTheVipBannerAndTheSameRequestScrollsAgain) {
    Start();
    const auto asked = Store({.ScrollToCategory = StoreCategoryID::SC_HardCurrency});
    // The banner is showing and a section was requested, so the next check tells which of the two
    // wins.
    EXPECT_TRUE(asked->ShowVipBanner.Value());
    EXPECT_EQ(asked->ScrollToCategory.Value(), StoreCategoryID::SC_HardCurrency);

    // The first store is still held, so from here on two view models hear the scroll events.
    const auto plain = Store();
    EXPECT_EQ(plain->ScrollToCategory.Value(), StoreCategoryID::SC_VIP);

    // Leaves out whatever the openings recorded. Two stores and two events then make 4; if a
    // repeated category passed for no change, the second event would add nothing and the count
    // would be 2.
    Scrolled.clear();
    MessageBroker::Default().Publish(ScrollToStoreCategoryEvent{StoreCategoryID::SC_Gacha});
    MessageBroker::Default().Publish(ScrollToStoreCategoryEvent{StoreCategoryID::SC_Gacha});
    EXPECT_EQ(Scrolled.size(), 4u) << "both forms, twice";

    // Once the pass is active the banner goes.
    ASSERT_FALSE(Game().Vip.ActivateVIP(7).HasError());
    EXPECT_FALSE(plain->ShowVipBanner.Value());
}

TEST_F(StoreForm, LeavingClearsTheMarkersAndReturnsToTheIslandOnlyWhenNoOtherFormIsOpen) {
    Start();
    int reverted = 0;
    std::vector<FocusTarget> sent;
    MessageBroker& broker = MessageBroker::Default();
    broker.Subscribe<RevertTopBarDisplayEvent>(Owner, [&](auto&&) { ++reverted; });
    broker.Subscribe<ForceNavigationChangeEvent>(
        Owner, [&](const ForceNavigationChangeEvent& change) { sent.push_back(change.Target); });

    // Set before the store opens, so that a cleared marker can be put down to the visit.
    Category("SC_Merge")->HasNewItems = true;
    auto store = Store();
    // With this form still on the stack, leaving reverts the top bar but must not navigate.
    Forms.Stack.emplace_back(FormType::VIPPassForm, std::any());
    store->GoBack();
    EXPECT_EQ(reverted, 1);
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(Category("SC_Merge")->HasNewItems);

    // Now the stack holds just the store's own entry, which does not count as another form, so
    // closing does navigate. The counter runs on from the first half, hence 2.
    Forms.Stack.clear();
    store = Store();
    store->Close();
    EXPECT_EQ(reverted, 2);
    EXPECT_THAT(sent, testing::ElementsAre(FocusTarget::IdleLayer));
}

TEST(StoreScroll, ShowsATargetWithWhatLiesAboveItOrGoesToTheTop) {
    struct Case {
        float Content, Viewport, Top, Height, Expected;
    };
    // 1 is the top of the content and 0 its end. In the first case the target ends at 400, within
    // the first 800, so nothing scrolls. The second expects 1 - 600/1000 = 0.4. The third adds a
    // third of the viewport: 1 - 1466.67/3000, about 0.511. The same sum for the last would be
    // about -0.056, so 0 is expected.
    for (const Case& test :
         {Case{1000, 800, 100, 300, 1}, Case{1000, 800, 600, 300, 0.4f},
          Case{3000, 800, 1200, 300, 1 - (1200 + 800 / 3.f) / 3000}, Case{3000, 800, 2900, 300, 0}}) {
        EXPECT_NEAR(ScrollToBinding::NormalizedPositionFor(test.Content, test.Viewport, test.Top, test.Height),
                    test.Expected, 1e-5)
            << test.Content << " " << test.Top;
    }
}

} // namespace
} // namespace vallowyn

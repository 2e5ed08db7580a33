/*
 * Checks that a real-money purchase is delivered exactly once, whatever fails between the payment
 * and its confirmation. Billing holds the payment as pending, the game adds the gems and saves
 * them, and the confirmation then takes the payment off the pending list. The tests break that
 * path with HTTP faults, new starts and changes of context, then compare the gem balance, the
 * purchase count and the pending list.
 */
#include "economy/store/IAPService.h"

#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "economy/resources/ResourceService.h"
#include "economy/store/StoreService.h"
#include "support/game/GameTest.h"

namespace vallowyn {
namespace {

constexpr std::int64_t StartTime = 1'767'614'400;

// The bundle of gems can be bought for real money for the first hour of the game.
class RealMoneyPurchases : public GameTest {
protected:
    RealMoneyPurchases() {
        // Both contexts sell it.
        for (const char* context : {"Core", "Event"}) {
            // gems_small leads to an item that is for sale, while gems_gone leads to an item id
            // that no sheet here defines, although Lost is priced with that product.
            Sheet("IAPDefinition", R"([{"id": "gems_small", "store_item_id": "Gems"},
                                       {"id": "gems_gone", "store_item_id": "Gone"}])",
                  context);
            Sheet("StoreCategoryDefinition", R"([{"id": "SC_Bundles"}])", context);
            Sheet("StoreItemsDefinition",
                  fmt::format(R"({{"SC_Bundles": [
                {{"id": "Gems", "cost": "RR:R:IAP:gems_small:1", "reward": "RR:G:Resource:R_HardCurrency:100",
                  "ends_at": {}}},
                {{"id": "Lost", "cost": "RR:R:IAP:gems_gone:1", "reward": "RR:G:Resource:R_HardCurrency:100"}}]}})",
                              StartTime + 3600),
                  context);
            Sheet("FeatureDefinition", R"([{"id": "F_Money", "feature": "StoreAllowIAPPurchases",
                                             "initially_available": true, "enabled": true}])",
                  context);
        }
        Client.Local.Sheets.SetUnattendedAnswer(true);
        Start();
        StartGame();
    }

    // Billing is ready a few frames after the start, and the store is looked at before anything is bought.
    void StartGame() {
        RunUntil([this] { return Game().Purchases.GetProduct("gems_small").has_value(); });
        Game().Store.RefreshStore(false);
    }

    // PurchaseItem succeeds before the payment is through, so the balance must still be 0 here. A
    // test that buys again has to clear the gems first.
    void Buy(const std::string& itemId = "Gems") {
        const auto bought = Game().Store.PurchaseItem("SC_Bundles", itemId);
        ASSERT_TRUE(bought.Response) << bought.ErrorCode;
        EXPECT_EQ(Balance("R_HardCurrency"), 0) << "nothing is granted before the payment";
    }

    std::size_t Pending() { return Client.Local.Billing.PendingPurchases().size(); }
    // Billing takes a few frames to ask the player and to tell the game.
    void WhenConfirmed() {
        // Until billing has registered the purchase the pending list is empty too, so without this
        // second the wait below could end at once.
        RunSeconds(1);
        RunUntil([this] { return Pending() == 0; });
    }
    int Bought() {
        const auto gems = Game().Store.GetStoreItemModel("Gems");
        return gems ? gems->PurchaseCount : -1;
    }

    void FailSaves(HttpFaultKind kind, int times = 1) {
        Client.Http.Inject({.Kind = kind, .Path = "/game/player", .Times = times});
    }
};

TEST_F(RealMoneyPurchases, APaymentDeliversTheItemOnceItIsSavedAndOnlyThenConfirmsIt) {
    Buy();
    EXPECT_EQ(Bought(), 0);
    WhenConfirmed();

    EXPECT_EQ(Balance("R_HardCurrency"), 100);
    EXPECT_EQ(Bought(), 1);
    // Nothing is pending any more, so the gems must already be in the save; a confirmation sent
    // earlier could lose them if the game stopped in between.
    EXPECT_THAT(*SavedSection("Shared/resources"), testing::HasSubstr(R"("R_HardCurrency","balance":100)"));
    EXPECT_EQ(Client.TelemetryEvents("InAppPurchase").back()["RevenueAmount"].AsDouble(), 0.99);
    EXPECT_EQ(Client.AttributionEvents("af_purchase").back()["af_currency"], JsonValue("USD"));
    EXPECT_EQ(Client.TelemetryEvents("Purchase").back()["ItemId"], JsonValue("Gems"));

    Restart();
    RunSeconds(1);
    EXPECT_EQ(Balance("R_HardCurrency"), 100);
    EXPECT_EQ(Bought(), 1);
}

// Each step of a purchase may be the last thing that the game does; the next start finishes it.
TEST_F(RealMoneyPurchases, APurchaseInterruptedAtAnyStepIsDeliveredExactlyOnce) {
    Logged.Allow("");
    struct Step {
        const char* Name;
        std::function<void()> GoUpTo;
    };
    const auto delivered = [this] {
        RunUntil([this] { return Balance("R_HardCurrency") > 0; });
        ASSERT_EQ(Pending(), 1u);
    };
    const std::vector<Step> steps = {
        {"before billing tells the game", [] {}},
        {"after delivery, before the save",
         [&] {
             FailSaves(HttpFaultKind::Refusal, HttpFault::Always);
             delivered();
         }},
        {"with the save refused",
         [&] {
             FailSaves(HttpFaultKind::Refusal);
             delivered();
             // Long enough for the refusal to come back, but too short for the retry to be saved
             // and confirmed.
             RunSeconds(2);
         }},
        {"with the confirmation lost",
         [&] {
             // The server keeps this save although the game does not hear of it. The next start
             // loads 100 gems while the payment is still pending, and must not add another 100.
             FailSaves(HttpFaultKind::LostReply);
             delivered();
             RunUntil([this] { return SavedSection("Shared/resources")->find("100") != std::string::npos; });
         }},
    };

    for (const Step& step : steps) {
        SCOPED_TRACE(step.Name);
        // Clearing the gems between the steps leaves the purchase count alone, so it climbs by one
        // a step and is compared with its value before.
        const int boughtBefore = Bought();
        Buy();
        step.GoUpTo();
        // The refusal without an end would otherwise keep the next start from saving, and so from
        // confirming.
        Client.Http.ClearFaults();

        Start(); // whatever was not saved is gone
        StartGame();
        WhenConfirmed();
        RunSeconds(1);
        EXPECT_EQ(Balance("R_HardCurrency"), 100);
        EXPECT_EQ(Bought(), boughtBefore + 1);

        Restart();
        RunSeconds(1);
        EXPECT_EQ(Balance("R_HardCurrency"), 100);

        // The next step starts from nothing again.
        Game().Resources.ClearResource("R_HardCurrency");
        // Without this save the next Start would load the 100 gems again, and the step would end
        // with 200.
        Save();
    }
}

TEST_F(RealMoneyPurchases, ASaveThatFailsIsTriedAgainBeforeThePurchaseIsConfirmed) {
    Logged.Allow("");
    FailSaves(HttpFaultKind::Refusal);
    Buy();
    RunUntil([this] { return Balance("R_HardCurrency") > 0; });
    RunSeconds(2);
    EXPECT_EQ(Pending(), 1u);

    // The retry falls within these ten seconds and saves the balance as it stands; granting again
    // would show 200.
    RunSeconds(10);
    EXPECT_EQ(Pending(), 0u);
    EXPECT_EQ(Balance("R_HardCurrency"), 100);
}

TEST_F(RealMoneyPurchases, AnItemThatLeftTheStoreIsStillDeliveredFromTheSheet) {
    Buy();
    // Two hours go past the end of the offer, which comes after one, so the store drops the item
    // while its payment is still open.
    Loop().SkipWallTime(7200);
    Start(); // before billing has told the game
    StartGame();
    EXPECT_EQ(Game().Store.GetStoreItemModel("Gems"), nullptr);
    WhenConfirmed();
    EXPECT_EQ(Balance("R_HardCurrency"), 100);
}

// Both contexts sell the gems, and the gems belong to the account: a purchase delivered and saved in the event, whose
// confirmation never reached billing, is not delivered again when the next start comes home.
TEST_F(RealMoneyPurchases, APurchaseDeliveredInOneContextIsNotDeliveredAgainInAnother) {
    Logged.Allow("");
    SwitchContext("Event");
    StartGame();
    Buy();
    FailSaves(HttpFaultKind::LostReply);
    RunUntil([this] { return SavedSection("Shared/resources")->find("100") != std::string::npos; });
    ASSERT_EQ(Pending(), 1u);
    Client.Http.ClearFaults();

    Start(); // at home, with billing still holding the payment
    StartGame();
    WhenConfirmed();
    RunSeconds(1);
    EXPECT_EQ(Balance("R_HardCurrency"), 100);
}

TEST_F(RealMoneyPurchases, APaymentDuringAChangeOfContextIsDeliveredIntoTheNewOne) {
    Buy();
    LoadContext("Event");
    WhenConfirmed();
    EXPECT_EQ(Balance("R_HardCurrency"), 100);

    SwitchContext("Core");
    EXPECT_EQ(Balance("R_HardCurrency"), 100);
}

TEST_F(RealMoneyPurchases, APurchaseThatBillingReportsWhileTheSaveIsLoadingWaitsForIt) {
    Buy();
    // The load takes three seconds, longer than billing needs to report. Gems added before it ends
    // could be overwritten by the loaded save.
    Client.Http.Inject({.Kind = HttpFaultKind::SlowRequest, .Path = "/game/player/Core", .Seconds = 3});
    Start();
    StartGame();
    WhenConfirmed();
    EXPECT_EQ(Balance("R_HardCurrency"), 100);

    Restart();
    EXPECT_EQ(Balance("R_HardCurrency"), 100);
}

TEST_F(RealMoneyPurchases, AProductWhoseItemIsInNoSheetStaysPending) {
    Buy("Lost");
    // WhenConfirmed would wait for a confirmation that does not come, so the test runs a fixed
    // second instead.
    RunSeconds(1);
    EXPECT_TRUE(Logged.Saw("No store item belongs to the product gems_gone"));
    EXPECT_EQ(Balance("R_HardCurrency"), 0);
    EXPECT_EQ(Pending(), 1u);
}

TEST_F(RealMoneyPurchases, OnlyAKnownProductHasAPrice) {
    EXPECT_EQ(Game().Purchases.GetProduct("gems_small")->LocalizedPriceText, "$0.99");
    EXPECT_FALSE(Game().Purchases.GetProduct("").has_value());
    EXPECT_FALSE(Game().Purchases.GetProduct("gems_large").has_value());
}

} // namespace
} // namespace vallowyn

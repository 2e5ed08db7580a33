/*
 * Checks how resource balances are raised, spent, refused and saved. A grant goes from the
 * requested amount through the VIP multiplier to the room left under the maximum, and its numbers
 * must agree in the preview, the returned balance, the event and the telemetry. A refused
 * operation returns an error code and leaves the balance alone. The later tests start the game
 * with changed sheets to see how saved balances meet new definitions, and look up currencies by
 * role in two contexts.
 */
#include "economy/resources/ResourceService.h"

#include <vector>

#include "base/reactive/MessageBroker.h"
#include "economy/resources/SharedContextUtil.h"
#include "economy/vip/VIPService.h"
#include "support/game/GameTest.h"

namespace vallowyn {
namespace {

using ResourceErrors = IResourceService::ErrorCodes;

class Balances : public GameTest {
protected:
    Balances() {
        // R_HardCurrency and R_Trophy carry the same two tags, one with a space after the comma,
        // but belong to different contexts; the lookup by role depends on this pair.
        DefineResources(R"([
            {"id": "R_HardCurrency", "name": "Gems", "maximum_qty": 100, "vip_grant_multiplier_percentage": 1.5,
             "tags": "Hard, Currency", "context": "Core"},
            {"id": "R_TovrelPoints", "maximum_qty": 1000, "vip_grant_multiplier_percentage": 1.5},
            {"id": "R_IdleCurrency", "maximum_qty": 1000, "starting_qty": 40, "vip_grant_multiplier_percentage": 1.1},
            {"id": "R_Trophy", "maximum_qty": 1000, "tags": "Hard,Currency", "context": "Event"}])");
        Start();
    }

    // The sheet of both contexts.
    void DefineResources(const std::string& sheet) {
        for (const char* context : {"Core", "Event"}) Sheet("ResourceDefinition", sheet, context);
    }

    ResourceService& Resources() { return Game().Resources; }
};

TEST_F(Balances, AGrantIsRaisedByTheVipPassAndStopsAtTheMaximum) {
    struct Case {
        const char* Name;
        bool IsVip;
        const char* Id;
        double Amount;
        std::vector<CurrencyType> Exempt;
        double Added;
        double AfterMultiplier;
    };
    // The pass is activated once and not taken away again, so the case without it has to stay
    // first. 10 at 1.5 gives 15; 5 at 1.5 gives 7.5, which becomes 8; 80 at 1.5 gives 120, of
    // which 100 fit. The factor 1.1 has no exact binary form, yet 10 must come to 11 and not a
    // unit more.
    const std::vector<Case> cases = {
        {"without the pass", false, "R_HardCurrency", 10, {}, 10, 10},
        {"with the pass", true, "R_HardCurrency", 10, {}, 15, 15},
        {"exempt", true, "R_TovrelPoints", 10, {CurrencyType::R_TovrelPoints}, 10, 10},
        {"another is exempt", true, "R_HardCurrency", 10, {CurrencyType::R_TovrelPoints}, 15, 15},
        {"a factor in float", true, "R_IdleCurrency", 10, {}, 11, 11},
        {"raised by whole units", true, "R_HardCurrency", 5, {}, 8, 8},
        {"up to the cap", true, "R_HardCurrency", 80, {}, 100, 120},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        // Gems left from earlier cases would use up room under the maximum: 10 + 15 + 15 + 8 = 48
        // of them would let the last case add 52 instead of 100.
        Resources().ClearResource(test.Id);
        if (test.IsVip && !Game().Vip.GetVIP()->IsVIPActive()) ASSERT_FALSE(Game().Vip.ActivateVIP(7).HasError());
        const double before = Balance(test.Id);
        std::vector<ResourceGrantedEvent> heard;
        // The handler refers to locals of this round, so it is cancelled below, before they go out
        // of scope.
        const Subscription listening =
            MessageBroker::Default().Subscribe<ResourceGrantedEvent>(Owner, [&](const ResourceGrantedEvent& event) {
                heard.push_back(event);
                EXPECT_EQ(Balance(test.Id), before) << "the event comes before the change";
            });

        // What the grant is raised to, as the pass raises it.
        EXPECT_EQ(Resources().RaisedGrant(test.Id, test.Amount, {.DisableVipMultiplierForCurrencyTypes = test.Exempt}),
                  test.AfterMultiplier);
        // What a screen states of the grant before it is made: no more than the maximum leaves room for.
        EXPECT_EQ(Resources().GrantAdds(test.Id, test.Amount, {.DisableVipMultiplierForCurrencyTypes = test.Exempt}),
                  test.Added);
        // The response is the new balance, not the amount that was added.
        const auto added = Resources().AddResource(test.Id, test.Amount, RewardContext::Debug,
                                                   {.DisableVipMultiplierForCurrencyTypes = test.Exempt});
        listening.Cancel();

        EXPECT_EQ(added.Response, before + test.Added);
        EXPECT_EQ(Balance(test.Id), before + test.Added);
        // One event for three calls: RaisedGrant and GrantAdds work out their numbers without
        // announcing a grant. The check also guards heard[0] below.
        ASSERT_EQ(heard.size(), 1u);
        EXPECT_EQ(heard[0].Amount, test.Added);
        EXPECT_EQ(heard[0].PreviousBalance, before);
        const JsonValue sent = Client.TelemetryEvents("ResourceAdded").back();
        // In the capped case these read 80 requested, 100 added and 120 after the multiplier.
        EXPECT_EQ(sent["amountRequested"].AsDouble(), test.Amount);
        EXPECT_EQ(sent["amountAdded"].AsDouble(), test.Added);
        EXPECT_EQ(sent["amountAfterMultiplier"].AsDouble(), test.AfterMultiplier);
        EXPECT_EQ(sent["context"], JsonValue("Debug"));
    }
}

TEST_F(Balances, TheWholeBalanceMayBeSpentAndNoMore) {
    Resources().AddResource("R_HardCurrency", 20, RewardContext::Debug);
    const auto spentTelemetry = Client.TelemetryEvents("ResourceSpent").size();

    // A refused spend takes nothing and reports nothing; the balance is not spent down to 0 as far
    // as it goes.
    EXPECT_TRUE(Resources()
                    .SpendResource("R_HardCurrency", 20.5, RewardContext::Debug)
                    .HasError(ResourceErrors::InsufficientFunds));
    EXPECT_EQ(Balance("R_HardCurrency"), 20);
    EXPECT_EQ(Client.TelemetryEvents("ResourceSpent").size(), spentTelemetry);

    EXPECT_EQ(Resources().SpendResource("R_HardCurrency", 20, RewardContext::Debug).Response, 0);
    EXPECT_EQ(Client.TelemetryEvents("ResourceSpent").back()["previousBalance"].AsDouble(), 20);
    EXPECT_TRUE(Resources().BalanceGreaterThanOrEqual("R_HardCurrency", 0).Response);
    EXPECT_FALSE(Resources().BalanceGreaterThanOrEqual("R_HardCurrency", 0.5).Response);
}

TEST_F(Balances, AnUnknownIdIsRefusedByEveryOperation) {
    EXPECT_EQ(Resources().GetResource("R_Nothing"), nullptr);
    EXPECT_TRUE(Resources().GetResourceQuantity("R_Nothing").HasError(ResourceErrors::InvalidResourceId));
    EXPECT_TRUE(
        Resources().AddResource("R_Nothing", 1, RewardContext::Debug).HasError(ResourceErrors::InvalidResourceId));
    EXPECT_TRUE(
        Resources().SpendResource("R_Nothing", 1, RewardContext::Debug).HasError(ResourceErrors::InvalidResourceId));
    EXPECT_TRUE(Resources().BalanceGreaterThanOrEqual("R_Nothing", 1).HasError(ResourceErrors::InvalidResourceId));
    EXPECT_TRUE(Resources().ClearResource("R_Nothing").HasError(ResourceErrors::InvalidResourceId));
    // The refusal comes before any telemetry. Starting quantities, such as the 40 of
    // R_IdleCurrency, are not reported as grants either.
    EXPECT_TRUE(Client.TelemetryEvents("ResourceAdded").empty());
}

TEST_F(Balances, TheSavedBalancesFollowTheDefinitions) {
    Resources().AddResource("R_HardCurrency", 30, RewardContext::Debug);
    Resources().SpendResource("R_IdleCurrency", 40, RewardContext::Debug);
    Save();
    EXPECT_THAT(*SavedSection("Shared/resources"), testing::Not(testing::HasSubstr("R_IdleCurrency\",\"balance")));

    // One resource goes from the sheet and another comes.
    DefineResources(R"([{"id": "R_HardCurrency", "maximum_qty": 100},
                                    {"id": "R_IdleCurrency", "maximum_qty": 1000, "starting_qty": 40},
                                    {"id": "R_SocialKey", "maximum_qty": 10, "starting_qty": 3}])");
    Start();
    EXPECT_EQ(Balance("R_HardCurrency"), 30);
    // Spent down to 0, R_IdleCurrency keeps its 0 and does not get its starting 40 again, while
    // R_SocialKey, which the save has not held before, begins with its 3.
    EXPECT_EQ(Balance("R_IdleCurrency"), 0) << "a balance of 0 is saved too, by leaving it out";
    EXPECT_EQ(Balance("R_SocialKey"), 3);
    EXPECT_EQ(Resources().GetResource("R_Trophy"), nullptr);
    EXPECT_THAT(Resources().GetAllResourceKeys().Response,
                testing::ElementsAre("R_HardCurrency", "R_IdleCurrency", "R_SocialKey"));

    Restart();
    EXPECT_EQ(Balance("R_HardCurrency"), 30);
}

// For R_HardCurrency the tags and the current context decide, so the event answers with R_Trophy.
// The other types are matched by id: R_Trophy is found in Core although its context is the event,
// and a type without a row gives null.
TEST_F(Balances, TheCurrencyOfARoleIsFoundByTheContextAndTheOthersByTheirId) {
    EXPECT_EQ(Game().SharedContext.GetCurrency(CurrencyType::R_HardCurrency)->Id, "R_HardCurrency");
    EXPECT_EQ(Game().SharedContext.GetCurrency(CurrencyType::R_MergeCurrency), nullptr);
    EXPECT_EQ(Game().SharedContext.GetCurrency(CurrencyType::R_Trophy)->Id, "R_Trophy");

    SwitchContext("Event");
    EXPECT_EQ(Game().SharedContext.GetCurrency(CurrencyType::R_HardCurrency)->Id, "R_Trophy");
    EXPECT_EQ(Game().SharedContext.GetCurrency(CurrencyType::R_SocialKey), nullptr);
}

TEST_F(Balances, WithoutDefinitionsThereAreNoKeys) {
    DefineResources("[]");
    Start();
    // An empty sheet is an error with its own code, not a successful empty list.
    EXPECT_TRUE(Resources().GetAllResourceKeys().HasError(ResourceErrors::EmptyResourceModels));
}

} // namespace
} // namespace vallowyn

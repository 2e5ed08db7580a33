/*
 * Follows trades between two players' games, from Ann's request through Bob's donations to the
 * goods in her balance. AskBob sets up the community, Bob's berries and the request, and stores
 * the TradeId that Donate uses. The tests then count berries on both sides while replies are
 * refused or lost, taps overlap, the request runs out or Bob leaves the group.
 */
#include "social/trade/TradeService.h"

#include <stdexcept>

#include <fmt/format.h>

#include "core/rewards/RewardType.h"
#include "economy/rewards/RewardService.h"
#include "merge/board/MergeService.h"
#include "social/CommunityTest.h"
#include "social/group/ActivityLogService.h"
#include "social/group/GroupService.h"

namespace vallowyn {
namespace {

using TradeErrors = ITradeService::ErrorCodes;

const TradeItems OneBerry{{"MO_Berry1", 1}};

class TradeTest : public CommunityTest {
protected:
    // Ann asks for berries, and Bob, who holds some, sees her request.
    OtherPlayer& AskBob(int wanted, int held) {
        // Bob can only join once Ann's community exists, and he joins before she asks. The closing
        // Settle lets her request reach his game before a test looks for it there.
        FoundCommunity();
        OtherPlayer& bob = AddPlayer();
        bob.Do([&](GameServices& game) {
            game.Trades.Initialize();
            game.Rewards.ProcessRewardAction(RewardContext::None,
                                             RewardString(fmt::format("RR:G:MergeObject:MO_Berry1:{}", held)));
        });
        As(bob, [&](GameServices& game) { return game.Groups.JoinGroup(GroupId); });
        TradeId = Await(Game().Trades.CreateTrade({{"MO_Berry1", wanted}})).Response;
        Settle();
        return bob;
    }

    // Returns the task without awaiting it, so a test can start two donations at once. It needs
    // the TradeId from AskBob.
    Task<ServiceResponse<std::string>> Donate(OtherPlayer& donor) {
        return donor.Do([&](GameServices& game) { return game.Trades.AddTransaction(TradeId, OneBerry); });
    }

    static int Berries(GameServices& game) { return game.Merge.GetMergeObjectBalance("MO_Berry1"); }
    static bool AreBerriesNeeded(GameServices& game) {
        return game.Trades.IsNeededInTrade(RewardType::MergeObject, "MO_Berry1");
    }

    std::string TradeId;
};

TEST_F(TradeTest, TheGoodsArriveExactlyOnce) {
    OtherPlayer& bob = AskBob(2, 3);
    EXPECT_TRUE(AreBerriesNeeded(bob.Game()));
    const JsonValue shown = bob.Game().ActivityLog.GetActivityLog()->LatestLogItem.Value()->Params;
    EXPECT_EQ(shown["TradeId"], JsonValue(TradeId));
    EXPECT_EQ(shown["TotalQuantityRequested"], JsonValue(2));

    for (int donation = 0; donation < 2; ++donation) EXPECT_FALSE(Await(Donate(bob)).HasError());
    Settle();
    // Bob held 3 and gave 2, so he keeps 1 and Ann has 2. The filled trade no longer marks berries
    // as needed.
    EXPECT_EQ(Berries(Game()), 2);
    EXPECT_EQ(Berries(bob.Game()), 1);
    EXPECT_FALSE(AreBerriesNeeded(bob.Game()));
    EXPECT_EQ(Await(Game().Trades.GetTrade(TradeId))->Status.Value(), "Fulfilled");
    EXPECT_EQ(Await(Game().Trades.GetTransactionHistoriesByTradeId(TradeId)).size(), 2u);

    Start();
    Settle();
    // A new start must not deliver the same goods again, which would make 4.
    EXPECT_EQ(Berries(Game()), 2);
}

TEST_F(TradeTest, ADonorGivesOnlyWhatTheyHaveAndKeepsWhatIsRefused) {
    OtherPlayer& bob = AskBob(2, 1);
    Refuse(bob.Client().Http, 0, "/game/trade/*");
    EXPECT_TRUE(Await(Donate(bob)).HasError());
    // The refused donation costs Bob nothing: his only berry is still there for the next try.
    EXPECT_EQ(Berries(bob.Game()), 1);

    // The second tap comes while the first donation is still running, so it gets
    // DonationInProgress. The third comes after it, when Bob's only berry is spent, and fails for
    // lack of berries.
    const auto firstTap = Donate(bob), secondTap = Donate(bob);
    EXPECT_FALSE(Await(firstTap).HasError());
    EXPECT_TRUE(Await(secondTap).HasError(TradeErrors::DonationInProgress));
    EXPECT_TRUE(Await(Donate(bob)).HasError(TradeErrors::InsufficientMergeObjects));
    Settle();
    // The sum over both players stays 1, so the berry is neither lost nor doubled on its way.
    EXPECT_EQ(Berries(Game()) + Berries(bob.Game()), 1);

    // An id with path parts is rejected by both calls, but differently: AddTransaction answers
    // with an error code, while GetTrade throws.
    EXPECT_TRUE(Await(Game().Trades.AddTransaction("../Members", OneBerry)).HasError(TradeErrors::InvalidTradeId));
    EXPECT_THROW(Await(Game().Trades.GetTrade("../Members")), std::runtime_error);
}

TEST_F(TradeTest, ARequestOrADonationWhoseReplyIsLostIsSettledByTheDatabase) {
    // The fault has to be set before AskBob, which sends the request for the trade.
    Client.Http.Inject({.Kind = HttpFaultKind::LostReply, .Path = "/game/trade"});
    Logged.Allow("");
    OtherPlayer& bob = AskBob(1, 1);
    EXPECT_FALSE(TradeId.empty());
    EXPECT_EQ(bob.Game().ActivityLog.GetActivityLog()->LatestLogItem.Value()->Content, TradeId);

    bob.Client().Http.Inject({.Kind = HttpFaultKind::LostReply, .Path = "/game/trade/transaction"});
    // The donor sees success despite the lost reply, and the balances agree: Bob's berry has left
    // him and reached Ann once.
    EXPECT_FALSE(Await(Donate(bob)).HasError());
    Settle();
    EXPECT_EQ(Berries(bob.Game()), 0);
    EXPECT_EQ(Berries(Game()), 1);
}

TEST_F(TradeTest, ARequestIsNoLongerNeededOnceItExpiresOrItsGroupIsLeft) {
    OtherPlayer& bob = AskBob(2, 1);
    Game().Trades.Initialize();
    Settle();
    As(bob, [](GameServices& game) { return game.Groups.LeaveGroup(); });
    // The trade is still open, but Bob has left the group, so it no longer counts for him.
    EXPECT_FALSE(AreBerriesNeeded(bob.Game()));

    Loop().SkipWallTime(1000);
    EXPECT_TRUE(AreBerriesNeeded(Game()));
    EXPECT_FALSE(Await(Game().Trades.CanCreateTrade()));
    // After 1000 seconds about 2600 remain, which puts the whole wait at 3600. The margin of 4
    // allows for time that passes during the steps.
    EXPECT_NEAR(Await(Game().Trades.GetRemainingTimeInSecondsTillNextTradeRequest()), 2600, 4);

    // 1000 + 2601 = 3601 seconds is just past the wait. The request is gone from the list by then,
    // and the time left stops at 0.
    Loop().SkipWallTime(2601);
    EXPECT_FALSE(AreBerriesNeeded(Game()));
    EXPECT_TRUE(Await(Game().Trades.GetTrades()).empty());
    EXPECT_EQ(Await(Game().Trades.GetRemainingTimeInSecondsTillNextTradeRequest()), 0);
}

TEST_F(TradeTest, APlayerMayAskForTheMostThatAnyOneTaskCosts) {
    Sheet("TaskChainDefinition",
          R"({"Jam": [{"id": "Jam1", "animal_id": "A_Wren", "complete_cost": "RR:R:MergeObject:MO_Berry1:3"}],
                                     "Pie": [{"id": "Pie1", "complete_cost": "RR:R:MergeObject:MO_Berry1:5"}]})");
    Start();
    Grant("RR:G:TaskChain:Pie:1,RR:G:TaskChain:Jam:1");
    // Jam costs 3 berries and Pie 5. The limit is the larger cost, 5, not their sum of 8, and Pie
    // counts although it names no animal.
    EXPECT_EQ(Game().Trades.GetRequestableMergeObject(), TradeItems({{"MO_Berry1", 5}}));
}

} // namespace
} // namespace vallowyn

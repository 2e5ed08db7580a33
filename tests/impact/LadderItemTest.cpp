#include "contracts/impact/ITovrelRewardLadderService.h"
#include "contracts/progression/SharedPlayerModel.h"
#include "impact/ImpactScreenTest.h"
#include "impact/ladder/TovrelRewardLadderService.h"
#include "impact/screens/LadderItemViewModel.h"
#include "impact/trees/TovrelService.h"
#include "impact/trees/TreeOrderCelebrations.h"

namespace vallowyn {
namespace {

// The first rung plants three trees by two rewards of two kinds of tree, so by two orders; the sixth plants a tree, the
// others pay a trophy; the ladder repeats from its sixth rung.
class LadderItemTest : public ImpactScreenTest {
protected:
    void StartWithLadder(std::int64_t firstTreeWaitSeconds) {
        Sheet("LocalizationDefinition",
              R"({"Impact": [{"Id": "LOC_GI_LADDER_SHARE_COMMUNITY_CONTRIBUTION", "Content": "Together: {0}"}]})",
              "Shared");
        ImpactScreenTest::StartWithLadder(
            6,
            [](int rung) {
                return rung == 1   ? "RR:G:Tovrel:T_Oak:1,RR:G:Tovrel:T_Birch:2"
                       : rung == 6 ? "RR:G:Tovrel:T_Oak:1"
                                   : "RR:G:Resource:R_Trophy:1";
            },
            firstTreeWaitSeconds);
    }

    // The rows of the ladder from its bottom, as the Global Impact form fills them.
    std::vector<std::shared_ptr<LadderItemViewModel>> Rows(int count) {
        std::vector<std::shared_ptr<LadderItemViewModel>> rows;
        for (int index = 0; index < count; ++index) {
            const auto rung = Game().Ladder.GetLadderItemForLevel(index + 1);
            rows.push_back(MakeViewModelFrom<LadderItemViewModel>(
                LadderItemViewModel::Data{.LadderItemLevel = index,
                                          .RewardsUponAchievingRank = rung->FreeTierRewards.ToList(),
                                          .TovrelLadderModel = Game().Ladder.GetModel(),
                                          .PointsRequiredForThisLevel = rung->PointsRequired}));
        }
        RunSeconds(1);
        return rows;
    }

    void Claim(LadderItemViewModel& row) {
        row.PlantTrees();
        RunSeconds(2);
    }

    std::vector<int> Celebrations() const {
        std::vector<int> trees;
        for (const UIQueueRequested& request : Requests)
            if (request.Type == UIEventType::RealTreeCelebration) trees.push_back(std::any_cast<int>(request.State));
        return trees;
    }
};

TEST_F(LadderItemTest, EachRowShowsWhereItStandsAndFollowsTheClimb) {
    StartWithLadder(0);
    CompleteLevels(5);
    const auto rows = Rows(8);

    struct Look {
        bool Achieved, Share, Claim;
        bool operator==(const Look&) const = default;
    };
    const auto looks = [&] {
        std::vector<Look> all;
        for (const auto& row : rows)
            all.push_back(
                {row->HasAchievedRank.Value(), row->ShareButtonEnabled.Value(), row->ClaimButtonEnabled.Value()});
        return all;
    };
    const Look reached{true, false, false}, shared{true, true, false}, ahead{false, false, false};
    EXPECT_EQ(looks(), (std::vector<Look>{reached, reached, reached, reached, shared, ahead, ahead, ahead}));
    EXPECT_EQ(rows[4]->ShareReward.Value(), "10");
    EXPECT_EQ(rows[4]->ShareFont.Value(), "R_HardCurrency");
    // The community's contribution is the platform's figure of trees, not whichever figure it lists second.
    const auto impact = Await(Game().Tovrel.GetGlobalImpact()).Response;
    EXPECT_EQ(rows[4]->ShareDescription.Value(),
              "Together: " + impact->FindItem(ImpactItemType::InventoryAssigned)->CurrentImpact.ToString());

    // Exactly enough points offer the claim, and the claim moves every row that follows the climb on by one.
    Grant("RR:G:Resource:R_TovrelPoints:60");
    EXPECT_EQ(looks()[5], (Look{false, false, true}));
    EXPECT_TRUE(rows[5]->ShowClaimBackground.Value());
    Claim(*rows[5]);
    EXPECT_EQ(looks(), (std::vector<Look>{reached, reached, reached, reached, reached, shared, ahead, ahead}));
    EXPECT_EQ(Game().Ladder.GetModel()->LevelsCompleted.Value(), 6);
}

// The first two levels wait after the first tree was earned. The wait's end must offer only the level that is next:
// once that is claimed, the row that waited never offers a claim again.
TEST_F(LadderItemTest, TheFirstTreeWaitEndsWithItsLevel) {
    StartWithLadder(3600);
    const auto rows = Rows(3);
    Grant("RR:G:Resource:R_TovrelPoints:10");
    Loop().SkipWallTime(600);
    RunSeconds(2);

    EXPECT_TRUE(rows[0]->ShowClaimBackground.Value());
    EXPECT_FALSE(rows[0]->ClaimButtonEnabled.Value());
    EXPECT_TRUE(rows[0]->FirstTreeTimerEnabled.Value());
    EXPECT_EQ(rows[0]->FirstTreeTimer.Value(), TimeHelper::GetTimeRemainingStringHours(2998, true));

    Loop().SkipWallTime(3000);
    RunSeconds(2);
    EXPECT_TRUE(rows[0]->ClaimButtonEnabled.Value());
    EXPECT_FALSE(rows[0]->FirstTreeTimerEnabled.Value());

    Claim(*rows[0]);
    Grant("RR:G:Resource:R_TovrelPoints:20");
    RunSeconds(5);
    EXPECT_FALSE(rows[0]->ClaimButtonEnabled.Value());
    // The second level's wait was over long ago, so it offers its claim at once.
    EXPECT_TRUE(rows[1]->ClaimButtonEnabled.Value());
    EXPECT_FALSE(rows[1]->FirstTreeTimerEnabled.Value());
}

TEST_F(LadderItemTest, OrderedTreesAreCelebratedOnceTheOrderIsConfirmedAndNeverWhenItFails) {
    StartWithLadder(0);
    const auto rows = Rows(6);
    Grant("RR:G:Resource:R_TovrelPoints:10");
    RunSeconds(1);

    rows[0]->PlantTrees();
    RunFrames(1);
    EXPECT_TRUE(Celebrations().empty()); // the order has not landed yet
    RunSeconds(2);
    EXPECT_EQ(Celebrations(), std::vector<int>{3});
    EXPECT_EQ(Await(Game().Tovrel.GetInventory(false)).Response->InventoryItems.size(), 3u);

    // The sixth level's tree is ordered, but the order never reaches the platform.
    CompleteLevels(5);
    Grant("RR:G:Resource:R_TovrelPoints:60");
    RunSeconds(1);
    Client.Http.Inject({.Kind = HttpFaultKind::Refusal, .Path = "/game/tovrel", .Times = HttpFault::Always});
    Logged.Allow("tovrel");
    Logged.Allow("Cannot connect");
    Claim(*rows[5]);
    RunSeconds(3);
    EXPECT_EQ(Celebrations(), std::vector<int>{3});
    EXPECT_EQ(Game().TreeCelebrations.PendingTrees(), 0); // so it cannot be taken for a later order

    // Nor does a later change to the trees pass for it.
    MessageBroker::Default().Publish(UpdateRealTreeNotificationEvent{});
    RunSeconds(1);
    EXPECT_EQ(Celebrations(), std::vector<int>{3});
}

// A row may go at any wait of its claim: before the claim it has spent nothing, and after it the trees come, and are
// celebrated, all the same.
TEST_F(LadderItemTest, ARowThatGoesWhileItClaimsLosesNothing) {
    StartWithLadder(0);
    Grant("RR:G:Resource:R_TovrelPoints:10");
    auto rows = Rows(2);
    Client.Http.Inject({.Kind = HttpFaultKind::SlowReply, .Path = "/tovrel/inventory/*", .Seconds = 1});
    rows[0]->PlantTrees();
    RunSeconds(0.2);
    rows.clear();
    RunSeconds(2);
    EXPECT_EQ(Game().Ladder.GetModel()->LevelsCompleted.Value(), 0);
    EXPECT_EQ(Balance("R_TovrelPoints"), 10);

    rows = Rows(2);
    Client.Http.Inject({.Kind = HttpFaultKind::SlowReply, .Path = "/game/tovrel", .Seconds = 1});
    rows[0]->PlantTrees();
    RunSeconds(0.3);
    ASSERT_EQ(Game().Ladder.GetModel()->LevelsCompleted.Value(), 1);
    rows.clear();
    RunSeconds(3);
    EXPECT_EQ(Await(Game().Tovrel.GetInventory(true)).Response->InventoryItems.size(), 3u);
    EXPECT_EQ(Celebrations(), std::vector<int>{3});
}

// Each order that goes through is celebrated, even while the celebration of the one before still waits its turn.
TEST_F(LadderItemTest, EveryOrderHasItsCelebrationQueuedBehindTheOthers) {
    StartWithLadder(0);
    const auto rows = Rows(6);
    Grant("RR:G:Resource:R_TovrelPoints:10");
    RunSeconds(1);
    Claim(*rows[0]);
    CompleteLevels(5);
    Grant("RR:G:Resource:R_TovrelPoints:60");
    RunSeconds(1);
    Claim(*rows[5]);

    EXPECT_EQ(Celebrations(), (std::vector<int>{3, 1}));
    for (const UIQueueRequested& request : Requests)
        if (request.Type == UIEventType::RealTreeCelebration) EXPECT_TRUE(request.AllowDuplicate);
    // Trees from elsewhere, with nothing ordered here, are not this celebration's.
    Await(Game().Tovrel.RequestTrees(1, RewardContext::None));
    RunSeconds(1);
    EXPECT_EQ(Celebrations(), (std::vector<int>{3, 1}));
    EXPECT_EQ(Game().TreeCelebrations.PendingTrees(), 0);
}

// An order that brings fewer trees than it asked for leaves nothing waiting that a later order from elsewhere could
// settle.
TEST_F(LadderItemTest, AShortOrderIsCelebratedForWhatItBroughtAndNoLaterOrderPassesForIt) {
    StartWithLadder(0);
    const auto rows = Rows(2);
    Grant("RR:G:Resource:R_TovrelPoints:10");
    RunSeconds(1);
    Client.Http.Inject({.Kind = HttpFaultKind::CannedReply,
                        .Path = "/game/tovrel",
                        .Reply = {.Status = 200, .Body = R"({"ResponseCode": "Ok", "Response": []})"}});
    Claim(*rows[0]);
    EXPECT_EQ(Celebrations(), std::vector<int>{2});
    EXPECT_EQ(Game().TreeCelebrations.PendingTrees(), 0);

    Await(Game().Tovrel.RequestTrees(1, RewardContext::InAppPurchase));
    RunSeconds(1);
    EXPECT_EQ(Celebrations(), std::vector<int>{2});
}

TEST_F(LadderItemTest, RewardTilesShowTreesBoxesAndResources) {
    StartWithLadder(0);
    const struct {
        const char* Reward;
        bool Displayable;
        const char* Contents;
        bool Addressable;
    } cases[] = {{"RR:G:Tovrel:T_Oak:2", true, "+2", false},
                 {"RR:G:RewardBox:RB_Wood:1", true, "LOC_GI_CHEST_REWARD", false},
                 {"RR:G:Resource:R_Trophy:4", true, "4", true},
                 {"RR:G:MergeObject:MO_Seed1:1", false, "", false}};
    for (const auto& tile : cases) {
        const auto reward = MakeViewModelFrom<LadderRewardViewModel>(
            LadderRewardViewModel::Data{.LadderReward = RewardString(tile.Reward).ToReward()});
        EXPECT_EQ(reward->IsDisplayable.Value(), tile.Displayable) << tile.Reward;
        if (!tile.Displayable) continue;
        EXPECT_EQ(reward->ContentsString.Value(), tile.Contents) << tile.Reward;
        EXPECT_EQ(reward->IsAddressableIcon.Value(), tile.Addressable) << tile.Reward;
    }
}

} // namespace
} // namespace vallowyn

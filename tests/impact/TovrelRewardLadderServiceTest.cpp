/*
 * Climbs the reward ladder through its service and checks what a claim takes, what it pays and
 * what is remembered of it. The rungs are written to the definition sheet before the game starts,
 * and points are then granted and spent by claiming. Costs rise by one with each rung, so the sum
 * spent tells which rungs were climbed. Balances, the ladder's model and the saved section serve
 * as evidence, also after a restart or a switch of island.
 */
#include "impact/ladder/TovrelRewardLadderService.h"

#include "economy/resources/ResourceService.h"
#include "economy/vip/VIPService.h"
#include "support/game/GameTest.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using TovrelRewardLadderErrors = ITovrelRewardLadderService::ErrorCodes;

class LadderTest : public GameTest {
protected:
    // Rung n costs n + 1 points, and pays a trophy, or to a VIP a key.
    void StartWithRungs(const std::vector<bool>& repeatPoints, const std::vector<std::string>& contexts = {"Core"}) {
        JsonValue rungs;
        for (const bool isRepeatPoint : repeatPoints) {
            // The size is read before the rung is added, so the first rung costs 1 and the second
            // 2.
            rungs.Append(JsonObject{{"points_required", rungs.Size() + 1},
                                    {"free_tier_rewards", "RR:G:Resource:R_Trophy:1"},
                                    {"paid_tier_rewards", "RR:G:Resource:R_SocialKey:1"},
                                    {"repeat_point", isRepeatPoint}});
        }
        for (const std::string& context : contexts) Sheet("TovrelRewardLadderDefinition", rungs.Dump(), context);
        Start();
    }

    TovrelRewardLadderService& Ladder() { return Game().Ladder; }
};

TEST_F(LadderTest, ClimbsToTheTopAndThenRepeatsAsItIsShown) {
    StartWithRungs({false, false, true, false});
    // 20 points pay for 1 + 2 + 3 + 4 and then, from the repeat point, 3 + 4 + 3. The 0.5 left
    // over is below the next cost of 4, which ends the loop below.
    Grant("RR:G:Resource:R_TovrelPoints:20.5");

    std::vector<int> paid, shown;
    while (Ladder().CanClaimCurrentLadderItem().Response) {
        paid.push_back(Ladder().GetPointsRequiredForCurrentLadderItem());
        // The list already holds this claim, so its size is the level counted from 1. Past the
        // fourth level the service has to map back into the repeated rungs: level 5 shows the rung
        // of 3 points.
        shown.push_back(Ladder().GetLadderItemForLevel(static_cast<int>(paid.size()))->PointsRequired);
        ASSERT_FALSE(Ladder().ClaimCurrentLadderItem().HasError());
    }
    EXPECT_THAT(paid, ElementsAre(1, 2, 3, 4, 3, 4, 3));
    EXPECT_EQ(shown, paid);
    EXPECT_TRUE(Ladder().ClaimCurrentLadderItem().HasError(TovrelRewardLadderErrors::InsufficientResources));

    // A claim is saved without waiting for the autosave.
    RunFrames(30);
    Start();
    EXPECT_EQ(Ladder().GetModel()->LevelsCompleted.Value(), 7);
    EXPECT_EQ(Balance("R_TovrelPoints"), 0.5);
    EXPECT_EQ(Balance("R_Trophy"), 7);
}

TEST_F(LadderTest, WithoutARepeatPointEndsAtItsLastRungAndPaysAVipOtherwise) {
    StartWithRungs({false, false});
    Game().Vip.ActivateVIP(1);
    Grant("RR:G:Resource:R_TovrelPoints:100");

    EXPECT_FALSE(Ladder().ClaimCurrentLadderItem().HasError());
    // 99 points are left, so the end of the ladder refuses this claim and not its price.
    EXPECT_TRUE(Ladder().ClaimCurrentLadderItem().HasError(TovrelRewardLadderErrors::LadderComplete));
    EXPECT_EQ(Balance("R_SocialKey"), 1);
    EXPECT_EQ(Balance("R_Trophy"), 0);
    EXPECT_EQ(Ladder().GetLadderItemForLevel(3), nullptr);

    Ladder().ProcessShareReward();
    EXPECT_EQ(Balance("R_HardCurrency"), 10);
}

TEST_F(LadderTest, ShowsTheLivePointsAfterAReloadAndSurvivesBeingShortened) {
    StartWithRungs({true, false, false});
    Grant("RR:G:Resource:R_TovrelPoints:3");
    Ladder().ClaimCurrentLadderItem();
    Ladder().ClaimCurrentLadderItem();

    SwitchContext("Event");
    SwitchContext("Core");
    EXPECT_EQ(Ladder().GetLadderResourceModel().Response, Game().Resources.GetResource("R_TovrelPoints"));

    Save();
    StartWithRungs({true});
    // The two claims left the saved level on the third rung, which a ladder of one rung no longer
    // has. The level must be brought back into range before a cost is looked up.
    EXPECT_EQ(Ladder().GetPointsRequiredForCurrentLadderItem(), 1);
}

// The points are the player's on every island, and so is the ladder that spends them.
TEST_F(LadderTest, ARungClimbedOnTheEventIslandIsClimbedAtHome) {
    StartWithRungs({false, false, true}, {"Core", "Event"});
    // 1 point goes on the event island and 2 at home; the 1 left is too little for the third
    // rung's 3.
    Grant("RR:G:Resource:R_TovrelPoints:4");

    SwitchContext("Event");
    ASSERT_FALSE(Ladder().ClaimCurrentLadderItem().HasError());
    SwitchContext("Core");
    EXPECT_EQ(Ladder().GetModel()->Level.Value(), 1);
    EXPECT_EQ(Ladder().GetPointsRequiredForCurrentLadderItem(), 2);
    ASSERT_FALSE(Ladder().ClaimCurrentLadderItem().HasError());
    EXPECT_TRUE(Ladder().ClaimCurrentLadderItem().HasError(TovrelRewardLadderErrors::InsufficientResources));

    Restart();
    SwitchContext("Event");
    EXPECT_EQ(Ladder().GetModel()->Level.Value(), 2);
    EXPECT_EQ(Ladder().GetModel()->LevelsCompleted.Value(), 2);
    EXPECT_EQ(Balance("R_TovrelPoints"), 1);
    EXPECT_EQ(Balance("R_Trophy"), 2);
    EXPECT_EQ(SavedSection("Shared/tovrelRewardLadder"), R"({"level":2,"levelsCompleted":2})");
}

// A save from when each island kept its own ladder goes on from the one climbed furthest, and counts every claim.
TEST_F(LadderTest, FoldsTheLaddersThatEachIslandKeptIntoOne) {
    StartWithRungs({false, false, true});
    struct Case {
        std::map<std::string, std::string> byContext;
        std::optional<std::string> folded;
    };
    // The highest level wins while the claims are added up: levels 2 and 1 give 2, and 5 and 1
    // claims give 6. Having no sections at all gives no value, which differs from one empty
    // section.
    const std::vector<Case> cases = {
        {{{"Core", "{}"}, {"LTE_Lanterns", R"({"level":1,"levelsCompleted":1})"}},
         R"({"level":1,"levelsCompleted":1})"},
        {{{"Core", R"({"level":2,"levelsCompleted":5})"}, {"LTE_Lanterns", R"({"level":1,"levelsCompleted":1})"}},
         R"({"level":2,"levelsCompleted":6})"},
        {{{"Core", "{}"}}, "{}"},
        {{}, std::nullopt},
    };
    for (const Case& each : cases) EXPECT_EQ(Ladder().FoldContextSections(each.byContext), each.folded);
    // A section cut off in the middle throws instead of passing for a ladder without progress.
    EXPECT_THROW(Ladder().FoldContextSections({{"Core", "{\"level\""}}), std::exception);
}

} // namespace
} // namespace vallowyn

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
    void StartWithRungs(const std::vector<bool>& repeatPoints) {
        JsonValue rungs;
        for (const bool isRepeatPoint : repeatPoints) {
            rungs.Append(JsonObject{{"points_required", rungs.Size() + 1},
                                    {"free_tier_rewards", "RR:G:Resource:R_Trophy:1"},
                                    {"paid_tier_rewards", "RR:G:Resource:R_SocialKey:1"},
                                    {"repeat_point", isRepeatPoint}});
        }
        Sheet("TovrelRewardLadderDefinition", rungs.Dump());
        Start();
    }

    TovrelRewardLadderService& Ladder() { return Game().Ladder; }
};

TEST_F(LadderTest, ClimbsToTheTopAndThenRepeatsAsItIsShown) {
    StartWithRungs({false, false, true, false});
    Grant("RR:G:Resource:R_TovrelPoints:20.5");

    std::vector<int> paid, shown;
    while (Ladder().CanClaimCurrentLadderItem().Response) {
        paid.push_back(Ladder().GetPointsRequiredForCurrentLadderItem());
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
    EXPECT_EQ(Ladder().GetPointsRequiredForCurrentLadderItem(), 1);
}

} // namespace
} // namespace vallowyn

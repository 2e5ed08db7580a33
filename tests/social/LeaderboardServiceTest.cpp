/*
 * Checks which timed event is active or next, what a player's trophies earn on its leaderboard,
 * and that the rewards are paid once. The constructor writes the event, rank and milestone sheets
 * around Now and then starts the game. Score grants trophies and lets the requests finish, after
 * which the tests read the board or move the clock past the event's end and claim.
 */
#include "social/events/LeaderboardService.h"

#include <stdexcept>

#include <fmt/format.h>

#include "social/CommunityTest.h"
#include "social/events/LTEService.h"

namespace vallowyn {
namespace {

class LeaderboardTest : public CommunityTest {
protected:
    LeaderboardTest() {
        // Later stands first but starts last, at Now + 2000, while Sooner starts at Now + 1000.
        // This sets sheet order against time order.
        Sheet("LTEDefinition", fmt::format(R"([
            {{"id": "Later", "starts_at": {2}}},
            {{"id": "Event", "starts_at": {0}, "ends_at": {1}, "leaderboard_resource_id": "R_Trophy",
              "leaderboard_milestone_tiered_reward_id": "Milestones", "leaderboard_cohort_size": 10,
              "leaderboard_page_size": 10}},
            {{"id": "Sooner", "starts_at": {1}}}])",
                                           Now, Now + 1000, Now + 2000));
        // The ranks are keyed by the event's id, while its milestones are reached through the id
        // Milestones.
        Sheet("LeaderboardDefinition", R"({"Event": [
            {"rank_required": 1, "reward": "RR:G:Resource:R_HardCurrency:100"},
            {"band_percentage_required": 1, "reward": "RR:G:Resource:R_HardCurrency:5"}]})");
        Sheet("TieredRewardDefinition", R"([{"id": "Milestones"}])");
        Sheet("TieredRewardTableDefinition",
              R"({"Milestones": [{"count_required": 10, "reward": "RR:G:Resource:R_SocialKey:1"}]})");
        Start();
    }

    void Score(int trophies) {
        Grant(fmt::format("RR:G:Resource:R_Trophy:{}", trophies));
        Settle();
    }

    LeaderboardService& Board() { return Game().Leaderboard; }

    // The sheets give times in seconds, so the millisecond start time is divided by 1000.
    static constexpr std::int64_t Now = StartTimeMs / 1000;
};

TEST_F(LeaderboardTest, EventsAreFoundInSheetOrder) {
    EXPECT_EQ(Game().Events.GetActiveLTE()->Id, "Event");
    // Sooner would start first, but Later wins because it comes first in the sheet.
    EXPECT_EQ(Game().Events.GetNextLTE()->Id, "Later");

    Loop().SkipWallTime(5000);
    // At Now + 5000 Event is over and the two others, which have no end, have both begun. Later is
    // active by sheet order, and nothing is left to come.
    EXPECT_EQ(Game().Events.GetActiveLTE()->Id, "Later");
    EXPECT_EQ(Game().Events.GetNextLTE(), nullptr);
}

TEST_F(LeaderboardTest, OnlyTheRunningEventsResourceScoresAndTheRankDecidesTheReward) {
    Grant("RR:G:Resource:R_IdleCurrency:50");
    EXPECT_TRUE(Await(Board().GetLeaderboard(1)).Response.empty());
    // Idle currency isn't the event's resource, so the board stays empty without a single
    // leaderboard request.
    EXPECT_EQ(Client.Http.Count("/game/leaderboards/*"), 0);

    Score(3);
    EXPECT_EQ(Await(Board().GetRankRewards()).ToReward().Quantity, 5);
    // Three trophies fall short of the milestone at 10.
    EXPECT_TRUE(Board().GetMilestoneRewards().IsEmpty());

    Score(5000);
    Restart();
    // The count is the sum of both scores, 3 + 5000, and it survives the restart. That total takes
    // first place, so the reward rises from 5 to 100.
    EXPECT_EQ(Board().GetModel()->Count, 5003);
    EXPECT_EQ(Await(Board().GetRankRewards()).ToReward().Quantity, 100);
    EXPECT_EQ(Client.AttributionEvents("af_LTE_start").size(), 1u);
}

TEST_F(LeaderboardTest, AClaimThatCannotLearnTheRankPaysNothingAndALaterOnePaysOnce) {
    Score(5000);
    Loop().SkipWallTime(1500);
    Refuse(Client.Http, 0, "/game/leaderboards/*");
    // The event ended at Now + 1000, so this claim is due. Without a rank it must fail before it
    // pays even the milestone, which a later claim still needs to pay.
    EXPECT_THROW(Await(Board().ClaimRewards()), std::runtime_error);
    EXPECT_EQ(Balance("R_SocialKey"), 0);

    // With the clearing request refused, the old score may still be there for later claims to
    // find. Two taps and a claim after the restart must still add up to one payment of each
    // reward.
    Refuse(Client.Http, 0, "/game/player/clear/*");
    const Task<> firstTap = Board().ClaimRewards(), secondTap = Board().ClaimRewards();
    Await(firstTap);
    Await(secondTap);
    Restart();
    Await(Board().ClaimRewards());
    EXPECT_EQ(Balance("R_HardCurrency"), 100);
    EXPECT_EQ(Balance("R_SocialKey"), 1);
}

} // namespace
} // namespace vallowyn

/*
 * Checks how a count becomes tiered rewards and how the reward commands behave. The fixture loads
 * its definitions and tables before the game starts; the tests then read reward strings, pay them
 * into a balance, and check a table's arithmetic directly. The command tests run through Execute()
 * and the default message broker, with RunSeconds() moving time on.
 */
#include "economy/rewards/TieredRewardService.h"

#include "base/reactive/MessageBroker.h"
#include "core/rewards/RewardType.h"
#include "core/tags/TagEvent.h"
#include "core/tags/Tags.h"
#include "economy/rewards/RewardCommands.h"
#include "support/game/GameTest.h"

namespace vallowyn {
namespace {

using TieredRewardErrors = ITieredRewardService::ErrorCodes;

class TieredRewardTest : public GameTest {
protected:
    TieredRewardTest() {
        // TR_Untabled has no entry in the table sheet, while TR_Blank has tiers without a reward.
        // The first yields an empty string, the second a lone comma, since its two empty rewards
        // are still joined.
        Sheet("TieredRewardDefinition", R"([{"id": "TR_Highest", "grant_type": "HighestOnly"},
                                            {"id": "TR_All", "grant_type": "AllAchieved"},
                                            {"id": "TR_Blank", "grant_type": "AllAchieved"},
                                            {"id": "TR_Untabled"}])");
        const std::string tiers = R"([{"count_required": 10, "reward": "RR:G:Resource:R_Trophy:1"},
                                      {"count_required": 20, "reward": "RR:G:Resource:R_Trophy:2"},
                                      {"count_required": 30, "reward": "RR:G:Resource:R_Trophy:3"}])";
        Sheet("TieredRewardTableDefinition", R"({"TR_Highest": )" + tiers + R"(, "TR_All": )" + tiers +
                                                 R"(, "TR_Blank": [{"count_required": 1}, {"count_required": 2}]})");
        Start();
    }

    std::string RewardsAt(const std::string& id, int count) {
        return Game().TieredRewards.GetRewards(id, count).Response;
    }
};

TEST_F(TieredRewardTest, TheTiersACountHasReachedPayHighestFirst) {
    EXPECT_EQ(RewardsAt("TR_Highest", 25), "RR:G:Resource:R_Trophy:2");
    EXPECT_EQ(RewardsAt("TR_All", 25), "RR:G:Resource:R_Trophy:2,RR:G:Resource:R_Trophy:1");
    EXPECT_EQ(RewardsAt("TR_All", 5), "");
    EXPECT_EQ(RewardsAt("TR_Blank", 2), ",");
    EXPECT_EQ(RewardsAt("TR_Untabled", 50), "");
    EXPECT_TRUE(Game().TieredRewards.GetRewards("TR_None", 50).HasError(TieredRewardErrors::InvalidTieredRewardId));

    // Only the first call pays: 30 reaches all three tiers, 3 + 2 + 1 = 6. A count below the first
    // tier and an unknown id leave the balance alone.
    Game().TieredRewards.GrantRewards("TR_All", 30);
    Game().TieredRewards.GrantRewards("TR_Highest", 5);
    Game().TieredRewards.GrantRewards("TR_None", 50);
    EXPECT_EQ(Balance("R_Trophy"), 6);
}

TEST_F(TieredRewardTest, ATableReadsItsCountsAsTotalsOrAsSteps) {
    const auto table = Game().TieredRewards.GetTieredRewardTableDefinition("TR_All");
    // Read as totals, the index is the last tier whose count is reached, or -1 before the first:
    // 19 stays at 0, and 99 stays at the last index, 2.
    const std::pair<int, int> indices[] = {{0, -1}, {5, -1}, {10, 0}, {19, 0}, {30, 2}, {99, 2}};
    for (const auto& [count, index] : indices) EXPECT_EQ(table->GetCurrentTieredRewardIndex(count), index) << count;
    EXPECT_TRUE(table->IsEarned(1, 20));
    EXPECT_FALSE(table->IsEarned(1, 19));
    EXPECT_FALSE(table->IsEarned(3, 99));

    EXPECT_EQ(table->GetTotalCountRequired(), 60);
    // Read as steps, the counts add up to 60 and each tier starts from zero: 25 is 10 for the
    // first step and 15 of the 20 for the second. Exactly 60 still belongs to the last step; 61 is
    // past it.
    const std::tuple<int, int, int> steps[] = {{7, 10, 7}, {25, 20, 15}, {60, 30, 30}, {61, -1, -1}};
    for (const auto& [count, required, accrued] : steps) {
        EXPECT_EQ(table->GetCurrentCountRequired(count), required) << count;
        EXPECT_EQ(table->GetCurrentCountAccrued(count), accrued) << count;
    }
}

TEST_F(TieredRewardTest, TheGrantCommandLeavesOutTypesAndSucceedsWhateverTheOutcome) {
    const RewardString coins("RR:G:Resource:R_IdleCurrency:25");
    EXPECT_FALSE(
        Execute(std::make_shared<GrantRewardCommand>(coins, std::vector{RewardType::RewardBox}, RewardContext::None)));
    // Only one of these two grants may pay, as both together would make 50.
    EXPECT_FALSE(
        Execute(std::make_shared<GrantRewardCommand>(coins, std::vector{RewardType::Resource}, RewardContext::None)));
    EXPECT_EQ(Balance("R_IdleCurrency"), 25);

    Logged.Allow("Unable to perform required revokes");
    // 99 cannot be taken from 25, so nothing is taken at all, yet Execute() returns the same false
    // as for the grants.
    EXPECT_FALSE(Execute(std::make_shared<GrantRewardCommand>(RewardString("RR:R:Resource:R_IdleCurrency:99"),
                                                              std::vector<RewardType>(), RewardContext::None)));
    EXPECT_EQ(Balance("R_IdleCurrency"), 25);
}

TEST_F(TieredRewardTest, TheFlowCommandEndsHalfASecondAfterTheLastBoxIsClosed) {
    const auto waiting = std::make_shared<WaitForRewardFlowToFinishCommand>();
    // This close comes after construction but before Execute(), and it still counts: no other
    // close follows, and the command ends.
    MessageBroker::Default().Publish(TagsReported(TagEvent::ClosedRewardBox)); // before its turn
    int finished = 0;
    waiting->IfOk([&] { ++finished; }).Execute();
    RunSeconds(0.4);
    EXPECT_EQ(finished, 0);
    RunSeconds(0.2);
    EXPECT_EQ(finished, 1);

    const auto later = std::make_shared<WaitForRewardFlowToFinishCommand>();
    later->IfOk([&] { ++finished; }).Execute();
    // A skipped flow alone does not end the wait, even after a full second. The two closes that
    // follow end it once, not twice.
    MessageBroker::Default().Publish(TagsReported(TagEvent::SkippedRewardBoxFlow));
    RunSeconds(1);
    EXPECT_EQ(finished, 1);
    MessageBroker::Default().Publish(TagsReported(TagEvent::ClosedRewardBox));
    MessageBroker::Default().Publish(TagsReported(TagEvent::ClosedRewardBox));
    RunSeconds(1);
    EXPECT_EQ(finished, 2);
}

} // namespace
} // namespace vallowyn

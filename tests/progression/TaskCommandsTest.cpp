/*
 * Runs the two task completion commands and the game's AllTasks wrapper on a started game whose
 * definitions come from small JSON sheets. The fixture constructors write the sheets; the tests
 * that play a chain call Start(), directly or through Open(), and then start chains by id.
 * Outcomes are read back from balances, the chain's state and counts of published messages. Delays
 * are checked by running the loop for a little less and then a little more than the delay.
 */
#include <memory>
#include <string>

#include "contracts/ui/ScreenMessages.h"
#include "core/tags/TagEvent.h"
#include "narrative/story/StoryMessageService.h"
#include "progression/ProgressionTest.h"
#include "progression/tasks/AllTaskServicesWrapper.h"
#include "progression/tasks/CompleteTaskCommands.h"
#include "progression/tasks/TaskChainService.h"
#include "progression/tasks/TaskReport.h"

namespace vallowyn {
namespace {

// Each chain holds a single task, so completing it also completes the chain, and the task's
// rewards and the chain's reward fall due together. Paid asks for one MO_Seed1 first; Boxed has no
// cost and can be completed as soon as it starts.
class TaskCommandsTest : public ProgressionTest {
protected:
    TaskCommandsTest() {
        Sheet("RewardBoxItemDefinition", R"([{"id": "BI_Keys", "reward_type": "Resource", "reward_id": "R_SocialKey",
                                              "drop_chance": 1, "min_count": 1, "max_count": 1}])");
        Sheet("StoryChainDefinition", R"({"SC_Fox": [{"message_id": "M_Hello", "is_last_message": true}]})");
        Sheet("DialogVoiceDefinition", R"([{"id": "DV_DefaultFallback"}])");
        Sheet("RewardBoxDefinition", R"([{"id": "RB_Small", "reward_box_item_ids": "BI_Keys"}])");
        Sheet("TaskChainDefinition", R"({
            "Paid": [{"id": "P1", "task_type": "Repeat", "complete_cost": "RR:R:MergeObject:MO_Seed1:1",
                      "rewards": "RR:G:Resource:R_Trophy:2,RR:G:StoryMessage:SC_Fox#M_Hello:1",
                      "chain_completed_reward": "RR:G:Resource:R_HardCurrency:1"}],
            "Boxed": [{"id": "B1", "task_type": "Repeat", "rewards": "RR:G:Resource:R_Trophy:2",
                       "chain_completed_reward": "RR:G:RewardBox:RB_Small:1"}]})");
    }
};

TEST_F(TaskCommandsTest, ARefusedCompletionFailsTheCommandAndGrantsNothing) {
    Start();
    const auto paid = StartChain("Paid");
    const CommandPtr commands[] = {std::make_shared<CompleteTaskCommand>(paid, false),
                                   std::make_shared<CompleteTaskUnscriptedCommand>(paid)};
    // Nothing has been contributed, so both commands must be refused. They share one chain, and
    // the second meets the same unpaid task only because the first refusal changed nothing.
    for (const CommandPtr& command : commands) {
        const std::exception_ptr failure = Execute(command);
        ASSERT_TRUE(failure);
        EXPECT_THAT(MessageOf(failure), testing::HasSubstr("CostNotMet"));
    }
    EXPECT_EQ(Balance("R_Trophy"), 0);
    EXPECT_EQ(Balance("R_HardCurrency"), 0);
    EXPECT_EQ(paid->ActiveTask.Value()->Id, "P1");
    Logged.Allow("CostNotMet");
}

TEST_F(TaskCommandsTest, TheCommandCompletesWithTheServicesRewardsOrWithoutThem) {
    Start();
    const auto paid = StartChain("Paid");
    ASSERT_FALSE(Game().TaskChains.ContributeToActiveTask("Paid").HasError());
    // P1 would give 2 R_Trophy; with omitRewards the chain still completes but the balance stays
    // at 0. An empty exception_ptr converts to false, so EXPECT_FALSE means the command succeeded.
    EXPECT_FALSE(Execute(std::make_shared<CompleteTaskCommand>(paid, /*omitRewards=*/true)));
    EXPECT_TRUE(paid->IsComplete);
    EXPECT_EQ(Balance("R_Trophy"), 0);
}

TEST_F(TaskCommandsTest, TheUnscriptedCommandGrantsTheRewardsWithoutTheirStoryMessages) {
    Start();
    const auto paid = StartChain("Paid");
    ASSERT_FALSE(Game().TaskChains.ContributeToActiveTask("Paid").HasError());
    EXPECT_FALSE(Execute(std::make_shared<CompleteTaskUnscriptedCommand>(paid)));
    EXPECT_TRUE(paid->IsComplete);
    // The 2 come from the task's own rewards and the 1 from chain_completed_reward; the
    // SC_Fox#M_Hello entry in the same reward list is the part left out.
    EXPECT_EQ(Balance("R_Trophy"), 2);
    EXPECT_EQ(Balance("R_HardCurrency"), 1);
    const auto told = Game().StoryMessages.HasStoryMessageBeenPlayed("SC_Fox", "M_Hello", false);
    EXPECT_FALSE(told.HasError()) << told.ErrorCode; // neither played nor waiting in the queue
    EXPECT_FALSE(told.Response);

    // The chain has no active task left.
    EXPECT_TRUE(Execute(std::make_shared<CompleteTaskUnscriptedCommand>(paid)));
    Logged.Allow("TaskChainAlreadyComplete");
}

TEST_F(TaskCommandsTest, TheUnscriptedCommandLastsUntilTheBoxItGaveIsClosed) {
    Start();
    int contentsClosed = 0;
    MessageBroker& broker = MessageBroker::Default();
    broker.Subscribe<CloseRewardContents>(Owner, [&] { ++contentsClosed; });

    bool isFinished = false;
    // Started directly, since the fixture's Execute hands back an outcome and so needs the command
    // to end, while this one stays open until the box is reported closed.
    std::make_shared<CompleteTaskUnscriptedCommand>(StartChain("Boxed"))
        ->IfFinishing([&] { isFinished = true; })
        .Execute();
    RunSeconds(1);
    EXPECT_EQ(Balance("R_Trophy"), 2);
    EXPECT_FALSE(isFinished);

    broker.Publish(TagsReported({"Unrelated"}));
    RunSeconds(1);
    EXPECT_FALSE(isFinished);

    broker.Publish(TagsReported(TagEvent::ClosedRewardBox));
    // The contents close between 0.2 and 0.3 seconds after the tag arrives, and the command
    // finishes with them.
    RunSeconds(0.2);
    EXPECT_EQ(contentsClosed, 0);
    RunSeconds(0.1);
    EXPECT_EQ(contentsClosed, 1);
    EXPECT_TRUE(isFinished);
}

TEST_F(TaskCommandsTest, AReportNamesTheChainTypeOfChainTasksOnly) {
    EXPECT_EQ(TaskReport("P1", TaskServiceSource::TaskChain, "Pledge").TaskChainType(), "Pledge");
    // An unrecognised type falls back to Narrative, while a pool task gives an empty type even
    // when one was passed in.
    EXPECT_EQ(TaskReport("P1", TaskServiceSource::TaskChain, "Unknown").TaskChainType(), "Narrative");
    EXPECT_EQ(TaskReport("D1", TaskServiceSource::TaskPool, "Pledge").TaskChainType(), "");
}

class TaskWrapperTest : public ProgressionTest {
protected:
    TaskWrapperTest() {
        Sheet("TaskChainDefinition", R"({
            "A": [{"id": "A1", "task_type": "Repeat"}, {"id": "A2", "task_type": "Repeat"}],
            "B": [{"id": "B1", "task_type": "Repeat"}], "C": [{"id": "C1", "task_type": "Repeat"}],
            "D": [{"id": "D1", "task_type": "Repeat"}], "E": [{"id": "E1", "task_type": "Repeat"}]})");
        // The Event context has its own chain A with its own task, so the id alone doesn't tell
        // which chain is meant.
        Sheet("TaskChainDefinition", R"({"A": [{"id": "EA1", "task_type": "Repeat"}]})", "Event");
    }

    void Open() {
        Start();
        Game().AllTasks.OnTasksRefreshed().Subscribe(Owner, [this] { ++Refreshes; });
    }

    int Refreshes = 0;
};

TEST_F(TaskWrapperTest, ChangesOfTheActiveTasksAreAnnouncedAtMostTwiceASecond) {
    Open();
    RunSeconds(0.6);
    EXPECT_EQ(Refreshes, 1); // the chains as they were loaded
    // Two quiet seconds bring no further notice: it takes a change, not the clock, to raise one.
    RunSeconds(2);
    EXPECT_EQ(Refreshes, 1);

    // Five starts within one interval are gathered into a single notice, so the count goes from 1
    // to 2 and not to 6.
    for (const char* id : {"A", "B", "C", "D", "E"}) StartChain(id);
    RunSeconds(0.6);
    EXPECT_EQ(Refreshes, 2);
}

TEST_F(TaskWrapperTest, ChainsStartedAfterTheContextLoadedAreWatchedToo) {
    Open();
    StartChain("A");
    RunSeconds(0.6);
    const int before = Refreshes;

    // Completing the task sets the chain waiting and its next task starts: two changes, one notice.
    ASSERT_FALSE(Game().TaskChains.CompleteTaskInChain("A", false).HasError());
    EXPECT_EQ(Game().TaskChains.GetActiveTask("A")->Id, "A2");
    RunSeconds(0.6);
    EXPECT_EQ(Refreshes, before + 1);

    // Another context's chains replace them.
    SwitchContext("Event");
    RunSeconds(0.6);
    // Counted once the switch has settled, so that a notice raised by the switch isn't taken for
    // the one StartChain must cause.
    const int inEvent = Refreshes;
    StartChain("A");
    RunSeconds(0.6);
    EXPECT_EQ(Refreshes, inEvent + 1);
}

} // namespace
} // namespace vallowyn

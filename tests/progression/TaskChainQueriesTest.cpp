/*
 * Checks what the task chain service answers about chains already under way: which merge objects
 * they want, how their badges are counted, which of them are social, how far they have come and
 * what the pledge queries tell. The fixture loads small definition sheets before a test calls
 * Start, and tests then start the Repeat chains they need in the order they need them.
 * Contributions, completions, level-ups and skipped time change the state, after which the queries
 * are asked again. Several chains want the same MO_Seed1, so expected sums and first matches
 * depend on which chains a test has started.
 */
#include <string>

#include "core/rewards/RewardType.h"
#include "narrative/story/StoryMessageService.h"
#include "progression/ProgressionTest.h"
#include "progression/player/ContextualPlayerService.h"
#include "progression/tasks/TaskChainService.h"
#include "social/group/GroupService.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using TaskChainErrors = ITaskChainService::ErrorCodes;

// The backslashes are kept as they stand by the raw string, because this text is spliced into a
// JSON string value of the sheet below and its quotes must be escaped there. The condition holds
// at level 0 only, so one level-up makes it lapse.
constexpr const char* AtLevelZero =
    R"({\"ConditionType\": \"PlayerLevel\", \"Key\": \"\", \"Operator\": \"Equal\", \"Value\": 0})";

// The sheets are set in the constructor, before Start is called. A test that needs other chains
// sets the sheet again before its own Start, as the pledge test does.
class TaskChainQueriesTest : public ProgressionTest {
protected:
    TaskChainQueriesTest() {
        // MO_Seed3 has no successor, so the merge chain is three levels long. The score and the
        // chain look-up for the Seeds task depend on that length.
        Sheet("MergeObjectDefinition", R"([
            {"id": "MO_Seed1", "becomes": "MO_Seed2"}, {"id": "MO_Seed2", "becomes": "MO_Seed3"}, {"id": "MO_Seed3"}])");
        Sheet("StoryChainDefinition", R"({"SC_Fox": [{"message_id": "M_Hello", "is_last_message": true}]})");
        Sheet("DialogVoiceDefinition", R"([{"id": "DV_DefaultFallback"}])");
        // The last field of a cost or reward is its quantity, so E1 takes two MO_Seed1. E2, TD1,
        // SH1 and SH2 have no cost and can be completed without contributions. The std::string
        // around the first literal is needed because two plain character pointers can't be joined
        // with a plus.
        Sheet("TaskChainDefinition", std::string(R"({
            "Errand": [{"id": "E1", "task_type": "Repeat", "complete_cost": "RR:R:MergeObject:MO_Seed1:2",
                        "chain_completed_reward": "RR:G:Resource:R_Trophy:1"},
                       {"id": "E2", "task_type": "Repeat", "chain_completed_reward": "RR:G:Resource:R_Trophy:9"}],
            "Chores": [{"id": "C1", "task_type": "Repeat", "complete_cost": "RR:R:MergeObject:MO_Seed1:3"}],
            "Seeds": [{"id": "S1", "task_type": "Repeat", "complete_cost": "RR:R:MergeObject:MO_Seed3:4",
                       "animal_id": "A_Fox"}],
            "Hidden": [{"id": "H1", "task_type": "Repeat", "complete_cost": "RR:R:MergeObject:MO_Seed2:1",
                        "condition_expression": ")") +
                                         AtLevelZero + R"("}],
            "Timed": [{"id": "T1", "task_type": "Repeat", "complete_cost": "RR:R:MergeObject:MO_Seed1:1",
                       "time_limit_in_minutes": 60}],
            "Heard": [{"id": "HD1", "task_type": "Repeat", "complete_cost": "RR:R:MergeObject:MO_Seed1:2",
                       "start_rewards": "RR:G:StoryMessage:SC_Fox#M_Hello:1"}],
            "Told": [{"id": "TD1", "task_type": "Repeat", "start_rewards": "RR:G:StoryMessage:SC_Fox#M_Hello:1"}],
            "Keys": [{"id": "K1", "task_type": "Repeat", "complete_cost": "RR:R:MergeObject:MO_Seed2:1",
                      "rewards": "RR:G:Resource:R_SocialKey:2"}],
            "Shared": [{"id": "SH1", "task_type": "Repeat", "time_limit_in_minutes": 60, "rewards":
                        "RR:G:Resource:R_SocialCurrency:3,RR:G:Resource:R_SocialKey:2,RR:G:Resource:R_Trophy:1"},
                       {"id": "SH2", "task_type": "Repeat", "rewards": "RR:G:Resource:R_Trophy:1"}]})");
    }

    // Hands in one unit per call, so the count must match the cost: one call too many is refused
    // and fails the test. A failed ASSERT leaves only this helper, and the calling test runs on.
    void Contribute(const std::string& chainId, int times) {
        for (int i = 0; i < times; ++i) ASSERT_FALSE(Tasks().ContributeToActiveTask(chainId).HasError());
    }

    // The answer is the id of the chain, not of its task (Errand, not E1), and an empty string
    // when no chain wants the object.
    std::string FirstWanting(const std::string& mergeObjectId) {
        return Tasks().GetFirstActiveTaskIdWithRequirements(RewardType::MergeObject, mergeObjectId);
    }
};

TEST_F(TaskChainQueriesTest, ObjectsGoToTheFirstChainStartedThatStillLacksThem) {
    Start();
    StartChain("Errand");
    StartChain("Chores");
    // Both chains want MO_Seed1, and Errand wins because it was started first.
    EXPECT_EQ(FirstWanting("MO_Seed1"), "Errand");
    EXPECT_EQ(FirstWanting("MO_Seed2"), "");
    // The reward type has to match as well as the id: the same id asked for as a resource is not
    // needed.
    EXPECT_FALSE(Tasks().IsNeededInActiveTask(RewardType::Resource, "MO_Seed1"));
    // Needs are summed over the chains: 2 for E1 and 3 for C1.
    EXPECT_EQ(Tasks().GetActiveTaskChainNeeds(true).ValueOr("MO_Seed1").Quantity, 5);

    Contribute("Errand", 2);
    // Errand now has its 2 of 2, so the search passes over it although its task is still active.
    EXPECT_EQ(FirstWanting("MO_Seed1"), "Chores");
    Contribute("Chores", 3);
    EXPECT_EQ(FirstWanting("MO_Seed1"), "");
    EXPECT_THAT(Tasks().GetRequiredItemsFromActiveTasks(), IsEmpty());

    // The needs are the whole costs, whatever has been handed in.
    EXPECT_EQ(Tasks().GetActiveTaskChainNeeds(true).ValueOr("MO_Seed1").Quantity, 5);
}

// Costs are read once for each text, so what is needed must still follow each chain's task as it moves on.
TEST_F(TaskChainQueriesTest, TheNeedsFollowTheActiveTasksAsTheyMoveOn) {
    Start();
    StartChain("Errand");
    EXPECT_TRUE(Tasks().IsNeededInActiveTask(RewardType::MergeObject, "MO_Seed1"));
    EXPECT_THAT(Tasks().GetRequiredItemsFromActiveTasks(), ElementsAre("MO_Seed1"));

    Contribute("Errand", 2);
    ASSERT_FALSE(Tasks().CompleteTaskInChain("Errand", false).HasError());
    // The active task is now E2, which has no cost, so Errand wants nothing more.
    EXPECT_FALSE(Tasks().IsNeededInActiveTask(RewardType::MergeObject, "MO_Seed1"));
    EXPECT_THAT(Tasks().GetRequiredItemsFromActiveTasks(), IsEmpty());

    // T1 costs one MO_Seed1, so the object is wanted again, this time by another chain.
    StartChain("Timed");
    EXPECT_EQ(FirstWanting("MO_Seed1"), "Timed");
}

TEST_F(TaskChainQueriesTest, AChainWhoseConditionLapsesIsHiddenButKeepsItsTask) {
    Start();
    StartChain("Hidden");
    StartChain("Chores");
    EXPECT_EQ(Tasks().GetTotalNewTasksNotificationQuantity(), 2);
    // The order is checked too: MO_Seed1 is listed first although Hidden, which wants MO_Seed2,
    // was started first.
    EXPECT_THAT(Tasks().GetRequiredItemsFromActiveTasks(), ElementsAre("MO_Seed1", "MO_Seed2"));
    EXPECT_EQ(FirstWanting("MO_Seed2"), "Hidden");

    Grant("RR:G:PlayerXP:XP:10");
    // The player leaves level 0 here, so the condition on H1 no longer holds. The assertions after
    // this depend on the level-up having succeeded.
    ASSERT_TRUE(Game().ContextualPlayer.LevelUp());
    // Hiding doesn't end the task: H1 can still be looked up while the count, the needs and the
    // search leave it out.
    EXPECT_EQ(Tasks().GetActiveTask("Hidden")->Id, "H1");
    EXPECT_EQ(Tasks().GetTotalNewTasksNotificationQuantity(), 1);
    EXPECT_THAT(Tasks().GetRequiredItemsFromActiveTasks(), ElementsAre("MO_Seed1"));
    EXPECT_EQ(FirstWanting("MO_Seed2"), "");

    // The two refusals differ: Hidden is started but not shown, while Errand was not started in
    // this test.
    EXPECT_TRUE(Tasks().ClearNewTaskNotificationForTask("Hidden").HasError(TaskChainErrors::TaskChainNotDisplayable));
    EXPECT_TRUE(Tasks().ClearNewTaskNotificationForTask("Errand").HasError(TaskChainErrors::TaskChainNotActive));
    EXPECT_TRUE(Tasks().ClearNewTaskNotificationForTask("Chores").Response);
    EXPECT_EQ(Tasks().GetTotalNewTasksNotificationQuantity(), 0);
    // The total is 0 although this chain keeps its mark, since only chains that are shown are
    // counted.
    EXPECT_TRUE(Tasks().GetTaskChain("Hidden")->IsNew);
}

TEST_F(TaskChainQueriesTest, ClearingAllBadgesLeavesHiddenChainsNew) {
    Start();
    StartChain("Hidden");
    StartChain("Chores");
    Grant("RR:G:PlayerXP:XP:10");
    // Hidden must lapse before the badges are cleared, or it would be cleared along with Chores.
    ASSERT_TRUE(Game().ContextualPlayer.LevelUp());
    int cleared = 0;
    MessageBroker::Default().Subscribe<TaskNotificationsClearedEvent>(Owner, [&] { ++cleared; });

    Tasks().ClearNewTasksNotification();
    // Clearing all badges is announced by a single event.
    EXPECT_EQ(cleared, 1);
    EXPECT_FALSE(Tasks().GetTaskChain("Chores")->IsNew);
    EXPECT_TRUE(Tasks().GetTaskChain("Hidden")->IsNew);
}

TEST_F(TaskChainQueriesTest, TimedChainsAndChainsPayingKeysCountAsSocial) {
    Start();
    StartChain("Chores");
    StartChain("Timed");
    StartChain("Keys");
    // C1 has neither a time limit nor a key among its rewards, which makes it the counterexample
    // for the two chains below.
    EXPECT_FALSE(Tasks().IsTaskChainFromSocial(*Tasks().GetTaskChain("Chores")));
    EXPECT_TRUE(Tasks().IsTaskChainFromSocial(*Tasks().GetTaskChain("Timed")));
    EXPECT_TRUE(Tasks().IsTaskChainFromSocial(*Tasks().GetTaskChain("Keys")));

    // With false the social chains are left out. Only Chores remains, so the MO_Seed2 wanted by
    // Keys is absent and the MO_Seed1 of Timed isn't added.
    EXPECT_EQ(Tasks().GetActiveTaskChainNeeds(false).Keys(), std::vector<std::string>{"MO_Seed1"});
    EXPECT_EQ(Tasks().GetActiveTaskChainNeeds(false).ValueOr("MO_Seed1").Quantity, 3);
    // With true Timed is counted as well: 3 + 1 = 4.
    EXPECT_EQ(Tasks().GetActiveTaskChainNeeds(true).ValueOr("MO_Seed1").Quantity, 4);
}

TEST_F(TaskChainQueriesTest, ASocialTaskCountsForTheCommunityWithTheSocialResourcesItPaid) {
    Start();
    RunFrames(40);
    ASSERT_FALSE(Await(Game().Groups.SetGroupName("Hedgerow")).HasError());
    // Takes the total straight from the response, without checking for an error first.
    const auto weekly = [this](WeeklyContent content) { return Game().Groups.GetTotalWeeklyContent(content).Response; };

    StartChain("Shared");
    // SH1 is timed and pays keys, so it is social on both grounds.
    ASSERT_FALSE(Tasks().CompleteTaskInChain("Shared", false).HasError());
    EXPECT_EQ(weekly(WeeklyContent::Tasks), 1);
    // Just the 3 R_SocialCurrency are counted here. The trophy paid with them is left out, or the
    // total would be 4.
    EXPECT_EQ(weekly(WeeklyContent::Resource), 3);
    EXPECT_EQ(weekly(WeeklyContent::Keys), 2);

    // The next task is neither timed nor paying keys, so it is the player's own.
    ASSERT_FALSE(Tasks().CompleteTaskInChain("Shared", true).HasError());
    EXPECT_EQ(weekly(WeeklyContent::Tasks), 1);
}

TEST_F(TaskChainQueriesTest, TheScoreWeighsWhatTheBoardsHoldByLevel) {
    Start();
    const auto seeds = StartChain("Seeds");
    EXPECT_EQ(Tasks().GetProgressScoreForTask(*seeds), 0);
    Grant("RR:G:MergeObject:MO_Seed3:1");
    // Four MO_Seed3 make up 16 points, so each third-level object weighs 4, and the one on the
    // board gives 4 / 16 = 0.25.
    EXPECT_FLOAT_EQ(Tasks().GetProgressScoreForTask(*seeds), 0.25F); // 4 of 16
    Grant("RR:G:MergeObject:MO_Seed3:5");
    // Six objects would give 24 of 16, but the score is capped at 1.
    EXPECT_FLOAT_EQ(Tasks().GetProgressScoreForTask(*seeds), 1);

    const auto chains = Tasks().GetMergeObjectChainsForTask("Seeds");
    ASSERT_EQ(chains.size(), 1U);
    // The map is keyed by the object the task wants, and its value lists the whole merge chain up
    // to it, here MO_Seed1 to MO_Seed3.
    EXPECT_EQ(chains.ValueOr("MO_Seed3").size(), 3U);
    // Chores is defined but not started, so it has no task to read a cost from.
    EXPECT_THAT(Tasks().GetMergeObjectChainsForTask("Chores"), IsEmpty());

    const auto free = StartChain("Errand");
    Contribute("Errand", 2);
    ASSERT_FALSE(Tasks().CompleteTaskInChain("Errand", false).HasError());
    EXPECT_EQ(Tasks().GetActiveTask("Errand")->Id, "E2");
    // The pointer from StartChain follows the chain as it moves on, so this scores E2. A task
    // without a cost scores 0, not 1, although it can be completed.
    EXPECT_EQ(Tasks().GetProgressScoreForTask(*free), 0);
}

TEST_F(TaskChainQueriesTest, LookUpsAnswerForStartedAndUnknownChainsAlike) {
    Start();
    StartChain("Seeds");
    const auto errand = StartChain("Errand");
    // A task is found in the definitions even when its chain hasn't been started, whereas the
    // look-up of a chain by task id below finds started chains only.
    EXPECT_EQ(Tasks().GetTask("C1")->Id, "C1");
    EXPECT_EQ(Tasks().GetTask("Nothing"), nullptr);
    // Any task of a started chain leads to it, not just the active one: E1 is active here.
    EXPECT_EQ(Tasks().GetTaskChainByTaskId("E2"), errand);
    EXPECT_EQ(Tasks().GetTaskChainByTaskId("C1"), nullptr);
    EXPECT_EQ(Tasks().GetTaskChain(""), nullptr);
    EXPECT_EQ(Tasks().GetActiveTask("Chores"), nullptr);
    // Both tasks of Errand carry a chain reward, 1 trophy on E1 and 9 on E2. The answer is that of
    // the last task.
    EXPECT_EQ(Tasks().GetChainCompletionReward("Errand").ToString(), "RR:G:Resource:R_Trophy:9");
    EXPECT_TRUE(Tasks().GetChainCompletionReward("Nothing").IsEmpty());
    ASSERT_EQ(Tasks().GetActiveAnimalTaskChains("A_Fox").size(), 1U);
    EXPECT_EQ(Tasks().GetActiveAnimalTaskChains("A_Fox")[0]->Id, "Seeds");

    // Packs both counts into a pair so that one comparison checks them together.
    const auto progress = [this](const std::string& id) {
        const TaskChainProgress counted = Tasks().GetTaskChainProgress(id);
        return std::pair(counted.Completed, counted.Total);
    };
    EXPECT_EQ(progress("Errand"), std::pair(0, 2));
    // The total comes from the definition, so a chain not yet started has one too. An unknown
    // chain has a total of 0.
    EXPECT_EQ(progress("Chores"), std::pair(0, 1));
    EXPECT_EQ(progress("Nothing"), std::pair(0, 0));
    Contribute("Errand", 2);
    ASSERT_FALSE(Tasks().CompleteTaskInChain("Errand", false).HasError());
    EXPECT_EQ(progress("Errand"), std::pair(1, 2));
    // E2 costs nothing, so it completes without contributions.
    ASSERT_FALSE(Tasks().CompleteTaskInChain("Errand", false).HasError());
    EXPECT_EQ(progress("Errand"), std::pair(2, 2));
}

TEST_F(TaskChainQueriesTest, AReadyTaskIsFoundOnlyWhileShown) {
    Start();
    StartChain("Hidden");
    EXPECT_FALSE(Tasks().AreAnyActiveTasksReadyToComplete());
    // H1 costs a single MO_Seed2, so one unit makes it ready.
    Contribute("Hidden", 1);
    EXPECT_TRUE(Tasks().AreAnyActiveTasksReadyToComplete());
    Grant("RR:G:PlayerXP:XP:10");
    ASSERT_TRUE(Game().ContextualPlayer.LevelUp());
    // The cost stays paid, but a task that isn't shown is not reported as ready.
    EXPECT_FALSE(Tasks().AreAnyActiveTasksReadyToComplete());
}

TEST_F(TaskChainQueriesTest, ATaskTakesNothingBeforeItsIntroIsPlayedButMayBeClaimedOnceItIsQueued) {
    Start();
    StartChain("Heard");
    StartChain("Told");
    EXPECT_EQ(FirstWanting("MO_Seed1"), "");
    // Told has no cost, yet it isn't ready either: the story message in its start rewards holds it
    // back.
    EXPECT_FALSE(Tasks().AreAnyActiveTasksReadyToComplete());

    ASSERT_FALSE(Game().StoryMessages.QueueStoryMessage("SC_Fox", "M_Hello", false).HasError());
    // Queuing is not enough for Heard to take objects. The ready task below is therefore Told, as
    // Heard still lacks its two MO_Seed1.
    EXPECT_EQ(FirstWanting("MO_Seed1"), "");
    EXPECT_TRUE(Tasks().AreAnyActiveTasksReadyToComplete());

    // The body is empty because the call in the condition does the work, and it is repeated until
    // it reports nothing more played.
    while (Game().StoryMessages.PlayQueuedMessages(NarrativeMessageType::Simple).Response) {
    }
    EXPECT_EQ(FirstWanting("MO_Seed1"), "Heard");
    EXPECT_THAT(Tasks().GetRequiredItemsFromActiveTasks(), ElementsAre("MO_Seed1"));
}

TEST_F(TaskChainQueriesTest, WithoutAPledgeChainThePledgeQueriesAnswerNone) {
    Start();
    // Without a pledge chain, -1 stands for no time and, below, for no rate, which keeps it apart
    // from a true rate of 0.
    EXPECT_EQ(Tasks().GetNextPledgeTaskStartAtInSeconds(), -1);
    const PreviousPledgeTask previous = Await(Tasks().GetPreviousTaskInChainByType(TaskType::Pledge));
    EXPECT_EQ(previous.Task, nullptr);
    EXPECT_EQ(previous.TotalCompletionRate, -1);
}

TEST_F(TaskChainQueriesTest, ThePledgeChainTellsWhenItsNextTaskComesAndHowManyKeptTheLastOne) {
    Sheet("TaskChainDefinition", R"({"Pledge": [
        {"id": "P1", "task_type": "Pledge", "time_limit_in_minutes": 1440, "prevent_next_if_not_expired": true},
        {"id": "P2", "task_type": "Pledge", "time_limit_in_minutes": 1440, "prevent_next_if_not_expired": true,
         "on_completion_loop_back_to_task_id": "P1"}]})");
    Start();
    // The pledge chain is under way after Start alone, with no StartChain call.
    ASSERT_EQ(Tasks().GetActiveTask("Pledge")->Id, "P1");
    Loop().SkipWallTime(600);
    // 1440 minutes are 86400 seconds, and 600 of them have passed.
    EXPECT_EQ(Tasks().GetNextPledgeTaskStartAtInSeconds(), 85800);

    // Between a pledge and the next there is no previous one to show.
    ASSERT_FALSE(Tasks().CompleteTaskInChain("Pledge", false).HasError());
    EXPECT_EQ(Tasks().GetActiveTask("Pledge"), nullptr);
    // Completing P1 early doesn't bring P2 forward: the wait still runs to the end of P1's day.
    EXPECT_EQ(Tasks().GetNextPledgeTaskStartAtInSeconds(), 85800);
    EXPECT_EQ(Await(Tasks().GetPreviousTaskInChainByType(TaskType::Pledge)).Task, nullptr);

    Loop().SkipWallTime(85800);
    // Skipping time only moves the clock. The refresh is what takes up P2, exactly when the wait
    // runs out.
    Tasks().RefreshTaskChains();
    ASSERT_EQ(Tasks().GetActiveTask("Pledge")->Id, "P2");
    PreviousPledgeTask previous = Await(Tasks().GetPreviousTaskInChainByType(TaskType::Pledge));
    ASSERT_NE(previous.Task, nullptr);
    EXPECT_EQ(previous.Task->Id, "P1");
    // The rate is a fraction, not a percentage: P1 was kept, so it is 1.
    EXPECT_EQ(previous.TotalCompletionRate, 1);

    // A pledge declined is not counted. The first pledge follows the one that loops back to it.
    ASSERT_FALSE(Tasks().CompleteTaskInChain("Pledge", true).HasError());
    // P2 started at the refresh above and was declined at once, so its whole day has to pass
    // before P1 can return.
    Loop().SkipWallTime(86400);
    Tasks().RefreshTaskChains();
    ASSERT_EQ(Tasks().GetActiveTask("Pledge")->Id, "P1");
    previous = Await(Tasks().GetPreviousTaskInChainByType(TaskType::Pledge));
    ASSERT_NE(previous.Task, nullptr);
    // The previous task is found through the loop, not by position in the list, where nothing
    // comes before P1.
    EXPECT_EQ(previous.Task->Id, "P2");
    EXPECT_EQ(previous.TotalCompletionRate, 0);
}

} // namespace
} // namespace vallowyn

/*
 * Takes chains through their whole life: started, paid for, completed, timed out, kept waiting,
 * looped, cancelled and restored after a restart. The fixture loads the definitions and writes
 * what it hears on the message broker into one list, so tests can check the order of announcements
 * as well as the state they leave. Tests about time skip the wall clock and then refresh the
 * chains or tick the service, since an overdue or waiting task moves on at a refresh and not when
 * the clock does. Telemetry events serve as the record of what was started, completed, timed out
 * or cancelled.
 */
#include "progression/tasks/TaskChainService.h"

#include <string>
#include <vector>

#include "core/tags/Tags.h"
#include "progression/ProgressionTest.h"
#include "progression/player/ContextualPlayerService.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using TaskChainErrors = ITaskChainService::ErrorCodes;

// Repeat and set-piece chains start only when asked, so each test starts the ones it needs.
constexpr const char* Chains = R"({
    "Chores": [
        {"id": "C1", "task_type": "Repeat", "complete_cost": "RR:R:MergeObject:MO_Seed1:3",
         "rewards": "RR:G:Resource:R_Trophy:5", "chain_completed_reward": "RR:G:Resource:R_HardCurrency:1"},
        {"id": "C2", "task_type": "Repeat", "rewards": "RR:G:Resource:R_Trophy:1"}],
    "Errand": [{"id": "E1", "task_type": "Repeat", "complete_cost": "RR:R:MergeObject:MO_Seed1:2"}],
    "Timed": [
        {"id": "T1", "task_type": "SetPiece"},
        {"id": "T2", "task_type": "SetPiece", "time_limit_in_minutes": 60},
        {"id": "T3", "task_type": "SetPiece", "complete_cost": "RR:R:MergeObject:MO_Seed1:1",
         "time_limit_in_minutes": 60}],
    "Loop": [
        {"id": "L1", "task_type": "SetPiece", "time_limit_in_minutes": 1},
        {"id": "L2", "task_type": "SetPiece", "time_limit_in_minutes": 1, "on_completion_loop_back_to_task_id": "L1"}],
    "Window": [
        {"id": "W1", "task_type": "Repeat", "time_limit_in_minutes": 30, "prevent_next_if_not_expired": true},
        {"id": "W2", "task_type": "Repeat"}],
    "Gated": [{"id": "G1", "task_type": "Repeat", "condition_expression":
        "{\"ConditionType\": \"PlayerLevel\", \"Key\": \"\", \"Operator\": \"GreaterThanOrEqual\", \"Value\": 1}"}],
    "Empty": []
})";

// The subscriptions are made before Start, so the list also collects what is announced while the
// game starts. Tests that compare signals clear it just before the step they measure.
class TaskChainTest : public ProgressionTest {
protected:
    TaskChainTest() {
        Sheet("TaskChainDefinition", Chains);
        MessageBroker& broker = MessageBroker::Default();
        // Keeps only the last tag of a report, which relies on each report carrying at least one.
        // Names such as TaskAvailable, TaskCompletable and TaskCompleted reach the list this way.
        broker.Subscribe<TagsReported>(Owner,
                                       [this](const TagsReported& tags) { Signals.push_back(tags.Tags.back()); });
        // These three events get their names by hand, so they stand in one list with the tags, in
        // the order of arrival.
        broker.Subscribe<ActiveTaskListChangedEvent>(Owner, [this] { Signals.push_back("ActiveTaskListChanged"); });
        broker.Subscribe<TaskChainUpdatedEvent>(Owner, [this] { Signals.push_back("TaskChainUpdated"); });
        broker.Subscribe<TaskChainCompletedEvent>(Owner, [this] { Signals.push_back("TaskChainCompleted"); });
    }

    // The empty string stands both for a chain that isn't started and for one waiting between two
    // tasks, so a test can compare the result without checking for null.
    std::string ActiveTaskOf(const std::string& chainId) {
        const auto task = Tasks().GetActiveTask(chainId);
        return task ? task->Id : "";
    }

    // Pays one unit per call and stops at the first refusal. That failure is recorded, but it ends
    // this helper and not the test that called it.
    void Contribute(const std::string& chainId, int times) {
        for (int i = 0; i < times; ++i) ASSERT_FALSE(Tasks().ContributeToActiveTask(chainId).HasError());
    }

    std::vector<std::string> Signals;
};

TEST_F(TaskChainTest, ATaskTakesItsCostUnitByUnitAndPaysOnCompletion) {
    Start();
    const auto chain = StartChain("Chores");
    EXPECT_EQ(ActiveTaskOf("Chores"), "C1");
    EXPECT_TRUE(chain->IsNew);
    // C1 costs three units and none has been paid.
    EXPECT_TRUE(Tasks().CompleteTaskInChain("Chores", false).HasError(TaskChainErrors::CostNotMet));

    Contribute("Chores", 2);
    EXPECT_FALSE(chain->CanCompleteActiveTask.Value());
    Contribute("Chores", 1);
    EXPECT_TRUE(chain->CanCompleteActiveTask.Value());
    // A fourth unit is refused once the cost is met. The error speaks of the chain, but here it
    // means the active task's cost: C2 is still to come. The progress stays at 3.
    EXPECT_TRUE(Tasks().ContributeToActiveTask("Chores").HasError(TaskChainErrors::TaskChainAlreadyComplete));
    EXPECT_EQ(chain->ActiveTaskProgress, 3);

    const auto completed = Tasks().CompleteTaskInChain("Chores", false);
    ASSERT_FALSE(completed.HasError());
    // The response lists the task's own reward only. The chain reward is paid as well, as the
    // balance of R_HardCurrency shows, but it isn't in this list.
    ASSERT_EQ(completed.Response.size(), 1U);
    EXPECT_EQ(completed.Response[0].Id, "R_Trophy");
    EXPECT_EQ(Balance("R_Trophy"), 5);
    // This reward is paid with the task that carries it, C1, although the chain still has C2
    // ahead.
    EXPECT_EQ(Balance("R_HardCurrency"), 1);
    EXPECT_EQ(chain->ActiveTaskProgress, 0);
    EXPECT_EQ(chain->LastCompletedTaskId, "C1");

    // A repeat chain takes up its next task at the next refresh, which the update it announced set off at once.
    EXPECT_EQ(ActiveTaskOf("Chores"), "C2");
    // C2 has no cost, so it can be completed as soon as it is active.
    EXPECT_TRUE(chain->CanCompleteActiveTask.Value());

    Signals.clear();
    // With true the task is completed without its rewards: C2 would have paid one trophy, and the
    // balance stays at 5.
    ASSERT_FALSE(Tasks().CompleteTaskInChain("Chores", true).HasError());
    EXPECT_EQ(Balance("R_Trophy"), 5);
    EXPECT_TRUE(chain->IsComplete);
    EXPECT_THAT(Signals,
                ElementsAre("TaskCompleted", "TaskChainUpdated", "ActiveTaskListChanged", "TaskChainCompleted"));
    // A finished chain stays known to the service, so it can neither be completed again nor, as
    // checked next, started again.
    EXPECT_TRUE(Tasks().CompleteTaskInChain("Chores", false).HasError(TaskChainErrors::TaskChainAlreadyComplete));
    EXPECT_TRUE(Tasks()
                    .StartTaskChain("Chores", RewardContext::None, false)
                    .HasError(TaskChainErrors::TaskChainAlreadyStarted));
}

TEST_F(TaskChainTest, StartingAChainSignalsInOrderAndNotifiesOnceMoreOnlyWhenAsked) {
    Start();
    Signals.clear();
    StartChain("Errand");
    // No TaskCompletable appears, because E1 still wants two units.
    EXPECT_THAT(Signals, ElementsAre("ActiveTaskListChanged", "TaskAvailable", "TaskChainUpdated"));

    Signals.clear();
    // W1 is free, so unlike E1 it reports itself completable. Asking for a notice adds one more
    // ActiveTaskListChanged at the very end.
    ASSERT_FALSE(Tasks().StartTaskChain("Window", RewardContext::StorePurchase, /*notify=*/true).HasError());
    // The update makes every chain check its rules again, so the free task reports itself twice.
    EXPECT_THAT(Signals, ElementsAre("ActiveTaskListChanged", "TaskAvailable", "TaskCompletable", "TaskChainUpdated",
                                     "TaskCompletable", "ActiveTaskListChanged"));
    // The context given to StartTaskChain is passed on to telemetry by name.
    const JsonValue started = Client.TelemetryEvents("TaskStarted").back();
    EXPECT_EQ(started["taskChainId"], JsonValue("Window"));
    EXPECT_EQ(started["taskId"], JsonValue("W1"));
    EXPECT_EQ(started["context"], JsonValue("StorePurchase"));
}

TEST_F(TaskChainTest, RefusalsNameTheirReasonAndChangeNothing) {
    Start();
    StartChain("Chores");
    Contribute("Chores", 3);
    // Completes C1, whose three units were just paid. The next call completes the free C2 and with
    // it the chain.
    ASSERT_FALSE(Tasks().CompleteTaskInChain("Chores", false).HasError());
    ASSERT_FALSE(Tasks().CompleteTaskInChain("Chores", false).HasError());
    StartChain("Window");
    ASSERT_FALSE(Tasks().CompleteTaskInChain("Window", false).HasError()); // W2 waits for W1's half hour

    const auto start = [this](const std::string& id) { return Tasks().StartTaskChain(id, RewardContext::None, false); };
    EXPECT_TRUE(start("Nowhere").HasError(TaskChainErrors::TaskChainIdInvalid));
    // A completed chain counts as already started.
    EXPECT_TRUE(start("Chores").HasError(TaskChainErrors::TaskChainAlreadyStarted));
    EXPECT_TRUE(start("Empty").HasError(TaskChainErrors::TaskChainDefinitionIsEmpty));
    // Gated asks for level 1 or more, and a new player is at level 0.
    EXPECT_TRUE(start("Gated").HasError(TaskChainErrors::ConditionsNotMet));
    EXPECT_TRUE(Tasks().AreTaskChainStartConditionsMet("Empty").HasError(TaskChainErrors::TaskChainDefinitionIsEmpty));
    EXPECT_TRUE(Tasks().AreTaskChainStartConditionsMet("Nowhere").HasError(TaskChainErrors::TaskChainIdInvalid));
    // An unmet condition is a plain false here, not an error, whereas starting the same chain is
    // refused with ConditionsNotMet.
    EXPECT_FALSE(Tasks().AreTaskChainStartConditionsMet("Gated").Response);

    // Errand is defined but not started. Contributing to it gives TaskChainIdInvalid, while
    // completing or cancelling it gives TaskChainNotActive.
    EXPECT_TRUE(Tasks().ContributeToActiveTask("Errand").HasError(TaskChainErrors::TaskChainIdInvalid));
    // Window is started but between two tasks, which is a third case apart from unknown and not
    // started.
    EXPECT_TRUE(Tasks().ContributeToActiveTask("Window").HasError(TaskChainErrors::NoTasksActive));
    EXPECT_EQ(Tasks().GetTaskChain("Window")->ActiveTaskProgress, 0);

    EXPECT_TRUE(Tasks().CompleteTaskInChain("Nowhere", false).HasError(TaskChainErrors::TaskChainIdInvalid));
    EXPECT_TRUE(Tasks().CompleteTaskInChain("Errand", false).HasError(TaskChainErrors::TaskChainNotActive));
    EXPECT_TRUE(Tasks().CompleteTaskInChain("Chores", false).HasError(TaskChainErrors::TaskChainAlreadyComplete));
    EXPECT_TRUE(Tasks().CompleteTaskInChain("Window", false).HasError(TaskChainErrors::NoTasksActive));

    EXPECT_TRUE(Tasks().CancelTaskChain("Nowhere", RewardContext::None).HasError(TaskChainErrors::TaskChainIdInvalid));
    EXPECT_TRUE(Tasks().CancelTaskChain("Errand", RewardContext::None).HasError(TaskChainErrors::TaskChainNotActive));
    // 5 trophies from C1 and 1 from C2: none of the refused calls paid anything.
    EXPECT_EQ(Balance("R_Trophy"), 6);
}

TEST_F(TaskChainTest, ATaskStartedOnCompletionOfTheOneBeforeIsTimedFromItsOwnStart) {
    Start();
    const auto chain = StartChain("Timed");
    // T1 has no time limit, so these two hours don't end it. They would use up the hour of T2 if
    // that were counted from the start of the chain.
    Loop().SkipWallTime(2 * 3600);
    ASSERT_FALSE(Tasks().CompleteTaskInChain("Timed", false).HasError());

    EXPECT_EQ(ActiveTaskOf("Timed"), "T2");
    EXPECT_EQ(chain->CurrentTaskId, "T2");
    EXPECT_EQ(chain->LastStartedTaskAt, TimeHelper::CurrentUTCTimeInSeconds());
    // Had T2 kept the start time of T1, this refresh would already end it.
    Tasks().RefreshTaskChains();
    EXPECT_EQ(ActiveTaskOf("Timed"), "T2");
    EXPECT_THAT(Client.TelemetryEvents("TaskTimedOut"), IsEmpty());

    // Its hour over, the free task ends without its rewards; the next one, not paid for, outstays its time.
    Loop().SkipWallTime(3600);
    Tasks().RefreshTaskChains();
    EXPECT_EQ(ActiveTaskOf("Timed"), "T3");
    EXPECT_EQ(Client.TelemetryEvents("TaskTimedOut").size(), 1U);
    // A free task that runs out of time is recorded both as timed out and as completed.
    EXPECT_EQ(Client.TelemetryEvents("TaskCompleted").back()["taskId"], JsonValue("T2"));

    Loop().SkipWallTime(3600);
    Tasks().RefreshTaskChains();
    Tasks().RefreshTaskChains();
    EXPECT_EQ(ActiveTaskOf("Timed"), "T3");
    // T3 is not paid for, so it can't be completed and stays active, and each refresh reports it
    // overdue again: 1 for T2 and 2 for T3.
    EXPECT_EQ(Client.TelemetryEvents("TaskTimedOut").size(), 3U);
}

TEST_F(TaskChainTest, ALoopingChainOfTimedTasksMovesOnOneTaskAtATime) {
    Start();
    const auto chain = StartChain("Loop");
    Loop().SkipWallTime(61);
    Tasks().RefreshTaskChains();
    // L2 starts at this refresh with a full minute of its own, so the same refresh doesn't end it
    // too.
    EXPECT_EQ(ActiveTaskOf("Loop"), "L2");
    EXPECT_EQ(Client.TelemetryEvents("TaskTimedOut").size(), 1U);

    Loop().SkipWallTime(61);
    Tasks().RefreshTaskChains();
    EXPECT_EQ(ActiveTaskOf("Loop"), "L1");
    // The count covers L1 and L2, yet the chain isn't complete, because L2 leads back to L1.
    EXPECT_EQ(chain->GetCompletedTaskCount(), 2);
    EXPECT_FALSE(chain->IsComplete);
}

TEST_F(TaskChainTest, TheNextTaskOfARepeatChainWaitsForTheWindowOfTheOneBefore) {
    Start();
    const auto chain = StartChain("Window");
    Loop().SkipWallTime(600);
    ASSERT_FALSE(Tasks().CompleteTaskInChain("Window", false).HasError());
    EXPECT_EQ(ActiveTaskOf("Window"), "");
    // The half hour runs from the start of W1, not from its completion: 600 of the 1800 seconds
    // are already gone.
    EXPECT_EQ(chain->GetNextTaskAt(), chain->LastStartedTaskAt + 1800);

    // 600 + 1199 = 1799, one second short. The single second after it reaches 1800, and the wait
    // ends at exactly that point.
    Loop().SkipWallTime(1199);
    Tasks().RefreshTaskChains();
    EXPECT_EQ(ActiveTaskOf("Window"), "");
    Loop().SkipWallTime(1);
    Tasks().RefreshTaskChains();
    EXPECT_EQ(ActiveTaskOf("Window"), "W2");
    // W2 has no time limit and nothing follows it, so there is no next time to give.
    EXPECT_EQ(chain->GetNextTaskAt(), -1);
}

TEST_F(TaskChainTest, TheServiceRefreshesOnItsFirstTickAndThenEveryFiveMinutesOfTicks) {
    Start();
    StartChain("Window"); // its free task reports itself completable at every refresh
    // A refresh can't be seen directly, so it is counted by the signal of the one free task that
    // is active. A second free task would double the count.
    const auto refreshes = [this] { return std::ranges::count(Signals, "TaskCompletable"); };
    // Starting the chain has already reported the task as completable, so the list is emptied
    // before counting.
    Signals.clear();

    Tasks().Tick(1);
    EXPECT_EQ(refreshes(), 1);
    // These 299 ticks of one second bring the time since the first refresh to 299. The tick after
    // them makes it 300, which sets off the second refresh.
    for (int i = 0; i < 299; ++i) Tasks().Tick(1);
    EXPECT_EQ(refreshes(), 1);
    Tasks().Tick(1);
    EXPECT_EQ(refreshes(), 2);
}

TEST_F(TaskChainTest, NarrativeTasksOfOneAnimalTakeTurnsInTheOrderOfStarting) {
    Sheet("TaskChainDefinition", R"({
        "First": [{"id": "F1"}],
        "Second": [{"id": "S1"}],
        "Other": [{"id": "O1", "task_type": "Intro"}]})");
    Start();
    EXPECT_EQ(ActiveTaskOf("First"), "F1");
    // The chain is started but has no active task: First and Second name neither a type nor an
    // animal, so they share one turn. The Intro task in Other isn't held up by it.
    EXPECT_EQ(ActiveTaskOf("Second"), "");
    EXPECT_EQ(ActiveTaskOf("Other"), "O1");
    const std::vector<JsonValue> started = Client.TelemetryEvents("TaskStarted"); // intro chains start first
    ASSERT_EQ(started.size(), 3U);
    EXPECT_EQ(started[2]["taskChainId"], JsonValue("Second"));
    // A chain that has to wait is still recorded as started, with an empty task id.
    EXPECT_EQ(started[2]["taskId"], JsonValue(""));

    ASSERT_FALSE(Tasks().CompleteTaskInChain("First", false).HasError());
    // The turn passes on with the completion itself, without a refresh called by the test.
    EXPECT_EQ(ActiveTaskOf("Second"), "S1");
}

TEST_F(TaskChainTest, ACancelledChainStartsAgainFromItsFirstTask) {
    Start();
    StartChain("Chores");
    Contribute("Chores", 3);
    ASSERT_FALSE(Tasks().CompleteTaskInChain("Chores", false).HasError());
    // C2 is active at this point, so the checks below can tell a new start at C1 from a resumed
    // chain.
    ASSERT_FALSE(Tasks().CancelTaskChain("Chores", RewardContext::None).HasError());
    // Cancelling removes the chain altogether. That is why it may be started again, which is
    // refused for a chain that was completed.
    EXPECT_EQ(Tasks().GetTaskChain("Chores"), nullptr);
    EXPECT_EQ(Client.TelemetryEvents("TaskChainCancelled").back()["taskChainId"], JsonValue("Chores"));

    const auto again = StartChain("Chores");
    EXPECT_EQ(ActiveTaskOf("Chores"), "C1");
    EXPECT_EQ(again->ActiveTaskProgress, 0);
    EXPECT_EQ(again->GetCompletedTaskCount(), 0);
}

TEST_F(TaskChainTest, ARewardMayCancelItsOwnChainAndStartAnother) {
    // In these rewards RR:R takes a chain away and RR:G starts one. S1 thus cancels Self while
    // Self is still being completed, and then starts Next.
    Sheet("TaskChainDefinition", R"({
        "Self": [{"id": "S1", "task_type": "Repeat", "rewards": "RR:R:TaskChain:Self:1,RR:G:TaskChain:Next:1"},
                 {"id": "S2", "task_type": "Repeat"}],
        "Next": [{"id": "N1", "task_type": "Repeat", "rewards": "RR:G:TaskChain:Self:1"}]})");
    Start();
    StartChain("Self");
    ASSERT_FALSE(Tasks().CompleteTaskInChain("Self", false).HasError());
    // The completion must not bring the chain back or go on to S2 once its rewards have cancelled
    // it.
    EXPECT_EQ(Tasks().GetTaskChain("Self"), nullptr);
    EXPECT_EQ(ActiveTaskOf("Next"), "N1");

    // The chain started by a reward is a new one, from its first task.
    ASSERT_FALSE(Tasks().CompleteTaskInChain("Next", false).HasError());
    EXPECT_EQ(ActiveTaskOf("Self"), "S1");
    // N1 is the only task of Next, so Next ends normally even though its reward has just started
    // another chain.
    EXPECT_TRUE(Tasks().GetTaskChain("Next")->IsComplete);
}

TEST_F(TaskChainTest, ANightfallGrantedByATaskRefreshesTheChainsButDoesNotCompleteThatTaskTwice) {
    // The time skip in D1's rewards can only bring on night if the day and night feature is
    // available.
    Sheet("FeatureDefinition", R"([{"id": "P_DayNight", "feature": "DayNight", "enabled": true,
                                    "initially_available": true}])");
    Sheet("TaskChainDefinition", R"({"Dusk": [
        {"id": "D1", "task_type": "SetPiece", "time_limit_in_minutes": 1, "rewards": "RR:G:TimeSkip:Dusk:600"},
        {"id": "D2", "task_type": "SetPiece"}]})");
    Start();
    StartChain("Dusk");
    Loop().SkipWallTime(61); // overdue, but no refresh has noticed yet

    // The rewards bring nightfall, which refreshes the chains while D1 is overdue and still being
    // completed. If that refresh took D1 for an unfinished task, it would end it a second time and
    // report a timeout.
    ASSERT_FALSE(Tasks().CompleteTaskInChain("Dusk", false).HasError());
    EXPECT_EQ(Game().ContextualPlayer.GetPlayer()->DayNightCycle, DayNightCyclePresence::Night);
    EXPECT_EQ(ActiveTaskOf("Dusk"), "D2");
    // One event, not two, shows that the refresh within the completion left D1 alone.
    EXPECT_EQ(Client.TelemetryEvents("TaskCompleted").size(), 1U);
    EXPECT_THAT(Client.TelemetryEvents("TaskTimedOut"), IsEmpty());
}

TEST_F(TaskChainTest, AChainResumesItsTaskAfterARestartWithItsProgressAndItsStart) {
    Start();
    const auto chain = StartChain("Timed");
    // T1 and T2 are free, so two completions lead to T3, the task with both a cost and a time
    // limit.
    ASSERT_FALSE(Tasks().CompleteTaskInChain("Timed", false).HasError());
    ASSERT_FALSE(Tasks().CompleteTaskInChain("Timed", false).HasError()); // T3 now runs, its hour from now
    Contribute("Timed", 1);
    // Noted before the restart, since afterwards the chains are looked up anew instead of through
    // the old pointer.
    const std::int64_t startedAt = chain->LastStartedTaskAt;
    StartChain("Errand");
    Contribute("Errand", 1);

    // Half of T3's hour passes, so it is still within its time on return, and a start time reset
    // by the restart would differ from the saved one.
    Loop().SkipWallTime(1800);
    Restart();
    EXPECT_EQ(ActiveTaskOf("Timed"), "T3");
    EXPECT_EQ(Tasks().GetTaskChain("Timed")->LastStartedTaskAt, startedAt);
    // Whether the task can be completed is right again after loading, from the one unit paid
    // before.
    EXPECT_TRUE(Tasks().GetTaskChain("Timed")->CanCompleteActiveTask.Value());
    EXPECT_EQ(Tasks().GetTaskChain("Errand")->ActiveTaskProgress, 1);
    // The order of starting survives the restart: Timed was started before Errand.
    EXPECT_EQ(Tasks().GetActiveTaskChains()[0]->Id, "Timed");

    // A chain whose definition is gone is dropped, and is not saved again.
    Sheet("TaskChainDefinition", R"({"Errand": [{"id": "E1", "task_type": "Repeat"}]})");
    Restart();
    EXPECT_EQ(Tasks().GetTaskChain("Timed"), nullptr);
    // The saved text is compared whole, so the key names and their order count. Here cti holds the
    // active task and lsa its start time. The progress of 1 is kept although the new E1 no longer
    // has a cost.
    EXPECT_EQ(Tasks().GetDataForPersistence(), R"([{"id":"Errand","cti":"E1","lsa":)" +
                                                   std::to_string(Tasks().GetTaskChain("Errand")->LastStartedTaskAt) +
                                                   R"(,"IsNew":true,"ActiveTaskProgress":1}])");
}

} // namespace
} // namespace vallowyn

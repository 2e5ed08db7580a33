/*
 * Runs the progression samples through the shared saved-model tests and checks how a task chain
 * finds its next task. A chain stores its position as the id of the last completed task and looks
 * that id up in the rows of its definition. The chain tests therefore load rows through Define,
 * set the id or a start time, and ask what follows.
 */
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "contracts/SavedModels.h"
#include "contracts/progression/ContextualPlayerModel.h"
#include "contracts/progression/DailyTaskModel.h"
#include "contracts/progression/PermissionModel.h"
#include "contracts/progression/SharedPlayerModel.h"
#include "contracts/progression/TaskChainModel.h"
#include "contracts/progression/TaskPoolModel.h"
#include "core/staticdata/StaticDataMappings.h"
#include "core/time/TimeHelper.h"

namespace vallowyn {

namespace {

// Time stamps such as 4102444800 do not fit a signed 32-bit integer, so a member narrowed to int
// would fail the round trip. A FontMultiplier of 0 is expected to come back as 1.
const SavedModelCase ProgressionModels[] = {
    Saved<PermissionModel>(R"({"permissions": ["Merge", "Idle"]})"),
    Saved<ContextualPlayerModel>(
        R"({"level": 4, "xp": 17, "remainingTimeToNextCycleInSeconds": 12.5, "DayNightCycle": "Night"})"),
    Saved<SharedPlayerModel>(R"({"name": "Brave Moss", "nameTag": "0042", "acceptedTerms": true, "hasBeenVIP": true,
        "InitialDeviceCheck": true, "GoogleEmail": "moss@example.com", "RealName": "Moss", "SfxVolume": 1,
        "MusicVolume": 2, "SpeechVolume": 3, "Notification": true, "StoreNotification": true, "VovoviWatch": true,
        "Chat": true, "TouchSensitivity": 5.5, "FontMultiplier": 1.25, "Force60FPS": true, "QualityLevel": 4,
        "createdAt": 4102444800, "Badges": [{"BadgeId": "Founder", "AcquiredAt": 4102444801}],
        "playerThemeId": "Meadow", "playerAvatarId": "Fox", "firstTreeGrantedAt": 5, "isFirstTreePlanted": true,
        "LastSessionPerformance": {"AverageFPS": 1, "BestFPS": 2, "WorstFPS": 3, "AverageCPUTiming": 4,
            "BestCPUTiming": 5, "WorstCPUTiming": 6, "AverageGPUTiming": 7, "BestGPUTiming": 8, "WorstGPUTiming": 9},
        "DeliveredTransactionIds": ["T1"]})",
                             {{"FontMultiplier", 1}}),
    Saved<TaskChainModel>(R"({"id": "Fox", "lci": "Fox1", "cti": "Fox2", "lsa": 4102444800, "lca": 4102444700,
        "c": true, "IsNew": true, "ActiveTaskProgress": 2})"),
    Saved<DailyTaskBucketModel>(R"({"tu": 4102444800, "ActiveTasks": [{"id": "Merge", "TaskProgress": 5,
        "CompletionRequirement": 5, "ConstructedTargetId": "MO_Seed1", "c": true}]})"),
    Saved<TaskPoolModel>(R"({"LastFreeRefreshAt": 4102444800, "LastAdWatchRefreshAt": 1, "ActiveTasks": [
        {"BucketId": "Easy", "DefinitionId": "Nuts", "TaskProgress": 1, "StreakRemaining": 2, "IsNew": true}]})"),
};

INSTANTIATE_TEST_SUITE_P(Progression, SavedModel, testing::ValuesIn(ProgressionModels), NameOfModel);

class StartedChain : public LoopTest {
protected:
    // Replaces the whole definition but leaves the rest of the chain's state alone. Rows that
    // break the table's rules make it throw.
    void Define(std::string_view rows) {
        Chain.Definition = std::make_shared<TaskChainDefinition>();
        Chain.Definition->SetItems(FromJson<TaskChainDefinition::ItemList>(rows));
    }

    // Leaves lastCompleted set on the chain, so checks that follow a call describe the chain in
    // that position.
    std::string NextAfter(std::string lastCompleted) {
        Chain.LastCompletedTaskId = std::move(lastCompleted);
        const auto next = Chain.GetNextTask();
        return next ? next->Id : "none";
    }

    TaskChainModel Chain;
};

TEST_F(StartedChain, MovesOnByRowOrByLoopingBack) {
    Define(R"([{"id": "A"}, {"id": "B", "on_completion_loop_back_to_task_id": "A"},
               {"id": "C", "on_completion_loop_back_to_task_id": "Gone"}, {"id": "D"}])");

    // An empty id means that nothing has been completed yet. The chain then offers no next task,
    // not even its first row.
    EXPECT_EQ(NextAfter(""), "none");
    EXPECT_FALSE(Chain.IsTaskCompleted("A"));
    EXPECT_EQ(Chain.GetCompletedTaskCount(), 0);

    EXPECT_EQ(NextAfter("A"), "B");
    // C loops back to a task that does not exist. That ends the chain and does not fall through to
    // D, the row after it.
    EXPECT_EQ(NextAfter("C"), "none");
    EXPECT_EQ(NextAfter("D"), "none");

    // Has to be the last of these calls, because the checks below rely on the chain standing at B.
    // Rows up to and including B then count as completed, which makes two.
    EXPECT_EQ(NextAfter("B"), "A");
    EXPECT_TRUE(Chain.IsTaskCompleted("B"));
    EXPECT_FALSE(Chain.IsTaskCompleted("C"));
    EXPECT_EQ(Chain.GetCompletedTaskCount(), 2);
}

TEST_F(StartedChain, WaitsOutTheLastTasksTimeOnlyWhenThatTaskSaysSo) {
    Define(R"([{"id": "A", "time_limit_in_minutes": 30},
               {"id": "B", "time_limit_in_minutes": 30, "prevent_next_if_not_expired": true}])");
    const std::int64_t now = TimeHelper::CurrentUTCTimeInSeconds();
    // The limit of 30 minutes is 1800 seconds, so a start 1799 seconds ago leaves one second to
    // go.
    Chain.LastStartedTaskAt = now - 1799;

    Chain.LastCompletedTaskId = "A";
    // A does not ask for the wait, so its remaining second does not hold up the next task.
    EXPECT_TRUE(Chain.PreviousTaskExpired());

    Chain.LastCompletedTaskId = "B";
    EXPECT_FALSE(Chain.PreviousTaskExpired());
    EXPECT_EQ(Chain.GetNextTaskAt(), now + 1);

    // Moves the start back to exactly 1800 seconds ago, which shows that the limit itself already
    // counts as expired.
    --Chain.LastStartedTaskAt;
    EXPECT_TRUE(Chain.PreviousTaskExpired());
}

TEST_F(StartedChain, CannotHaveTwoTasksOfOneId) {
    // The position is kept as an id alone, so two rows with the same id could not be told apart.
    // The duplicates are not neighbours here, which a check of adjacent rows would miss.
    EXPECT_THROW(Define(R"([{"id": "A"}, {"id": "B"}, {"id": "A"}])"), StaticDataValidationException);
}

} // namespace

} // namespace vallowyn

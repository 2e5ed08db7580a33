/*
 * Takes a TaskPoolService through filling its buckets, payment, completion, rerolls, cancelling,
 * and saving and loading. The fixture writes the sheets and subscribes to the pool's events, then
 * Launch() starts a game, builds the pool on that game's services and grants the animals' cards.
 * Tests fill the pool with RefreshTaskPool or FillWith, pay with ContributeToActiveTask or PayUp,
 * and read the result from the active tasks, balances, telemetry and the recorded events. The pool
 * is built on the game's services, so it has to be dropped before that game is replaced or torn
 * down.
 */
#include "progression/daily/TaskPoolService.h"

#include <algorithm>
#include <memory>
#include <set>

#include "animals/AnimalService.h"
#include "base/reactive/MessageBroker.h"
#include "contracts/backend/IGameContextManager.h"
#include "contracts/progression/TaskEvents.h"
#include "contracts/ui/ScreenMessages.h"
#include "core/rewards/RewardType.h"
#include "core/telemetry/Telemetry.h"
#include "economy/rewards/RewardService.h"
#include "merge/RandomGenerator.h"
#include "progression/daily/TaskPoolCompleteCommand.h"
#include "progression/player/ContextualPlayerService.h"
#include "progression/tasks/TaskChainService.h"
#include "support/game/GameTest.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// Every request costs 2 MO_Seed1, so it takes two contributions to pay. An ordinary completion
// gives 1 R_Trophy and the one that ends the streak gives 5 R_HardCurrency, which lets a test tell
// the two apart by balance. The doubled braces are how fmt writes a literal brace.
std::string Request(const std::string& id, const std::string& animal, int rating) {
    return fmt::format(R"({{"id": "{}", "animal_id": "{}", "challenge_rating": {},
                           "complete_cost": "RR:R:MergeObject:MO_Seed1:2", "rewards": "RR:G:Resource:R_Trophy:1",
                           "streak_completed_rewards": "RR:G:Resource:R_HardCurrency:5"}})",
                       id, animal, rating);
}

std::string Animal(const std::string& id) {
    return fmt::format(R"({{"id": "{}", "rarity_id": "RR_Common", "animal_type": "AT_Wild", "presence": "Both",
                           "enabled": true}})",
                       id);
}

// The pool is not part of the game, so each test makes its own on the game's services. Five animals ask; at level 2
// only the fox has something hard enough, and level 3, which has no row, is rated as the last row says.
class TaskPoolTest : public GameTest {
protected:
    TaskPoolTest() {
        Sheet("AnimalDefinition", "[" + Animal("A_Fox") + "," + Animal("A_Owl") + "," + Animal("A_Hare") + "," +
                                      Animal("A_Kite") + "," + Animal("A_Lynx") + "]");
        Sheet("AnimalTypeDefinition", R"([{"id": "AT_Wild"}])");
        Sheet("AnimalLevelDefinition", R"({"RR_Common": [{"level": 1, "xp_required": 10}, {"level": 2}]})");
        // Both ends of a band count: in the band of 2 to 4, TP_Owl at 2 and TP_Hare at 4 are
        // eligible. Only the fox has two requests there, so only its streak can go on after a
        // completion; TP_Mid at 5 and TP_Hard at 9 fall outside.
        Sheet("TaskPoolDefinition", "[" + Request("TP_Fox1", "A_Fox", 3) + "," + Request("TP_Fox2", "A_Fox", 2) + "," +
                                        Request("TP_Owl", "A_Owl", 2) + "," + Request("TP_Hare", "A_Hare", 4) + "," +
                                        Request("TP_Kite", "A_Kite", 3) + "," + Request("TP_Lynx", "A_Lynx", 4) + "," +
                                        Request("TP_Hard", "A_Fox", 9) + "," + Request("TP_Mid", "A_Owl", 5) + "]");
        // The rows are out of level order on purpose of the fallback: the last one written is for
        // level 1, not for the highest level. Level 3 therefore gets the band 5 to 5 and TP_Mid,
        // where a fallback to the highest level would give 9 and TP_Hard.
        Sheet("TaskPoolChallengeRatingDefinition", R"({"CR_Main": [
            {"player_level": 0, "min_rating": 2, "max_rating": 4},
            {"player_level": 2, "min_rating": 9, "max_rating": 9},
            {"player_level": 1, "min_rating": 5, "max_rating": 5}]})");
        // B_Day has presence Both and so fills by day; B_Night fills at night only. Their streak
        // lengths differ, 3 and 1, so a task's StreakRemaining also shows which bucket it was
        // drawn for.
        Sheet("TaskPoolBucketDefinition", R"([
            {"id": "B_Day", "challenge_rating_id": "CR_Main", "number_of_tasks": 3, "max_task_streak": 3,
             "cycle_presence": "Both"},
            {"id": "B_Night", "challenge_rating_id": "CR_Main", "number_of_tasks": 1, "max_task_streak": 1,
             "cycle_presence": "Night"}])");
        Sheet("ConfigurationDefinition", R"({"day_night_cycle_duration_in_seconds": 600,
                                             "task_pool_refresh_cost": "RR:R:Resource:R_HardCurrency:3",
                                             "task_pool_free_refresh_interval_minutes": 10})");
        Sheet("TaskChainDefinition", R"({"TC_Fox": [{"id": "T_Fox", "animal_id": "A_Fox", "task_type": "Repeat",
                                                      "complete_cost": "RR:R:MergeObject:MO_Seed1:1"}]})");
        // Subscribed here and not in Launch(), which some tests call again: a second subscription
        // would count each event twice.
        MessageBroker::Default().Subscribe<ActiveTaskListChangedEvent>(Owner, [this] { ++ListChanges; });
        MessageBroker::Default().Subscribe<TaskPoolTaskRemovedEvent>(
            Owner, [this](const TaskPoolTaskRemovedEvent& removed) { Removed.push_back(removed.TaskPoolTaskId); });
        Launch();
    }

    // Can be called again within a test to begin with a new game, with the player's level and
    // chains back at the start. The old pool goes first because it was built on the previous
    // game's services. ListChanges is cleared last, so that notices from the set-up don't count;
    // Removed is not cleared and keeps what earlier launches recorded.
    void Launch() {
        Pool.reset();
        Start();
        Pool = std::make_unique<TaskPoolService>(Game().Telemetry, Game().Animals, Game().RandomNumbers, Game().Rewards,
                                                 Game().TaskChains, Game().ContextualPlayer);
        Pool->LoadStaticData(Game().Contexts.GetCurrentContext());
        Await(Pool->CreateDefaultUserData());
        Grant("RR:G:AnimalCard:A_Fox:1,RR:G:AnimalCard:A_Owl:1,RR:G:AnimalCard:A_Hare:1,RR:G:AnimalCard:A_Kite:1,"
              "RR:G:AnimalCard:A_Lynx:1");
        ListChanges = 0;
    }

    // As a member of this fixture the pool would otherwise be destroyed only after
    // GameTest::TearDown() had run, and so outlive the game it was built on.
    void TearDown() override {
        Pool.reset();
        GameTest::TearDown();
    }

    std::vector<std::string> Ids() const {
        std::vector<std::string> ids;
        for (const auto& task : Pool->GetActiveTasks()) ids.push_back(task->DefinitionId);
        return ids;
    }
    // Being a set, it holds an animal once however many tasks it has, so a size equal to that of
    // Ids() proves that no animal asks twice.
    std::set<std::string> Animals() const {
        std::set<std::string> animals;
        for (const auto& task : Pool->GetActiveTasks()) animals.insert(task->Definition->AnimalId);
        return animals;
    }
    // Gives one task at most, although B_Day has room for three: an animal has one active task at
    // a time, even the fox with its two eligible requests.
    void FillWith(const std::string& animal) {
        Pool->RefreshTaskPool(DayNightCyclePresence::Day, {.AvailableAnimals = std::vector{animal},
                                                           .RestrictToBucketIds = std::vector<std::string>{"B_Day"}});
    }
    // The id must belong to an active task, as the result of GetActiveTask is dereferenced. A
    // failed ASSERT leaves this helper and not the calling test; here that also ends the loop,
    // which would otherwise never finish once contributions are refused.
    void PayUp(const std::string& id) {
        while (!Pool->GetActiveTask(id)->CanComplete.Value()) ASSERT_TRUE(Pool->ContributeToActiveTask(id).Response);
    }
    // Goes up only: a level already reached or passed is left as it is, so a lower one needs a new
    // Launch().
    void ReachLevel(int level) {
        while (Game().ContextualPlayer.GetPlayer()->Level.Value() < level) {
            ASSERT_TRUE(Game().ContextualPlayer.ForceLevelUp());
        }
    }

    std::unique_ptr<TaskPoolService> Pool;
    int ListChanges = 0;
    std::vector<std::string> Removed;
};

TEST_F(TaskPoolTest, ABucketTakesItsNumberOfTasksFromDifferentAnimalsInItsBand) {
    Pool->RefreshTaskPool(DayNightCyclePresence::Day);
    EXPECT_THAT(Ids(), SizeIs(3));
    EXPECT_THAT(Animals(), SizeIs(3));
    EXPECT_EQ(ListChanges, 1);
    EXPECT_THAT(Client.TelemetryEvents("TaskPoolItemAdded"), SizeIs(3));
    for (const auto& task : Pool->GetActiveTasks()) {
        EXPECT_EQ(task->BucketId, "B_Day");
        EXPECT_EQ(task->StreakRemaining, 3);
        EXPECT_TRUE(task->IsNew);
        EXPECT_NE(task->DefinitionId, "TP_Hard");
    }

    // The bucket is already full, so the second refresh adds nothing and announces nothing:
    // ListChanges stays at 1.
    Pool->RefreshTaskPool(DayNightCyclePresence::Day);
    EXPECT_THAT(Ids(), SizeIs(3));
    EXPECT_EQ(ListChanges, 1);

    // The night's bucket fills only at night, with an animal that has nothing to ask yet.
    Pool->RefreshTaskPool(DayNightCyclePresence::Night);
    EXPECT_THAT(Ids(), SizeIs(4));
    EXPECT_THAT(Animals(), SizeIs(4));
    // New tasks go to the end of the list, so the last one is the task the night added.
    EXPECT_EQ(Pool->GetActiveTasks().back()->BucketId, "B_Night");
    EXPECT_EQ(Pool->GetActiveTasks().back()->StreakRemaining, 1);
}

TEST_F(TaskPoolTest, TheBandFollowsThePlayersLevelAndAnAnimalInAChainAsksNothingHere) {
    ASSERT_FALSE(Grant("RR:G:TaskChain:TC_Fox:1").HasError());
    ASSERT_THAT(Game().TaskChains.GetActiveAnimalTaskChains("A_Fox"), SizeIs(1));
    Pool->RefreshTaskPool(DayNightCyclePresence::Day);
    EXPECT_EQ(std::ranges::count(Animals(), "A_Fox"), 0);

    // A new game is needed here: the fox is still in its chain and would not ask, and it alone has
    // a request in the band of level 2.
    Launch();
    ReachLevel(2);
    Pool->RefreshTaskPool(DayNightCyclePresence::Day);
    EXPECT_THAT(Ids(), ElementsAre("TP_Hard"));

    Launch();
    ReachLevel(3);
    Pool->RefreshTaskPool(DayNightCyclePresence::Day);
    EXPECT_THAT(Ids(), ElementsAre("TP_Mid"));
}

TEST_F(TaskPoolTest, TheSameAnimalAsksAgainUntilItsStreakEndsWithTheStreakReward) {
    FillWith("A_Fox");
    std::vector<std::string> asked = Ids();
    for (int completion = 1; completion <= 3; ++completion) {
        ASSERT_THAT(asked, SizeIs(1));
        const std::string id = asked[0];
        EXPECT_EQ(Pool->CompleteTask(id).ErrorCode, "Task Progress");
        PayUp(id);
        const auto granted = Pool->CompleteTask(id);
        ASSERT_FALSE(granted.HasError());
        // The third completion gives the streak reward in place of the ordinary one: R_Trophy goes
        // 1, 2, 2 and R_HardCurrency ends at 5. StreakRemaining of the task that follows is 2 and
        // then 1.
        EXPECT_EQ(Balance("R_Trophy"), completion < 3 ? completion : 2);
        EXPECT_EQ(Removed.back(), id);

        const std::vector<std::string> next = Ids();
        if (completion < 3) {
            ASSERT_THAT(next, SizeIs(1));
            EXPECT_NE(next[0], id); // never the one just done
            EXPECT_EQ(Pool->GetActiveTask(next[0])->StreakRemaining, 3 - completion);
        }
        asked = next;
    }
    EXPECT_THAT(asked, IsEmpty());
    EXPECT_EQ(Balance("R_HardCurrency"), 5);
    EXPECT_THAT(Client.TelemetryEvents("TaskPoolItemCompleted"), SizeIs(3));
    EXPECT_EQ(Pool->CompleteTask("TP_Fox1").ErrorCode, "active task not found");
}

TEST_F(TaskPoolTest, AStreakEndsEarlyWhenTheAnimalHasNothingElseToAsk) {
    FillWith("A_Kite");
    PayUp("TP_Kite");
    // TP_Kite is the kite's only request and can't follow itself, so the streak stops with two
    // completions to go. The ordinary reward is paid, the streak reward is not.
    Pool->CompleteTask("TP_Kite");
    EXPECT_THAT(Ids(), IsEmpty());
    EXPECT_EQ(Balance("R_Trophy"), 1);
    EXPECT_EQ(Balance("R_HardCurrency"), 0);
}

TEST_F(TaskPoolTest, ATaskIsPaidOneUnitAtATime) {
    FillWith("A_Owl");
    std::vector<MergeItemContributedToTask> contributions;
    MessageBroker::Default().Subscribe<MergeItemContributedToTask>(
        Owner, [&](const MergeItemContributedToTask& contribution) { contributions.push_back(contribution); });
    EXPECT_TRUE(Pool->IsNeededInActiveTask(RewardType::MergeObject, "MO_Seed1"));
    // The reward type has to match as well as the id.
    EXPECT_FALSE(Pool->IsNeededInActiveTask(RewardType::Resource, "MO_Seed1"));
    EXPECT_THAT(Pool->GetRequiredItemsFromActiveTasks(), ElementsAre("MO_Seed1"));

    EXPECT_EQ(Pool->ContributeToFirstTaskWithCost("MO_Seed1").Response, "TP_Owl");
    EXPECT_TRUE(Pool->ContributeToActiveTask("TP_Owl").Response);
    ASSERT_THAT(contributions, SizeIs(2));
    EXPECT_EQ(contributions[1].MergeObjectDefinitionId, "MO_Seed1");
    EXPECT_EQ(contributions[1].TaskSource, TaskServiceSource::TaskPool);
    EXPECT_TRUE(contributions[1].CanComplete);
    EXPECT_EQ(contributions[1].TaskId, "TP_Owl");
    EXPECT_FALSE(Pool->IsNeededInActiveTask(RewardType::MergeObject, "MO_Seed1"));

    // The cost of 2 is met, so a third unit is refused: the progress stays at 2 and no
    // contribution is published.
    EXPECT_TRUE(Pool->ContributeToActiveTask("TP_Owl").HasError(ITaskPoolService::ErrorCodes::TaskAlreadyCompleted));
    EXPECT_EQ(Pool->GetActiveTask("TP_Owl")->TaskProgress, 2);
    EXPECT_EQ(Pool->ContributeToActiveTask("TP_None").ErrorCode, "active task not found");
    EXPECT_EQ(Pool->ContributeToFirstTaskWithCost("MO_Seed2").ErrorCode,
              "No task with mergeItemId in it's complete cost");
    EXPECT_THAT(contributions, SizeIs(2));
}

TEST_F(TaskPoolTest, ARerollIsFreeOncePerIntervalAndOtherwiseCosts) {
    Pool->RefreshTaskPool(DayNightCyclePresence::Day);
    EXPECT_EQ(Pool->GetRefreshCost().Type, TaskRerollType::Free);
    EXPECT_EQ(Pool->GetTimeUntilFreeRefresh(), "0s");

    const std::string first = Ids()[0];
    const auto rerolled = Pool->TryRefresh(first, false);
    ASSERT_TRUE(rerolled);
    EXPECT_EQ(std::ranges::count(Ids(), first), 0);
    // The replacement begins a streak of its own at the bucket's full length.
    EXPECT_EQ(rerolled->StreakRemaining, 3);
    EXPECT_EQ(Removed.back(), first);
    EXPECT_THAT(Client.TelemetryEvents("TaskPoolItemRefreshed"), SizeIs(1));
    EXPECT_EQ(Pool->GetTimeUntilFreeRefresh(), "10m, 0s");

    // Within the interval a reroll costs, and a player who cannot pay keeps the task.
    EXPECT_EQ(Pool->GetRefreshCost().Type, TaskRerollType::Paid);
    EXPECT_FALSE(Pool->CanAffordRefresh());
    const std::vector<std::string> before = Ids();
    EXPECT_FALSE(Pool->TryRefresh(before[0], false));
    EXPECT_EQ(Ids(), before);

    EXPECT_TRUE(Pool->TryRefresh(before[0], true)); // a reroll given away neither asks nor takes
    Grant("RR:G:Resource:R_HardCurrency:4");
    Loop().SkipWallTime(240);
    EXPECT_EQ(Pool->GetTimeUntilFreeRefresh(), "6m, 0s");
    EXPECT_TRUE(Pool->TryRefresh(Ids()[1], false));
    EXPECT_EQ(Balance("R_HardCurrency"), 1);
    // Paying doesn't restart the interval. Of the 600 seconds since the free reroll 240 have
    // passed, which leaves 6 minutes, where a restart would show 10. The price of 3 takes the
    // balance from 4 to 1, and 360 more seconds make the next reroll free.
    EXPECT_EQ(Pool->GetTimeUntilFreeRefresh(), "6m, 0s");

    Loop().SkipWallTime(360);
    EXPECT_EQ(Pool->GetRefreshCost().Type, TaskRerollType::Free);
    EXPECT_FALSE(Pool->TryRefresh("TP_None", true));
    EXPECT_FALSE(Pool->CanRefresh("TP_None"));
}

TEST_F(TaskPoolTest, ATaskWithNothingToTakeItsPlaceIsKept) {
    ReachLevel(2);
    FillWith("A_Fox");
    EXPECT_FALSE(Pool->CanRefresh("TP_Hard"));
    // Even a reroll given away is refused, since TP_Hard is the only request in the band at level
    // 2. The task is not taken out first, so no removal is announced.
    EXPECT_FALSE(Pool->TryRefresh("TP_Hard", true));
    EXPECT_THAT(Ids(), ElementsAre("TP_Hard"));
    EXPECT_THAT(Removed, IsEmpty());
}

TEST_F(TaskPoolTest, AnAnimalCanBeCalledAwayAndItsTaskIsGone) {
    FillWith("A_Hare");
    Pool->ClearNewTaskNotificationForTask("TP_Hare");
    EXPECT_FALSE(Pool->GetActiveAnimalTaskPoolTask("A_Hare")->IsNew);
    // The owl has no task in the pool, so this call changes nothing; the single entry in Removed
    // below belongs to the hare.
    Pool->CancelTaskByAnimalId("A_Owl");
    EXPECT_THAT(Ids(), ElementsAre("TP_Hare"));
    Pool->CancelTaskByAnimalId("A_Hare");
    EXPECT_THAT(Ids(), IsEmpty());
    EXPECT_THAT(Removed, ElementsAre("TP_Hare"));
    EXPECT_THAT(Client.TelemetryEvents("TaskPoolItemRemovedByNarrativeTask"), SizeIs(1));
}

TEST_F(TaskPoolTest, TheSavedPoolComesBackWithItsProgress) {
    EXPECT_EQ(Pool->GetDataForPersistence(), R"({"ActiveTasks":[]})");
    FillWith("A_Lynx");
    Pool->ContributeToActiveTask("TP_Lynx");
    Pool->ContributeToActiveTask("TP_Lynx");
    const std::string saved = Pool->GetDataForPersistence();

    Launch();
    Await(Pool->LoadUserData(saved));
    EXPECT_EQ(Pool->GetDataForPersistence(), saved);
    ASSERT_THAT(Pool->GetActiveTasks(), SizeIs(1));
    EXPECT_EQ(Pool->GetActiveTasks()[0]->Definition->AnimalId, "A_Lynx");
    EXPECT_TRUE(Pool->GetActiveTasks()[0]->CanComplete.Value());

    // Loading replaces the pool, so TP_Lynx is gone. TP_Gone has no definition and is dropped
    // without spoiling the rest. CanComplete is not in this data: it follows from a TaskProgress
    // of 2 against a cost of 2.
    Await(Pool->LoadUserData(R"({"ActiveTasks":[{"BucketId":"B_Day","DefinitionId":"TP_Owl","TaskProgress":2},)"
                             R"({"BucketId":"B_Day","DefinitionId":"TP_Gone"}],"LastFreeRefreshAt":1})"));
    EXPECT_THAT(Ids(), ElementsAre("TP_Owl"));
    EXPECT_TRUE(Pool->GetActiveTask("TP_Owl")->CanComplete.Value());
}

// A refusal is the command's error, and closes nothing.
TEST_F(TaskPoolTest, TheCompletionCommandClosesTheRewardsAMomentLater) {
    // The command is given only a task id and gets the pool from the container, so the fixture's
    // own pool has to be registered there first.
    ServiceContainer::Application().Replace<ITaskPoolService>(*Pool);
    FillWith("A_Kite");
    int closings = 0;
    MessageBroker::Default().Subscribe<CloseRewardContents>(Owner, [&] { ++closings; });

    EXPECT_TRUE(Execute(std::make_shared<TaskPoolCompleteCommand>("TP_Kite")));
    EXPECT_EQ(closings, 0);
    PayUp("TP_Kite");
    // Measured on the loop's clock: Execute returns once the command has ended, which includes the
    // wait before the rewards are closed.
    const double startedAt = Loop().Time();
    EXPECT_FALSE(Execute(std::make_shared<TaskPoolCompleteCommand>("TP_Kite")));
    EXPECT_GE(Loop().Time() - startedAt, 0.25);
    EXPECT_EQ(closings, 1);
    EXPECT_EQ(Balance("R_Trophy"), 1);
}

} // namespace
} // namespace vallowyn

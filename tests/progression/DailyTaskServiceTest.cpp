/*
 * Takes the daily task service through its whole cycle: dealing a day of tasks, advancing them by
 * reported tags, claiming rewards, renewing after 24 hours, and saving and loading. Daily and
 * SheetOf write the definitions, Launch starts the game on them, and Roll deals a day when one is
 * due. Report publishes tags on the message broker, from where the fixture's handler passes them
 * to the service and keeps the outcome in Rows. Since part of each day is drawn at random, many
 * checks compare counts with the list actually dealt instead of fixed numbers.
 */
#include "progression/daily/DailyTaskService.h"

#include <algorithm>
#include <set>

#include "base/reactive/MessageBroker.h"
#include "base/text/Strings.h"
#include "contracts/progression/TaskEvents.h"
#include "core/time/TimeHelper.h"
#include "support/game/GameTest.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// In seconds, as SkipWallTime and AdjustTimeUntilNextRefresh take them.
constexpr std::int64_t OneDay = 86400;

// A definition as the sheet holds it. Each is done once by default, and pays one trophy.
std::string Daily(const std::string& id, const std::string& category, const std::string& type = "Merged",
                  const std::string& target = "", int times = 1,
                  const std::string& reward = "RR:G:Resource:R_Trophy:1") {
    // Doubled braces come out of the format as single ones. The smallest and largest amounts are
    // both set to times, so the number of reports a task needs is fixed and not drawn.
    return fmt::format(R"({{"id": "{}", "task_category": "{}", "task_type": "{}", "target_id": "{}",
                           "target_amount_min": {}, "target_amount_max": {}, "reward": "{}"}})",
                       id, category, type, target, times, times, reward);
}

std::string SheetOf(const std::vector<std::string>& definitions) {
    return "[" + Join(definitions, ",") + "]";
}

class DailyTaskTest : public GameTest {
protected:
    DailyTaskTest() {
        // Stands for the story, which hands every tag signal on.
        MessageBroker::Default().Subscribe<TagsReported>(Owner, [this](const TagsReported& tags) {
            // Tags reported while the game starts must not get through: a report deals a bucket
            // that was never dealt, and tests that expect an empty one after launch would fail.
            // Rows holds only the latest report, as each one replaces it.
            if (IsListening) Rows = Dailies().HandleTagsReported(tags).Response;
        });
    }

    void Launch(const std::vector<std::string>& definitions) {
        // Written before the start, so that the game comes up with these definitions.
        Sheet("DailyTaskDefinition", SheetOf(definitions));
        Launch();
    }
    void Launch() {
        IsListening = false;
        Start();
        IsListening = true;
    }
    // Saves first, so that the launch loads the bucket as it stands now.
    void Relaunch() {
        Save();
        Launch();
    }

    DailyTaskService& Dailies() { return Game().DailyTasks; }
    std::vector<std::shared_ptr<DailyTaskModel>> Tasks() { return Dailies().GetActiveDailyTasks().Response; }
    std::vector<std::string> Ids() {
        std::vector<std::string> ids;
        for (const auto& task : Tasks()) ids.push_back(task->DefinitionId);
        return ids;
    }
    // True only when a new day was dealt, false while the current one still runs.
    bool Roll() { return Dailies().RollDailyTasksIfExpired().Response; }
    // A failed ASSERT here leaves only this helper, not the calling test.
    void NextDay() {
        Loop().SkipWallTime(OneDay);
        ASSERT_TRUE(Roll());
    }
    // The tests read Rows and the tasks right after this returns, so they count on the broker
    // calling its handlers before Publish comes back.
    static void Report(std::vector<std::string> tags) {
        MessageBroker::Default().Publish(TagsReported(std::move(tags)));
    }

    bool IsListening = false;
    // One row for each task held, in the order of the bucket, whether it advanced or not.
    std::vector<DailyTaskReportModel> Rows;
};

TEST_F(DailyTaskTest, ADayHoldsItsVipAndGuaranteedTasksAndRandomOnesUpToSeven) {
    Launch({Daily("D_Regular", "Regular"), Daily("D_Guaranteed", "GuaranteedTask", "Tapped"),
            Daily("D_Vip", "VipTask", "Fed"), R"({"id": "D_Off", "task_category": "Regular", "disabled": true})"});
    EXPECT_THAT(Tasks(), IsEmpty());
    int refreshed = 0;
    Dailies().OnDailyTasksRefreshed().Subscribe(Owner, [&] { ++refreshed; });

    // With few regular tasks, a day may hold one of them more than once.
    ASSERT_TRUE(Roll());
    EXPECT_EQ(refreshed, 1);
    const std::vector<std::string> ids = Ids();
    ASSERT_THAT(ids, SizeIs(7));
    EXPECT_EQ(ids[0], "D_Vip");
    EXPECT_EQ(ids[1], "D_Guaranteed");
    // One VIP and one guaranteed task leave five slots to chance. The draw takes regular and
    // guaranteed tasks, but neither the VIP one nor the disabled one.
    for (std::size_t index = 2; index < ids.size(); ++index) {
        EXPECT_TRUE(ids[index] == "D_Regular" || ids[index] == "D_Guaranteed") << ids[index];
    }
    EXPECT_EQ(Dailies().GetTimeUntilDailyTaskRefresh(), "24h");

    // One report advances every copy; a claim takes the first.
    Report({"Merged"});
    const auto advanced = std::ranges::count_if(Rows, &DailyTaskReportModel::Success);
    EXPECT_THAT(Rows, SizeIs(7));
    EXPECT_EQ(advanced, std::ranges::count(ids, "D_Regular"));
    // The draw may hold no D_Regular at all, and then there is nothing to claim.
    if (advanced > 0) {
        EXPECT_TRUE(Dailies().ClaimDailyTask("D_Regular").Response);
        EXPECT_EQ(std::ranges::count(Ids(), "D_Regular"), advanced - 1);
    }
    EXPECT_FALSE(Roll());

    // The day is due at exactly 86400 seconds: one second earlier Roll still refuses.
    Loop().SkipWallTime(OneDay - 1);
    EXPECT_EQ(Dailies().GetTimeUntilDailyTaskRefresh(), "1s");
    EXPECT_FALSE(Roll());
    Loop().SkipWallTime(1);
    EXPECT_EQ(Dailies().GetTimeUntilDailyTaskRefresh(), "0s");
    EXPECT_TRUE(Roll());
    // Two rolls make two refreshes, and a claim, if there was one to make, adds the third.
    EXPECT_EQ(refreshed, advanced > 0 ? 3 : 2);
}

TEST_F(DailyTaskTest, MandatoryTasksHaveNoLimitAndRandomOnesDoNotRepeatWhenThereAreEnough) {
    std::vector<std::string> definitions;
    // Eight guaranteed tasks are one more than the usual seven, and all of them are dealt.
    for (int index = 0; index < 8; ++index) definitions.push_back(Daily(fmt::format("D_G{}", index), "GuaranteedTask"));
    Launch(definitions);
    Roll();
    EXPECT_THAT(Tasks(), SizeIs(8));

    // Six draws find an id that is not there yet, but for a chance too small to matter here.
    definitions = {Daily("D_Guaranteed", "GuaranteedTask")};
    for (int index = 0; index < 30; ++index) definitions.push_back(Daily(fmt::format("D_R{}", index), "Regular"));
    Launch(definitions);
    for (int day = 0; day < 20; ++day) {
        // The launch above already comes up with a day, so the first pass checks that one and the
        // other 19 are rolled.
        if (day > 0) NextDay();
        std::vector<std::string> ids = Ids();
        ASSERT_THAT(ids, SizeIs(7));
        EXPECT_EQ(std::set(ids.begin(), ids.end()).size(), 7) << day;
    }
}

TEST_F(DailyTaskTest, ATaskAsksOnlyForWhatThePlayerHasFound) {
    Launch({Daily("D_Guaranteed", "GuaranteedTask", "Merged", "MO_Seed1"),
            Daily("D_Hidden", "Regular", "Merged", "MO_Hidden1"), Daily("D_Owl", "Regular", "Fed", "A_Owl"),
            Daily("D_Plant", "Regular", "Grown", "P_Fern"), Daily("D_Spare", "FallbackTask", "Tapped")});
    Roll();
    // Nothing has been discovered, so no task but the fallback fits, and it fills all seven slots,
    // even that of the guaranteed task.
    EXPECT_THAT(Ids(), ElementsAre("D_Spare", "D_Spare", "D_Spare", "D_Spare", "D_Spare", "D_Spare", "D_Spare"));

    // Seed3 is granted while the task asks for Seed1: knowing another step of the same chain is
    // enough.
    Grant("RR:G:ContentDiscovered:MergeObject-MO_Seed3:1");
    Grant("RR:G:ContentDiscovered:Animal-A_Owl:1");
    Grant("RR:G:ContentDiscovered:Plantable-P_Fern:1");
    NextDay();
    const std::vector<std::string> ids = Ids();
    EXPECT_EQ(ids[0], "D_Guaranteed"); // a merge object asks only that its chain is known
    EXPECT_EQ(std::ranges::count(ids, "D_Hidden"), 0);
    // Which of the two is drawn is left to chance, so only their sum is checked.
    EXPECT_GT(std::ranges::count(ids, "D_Owl") + std::ranges::count(ids, "D_Plant"), 0);

    // With no fallback, the last of the unfit draws fills the slot.
    Launch({Daily("D_Hidden", "Regular", "Merged", "MO_Hidden1")});
    Roll();
    EXPECT_THAT(Tasks(), SizeIs(7));
}

TEST_F(DailyTaskTest, ATargetCanBeDrawnFromWhatIsKnown) {
    Launch({Daily("D_Level", "GuaranteedTask", "Reached", "Level(RandomValue:1:3)"),
            Daily("D_Seed", "GuaranteedTask", "Merged", "(RandomMergeObject)"),
            Daily("D_Animal", "GuaranteedTask", "Fed", "(RandomAnimal)"),
            Daily("D_Broken", "GuaranteedTask", "Reached", "Level(RandomValue:one)"),
            Daily("D_Fixed", "GuaranteedTask", "Tapped", "Oak")});
    // The only merge object known, which makes the random draw for D_Seed certain.
    Grant("RR:G:ContentDiscovered:MergeObject-MO_Seed2:1");
    Roll();
    // D_Broken gives a word where the range should be. The mistake is logged and its target stays
    // empty, but the task is dealt all the same.
    EXPECT_TRUE(Logged.Saw("Error value parsing"));

    // Guaranteed tasks come first and in the order of the sheet, so indexes 0 to 4 match the
    // definitions above.
    const auto tasks = Tasks();
    // Both ends of the range 1:3 can be drawn.
    EXPECT_THAT(tasks[0]->ConstructedTargetId, testing::AnyOf("Level1", "Level2", "Level3"));
    EXPECT_EQ(tasks[0]->ConstructedTagsCondition, "Reached&" + tasks[0]->ConstructedTargetId);
    EXPECT_EQ(tasks[1]->ConstructedTargetId, "MO_Seed2");
    // Nothing to draw from: the task stays, with a condition that no report meets.
    EXPECT_EQ(tasks[2]->ConstructedTargetId, "");
    EXPECT_EQ(tasks[2]->ConstructedTagsCondition, "Fed&(RandomAnimal)");
    EXPECT_EQ(tasks[3]->ConstructedTargetId, "");
    EXPECT_EQ(tasks[4]->ConstructedTagsCondition, "Tapped&Oak");
}

TEST_F(DailyTaskTest, ATaskAdvancesOnceForEachReportOfBothItsTypeAndItsTarget) {
    Launch({Daily("D_Seeds", "VipTask", "Merged", "MO_Seed1", 2), Daily("D_Any", "GuaranteedTask", "Tapped")});
    Grant("RR:G:ContentDiscovered:MergeObject-MO_Seed1:1");
    Roll();
    const auto seeds = Tasks()[0];
    int updates = 0;
    seeds->OnUpdatedTaskProgress.Subscribe(Owner, [&] { ++updates; });

    // Neither the type nor the target is enough alone, and "Merged " with its trailing space is a
    // different tag from "Merged".
    Report({"Merged"});
    Report({"MO_Seed1"});
    Report({"Merged ", "MO_Seed1"});
    EXPECT_EQ(seeds->TaskProgress, 0);
    EXPECT_THAT(Rows, SizeIs(7));
    EXPECT_FALSE(Rows[0].Success);
    EXPECT_EQ(Rows[0].DailyTaskId, "D_Seeds");
    // A row that did not advance carries no progress at all, rather than 0 of 2.
    EXPECT_FALSE(Rows[0].Progress);

    // Repeated tags within one report still count as one step: 1 of 2.
    Report({"MO_Seed1", "Merged", "MO_Seed1", "Merged"});
    EXPECT_EQ(seeds->TaskProgress, 1);
    EXPECT_TRUE(Rows[0].Success);
    EXPECT_EQ(Rows[0].Progress->Numerator, 1);
    EXPECT_EQ(Rows[0].Progress->Denominator, 2);
    EXPECT_FALSE(seeds->CanComplete.Value());
    EXPECT_THAT(Client.TelemetryEvents("DailyTaskCompleted"), IsEmpty());

    Report({"Merged", "MO_Seed1"});
    // The third matching report finds the task full at 2 of 2. It adds no progress, no update and
    // no second completion event.
    Report({"Merged", "MO_Seed1"});
    EXPECT_EQ(seeds->TaskProgress, 2);
    EXPECT_TRUE(seeds->CanComplete.Value());
    EXPECT_EQ(updates, 2);
    const auto completed = Client.TelemetryEvents("DailyTaskCompleted");
    ASSERT_THAT(completed, SizeIs(1));
    EXPECT_EQ(completed[0]["task_id"], JsonValue("D_Seeds"));
    EXPECT_EQ(completed[0]["task_type"], JsonValue("Merged"));
    EXPECT_EQ(completed[0]["completion_target"], JsonValue(2));
    EXPECT_EQ(completed[0]["rewards"], JsonValue("RR:G:Resource:R_Trophy:1"));
}

TEST_F(DailyTaskTest, AClaimPaysOnceAndCountsAsATaskDone) {
    Launch({Daily("D_Vip", "VipTask", "Merged", "", 1, "RR:G:Resource:R_Trophy:2"),
            Daily("D_Costly", "GuaranteedTask", "Merged", "", 1, "RR:R:Resource:R_HardCurrency:5"),
            Daily("D_Claims", "GuaranteedTask", "DailyTaskCompleted", "D_Vip", 1),
            Daily("D_Slow", "GuaranteedTask", "Merged", "", 3)});
    Roll();
    int listChanges = 0;
    int refreshed = 0;
    MessageBroker::Default().Subscribe<ActiveTaskListChangedEvent>(Owner, [&] { ++listChanges; });
    Dailies().OnDailyTasksRefreshed().Subscribe(Owner, [&] { ++refreshed; });

    EXPECT_EQ(Dailies().ClaimDailyTask("D_Vip").ErrorCode, "task still in progress");
    EXPECT_EQ(Dailies().ClaimDailyTask("D_None").ErrorCode, "active task not found");
    // Completes D_Vip and D_Costly, which need one merge each, and takes D_Slow to 1 of 3.
    Report({"Merged"});

    Logged.Allow("Unable to perform required revokes");
    // Counted rather than taken as 1, since the random slots may hold further copies of a
    // guaranteed task.
    const auto costly = std::ranges::count(Ids(), "D_Costly");
    // The reward takes 5 R_HardCurrency, which the player can't pay. The claim fails as a whole
    // and the task stays in the list.
    EXPECT_EQ(Dailies().ClaimDailyTask("D_Costly").ErrorCode, "unable to process reward");
    EXPECT_EQ(std::ranges::count(Ids(), "D_Costly"), costly);

    EXPECT_TRUE(Dailies().ClaimDailyTask("D_Vip").Response);
    EXPECT_EQ(Balance("R_Trophy"), 2);
    EXPECT_EQ(Client.TelemetryEvents("ResourceAdded").back()["context"], JsonValue("VipReward"));
    EXPECT_EQ(Client.TelemetryEvents("DailyTaskClaimed").back()["task_id"], JsonValue("D_Vip"));
    EXPECT_EQ(std::ranges::count(Ids(), "D_Vip"), 0);
    // Four claims were tried by now, and only the one that paid raised either event.
    EXPECT_EQ(listChanges, 1);
    EXPECT_EQ(refreshed, 1);
    // With D_Vip gone, D_Costly moves to index 0 and D_Claims to 1. The claim itself was reported
    // with the tags DailyTaskCompleted and D_Vip, which is just what D_Claims waits for.
    EXPECT_EQ(Tasks()[1]->DefinitionId, "D_Claims");
    EXPECT_TRUE(Tasks()[1]->IsComplete());
    EXPECT_EQ(Dailies().ClaimDailyTask("D_Vip").ErrorCode, "active task not found");
}

// The fillers never advance, so that only the mandatory tasks are earned.
TEST_F(DailyTaskTest, WhatWasEarnedOutlastsTheDayAndCanBeClaimedBehindItsFreshCopy) {
    const std::string filler = Daily("D_Filler", "Regular", "Never");
    Launch({Daily("D_Star", "VipTask", "Merged", "", 1, "RR:G:Resource:R_Trophy:3"),
            Daily("D_Early", "VipTask", "Tapped"), Daily("D_Late", "VipTask", "Fed"),
            Daily("D_Slow", "VipTask", "Merged", "", 2), filler});
    Roll();
    // The order of these three reports is the order in which the tasks are earned. This one also
    // takes D_Slow to 1 of 2, which is not enough to outlast the day.
    Report({"Merged"});
    Report({"Tapped"});
    Report({"Fed"});
    NextDay();

    // Earned tasks follow the new day's, the last earned first; those still in progress are gone.
    std::vector<std::string> ids = Ids();
    // Four VIP tasks and three fillers make the new day's seven; the three earned ones come after
    // them.
    EXPECT_THAT(ids, ElementsAre("D_Star", "D_Early", "D_Late", "D_Slow", "D_Filler", "D_Filler", "D_Filler", "D_Late",
                                 "D_Early", "D_Star"));
    EXPECT_EQ(Tasks()[0]->TaskProgress, 0);
    EXPECT_EQ(Tasks()[3]->TaskProgress, 0);
    EXPECT_EQ(Tasks().back()->TaskProgress, 1);

    // The fresh copy at index 0 stands at 0 of 1, so the claim passes over it and takes the
    // finished one at the end.
    EXPECT_TRUE(Dailies().ClaimDailyTask("D_Star").Response);
    EXPECT_EQ(Balance("R_Trophy"), 3);
    ids = Ids();
    EXPECT_EQ(ids[0], "D_Star");
    EXPECT_EQ(std::ranges::count(ids, "D_Star"), 1);
    EXPECT_EQ(Dailies().ClaimDailyTask("D_Star").ErrorCode, "task still in progress");

    // A task whose definition is gone stays, does nothing, and is dropped at the next day.
    Sheet("DailyTaskDefinition", SheetOf({Daily("D_Early", "VipTask", "Tapped"), filler}));
    Relaunch();
    EXPECT_EQ(Dailies().GetDailyTaskItemDefinition("D_Late").ErrorCode, "Definition not found");
    Report({"Fed"});
    // Index 2 is the fresh D_Late: the missing definition keeps it from advancing, not from having
    // a row.
    EXPECT_EQ(Rows[2].DailyTaskId, "D_Late");
    EXPECT_FALSE(Rows[2].Success);
    NextDay();
    // The earned D_Early is carried over once more behind the seven new tasks. The earned D_Late
    // is not, as its definition is gone.
    EXPECT_THAT(Ids(), ElementsAre("D_Early", "D_Filler", "D_Filler", "D_Filler", "D_Filler", "D_Filler", "D_Filler",
                                   "D_Early"));
}

TEST_F(DailyTaskTest, TheFirstTasksHoldTheBucketUntilAllAreClaimed) {
    Launch({Daily("D_First", "FTUETask", "Merged"), Daily("D_Second", "FTUETask", "Tapped"),
            Daily("D_Guaranteed", "GuaranteedTask", "Fed")});
    // Dealt at launch without a roll, and alone: the guaranteed task has to wait.
    EXPECT_THAT(Ids(), ElementsAre("D_First", "D_Second"));
    Loop().SkipWallTime(3 * OneDay);
    // Even three days do not renew the bucket while a first task is open.
    EXPECT_FALSE(Roll());

    Report({"Merged"});
    Dailies().ClaimDailyTask("D_First");
    Relaunch();
    // The claimed task does not come back with the saved bucket.
    EXPECT_THAT(Ids(), ElementsAre("D_Second"));
    Report({"Tapped"});
    // The last claim deals the first day at once, with a whole day before it renews.
    Dailies().ClaimDailyTask("D_Second");
    EXPECT_EQ(Ids()[0], "D_Guaranteed");
    EXPECT_EQ(Dailies().GetTimeUntilDailyTaskRefresh(), "24h");
    EXPECT_FALSE(Roll());
}

TEST_F(DailyTaskTest, TheSavedBucketCarriesOnlyWhatDiffersFromTheDefaults) {
    Launch({Daily("D_Guaranteed", "GuaranteedTask", "Merged", "", 2)});
    // Before the first day is dealt there is no "tu", the time in seconds at which the day began.
    EXPECT_EQ(Dailies().GetDataForPersistence(), R"({"ActiveTasks":[]})");
    Roll();
    const std::string now = std::to_string(TimeHelper::CurrentUTCTimeInSeconds());
    // A progress of 0 and an unset "c" are left out. With a single definition to draw from, all
    // seven tasks read the same.
    const std::string fresh = R"({"id":"D_Guaranteed","CompletionRequirement":2})";
    EXPECT_EQ(Dailies().GetDataForPersistence(), R"({"ActiveTasks":[)" + fresh + "," + fresh + "," + fresh + "," +
                                                     fresh + "," + fresh + "," + fresh + "," + fresh + R"(],"tu":)" +
                                                     now + "}");
    Report({"Merged"});
    Report({"Merged"});

    Relaunch();
    EXPECT_THAT(Dailies().GetDataForPersistence(),
                testing::StartsWith(R"({"ActiveTasks":[{"id":"D_Guaranteed","TaskProgress":2,)"
                                    R"("CompletionRequirement":2,"c":true},)"));
    EXPECT_TRUE(Tasks()[0]->CanComplete.Value());
    // The condition is not part of the saved task, so loading has to work it out again. Without a
    // target it is the type alone.
    EXPECT_EQ(Tasks()[0]->ConstructedTagsCondition, "Merged");
}

// An unreadable section is logged and changes nothing the service holds: a day under way keeps its tasks and their
// progress, and a service that holds no day yet starts one.
TEST_F(DailyTaskTest, AnUnreadableSectionKeepsTheBucketAlreadyHeld) {
    Launch({Daily("D_Guaranteed", "GuaranteedTask", "Merged", "", 2)});
    Roll();
    Report({"Merged"});
    const auto held = Tasks();
    const std::string saved = Dailies().GetDataForPersistence();

    // Moves the clock on, so that a day dealt anew would show a different start time in the saved
    // text compared below.
    Loop().SkipWallTime(60);
    Await(Dailies().LoadUserData("{not a bucket"));
    EXPECT_TRUE(Logged.Saw("Could not parse previous daily task data: "));
    // Compares pointers: these must be the very same task objects, not equal copies of them.
    EXPECT_EQ(Tasks(), held);
    EXPECT_EQ(Tasks()[0]->TaskProgress, 1);
    EXPECT_EQ(Dailies().GetDataForPersistence(), saved);

    // Empties the bucket, so that the next unreadable section finds no day to keep and deals one.
    Await(Dailies().CreateDefaultUserData());
    ASSERT_THAT(Tasks(), IsEmpty());
    Await(Dailies().LoadUserData("[1,"));
    ASSERT_THAT(Tasks(), SizeIs(7));
    EXPECT_EQ(Tasks()[0]->TaskProgress, 0);
    EXPECT_EQ(Dailies().GetTimeUntilDailyTaskRefresh(), "24h");
}

// A bucket that was never dealt, as in a context just arrived in, is dealt by the first report, which counts for it; a
// day dealt that way runs its whole length.
TEST_F(DailyTaskTest, TheFirstReportDealsABucketNeverDealtAndCounts) {
    Launch({Daily("D_Guaranteed", "GuaranteedTask", "Merged", "", 2)});
    ASSERT_THAT(Tasks(), IsEmpty());
    // Ten minutes pass before the deal, and the 24h below show that the day counts from the deal
    // and not from the launch.
    Loop().SkipWallTime(600);
    Report({"Merged"});
    ASSERT_THAT(Tasks(), SizeIs(7));
    EXPECT_EQ(Tasks()[0]->TaskProgress, 1);
    ASSERT_THAT(Rows, SizeIs(7));
    EXPECT_TRUE(Rows[0].Success);
    EXPECT_EQ(Dailies().GetTimeUntilDailyTaskRefresh(), "24h");
    EXPECT_FALSE(Roll());

    // A day under way is renewed by the daily tab, not by a report, whatever its age.
    Loop().SkipWallTime(OneDay);
    // The day is due by now, yet the report still counts for the old tasks, taking the first from
    // 1 to 2. Only the roll renews them.
    Report({"Merged"});
    EXPECT_EQ(Tasks()[0]->TaskProgress, 2);
    EXPECT_TRUE(Roll());
}

TEST_F(DailyTaskTest, DefinitionsAreFoundByIdEvenWhenDisabled) {
    Launch({R"({"id": "D_Off", "task_category": "Regular", "disabled": true})"});
    EXPECT_TRUE(Dailies().GetDailyTaskItemDefinition("D_Off").Response->Disabled);
    // An empty id and an unknown one give different errors.
    EXPECT_EQ(Dailies().GetDailyTaskItemDefinition("").ErrorCode, "id is invalid");
    EXPECT_EQ(Dailies().GetDailyTaskItemDefinition("D_None").ErrorCode, "Definition not found");

    // With nothing to draw from, a day holds nothing.
    EXPECT_TRUE(Roll());
    EXPECT_THAT(Tasks(), IsEmpty());
}

TEST_F(DailyTaskTest, TheDeveloperClockMovesTheDayOn) {
    Launch({Daily("D_Guaranteed", "GuaranteedTask")});
    Roll();
    Dailies().AdjustTimeUntilNextRefresh(3600);
    EXPECT_EQ(Dailies().GetTimeUntilDailyTaskRefresh(), "23h");
    // The steps add up: 3600 + 60 seconds gone leave 22 hours and 59 minutes.
    Dailies().AdjustTimeUntilNextRefresh(60);
    EXPECT_EQ(Dailies().GetTimeUntilDailyTaskRefresh(), "22h, 59m");
    int refreshed = 0;
    Dailies().OnDailyTasksRefreshed().Subscribe(Owner, [&] { ++refreshed; });
    // Goes well past the end of the day. The service renews at once, without a roll, and the
    // surplus is not taken off the new day.
    Dailies().AdjustTimeUntilNextRefresh(OneDay + 100);
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(Dailies().GetTimeUntilDailyTaskRefresh(), "24h");
}

} // namespace
} // namespace vallowyn

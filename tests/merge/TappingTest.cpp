/*
 * Follows a tap on a board object, and a drop on a task, from the call to their effects. Tap()
 * asks the board to interact with an object by guid within a given reach, and the result carries
 * success, an interaction type, flags and the flights that Flights() turns into text. The tests
 * show the order of the tap's choices: a task that needs the object comes first, then a spawner's
 * release or a split, otherwise nothing happens. For spawners they trace the charge, the cells
 * chosen, the remains and the signals, along with refusals that cost nothing.
 */
#include <string>
#include <vector>

#include "base/reactive/MessageBroker.h"
#include "contracts/ui/ISceneFlow.h"
#include "core/tags/TagEvent.h"
#include "merge/BoardTest.h"
#include "merge/spawners/SpawnerService.h"
#include "progression/tasks/TaskChainService.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Dune spawns an object of the other kind of board, once, and leaves trophies. Nest spawns two objects a tap.
class TappingTest : public BoardTest {
protected:
    TappingTest() {
        Sheet("MergeObjectDefinition",
              Objects(R"({"id": "MO_Dune", "interaction_type": "Spawner", "spawner_id": "SP_Dune"},
                         {"id": "MO_Nest", "interaction_type": "Spawner", "spawner_id": "SP_Nest"})"));
        // A part's quantity does not multiply the objects: the hive's spawn reward says five
        // Seed1, yet a tap releases one.
        Sheet("SpawnerDefinition", R"([
            {"id": "SP_Hive", "min_charge": 2, "max_charge": 2, "spawn_reward": "RR:G:MergeObject:MO_Seed1:5",
             "deplete_reward": "RR:G:MergeObject:MO_Honey:1"},
            {"id": "SP_Dune", "min_charge": 1, "max_charge": 1, "spawn_reward": "RR:G:MergeObject:MO_Shell:1",
             "deplete_reward": "RR:G:Resource:R_Trophy:5"},
            {"id": "SP_Nest", "min_charge": 3, "max_charge": 3,
             "spawn_reward": "RR:G:MergeObject:MO_Leaf1:1,RR:G:LootTable:LT_Nest:1"}])");
        Sheet("LootTableDefinition", R"({"LT_Nest": [
            {"reward_type": "MergeObject", "reward_id": "MO_Seed2", "min_count": 1, "max_count": 1, "weight": 1},
            {"reward_type": "MergeObject", "reward_id": "MO_Leaf2", "min_count": 1, "max_count": 1, "weight": 1}]})");
    }

    GridActionResult Tap(const MergeObjectPtr& object, AdjacentType reach = AdjacentType::AnyOpenSpace) {
        return Board().InteractMergeObjectbyGuid(object->Guid, reach);
    }

    // Writes each flight as icon, start and goal, followed by the task id where there is one, such
    // as "hive (2, 1) (0, 0) Chores".
    static std::vector<std::string> Flights(const GridActionResult& result) {
        std::vector<std::string> flights;
        for (const MergeObjectTransposition& flight : result.MergeObjectTranspositions) {
            flights.push_back(flight.IconPath + " " + flight.From.ToString() + " " + flight.To.ToString() +
                              (flight.TaskId.empty() ? "" : " " + flight.TaskId));
        }
        return flights;
    }
};

TEST_F(TappingTest, ATapThatDoesNothingSaysWhetherThatWasRefused) {
    Sheet("MergeGridCellDefinition", R"({"MG_Home": [{"x": 0, "y": 0, "merge_object_id": "MO_Seed2"}]})");
    Start();
    Put("MO_Seed1", {1, 0});
    Put("MO_Seed2", {2, 0});
    Put("MO_Pill", {0, 1});
    // One snapshot is enough for all the cases below, as none of them may change the board.
    const std::string saved = Board().GetDataForPersistence();

    struct Case {
        MergeObjectPtr Object;
        bool Successful;
    };
    // The layout's object; the first level, which cannot split; a split without the feature; a consumable.
    const Case cases[] = {{At({0, 0}), false}, {At({1, 0}), true}, {At({2, 0}), true}, {At({0, 1}), true}};
    for (const Case& test : cases) {
        const GridActionResult result = Tap(test.Object);
        // Success here means that the tap was not refused: it is true where there was simply
        // nothing to do, and false for the layout's object.
        EXPECT_EQ(result.SuccessfulAction, test.Successful) << test.Object->DefinitionId;
        EXPECT_EQ(result.InteractionType, MergeInteractionType::Normal);
        EXPECT_THAT(result.Flags, ElementsAre(GridActionFlags::None));
        EXPECT_THAT(result.MergeObjectTranspositions, IsEmpty());
    }
    EXPECT_FALSE(Board().InteractMergeObjectbyGuid("nobody", AdjacentType::AnyOpenSpace).SuccessfulAction);
    EXPECT_EQ(Board().GetDataForPersistence(), saved);
}

TEST_F(TappingTest, WithTheFeatureATapSplitsAndARefusedSplitSaysSo) {
    Permit({"MergeSplit"});
    // In one row of three, the pill leaves (2, 0) as the free cell, two steps from the object: out
    // of reach for Burst1, within Burst2.
    Sheet("MergeGridDefinition", R"([{"id": "MG_Home", "type": "Personal", "width": 3, "height": 1}])");
    Start();
    Grant("RR:G:Resource:R_MergeCurrency:5");
    const MergeObjectPtr sprout = Put("MO_Seed2", {0, 0});
    Put("MO_Pill", {1, 0});

    const GridActionResult split = Tap(sprout, AdjacentType::Burst1);
    EXPECT_FALSE(split.SuccessfulAction);
    EXPECT_THAT(split.Flags, ElementsAre(GridActionFlags::Split));
    EXPECT_THAT(Picture(), ElementsAre("Seed2 Pill ."));

    const GridActionResult done = Tap(sprout, AdjacentType::Burst2);
    EXPECT_TRUE(done.SuccessfulAction);
    // One Seed1 stays in the cell of the Seed2, so just the other one flies.
    EXPECT_THAT(Flights(done), ElementsAre("seed (0, 0) (2, 0)"));
    EXPECT_THAT(Picture(), ElementsAre("Seed1 Pill Seed1"));
}

TEST_F(TappingTest, ATapHandsAnObjectToTheFirstTaskThatNeedsItBeforeAnythingElse) {
    Permit({"MergeSplit"});
    Sheet("TaskChainDefinition", R"({"Chores": [{"id": "C1", "complete_cost": "RR:R:MergeObject:MO_Hive:2"}]})");
    Start();
    MessageBroker::Default().Publish(ContextFinishedLoading{"Core"});
    Put("MO_Pill", {0, 0});
    const MergeObjectPtr hive = Put("MO_Hive", {2, 1});
    Changes.clear();

    const GridActionResult sent = Tap(hive);
    EXPECT_TRUE(sent.SuccessfulAction);
    EXPECT_EQ(sent.InteractionType, MergeInteractionType::Spawner);
    EXPECT_THAT(sent.Flags, ElementsAre(GridActionFlags::SentToTask));
    // The goal of a flight to a task is not a board cell: it reads (0, 0), where the pill sits,
    // and the task id names the destination.
    EXPECT_THAT(Flights(sent), ElementsAre("hive (2, 1) (0, 0) Chores"));
    EXPECT_THAT(Changes, ElementsAre("Removed MO_Hive"));
    EXPECT_EQ(Game().TaskChains.GetTaskChain("Chores")->ActiveTaskProgress, 1);
    EXPECT_EQ(Game().Spawners.GetSpawnerByGuid(hive->SpawnerGuid), nullptr);
    EXPECT_THAT(Picture(), ElementsAre("Pill . .", ". . .", ". . ."));
}

// A drop on a task pays it with an object on the board, which leaves it, or refuses and changes nothing.
TEST_F(TappingTest, ADropOnATaskPaysItWithTheObjectAndTakesItOffTheBoardOrChangesNothing) {
    Sheet("TaskChainDefinition", R"({"Chores": [{"id": "C1", "complete_cost": "RR:R:MergeObject:MO_Seed1:2"}]})");
    Start();
    MessageBroker::Default().Publish(ContextFinishedLoading{"Core"});
    const MergeObjectPtr first = Put("MO_Seed1", {0, 0});
    const MergeObjectPtr second = Put("MO_Seed1", {1, 0});
    const MergeObjectPtr third = Put("MO_Seed1", {2, 0});
    const MergeObjectPtr leaf = Put("MO_Leaf1", {0, 1});
    const MergeObjectPtr stored = Put("MO_Seed1", {1, 1});
    ASSERT_TRUE(Board().TryStoreItem(stored));
    const MergeObjectPtr clone = Put("MO_Seed1", {2, 1});
    // The clone is of the wanted kind, so its refusal must come from this flag and not from its
    // id.
    clone->IsClone.Set(true);
    const auto paid = [this] { return Game().TaskChains.GetTaskChain("Chores")->ActiveTaskProgress; };

    struct Case {
        const char* What;
        std::string Guid;
        const char* Chain;
        IMergeService::ErrorCodes Error;
    };
    const Case refusals[] = {
        {"no such object", "nothing", "Chores", IMergeService::ErrorCodes::MergeObjectNotFound},
        {"a stored object", stored->Guid, "Chores", IMergeService::ErrorCodes::MergeObjectNotFound},
        {"a clone", clone->Guid, "Chores", IMergeService::ErrorCodes::MergeObjectNotWantedByTask},
        {"another kind", leaf->Guid, "Chores", IMergeService::ErrorCodes::MergeObjectNotWantedByTask},
    };
    Changes.clear();
    for (const Case& refused : refusals) {
        SCOPED_TRACE(refused.What);
        EXPECT_TRUE(Board().HandInMergeObject(refused.Guid, refused.Chain).HasError(refused.Error));
    }
    EXPECT_TRUE(Board().HandInMergeObject(first->Guid, "Nowhere").HasError());
    EXPECT_EQ(paid(), 0);
    EXPECT_THAT(Changes, IsEmpty());

    // Each accepted object pays one and leaves; the task paid in full takes no more, and what has left pays nothing.
    EXPECT_TRUE(Board().HandInMergeObject(first->Guid, "Chores").Response);
    EXPECT_TRUE(
        Board().HandInMergeObject(first->Guid, "Chores").HasError(IMergeService::ErrorCodes::MergeObjectNotFound));
    EXPECT_TRUE(Board().HandInMergeObject(second->Guid, "Chores").Response);
    // Two of two are paid, so a third object of the right kind is no longer wanted.
    EXPECT_TRUE(Board()
                    .HandInMergeObject(third->Guid, "Chores")
                    .HasError(IMergeService::ErrorCodes::MergeObjectNotWantedByTask));
    EXPECT_EQ(paid(), 2);
    EXPECT_THAT(Changes, ElementsAre("Removed MO_Seed1", "Removed MO_Seed1"));
    EXPECT_THAT(Picture(), ElementsAre(". . Seed1", "Leaf1 . Seed1*", ". . ."));
}

// One charge for each tap, one object for each part of the spawn reward, on the nearest free cells.
TEST_F(TappingTest, ASpawnerReleasesObjectsNearbyAndLeavesItsRemainsWhenItsLastChargeIsSpent) {
    Start();
    Signals.clear();
    const MergeObjectPtr hive = Put("MO_Hive", {1, 1});
    const GridActionResult first = Tap(hive);
    EXPECT_TRUE(first.SuccessfulAction);
    EXPECT_EQ(first.InteractionType, MergeInteractionType::Spawner);
    EXPECT_THAT(first.Flags, ElementsAre(GridActionFlags::None));
    // From the centre, the cell above, (1, 0), comes first among the four direct neighbours.
    EXPECT_THAT(Flights(first), ElementsAre("seed (1, 1) (1, 0)"));
    EXPECT_THAT(SignalsOf(TagEvent::SpawnerUsed), ElementsAre(ElementsAre("MO_Hive")));
    EXPECT_EQ(Game().Spawners.GetRemainingAmount(hive->SpawnerGuid), 1);

    // Two free cells: the last object takes the nearer, the remains the other.
    Fill("MO_Pill");
    Board().SellMergeObject({0, 1}, 0);
    Board().SellMergeObject({2, 2}, 0);
    Changes.clear();
    Signals.clear();
    const GridActionResult last = Tap(hive);
    EXPECT_TRUE(last.SuccessfulAction);
    EXPECT_THAT(last.Flags, ElementsAre(GridActionFlags::None, GridActionFlags::MergeSpawnerDepleted));
    EXPECT_THAT(Flights(last), ElementsAre("seed (1, 1) (0, 1)"));
    EXPECT_THAT(Picture(), ElementsAre("Pill Seed1 Pill", "Seed1 . Pill", "Pill Pill Honey"));
    // The hive is gone before its remains are created, yet they take (2, 2) and not the cell it
    // has just left.
    EXPECT_THAT(Changes, ElementsAre("Created MO_Seed1", "Exhausted MO_Hive", "Removed MO_Hive", "Created MO_Honey"));
    EXPECT_EQ(SignalsOf(TagEvent::SpawnerDepleted).size(), 1);
    // The use is signalled last, after the depletion it caused.
    EXPECT_EQ(Signals.back().back(), "SpawnerUsed");
    EXPECT_EQ(Game().Spawners.GetSpawnerByGuid(hive->SpawnerGuid), nullptr);
}

TEST_F(TappingTest, TheRemainsTakeTheSpawnersOwnCellWhenNoOtherIsFree) {
    Start();
    const MergeObjectPtr hive = Put("MO_Hive", {0, 0});
    // One of two charges is used, so the next successful tap is the last.
    Game().Spawners.SetAmountUsed(hive->SpawnerGuid, 1);
    Fill("MO_Pill");
    Board().SellMergeObject({2, 2}, 0);
    // (2, 2) is outside Burst1, so nothing is released and the last charge is kept.
    EXPECT_THAT(Flights(Tap(hive, AdjacentType::Burst1)), IsEmpty());
    EXPECT_EQ(Game().Spawners.GetRemainingAmount(hive->SpawnerGuid), 1);

    // The seed takes the one free cell first; the honey then falls back to (0, 0), which the hive
    // has vacated.
    const GridActionResult last = Tap(hive, AdjacentType::AnyOpenSpace);
    EXPECT_TRUE(last.Has(GridActionFlags::MergeSpawnerDepleted));
    EXPECT_THAT(Picture(), ElementsAre("Honey Pill Pill", "Pill Pill Pill", "Pill Pill Seed1"));
}

TEST_F(TappingTest, ASpawnerOnAFullBoardOrWithNoFreeCellInReachSpendsNothing) {
    Start();
    const MergeObjectPtr hive = Put("MO_Hive", {0, 0});
    Fill("MO_Pill");
    const GridActionResult full = Tap(hive);
    EXPECT_FALSE(full.SuccessfulAction);
    EXPECT_EQ(full.InteractionType, MergeInteractionType::Spawner);
    // A refused tap must not cost a charge, or a full board would use up the hive without giving
    // anything.
    EXPECT_EQ(Game().Spawners.GetRemainingAmount(hive->SpawnerGuid), 2);

    // Two rows away is beyond the first ring, but not beyond the second.
    Board().SellMergeObject({2, 2}, 0);
    EXPECT_FALSE(Tap(hive, AdjacentType::Burst1).SuccessfulAction);
    EXPECT_EQ(Game().Spawners.GetRemainingAmount(hive->SpawnerGuid), 2);
    EXPECT_TRUE(Tap(hive, AdjacentType::Burst2).SuccessfulAction);
    EXPECT_EQ(Game().Spawners.GetRemainingAmount(hive->SpawnerGuid), 1);
}

TEST_F(TappingTest, WhatASpawnerCannotPlaceIsSkippedAndRemainsOtherThanObjectsAreGranted) {
    Start();
    const MergeObjectPtr dune = Put("MO_Dune", {0, 0});
    // The shell has no place on this kind of board, but the tap still succeeds and spends the
    // dune's one charge.
    const GridActionResult tapped = Tap(dune);
    EXPECT_TRUE(tapped.SuccessfulAction);
    EXPECT_THAT(Flights(tapped), IsEmpty());
    EXPECT_TRUE(tapped.Has(GridActionFlags::MergeSpawnerDepleted));
    EXPECT_EQ(Balance("R_Trophy"), 5);
    EXPECT_THAT(Picture(), ElementsAre(". . .", ". . .", ". . ."));
    // The skipped shell is not passed on to the other board either.
    EXPECT_THAT(Stack(MergeType::Social), IsEmpty());

    // Each part of the spawn reward is one object; the loot table is rolled.
    const MergeObjectPtr nest = Put("MO_Nest", {1, 1});
    const GridActionResult nested = Tap(nest);
    ASSERT_EQ(nested.MergeObjectTranspositions.size(), 2);
    // The parts are placed in order, each taking the next free cell: the leaf (1, 0), the rolled
    // object (0, 1).
    EXPECT_EQ(At({1, 0})->DefinitionId, "MO_Leaf1");
    EXPECT_THAT(At({0, 1})->DefinitionId, testing::AnyOf("MO_Seed2", "MO_Leaf2"));
    EXPECT_EQ(Game().Spawners.GetRemainingAmount(nest->SpawnerGuid), 2);

    // A spawner whose charges are gone from the save is used up at once, and leaves nothing.
    Game().Spawners.RemoveSpawner(nest->SpawnerGuid);
    EXPECT_TRUE(Tap(nest).Has(GridActionFlags::MergeSpawnerDepleted));
    // The rolled id varies, so its name in the picture is made by cutting off the three characters
    // of MO_.
    EXPECT_THAT(Picture(), ElementsAre(". Leaf1 .", At({0, 1})->DefinitionId.substr(3) + " . .", ". . ."));

    // And one that never had any is like any other object.
    const MergeObjectPtr bare = Put("MO_Hive", {2, 2});
    // An empty guid, unlike one that leads nowhere, means no spawner at all, so the hive stays on
    // the board.
    bare->SpawnerGuid.clear();
    const GridActionResult plain = Tap(bare);
    EXPECT_TRUE(plain.SuccessfulAction);
    EXPECT_EQ(plain.InteractionType, MergeInteractionType::Normal);
    EXPECT_TRUE(Grid().CellGrid.Holds(bare));
}

TEST_F(TappingTest, ASpawnersOutputsAreTheIdsOfItsLootTable) {
    Start();
    // The hive can release Seed1, but names it directly and not through a loot table, so the list
    // is empty. An unknown spawner gives an empty list too.
    EXPECT_THAT(Board().GetSpawnerRewardIds("SP_Hive"), IsEmpty());
    EXPECT_THAT(Board().GetSpawnerRewardIds("SP_None"), IsEmpty());
    // The nest now has the table as its single part. The restart brings the new sheet into use,
    // and the ids follow the order of the table's rows.
    Sheet("SpawnerDefinition", R"([{"id": "SP_Nest", "spawn_reward": "RR:G:LootTable:LT_Nest:1"}])");
    Restart();
    EXPECT_THAT(Board().GetSpawnerRewardIds("SP_Nest"), ElementsAre("MO_Seed2", "MO_Leaf2"));
}

} // namespace
} // namespace vallowyn

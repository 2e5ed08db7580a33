/*
 * Plays a seeded run of random actions through the merge service on a small board and compares
 * what the rules predict with what the game then holds. Each step takes the saved state and the
 * counts, rolls an action and lets its case set isRefused and gained; the checks after the switch
 * use those two and then walk the whole structure. The fixture supplies the dice, the picks and
 * the counting. At intervals the game is restarted and must come back with the same save. At the
 * end each kind of action has to have been accepted at least once.
 */
#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/math/Random.h"
#include "merge/BoardTest.h"
#include "merge/RandomGenerator.h"
#include "merge/spawners/SpawnerService.h"

namespace vallowyn {
namespace {

// How many actions a run plays; VALLOWYN_BOARD_ACTIONS asks for more, and VALLOWYN_BOARD_SEED for another game.
int ActionCount() {
    // atoi gives 0 for text that is no number; then no step is played and the closing check of the
    // tally fails.
    const char* count = std::getenv("VALLOWYN_BOARD_ACTIONS");
    return count ? std::atoi(count) : 20'000;
}

std::uint64_t GameSeed() {
    const char* seed = std::getenv("VALLOWYN_BOARD_SEED");
    return seed ? std::strtoull(seed, nullptr, 10) : 20'261'228;
}

// Both must match the size in the grid sheet below, since the dice pick coordinates from them.
constexpr int Width = 4;
constexpr int Height = 4;
// The default run of 20,000 actions is reloaded eight times, the last time after its final step.
constexpr int ReloadEvery = 2'500;

// Random play on a real board, checked after every action: the cells, the lists and the indexes agree, every object
// that appears or goes has a rule for it, a refused action changes nothing, and a reload brings back the same game.
class BoardFuzzTest : public BoardTest {
protected:
    // The base constructor runs first and writes its own storage sheet, so the one here comes
    // after it. All are in place before the test calls Start.
    BoardFuzzTest() {
        Permit({"MergeSplit", "MergeClone"});
        Sheet("MergeGridDefinition", R"([{"id": "MG_Home", "type": "Personal", "width": 4, "height": 4}])");
        Sheet("MergeGridCellDefinition", std::string(R"({"MG_Home": [
            {"x": 3, "y": 3, "merge_object_id": "MO_Seed2"}, {"x": 2, "y": 3, "merge_object_id": "MO_Seed2"},
            {"x": 0, "y": 3, "player_condition": ")") +
                                             LevelTwo + R"("}]})");
        // Where AlwaysClone uses 1, the 0.4 here lets merges go both ways, with and without a
        // clone, so the test counts clones instead of predicting them.
        Sheet("ConfigurationDefinition", R"({"merge_clone_duration_in_seconds": 4,
            "merge_clone_purchase_duration_in_seconds": 3, "merge_clone_spawn_formula": "0.4",
            "merge_clone_price_formula": "MergeLevel * 10"})");
        // Slots cost nothing, so that the storage grows now and then.
        Sheet("MergeStorageDefinition", R"({"slots_per_purchase": 1, "initially_unlocked_slots": 1,
            "cost_formula": "0", "resource_id": "R_MergeCurrency"})");
    }

    // Everything that a save keeps of the boards.
    std::string State() { return Board().GetDataForPersistence() + Game().Spawners.GetDataForPersistence(); }

    const MergeModel& Model() { return *Board().GetMergeModel().Response; }

    int Clones() {
        return static_cast<int>(std::ranges::count_if(
            Grid().MergeObjects, [](const MergeObjectPtr& object) { return object->IsClone.Value(); }));
    }

    // What the player has, wherever it is: on the board, stored, or waiting.
    int Total() {
        // Clones on the board count too, so one that appears or expires shifts the total. With 10
        // on the board, 1 stored and stacks of 2 and 3 the result is 16.
        int total = static_cast<int>(Grid().MergeObjects.size() + Model().Storage->Items.size());
        for (const auto& [type, stack] : Model().OverflowStacks) total += static_cast<int>(stack.size());
        return total;
    }

    // The cells are the reference that the other lists are compared with. A failed ASSERT leaves
    // only this function, so the caller has to ask HasFatalFailure before it goes on.
    void ExpectWhole() {
        const MergeGridModel& grid = Grid();
        // A multiset keeps repeats, so an object that sits on two cells but is listed once makes
        // the comparison fail, where a plain set would hide it.
        std::multiset<const MergeObjectModel*> onCells;
        for (const MergeGridCellPtr& cell : grid.CellGrid.GetCells()) {
            const MergeObjectPtr object = cell->AttachedModel.Value();
            if (!object) continue;
            onCells.insert(object.get());
            ASSERT_EQ(object->Index, cell->Index);
            ASSERT_EQ(object->Coordinates, cell->Coordinates);
            ASSERT_EQ(object->GridIndex, 0);
            ASSERT_EQ(Board().GetByGuid(object->Guid).Response, object);
            if (object->IsClone.Value()) {
                ASSERT_TRUE(object->SpawnerGuid.empty());
            } else if (object->DefinitionId == "MO_Hive") {
                ASSERT_TRUE(Game().Spawners.GetSpawnerByGuid(object->SpawnerGuid)) << object->Guid;
            }
        }
        std::multiset<const MergeObjectModel*> listed;
        for (const MergeObjectPtr& object : grid.MergeObjects) listed.insert(object.get());
        ASSERT_EQ(listed, onCells) << "the board's list and its cells differ";

        std::multiset<const MergeObjectModel*> byDefinition;
        // An object must also stand under the id it has now; one that was raised but left in the
        // list of its old definition fails here.
        for (const auto& [id, objects] : Board().GetMergeObjectBalances()) {
            for (const MergeObjectPtr& object : objects) {
                ASSERT_EQ(object->DefinitionId, id);
                byDefinition.insert(object.get());
            }
        }
        ASSERT_EQ(byDefinition, onCells) << "the lists by definition and the cells differ";

        // Every spawner belongs to an object that the player has, and no two share one.
        std::set<std::string> spawners;
        for (const MergeObjectPtr& object : grid.MergeObjects) {
            // The insert reports false for a guid already in the set, so a spawner shared by two
            // objects fails, also when one of them is stored.
            if (!object->SpawnerGuid.empty()) ASSERT_TRUE(spawners.insert(object->SpawnerGuid).second);
        }
        for (const MergeObjectPtr& stored : Model().Storage->Items) {
            ASSERT_FALSE(onCells.contains(stored.get()));
            ASSERT_FALSE(stored->IsClone.Value());
            if (!stored->SpawnerGuid.empty()) ASSERT_TRUE(spawners.insert(stored->SpawnerGuid).second);
        }
        const std::string saved = Game().Spawners.GetDataForPersistence();
        ASSERT_EQ(JsonValue::Parse(saved).Size(), spawners.size()) << "spawners without their objects: " << saved;
    }

    // The range starts at -1, so that some picks lie off the board and try the refusals.
    GridCoordinates AnyCell() { return {Dice.Between(-1, Width), Dice.Between(-1, Height)}; }
    GridCoordinates CellOnBoard() { return {Dice.Below(Width), Dice.Below(Height)}; }

    // Gives null on an empty board, which each caller has to handle.
    MergeObjectPtr AnyObject() {
        const MergeObjectList& objects = Grid().MergeObjects;
        return objects.empty() ? nullptr : objects[Dice.Below(static_cast<int>(objects.size()))];
    }

    // Mostly two that can merge, now and then two that cannot.
    std::pair<GridCoordinates, GridCoordinates> MergePair() {
        const MergeObjectPtr first = AnyObject();
        // While the board has objects, one call in five gives two random places. Of the rest three
        // in four give two objects of one definition, which is 4/5 * 3/4 = 60 percent of calls.
        if (!first || Dice.Below(5) == 0) return {AnyCell(), AnyCell()};
        const MergeObjectList same = Board().GetMergeObjectModelsByDefinitionId(first->DefinitionId);
        // The pick may be the first object again, and then both coordinates name the same cell.
        const MergeObjectPtr second = Dice.Pick(same);
        if (Dice.Below(4) == 0) {
            if (const MergeObjectPtr other = AnyObject()) return {first->Coordinates, other->Coordinates};
        }
        return {first->Coordinates, second->Coordinates};
    }

    std::string AnyGrant() {
        // Repeats set the odds: MO_Seed1 fills three of twelve entries and comes up once in four.
        // MO_Nothing has no row in the object sheet, so granting it must be refused.
        static const std::vector<std::string> ids = {"MO_Seed1", "MO_Seed1", "MO_Seed1", "MO_Seed2",
                                                     "MO_Leaf1", "MO_Leaf1", "MO_Honey", "MO_Hive",
                                                     "MO_Wild",  "MO_Pill",  "MO_Shell", "MO_Nothing"};
        return Dice.Pick(ids);
    }

    // Kept apart from the game's own generator, so the number of draws that the game makes does
    // not shift the choices made here.
    Random Dice{GameSeed()};
    // Clones seen by the buy action. Their guids stay after the clones have left the board, so
    // that those are tried as well.
    std::vector<std::string> CloneGuids;
};

TEST_F(BoardFuzzTest, SeededRandomPlayKeepsTheBoardWhole) {
    Start();
    Game().RandomNumbers.SetSeed(static_cast<int>(GameSeed()));
    // By its row a split of MO_Seed2 costs 5 of this currency, so a million covers 200,000 such
    // splits, more than the default run has steps.
    Grant("RR:G:Resource:R_MergeCurrency:1000000");
    Grant("RR:G:Resource:R_HardCurrency:1000000");

    const int count = ActionCount();
    std::map<std::string, int> done;
    for (int step = 1; step <= count; ++step) {
        const std::string before = State();
        const int total = Total();
        const int clones = Clones();
        std::string action;
        bool isRefused = false;
        int gained = 0; // what the rule says the player now has more of

        // Merges, moves, splits, taps, storing, withdrawing, selling, grants, ticks, the overflow and purchases.
        constexpr int Odds[] = {25, 8, 8, 12, 5, 5, 7, 12, 9, 4, 5};
        int kind = 0;
        // Walks down the odds until the roll fits. A roll of 45 becomes 20, 12 and then 4, which
        // is below 12, so kind is 3, a tap. The odds must add up to 100, or a high roll would run
        // past the end of the array.
        for (int roll = Dice.Below(100); roll >= Odds[kind]; ++kind) roll -= Odds[kind];
        // A crowded game sells, as a player would, so that the overflow does not grow without end.
        if (kind == 7 && total > 40) kind = 6;
        switch (kind) {
        case 0: {
            action = "merge";
            const auto [from, to] = MergePair();
            isRefused = Board().MergeObjects(from, to, 0).HasError();
            // Two objects become one, hence the -1, and a new clone adds one back: with no clones
            // before and one after, the total stays the same.
            if (!isRefused) gained = -1 + Clones() - clones;
            break;
        }
        case 1: {
            action = "move";
            if (Dice.Below(3) == 0) {
                isRefused = Board().MoveMergeObject(AnyCell(), 0, 0).HasError();
            } else {
                isRefused = Board().MoveMergeObject(AnyCell(), AnyCell(), 0).HasError();
            }
            break;
        }
        case 2: {
            action = "split";
            const auto reach = static_cast<AdjacentType>(Dice.Below(3));
            const MergeObjectPtr object = AnyObject();
            const auto split = Board().SplitMergeObject(object ? object->Coordinates : AnyCell(), 0, reach);
            isRefused = split.HasError();
            if (!isRefused) gained = 1;
            break;
        }
        case 3: {
            action = "tap";
            const MergeObjectPtr object = AnyObject();
            if (!object) break;
            const bool isSpawner = object->DefinitionId == "MO_Hive" && !object->IsClone.Value();
            const GridActionResult tapped =
                Board().InteractMergeObjectbyGuid(object->Guid, static_cast<AdjacentType>(Dice.Below(3)));
            // The Split flag is asked first, so a tap that splits a hive counts as a split and not
            // as a spawn.
            if (tapped.Has(GridActionFlags::Split)) {
                isRefused = !tapped.SuccessfulAction;
                gained = isRefused ? 0 : 1;
            } else if (isSpawner) {
                isRefused = !tapped.SuccessfulAction;
                gained = static_cast<int>(tapped.MergeObjectTranspositions.size());
            } else {
                isRefused = true; // a tap that does nothing changes nothing
            }
            break;
        }
        case 4: {
            action = "store";
            const MergeObjectPtr object = AnyObject();
            // Full storage is still offered an object two times in three, to try that refusal.
            // Stored objects remain in Total, so gained stays 0.
            if (Model().Storage->IsFull() && Dice.Below(3) == 0) {
                action = "unlock";
                isRefused = !Board().UnlockStorage().Response;
            } else if (object) {
                isRefused = !Board().TryStoreItem(object);
            }
            break;
        }
        case 5: {
            action = "withdraw";
            const MergeObjectList& stored = Board().GetStorageItems();
            isRefused = Board().WithdrawItem(stored.empty() ? "nobody" : Dice.Pick(stored)->Guid, 0).HasError();
            break;
        }
        case 6: {
            action = "sell";
            const MergeObjectPtr object = Dice.Below(4) == 0 ? nullptr : AnyObject();
            isRefused = Board().SellMergeObject(object ? object->Coordinates : AnyCell(), 0).HasError();
            if (!isRefused) gained = -1;
            break;
        }
        case 7: {
            action = "grant";
            const std::string id = AnyGrant();
            if (id == "MO_Nothing" || Dice.Below(4) != 0) {
                const auto added = Board().AddMergeObjectToGrid(id, RewardContext::None, false, false);
                // Only an unknown definition counts as refused. After any other error the total
                // must still grow by one.
                isRefused = added.HasError(IMergeService::ErrorCodes::MergeObjectDefinitionNotDefined);
                if (!isRefused) gained = 1;
            } else if (Dice.Below(2) == 0) {
                const int quantity = Dice.Between(1, 5);
                Grant("RR:G:MergeObjectAutoMerge:" + id + ":" + std::to_string(quantity));
                // Auto merging joins granted objects, so the gain is the sum of the units in its
                // result and not the quantity.
                for (const auto& [part, units] : Board().GetAutoMergeResult(id, quantity)) gained += units;
            } else {
                Grant("RR:G:MergeObject:" + id + ":2");
                gained = 2;
            }
            break;
        }
        case 8: {
            action = "tick";
            Board().Tick(1);
            // Clones that run out lower the total: from two before to one after the gain is -1.
            gained = Clones() - clones;
            break;
        }
        case 9: {
            action = "overflow";
            const auto head = Board().RemoveFirstOverflowStack(MergeType::Personal);
            if (head.HasError()) {
                isRefused = true;
                break;
            }
            // Dropped on an equal object it raises that one, and elsewhere it goes back where it was.
            const MergeObjectList same = Board().GetMergeObjectModelsByDefinitionId(head.Response);
            // A raise uses up the head. If it is refused, control falls through to the branches
            // that put the head back.
            if (!same.empty() && Board().IncreaseMergeObjectLevel(Dice.Pick(same)).HasError() == false) {
                gained = -1;
            } else if (Dice.Below(2) == 0) {
                Board().AddToFirstOverflowStack(head.Response, RewardContext::None);
                // Taking the head out and putting it back must restore the saved text exactly, so
                // it is checked like a refusal.
                isRefused = true;
            } else {
                Board().AddToFirstOverflowStack(head.Response, RewardContext::None);
                // A pop that succeeds only moves the object, so the total stays. One that fails
                // must leave the state from before the head was removed.
                isRefused = Board().PopFirstFromOverflowStack(MergeType::Personal).HasError();
            }
            break;
        }
        default: {
            action = "buy";
            for (const MergeObjectPtr& object : Grid().MergeObjects) {
                if (object->IsClone.Value()) CloneGuids.push_back(object->Guid);
            }
            if (CloneGuids.empty()) break;
            const std::string guid = Dice.Pick(CloneGuids);
            const MergeObjectPtr clone = Board().GetByGuid(guid).Response;
            // GetByGuid may still find a clone that has left the board. One on the board is
            // already in the total, so only buying one that left it adds an object.
            const bool isOnBoard = clone && Grid().CellGrid.Holds(clone);
            const bool isClone = clone && clone->IsClone.Value();
            isRefused = !Board().TryPurchaseClonedObject(guid);
            // A purchase must succeed exactly when the guid still belongs to a clone, so buying
            // the same one twice is refused.
            EXPECT_EQ(isRefused, !isClone) << "step " << step;
            if (!isRefused && !isOnBoard) gained = 1;
            break;
        }
        }

        SCOPED_TRACE("step " + std::to_string(step) + ", " + action);
        ++done[action + (isRefused ? " refused" : "")];
        if (isRefused) ASSERT_EQ(State(), before);
        ASSERT_EQ(Total(), total + gained);
        ExpectWhole();
        if (HasFatalFailure()) return;

        if (step % ReloadEvery == 0) {
            const std::string saved = State();
            Restart();
            // Later purchases then draw only from clones seen since the restart.
            CloneGuids.clear();
            ASSERT_EQ(State(), saved);
            ExpectWhole();
        }
    }

    // The game has been played, not only refused.
    for (const char* action :
         {"merge", "move", "split", "tap", "store", "withdraw", "sell", "grant", "tick", "overflow", "buy"}) {
        // An action that was never accepted has no entry yet; the lookup creates it with 0, and
        // the check fails.
        EXPECT_GT(done[action], 0) << action;
    }
    std::string tally;
    for (const auto& [action, times] : done) tally += action + ": " + std::to_string(times) + ", ";
    RecordProperty("actions", tally);
}

} // namespace
} // namespace vallowyn

/*
 * Sets up a small game of merge objects for board tests and turns what happens in it into values
 * that are easy to compare. The constructor writes the default sheets and subscribes to the
 * message broker, so that reported tags and board changes gather in the fixture's lists while a
 * test plays. Tests act through the service that Board looks up, place and find objects with the
 * helpers, and read the results as text or lists of text.
 */
#include "merge/BoardTest.h"

#include <fmt/format.h>

#include "base/reactive/MessageBroker.h"
#include "base/text/Strings.h"
#include "core/services/ServiceContainer.h"

namespace vallowyn {
namespace {

// The rows have no brackets around them, so that Objects can append more. The seeds form a chain
// of four, and of these only MO_Seed2 can be split or cloned.
constexpr const char* ObjectRows = R"(
        {"id": "MO_Seed1", "becomes": "MO_Seed2", "icon": "seed", "merge_reward": "RR:G:Resource:R_Trophy:1",
         "sell_reward": "RR:G:Resource:R_IdleCurrency:1", "rarity_id": "RR_Common"},
        {"id": "MO_Seed2", "becomes": "MO_Seed3", "icon": "sprout", "merge_reward": "RR:G:Resource:R_Trophy:2",
         "sell_reward": "RR:G:Resource:R_IdleCurrency:2", "split_cost": "RR:R:Resource:R_MergeCurrency:5",
         "is_cloneable": true, "rarity_id": "RR_Common"},
        {"id": "MO_Seed3", "becomes": "MO_Seed4", "icon": "bush", "merge_reward": "RR:G:Resource:R_Trophy:3",
         "rarity_id": "RR_Special"},
        {"id": "MO_Seed4", "icon": "tree", "merge_reward": "RR:G:Resource:R_Trophy:4"},
        {"id": "MO_Leaf1", "becomes": "MO_Leaf2", "merge_reward": "RR:G:Resource:R_Trophy:10"},
        {"id": "MO_Leaf2", "is_cloneable": true, "rarity_id": "RR_Special"},
        {"id": "MO_Wild", "is_wild_card": true, "becomes": "MO_Wild2", "merge_reward": "RR:G:Resource:R_Trophy:100"},
        {"id": "MO_Wild2"},
        {"id": "MO_Honey", "icon": "honey", "becomes": "MO_Hive"},
        {"id": "MO_Hive", "interaction_type": "Spawner", "spawner_id": "SP_Hive", "icon": "hive", "is_cloneable": true},
        {"id": "MO_Pill", "interaction_type": "Consumable"},
        {"id": "MO_Shell", "type": "Social"})";

} // namespace

// Extra rows come without brackets or a leading comma, as both are added here. Empty text adds no
// comma, which keeps the JSON valid.
std::string BoardTest::Objects(const std::string& moreRows) {
    return std::string("[") + ObjectRows + (moreRows.empty() ? "" : ", " + moreRows) + "]";
}

BoardTest::BoardTest() {
    Sheet("MergeObjectDefinition", Objects());
    // Equal minimum and maximum fix the charge at 2, so tests can count on it.
    Sheet("SpawnerDefinition", R"([{"id": "SP_Hive", "min_charge": 2, "max_charge": 2,
        "spawn_reward": "RR:G:MergeObject:MO_Seed1:1", "deplete_reward": "RR:G:MergeObject:MO_Honey:1"}])");
    // With SlotsUnlocked at 2, the next purchase costs 2 * 10 = 20.
    Sheet("MergeStorageDefinition", R"({"slots_per_purchase": 2, "initially_unlocked_slots": 2,
        "cost_formula": "SlotsUnlocked * 10", "resource_id": "R_MergeCurrency"})");

    MessageBroker& broker = MessageBroker::Default();
    broker.Subscribe<TagsReported>(Owner, [this](const TagsReported& tags) { Signals.push_back(tags.Tags); });
    // Both lists grow together, so an index means the same change in each. The text keeps the
    // definition id as it was at the time of the event, even if the object is raised later.
    broker.Subscribe<MergeGridChangedEvent>(Owner, [this](const MergeGridChangedEvent& change) {
        Changes.push_back(std::string(EnumName(change.EventType)) + " " + change.Target->DefinitionId);
        Changed.push_back(change.Target);
    });
}

// The one that the game registers for its screens.
IMergeService& BoardTest::Board() {
    return Require<IMergeService>();
}

// EXPECT is used because ASSERT cannot leave a function that returns a value. After a failure the
// test goes on with whatever Response holds.
MergeObjectPtr BoardTest::Put(const std::string& id, GridCoordinates coords) {
    const auto added = Board().AddMergeObjectToGridCoordinates(id, 0, coords);
    EXPECT_FALSE(added.HasError()) << id << " on " << coords.ToString() << ": " << added.ErrorCode;
    return added.Response;
}

// An empty cell fails the test but still returns null, so a caller that reads the object at once
// would crash.
MergeObjectPtr BoardTest::At(GridCoordinates coords, int gridIndex) {
    const auto found = Board().GetMergeObjectAtCoordinates(coords, gridIndex);
    EXPECT_TRUE(found.Response) << "nothing on " << coords.ToString();
    return found.Response;
}

void BoardTest::Fill(const std::string& id) {
    for (const MergeGridCellPtr& cell : Grid().CellGrid.GetCells()) {
        // Emptiness is asked when the loop reaches the cell, so objects that are already there
        // stay.
        if (cell->IsEmpty()) Put(id, cell->Coordinates);
    }
}

// One text per row, with a dot for an empty cell, a star for a clone and a hash for a locked cell.
// A cloned MO_Seed2 on a locked cell reads Seed2*#. Words follow the order of GetCells.
std::vector<std::string> BoardTest::Picture(int gridIndex) {
    const MergeGridModel& grid = Grid(gridIndex);
    std::vector<std::string> rows(grid.Definition->Height);
    for (const MergeGridCellPtr& cell : grid.CellGrid.GetCells()) {
        std::string word = ".";
        if (const MergeObjectPtr object = cell->AttachedModel.Value()) {
            word = object->DefinitionId.substr(object->DefinitionId.starts_with("MO_") ? 3 : 0);
            if (object->IsClone.Value()) word += "*";
        }
        if (cell->Locked.Value()) word += "#";
        std::string& row = rows[cell->Coordinates.Y];
        row += row.empty() ? word : " " + word;
    }
    return rows;
}

std::vector<std::string> BoardTest::Stack(MergeType type) {
    const OverflowStack& stack = Board().GetMergeModel().Response->GetOverflowStack(type);
    // A copy, so a test can keep it and compare it after the stack has changed.
    return {stack.begin(), stack.end()};
}

std::vector<std::vector<std::string>> BoardTest::SignalsOf(TagEvent event) const {
    std::vector<std::vector<std::string>> tags;
    for (const auto& signal : Signals) {
        // The last tag names the event and is cut off from the result. Each signal needs at least
        // one tag, since back is undefined on an empty list.
        if (signal.back() == EnumName(event)) tags.emplace_back(signal.begin(), signal.end() - 1);
    }
    return tags;
}

std::string BoardTest::Reported(std::string_view name) {
    const auto events = Client.TelemetryEvents(name);
    if (events.empty()) return "none";
    // Only the latest event of that name counts. The session entry is taken out of a copy, so that
    // tests can compare the rest as text.
    JsonValue payload = events.back();
    payload.Remove("bq_session");
    return payload.Dump();
}

void BoardTest::Permit(const std::vector<std::string>& features) {
    std::string rows;
    for (const std::string& feature : features) {
        // Doubled braces come out as single ones in fmt. The first placeholder is the comma, left
        // empty for the first row; MergeSplit gives the id P_MergeSplit.
        rows += fmt::format(R"({}{{"id": "P_{}", "feature": "{}", "enabled": true, "initially_available": true}})",
                            rows.empty() ? "" : ",", feature, feature);
    }
    Sheet("FeatureDefinition", "[" + rows + "]");
}

// The spawn formula is a constant 1 instead of a fraction. A merge level of 2 with a modifier of 3
// gives a price of 2 * 10 * 3 = 60.
void BoardTest::AlwaysClone() {
    Sheet("ConfigurationDefinition", R"({
        "trade_expire_duration_in_seconds": 3600, "day_night_cycle_duration_in_seconds": 600,
        "time_until_merge_hint_in_seconds": 5, "merge_clone_duration_in_seconds": 60,
        "merge_clone_purchase_duration_in_seconds": 3, "merge_clone_spawn_formula": "1",
        "merge_clone_price_formula": "MergeLevel * 10 * ClonePriceModifier"})");
}

} // namespace vallowyn

/*
 * Checks which merge objects the source service names as places to get an object from. The fixture
 * lays down sheets with two spawners, and Sources() turns a query into a list of source ids while
 * checking their kind. The lookup is empty until Initialize() has run, so the test queries before
 * it, after it and after a second run.
 */
#include <string>
#include <vector>

#include "merge/BoardTest.h"
#include "merge/sources/MergeObjectSourceService.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Hive's loot table holds Seed2 and an auto-merged Leaf1; Bush leaves Leaf2 and has nothing to roll.
class SourcesTest : public BoardTest {
protected:
    SourcesTest() {
        Sheet("MergeObjectDefinition",
              Objects(R"({"id": "MO_Bush", "interaction_type": "Spawner", "spawner_id": "SP_Bush"})"));
        Sheet("SpawnerDefinition", R"([
            {"id": "SP_Hive", "spawn_reward": "RR:G:LootTable:LT_Hive:1"},
            {"id": "SP_Bush", "spawn_reward": "RR:G:MergeObject:MO_Seed1:1", "deplete_reward": "RR:G:MergeObject:MO_Leaf2:1"}])");
        Sheet("LootTableDefinition", R"({"LT_Hive": [
            {"reward_type": "MergeObject", "reward_id": "MO_Seed2", "min_count": 1, "max_count": 1, "weight": 1},
            {"reward_type": "MergeObject", "reward_id": "MO_Seed4", "min_count": 1, "max_count": 1, "weight": 1},
            {"reward_type": "MergeObjectAutoMerge", "reward_id": "MO_Leaf1", "min_count": 1, "max_count": 1, "weight": 1}]})");
    }

    std::vector<std::string> Sources(const std::string& id, ObtainableSource kind) {
        std::vector<std::string> found;
        for (const MergeObjectSource& source : Game().MergeObjectSources.GetMergeObjectSource(id, kind)) {
            EXPECT_EQ(source.From, kind);
            found.push_back(source.SourceId);
        }
        return found;
    }
};

TEST_F(SourcesTest, ASpawnerIsASourceOfEveryChainItCanReleaseOrLeaveBehind) {
    Start();
    EXPECT_THAT(Sources("MO_Seed1", ObtainableSource::Spawner), IsEmpty()); // until the island screen asks
    Game().MergeObjectSources.Initialize();

    // Any level of a chain finds the same sources; a spawner is listed once for each of its objects in the chain.
    for (const char* id : {"MO_Seed1", "MO_Seed3", "MO_Seed4"}) {
        // The hive's table holds Seed2 and Seed4, hence two entries. Bush spawns Seed1 directly
        // and is not among them: here a spawn reward counts through its loot table.
        EXPECT_THAT(Sources(id, ObtainableSource::Spawner), ElementsAre("MO_Hive", "MO_Hive")) << id;
    }
    // Bush counts for this chain through its remains, while the hive's Leaf1 is an auto-merge
    // reward and does not make it a source.
    EXPECT_THAT(Sources("MO_Leaf1", ObtainableSource::Spawner), ElementsAre("MO_Bush"));
    EXPECT_THAT(Sources("MO_Wild", ObtainableSource::Spawner), IsEmpty());
    EXPECT_THAT(Sources("MO_Seed2", ObtainableSource::Plantable), IsEmpty());
    for (const ObtainableSource other : {ObtainableSource::Animal, ObtainableSource::Store, ObtainableSource::Chest}) {
        EXPECT_THAT(Sources("MO_Seed2", other), IsEmpty());
    }

    // A second run rebuilds the lookup; if it appended, four entries would come back.
    Game().MergeObjectSources.Initialize();
    EXPECT_THAT(Sources("MO_Seed2", ObtainableSource::Spawner), ElementsAre("MO_Hive", "MO_Hive"));
}

} // namespace
} // namespace vallowyn

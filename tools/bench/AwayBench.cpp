/*
 * Measures what a month's absence costs the game's services in a single tick. The island is built
 * once, outside the timing; each timed round then empties every plantable's payout and advances
 * the clock by thirty days. Afterwards the generators are checked, so that a tick that skipped the
 * work can't pass as a fast one.
 */
#include <string>
#include <vector>

#include "animals/AnimalService.h"
#include "bench/Measure.h"
#include "island/clock/GameTimeService.h"
#include "island/generators/GeneratorService.h"
#include "island/plantables/PlantableService.h"
#include "progression/player/PermissionService.h"
#include "support/game/GameTest.h"

namespace vallowyn::bench {
namespace {

// Has to be even: half the plantables are bushes and half are trees, and HasPaidEveryBush counts
// on equal halves.
constexpr int Plantables = 50;
// 2,592,000 seconds, a whole number that a float still holds exactly.
constexpr float ThirtyDays = 30 * 24 * 3600;

// The game's real services against the local server, as the rules' tests have them, on an island of 50 plantables:
// bushes of currency that collect by themselves and trees of merge objects that wait for their animal's taps.
class Island final : public GameTest {
public:
    Island() {
        // The sheets have to be in place before Start, which brings up the services that read
        // them.
        Sheet("GeneratorDefinition", R"([
            {"id": "G_Coin", "tags": "Primary", "payout_time": 60, "is_auto_collect": true,
             "reward_string": "RR:G:Resource:R_IdleCurrency:10"},
            {"id": "G_Seed", "tags": "Primary", "payout_time": 100},
            {"id": "G_Bonus", "tags": "Secondary", "payout_time": 100}])");
        Sheet("GeneratorModifierDefinition", R"({"GM_Seed": [
            {"level": 0, "generator_id": "G_Seed", "reward": "RR:G:MergeObject:MO_Seed1:1", "max_stack": 5},
            {"level": 0, "generator_id": "G_Bonus", "reward": "RR:G:MergeObject:MO_Seed1:2", "max_stack": 3}]})");
        Sheet("PlantableDefinition", R"([
            {"id": "P_Coin", "enabled": true, "generator_ids": "G_Coin", "companion_animal_id": "A_Fox"},
            {"id": "P_Seed", "enabled": true, "generator_ids": "G_Seed, G_Bonus", "modifier": "GM_Seed",
             "companion_animal_id": "A_Owl"}])");
        Sheet("PlantableActivationDefinition", R"([{"rarity_id": "RR_Common", "clicks": 3}])");
        Sheet("AnimalTypeDefinition", R"([{"id": "AT_Wild"}])");
        Sheet("AnimalDefinition", R"([
            {"id": "A_Fox", "enabled": true, "rarity_id": "RR_Common", "animal_type": "AT_Wild"},
            {"id": "A_Owl", "enabled": true, "rarity_id": "RR_Common", "animal_type": "AT_Wild"}])");
        Sheet("AnimalLevelDefinition", R"({"RR_Common": [{"level": 1, "xp_required": 1}]})");
        Sheet("MergeObjectDefinition", R"([{"id": "MO_Seed1"}])");
        Sheet("FeatureDefinition", R"([{"id": "F_DayNight", "feature": "DayNight", "enabled": true}])");

        Start();
        Game().Permissions.AddPermission(Feature::DayNight);
        // One point is what level 1 asks for in the level sheet. The fox is the companion of the
        // bushes; the owl of the trees is granted nothing.
        Game().Animals.GrantXP("A_Fox", 1, RewardContext::None);
        for (int index = 0; index < Plantables; ++index) {
            const std::string kind = index % 2 == 0 ? "P_Coin" : "P_Seed";
            const std::string guid = Game().Plantables.CreatePlantable(kind, "N_" + std::to_string(index)).Response;
            Game().Plantables.FinishPlantActivation(guid);
            _guids.push_back(guid);
        }
    }
    // No test runner drives this fixture, so it calls TearDown itself, as it calls Start in its
    // constructor.
    ~Island() override { TearDown(); }

    // The player collects everything, and comes back a month later.
    void ReturnAfterAMonth() {
        for (const std::string& guid : _guids) Game().Plantables.SetPayoutAmount(guid, 0);
        Game().GameTime.Tick(ThirtyDays);
    }

    // A bush pays every 60 seconds, so a month makes 2,592,000 / 60 = 43,200 runs. The same number
    // is expected however many rounds were timed, so the runs of one absence must not add up with
    // those before.
    bool HasPaidEveryBush() {
        for (const auto& generator : Game().Generators.GetGenerators()) {
            if (generator->DefinitionId == "G_Coin" && generator->CompletedRuns.Value() != 43200) return false;
        }
        // 25 bushes with one generator and 25 trees with two make 75. Without this count an island
        // with no generators would pass the loop above.
        return Game().Generators.GetGenerators().size() == Plantables / 2 * 3;
    }

private:
    // The test base leaves this pure virtual; without a body the class couldn't be instantiated.
    void TestBody() override {}

    std::vector<std::string> _guids;
};

void Away(benchmark::State& state) {
    Island island;
    const Cost cost = Measure(state, [&] { island.ReturnAfterAMonth(); });
    Require(state, island.HasPaidEveryBush(), "a bush did not complete its runs");
    RequireWithin(state, cost, 5);
}
BENCHMARK(Away);

} // namespace
} // namespace vallowyn::bench

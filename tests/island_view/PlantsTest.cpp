/*
 * Fills the sheets of a small garden and gives the plant tests their shortcuts for planting,
 * tapping, collecting and recording tags. The constructor only writes sheets, so a test can still
 * replace one before it calls Start(); the shortcuts work on the running game and are called after
 * it. Plant() and Collect() throw when the service refuses, so a broken sheet stops the test at
 * its cause and not at a later expectation.
 */
#include "island_view/PlantsTest.h"

#include "animals/AnimalService.h"
#include "base/reactive/MessageBroker.h"
#include "core/tags/Tags.h"
#include "island/generators/GeneratorService.h"
#include "island/plantables/PlantableService.h"

namespace vallowyn {

PlantsTest::PlantsTest() {
    // Only G_Coin carries a reward of its own. The other generators name none and get theirs from
    // the modifier rows below.
    Sheet("GeneratorDefinition", R"([
        {"id": "G_Seed", "tags": "Primary", "payout_time": 100},
        {"id": "G_Berry", "tags": "Primary", "payout_time": 50},
        {"id": "G_Gold", "tags": "Secondary", "payout_time": 50},
        {"id": "G_Coin", "tags": "Primary", "payout_time": 60, "reward_string": "RR:G:Resource:R_IdleCurrency:10"}])");
    // A row applies to the generator it names, from its level on. G_Seed goes from 1 to 2 objects
    // at level 2, and the tests of improved rows rest on that step.
    Sheet("GeneratorModifierDefinition", R"({
        "GM_Seed": [{"level": 0, "generator_id": "G_Seed", "reward": "RR:G:MergeObject:MO_Seed1:1", "max_stack": 5},
                    {"level": 2, "generator_id": "G_Seed", "reward": "RR:G:MergeObject:MO_Seed1:2", "max_stack": 5}],
        "GM_Mixed": [{"level": 0, "generator_id": "G_Berry", "reward": "RR:G:MergeObject:MO_Berry1:1", "max_stack": 4},
                     {"level": 0, "generator_id": "G_Gold", "reward": "RR:G:Resource:R_IdleCurrency:10",
                      "max_stack": 4}]})");
    // P_Both shares GM_Mixed without having G_Gold, so only the G_Berry row concerns it. P_Coin
    // has no modifier at all and lives on the reward of G_Coin.
    Sheet("PlantableDefinition", R"([
        {"id": "P_Seed", "enabled": true, "name": "LOC_P_SEED", "generator_ids": "G_Seed", "modifier": "GM_Seed",
         "milestone": "M_Seed", "companion_animal_id": "A_Hedgehog", "tile_tag_expression": "Meadow", "unlock_at": 5},
        {"id": "P_Mixed", "enabled": true, "generator_ids": "G_Berry, G_Gold", "modifier": "GM_Mixed",
         "milestone": "M_Plain", "companion_animal_id": "A_Fox", "tile_tag_expression": "Meadow"},
        {"id": "P_Both", "enabled": true, "generator_ids": "G_Berry, G_Coin", "modifier": "GM_Mixed",
         "milestone": "M_Plain", "companion_animal_id": "A_Cat", "tile_tag_expression": "Meadow"},
        {"id": "P_Coin", "enabled": true, "generator_ids": "G_Coin", "milestone": "M_Plain",
         "companion_animal_id": "A_Cat", "tile_tag_expression": "Meadow"}])");
    // M_Seed has its steps at 0, 2 and 4, which leaves level 1 between two milestones for the
    // progress tests. The last step names no art.
    Sheet("PlantableMilestoneDefinition", R"({
        "M_Seed": [{"xp": 0, "payout_multiplier": 1, "art_asset": "Plants/Art/Seed1"},
                   {"xp": 2, "payout_multiplier": 1, "art_asset": "Plants/Art/Seed2"},
                   {"xp": 4, "payout_multiplier": 1}],
        "M_Plain": [{"xp": 0, "payout_multiplier": 1, "art_asset": "Plants/Art/Plain"}]})");
    // Taps go by rarity. The plants name none, while each animal below is RR_Common.
    Sheet("PlantableActivationDefinition", R"([{"rarity_id": "RR_Common", "clicks": 3}])");

    // With 100 s left the formula gives 100 / 5 = 20.
    Sheet("ConfigurationDefinition", R"({"day_night_cycle_duration_in_seconds": 600,
        "instant_payout_cost_free_in_seconds": 0, "instant_payout_cost_formula": "RemainingTimeInSeconds / 5"})");

    Sheet("AnimalTypeDefinition", R"([{"id": "AT_Wild"}])");
    Sheet("AnimalDefinition", R"([
        {"id": "A_Hedgehog", "enabled": true, "name": "LOC_A_HEDGEHOG", "rarity_id": "RR_Common", "animal_type": "AT_Wild"},
        {"id": "A_Fox", "enabled": true, "rarity_id": "RR_Common", "animal_type": "AT_Wild"},
        {"id": "A_Cat", "enabled": true, "rarity_id": "RR_Common", "animal_type": "AT_Wild"}])");
    // Each level takes 1 XP, so a single grant is enough for Collect() to bring an animal in at
    // level 1.
    Sheet("AnimalLevelDefinition", R"({"RR_Common": [
        {"level": 1, "xp_required": 1}, {"level": 2, "xp_required": 1}, {"level": 3, "xp_required": 1},
        {"level": 4, "xp_required": 1}]})");

    Sheet("MergeObjectDefinition", R"([
        {"id": "MO_Seed1", "name": "LOC_MO_SEED1", "icon": "🌱", "becomes": "MO_Seed2", "rarity_id": "RR_Common"},
        {"id": "MO_Seed2", "icon": "🌿", "becomes": "MO_Seed3", "rarity_id": "RR_Common"},
        {"id": "MO_Seed3", "icon": "🌳", "rarity_id": "RR_Common"},
        {"id": "MO_Berry1", "icon": "🍓", "rarity_id": "RR_Special", "audio_clip": "Berry"}])");
}

// Creating answers only a guid, so the plantable is fetched by it. This is the model the services
// and views work with, which is why tests can change its values directly.
std::shared_ptr<PlantableModel> PlantsTest::Plant(const std::string& kind, const std::string& nodeId) {
    const auto planted = Game().Plantables.CreatePlantable(kind, nodeId);
    if (planted.HasError()) throw std::runtime_error("Cannot plant " + kind + ": " + planted.ErrorCode);
    return Game().Plantables.GetPlantableByGUID(planted.Response).Response;
}

// at() throws for an index the plant has no generator for.
std::shared_ptr<GeneratorModel> PlantsTest::GeneratorOf(const PlantableModel& plantable, int index) {
    return Game().Generators.GetGeneratorByGUID(plantable.GeneratorGuids.at(index)).Response;
}

void PlantsTest::Collect(const std::string& animalId) {
    if (Game().Animals.GrantXP(animalId, 1, RewardContext::None).HasError())
        throw std::runtime_error("Cannot collect " + animalId);
}

void PlantsTest::Activate(const PlantableModel& plantable) {
    // Asks the service before every tap, so it finishes a half-tapped plant and gives no tap to
    // one that is awake.
    while (Game().Plantables.IsPlantActivationEnabled(plantable.Guid))
        Game().Plantables.UpdatePlantActivationProgress(plantable.Guid, true);
}

std::vector<std::vector<std::string>>& PlantsTest::RecordTags() {
    // The handler writes to the member through this, and the returned reference is to that same
    // member, so it keeps growing after the call.
    MessageBroker::Default().Subscribe<TagsReported>(Owner,
                                                     [this](const TagsReported& tags) { Tags.push_back(tags.Tags); });
    return Tags;
}

} // namespace vallowyn

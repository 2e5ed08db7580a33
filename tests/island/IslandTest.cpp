/*
 * Sets up the definition sheets of a small island and gives its tests short calls to plant,
 * collect, level up and activate. The sheets refer to each other by id: plantables name their
 * generators, modifier, milestones and companion, and animals name a rarity under which the level
 * and activation sheets are filed. Change an id in one sheet and the others must follow. The
 * helpers work on the running game, so a test calls Start first. Plant answers the guid that the
 * other plantable helpers take.
 */
#include "island/IslandTest.h"

#include "animals/AnimalService.h"
#include "island/generators/GeneratorService.h"
#include "island/plantables/PlantableService.h"

namespace vallowyn {

IslandTest::IslandTest() {
    Sheet("GeneratorDefinition", R"([
        {"id": "G_Coin", "tags": "Primary", "payout_time": 60, "is_auto_collect": true,
         "reward_string": "RR:G:Resource:R_IdleCurrency:10"},
        {"id": "G_Seed", "tags": "Primary", "payout_time": 100},
        {"id": "G_Bonus", "tags": "Secondary", "payout_time": 100}])");
    // G_Seed and G_Bonus have no reward of their own, so what they pay comes from these rows.
    // G_Seed has a second row at level 3, with another merge object and a stack of 8 instead of 5;
    // G_Bonus has only the row for level 0.
    Sheet("GeneratorModifierDefinition", R"({"GM_Seed": [
        {"level": 0, "generator_id": "G_Seed", "reward": "RR:G:MergeObject:MO_Seed1:1", "max_stack": 5},
        {"level": 0, "generator_id": "G_Bonus", "reward": "RR:G:MergeObject:MO_Seed1:2", "max_stack": 3},
        {"level": 3, "generator_id": "G_Seed", "reward": "RR:G:MergeObject:MO_Seed2:1", "max_stack": 8}]})");
    Sheet("PlantableDefinition", R"([
        {"id": "P_Coin", "enabled": true, "generator_ids": "G_Coin", "milestone": "M_Coin",
         "companion_animal_id": "A_Fox", "tile_tag_expression": "Meadow", "tags": "Bush"},
        {"id": "P_Seed", "enabled": true, "generator_ids": "G_Seed, G_Bonus", "modifier": "GM_Seed",
         "milestone": "M_Seed", "companion_animal_id": "A_Owl", "tile_tag_expression": "Forest&Wet, Meadow",
         "tags": "Tree"},
        {"id": "P_Off", "enabled": false, "generator_ids": "G_Coin"}])");
    Sheet("PlantableMilestoneDefinition", R"({
        "M_Coin": [{"xp": 0, "payout_multiplier": 1}, {"xp": 2, "payout_multiplier": 1.1}],
        "M_Seed": [{"xp": 0, "payout_multiplier": 1, "milestone_rewards": "RR:G:MergeObject:MO_Seed2:4"},
                   {"xp": 2, "payout_multiplier": 1, "speed_multiplier": 0.5},
                   {"xp": 3, "payout_multiplier": 1, "speed_multiplier": 0.5}]})");
    Sheet("PlantableActivationDefinition", R"([{"rarity_id": "RR_Common", "clicks": 3}])");

    Sheet("AnimalTypeDefinition", R"([{"id": "AT_Wild"}])");
    Sheet("AnimalDefinition", R"([
        {"id": "A_Fox", "enabled": true, "rarity_id": "RR_Common", "animal_type": "AT_Wild",
         "ability_modifier_id": "AM_Fox"},
        {"id": "A_Owl", "enabled": true, "rarity_id": "RR_Common", "animal_type": "AT_Wild",
         "ability_modifier_id": "AM_Owl"}])");
    Sheet("AnimalLevelDefinition", R"({"RR_Common": [
        {"level": 1, "xp_required": 1}, {"level": 2, "xp_required": 1}, {"level": 3, "xp_required": 1},
        {"level": 4, "xp_required": 1}]})");

    Sheet("MergeObjectDefinition", R"([{"id": "MO_Seed1", "becomes": "MO_Seed2"}, {"id": "MO_Seed2"}])");
    // Enabled here is not enough for a test: DayNight, for one, stays off until Allow adds its
    // permission.
    Sheet("FeatureDefinition", R"([
        {"id": "F_DayNight", "feature": "DayNight", "enabled": true},
        {"id": "F_Offline", "feature": "OfflineAccumulation", "enabled": true},
        {"id": "F_AutoMerge", "feature": "AutoMerge", "enabled": true}])");
}

std::string IslandTest::Plant(const std::string& kind, const std::string& nodeId) {
    const auto planted = Game().Plantables.CreatePlantable(kind, nodeId);
    // Throwing ends the test at the cause, where an empty guid would fail later in some unrelated
    // check.
    if (planted.HasError()) throw std::runtime_error("Cannot plant " + kind + ": " + planted.ErrorCode);
    return planted.Response;
}

std::shared_ptr<PlantableModel> IslandTest::Plantable(const std::string& guid) {
    return Game().Plantables.GetPlantableByGUID(guid).Response;
}

std::vector<std::shared_ptr<GeneratorModel>> IslandTest::GeneratorsOf(const std::string& plantableGuid) {
    // The plantable is dereferenced unchecked, so the guid must belong to one that is planted.
    return Game().Generators.GetGeneratorsByGUIDs(Plantable(plantableGuid)->GeneratorGuids).Response;
}

std::shared_ptr<GeneratorModel> IslandTest::GeneratorOf(const std::string& plantableGuid, int index) {
    // An index past the last generator throws. For P_Seed, 0 is G_Seed and 1 is G_Bonus.
    return GeneratorsOf(plantableGuid).at(index);
}

void IslandTest::Collect(const std::string& animalId) {
    // 1 XP is what the first level takes, so this grant is enough to collect the animal.
    if (Game().Animals.GrantXP(animalId, 1, RewardContext::None).HasError())
        throw std::runtime_error("Cannot collect " + animalId);
}

void IslandTest::LevelUp(const std::string& animalId) {
    // Pays for exactly one level, so call it once per level wanted.
    Game().Animals.GrantXP(animalId, 1, RewardContext::None);
    if (Game().Animals.LevelUp(animalId).HasError()) throw std::runtime_error("Cannot level " + animalId + " up");
}

void IslandTest::Activate(const std::string& plantableGuid) {
    // Asks again before each tap, so it follows the sheet's number of clicks and does nothing to a
    // plantable that already runs.
    while (Game().Plantables.IsPlantActivationEnabled(plantableGuid))
        Game().Plantables.UpdatePlantActivationProgress(plantableGuid, true);
}

} // namespace vallowyn

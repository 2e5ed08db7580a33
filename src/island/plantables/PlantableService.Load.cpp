/*
 * Brings plantables in from saved data and a transient cache, writes them out again, and mends
 * those whose generators no longer fit their kind. The catalog has to be in place before the later
 * steps, which look up kinds and milestones in it. PostLoadUserData repairs generators once the
 * models are there, and Initialize then works out levels for both maps.
 */
#include "island/plantables/PlantableService.h"

#include "contracts/island/IGeneratorService.h"
#include "core/json/JsonConverter.h"
#include "core/logging/Logger.h"
#include "core/staticdata/ConfigurationDefinition.h"
#include "core/staticdata/StaticDataContext.h"

namespace vallowyn {
namespace {

constexpr Logger PlantableServiceLoadLog("PlantableService");

} // namespace

void PlantableService::LoadStaticData(const StaticDataContext& staticData) {
    _catalog = PlantableCatalog(staticData);
    _configuration = staticData.GetDefinition<ConfigurationDefinition>();
    // Cached product lists were built from the old catalog, so they go with it.
    _allProductsByKind.clear();
}

// Every plantable is kept, even without its kind or one of its generators: its node would never get another.
Task<> PlantableService::LoadUserData(std::string userDataJson) {
    // Starts from nothing, so that a second load leaves no plantable of the earlier one behind.
    Clear();
    for (const auto& plantable :
         JsonConverter::Deserialize<std::vector<std::shared_ptr<PlantableModel>>>(userDataJson)) {
        if (!plantable) continue;
        Bind(*plantable);
        Add(plantable);
    }
    co_return;
}

Task<> PlantableService::CreateDefaultUserData() {
    Clear();
    co_return;
}

Task<> PlantableService::PostLoadUserData() {
    for (const auto& plantable : _transient.Values()) RepairGenerators(plantable);
    for (const auto& plantable : _persisted.Values()) RepairGenerators(plantable);
    co_return;
}

// Covers transient plantables as well, which RecalculateAll does not.
Task<> PlantableService::Initialize() {
    for (const std::string& guid : _persisted.Keys()) UpdatePlantableLevelAndMilestone(guid);
    for (const std::string& guid : _transient.Keys()) UpdatePlantableLevelAndMilestone(guid);
    co_return;
}

std::string PlantableService::GetDataForPersistence() {
    // Written as a plain list, the shape that LoadUserData reads. The transient cache is a map by
    // guid, so the two strings cannot stand in for each other.
    return JsonConverter::Serialize(_persisted.Values());
}

std::string PlantableService::GetTransientDataForPersistence() {
    return JsonConverter::Serialize(_transient);
}

void PlantableService::LoadTransientCache(const std::string& cachedData) {
    // Only the transient map is emptied. Clear empties it too, so a cache loaded before
    // LoadUserData would be lost.
    _transient.clear();
    for (const auto& [guid, plantable] : JsonConverter::Deserialize<PlantableMap>(cachedData)) {
        if (!plantable) continue;
        // Set before Add, which is given nothing but the model; RepairGenerators also passes this
        // flag on to new generators.
        plantable->IsTransient = true;
        Bind(*plantable);
        Add(plantable);
    }
}

// A plantable that has lost a generator, or whose kind now lists more or fewer, gets a whole new set.
void PlantableService::RepairGenerators(const std::shared_ptr<PlantableModel>& plantable) {
    if (!plantable->Definition || !plantable->Definition->Enabled) return;

    const std::vector<std::string> ids = plantable->Definition->GeneratorIdsSplit();
    const auto present = _generators->GetGeneratorsByGUIDs(plantable->GeneratorGuids);
    // Counts are compared, not ids: a kind that lists three generators while two are found gets a
    // new set of three.
    if (!present.HasError() && present.Response.size() == ids.size()) return;

    // The new set is made before the old one is removed, so a failure leaves the plantable with
    // what it had.
    const auto created = _generators->CreateGeneratorsByDefinitionIds(ids, plantable->IsTransient);
    if (created.HasError()) {
        PlantableServiceLoadLog.Warn("Cannot replace the generators of {}: {}", plantable->DefinitionId,
                                     created.ErrorCode);
        return;
    }

    RemoveGenerators(*plantable);
    plantable->GeneratorGuids = created.Response;
    IndexGenerators(plantable);
    // Fresh generators know nothing of the level, milestone or boosts until this pass.
    UpdatePlantableLevelAndMilestone(plantable->Guid);
}

void PlantableService::Clear() {
    _persisted.clear();
    _transient.clear();
    // The index by generator has to go with the maps, or it would still lead to plantables that
    // were dropped.
    _persistedByGenerator.clear();
}

} // namespace vallowyn

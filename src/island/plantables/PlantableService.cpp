/*
 * Creates, finds and removes plantables, and answers questions about their kinds from the catalog.
 * Creation builds the model, binds it to its definition, has its generators made, files it in the
 * persisted or the transient map, then updates its level and stocks the milestone rewards.
 * Persisted plantables are also indexed by generator GUID, and the add and remove helpers keep
 * that index in step with the maps. RegisterDependencies has to run before creation, removal or
 * companion lookups, as these go through the service pointers it sets.
 */
#include "island/plantables/PlantableService.h"

#include "base/math/Random.h"
#include "contracts/animals/IAnimalService.h"
#include "contracts/backend/IIDProvider.h"
#include "contracts/island/IGeneratorService.h"
#include "core/tags/TagEvent.h"
#include "core/telemetry/Telemetry.h"

namespace vallowyn {
namespace {

// Far above any level that an animal can reach.
constexpr int MaxPlantableLevel = 77777;

constexpr float MaxTiltInDegrees = 20;
constexpr float MinScale = 0.8f;
constexpr float MaxScale = 1.3f;

// An empty expression counts as growing nowhere, and is ruled out here so that the answer does not
// hang on how TagHelper treats one. Both tile queries below share this test and so agree on it.
bool GrowsOn(const PlantableDefinition& kind, const std::vector<std::string>& tileTags) {
    return !kind.TileTagExpression.empty() && TagHelper::IsValid(kind.TileTagExpression, tileTags);
}

// Adds to the inventory instead of overwriting it: a milestone that lists the same id with 2 and
// with 3 leaves 5 of it on a plantable that had none.
void StockMilestoneRewards(PlantableModel& plantable) {
    const RewardString& rewards = plantable.CurrentMilestone.Value().MilestoneRewards;
    if (rewards.IsEmpty()) return;
    for (const Reward& reward : rewards.ToList()) plantable.Inventory[reward.Id] += reward.Quantity;
}

} // namespace

PlantableService::PlantableService(TelemetryAPI& telemetry, IIDProvider& ids) : _telemetry(telemetry), _ids(ids) {}

void PlantableService::RegisterDependencies(IFormulaService& formulas, IGeneratorService& generators,
                                            IBoostService& boosts, IRewardService& rewards, IAnimalService& animals,
                                            IMergeLookup& merge, IContextualPlayerService& player, IAdWatchService& ads,
                                            IPermissionService& permissions) {
    // Stores addresses without taking ownership, so the services passed in must outlive this
    // object.
    _formulas = &formulas;
    _generators = &generators;
    _boosts = &boosts;
    _rewards = &rewards;
    _animals = &animals;
    _merge = &merge;
    _player = &player;
    _ads = &ads;
    _permissions = &permissions;
}

std::shared_ptr<PlantableDefinition> PlantableService::GetPlantableDefinition(const std::string& definitionId) const {
    return _catalog.Kind(definitionId);
}

std::shared_ptr<BiomeDefinition> PlantableService::GetPlantableBiomeDefinition(const std::string& definitionId) const {
    return _catalog.Biome(definitionId);
}

ServiceResponse<std::shared_ptr<PlantableDefinition>>
PlantableService::GetPlantableDefinitionByCompanionAnimalId(const std::string& animalId) const {
    const auto kind = _catalog.KindOfCompanion(animalId);
    if (!kind) return Error(ErrorCodes::CompanionAnimalIdNotFound);
    return Ok(kind);
}

ServiceResponse<std::vector<std::shared_ptr<PlantableDefinition>>>
PlantableService::GetPlantableDefinitionsByTagExpression(const std::string& tagExpression) const {
    auto kinds = _catalog.Kinds();
    // The expression is matched against the definition itself, not against tile tags, and an empty
    // one is passed on to TagHelper as it is.
    std::erase_if(kinds, [&](const auto& kind) { return !TagHelper::IsValid(tagExpression, *kind); });
    return Ok(std::move(kinds));
}

ServiceResponse<std::vector<std::shared_ptr<PlantableDefinition>>>
PlantableService::GetPlantableDefinitionsByTileTags(const std::vector<std::string>& tags) const {
    auto kinds = _catalog.Kinds();
    // Stricter than AreTagsValidForPlantable, which does not look at PlantableByPlayer: a kind
    // that the player can't plant may fit a tile there and still be left out here.
    std::erase_if(kinds, [&](const auto& kind) { return !kind->PlantableByPlayer || !GrowsOn(*kind, tags); });
    return Ok(std::move(kinds));
}

bool PlantableService::AreTagsValidForPlantable(const std::vector<std::string>& tileTags,
                                                const std::string& definitionId) const {
    const auto kind = _catalog.Kind(definitionId);
    return kind && GrowsOn(*kind, tileTags);
}

std::shared_ptr<AnimalModel> PlantableService::GetCompanionAnimal(const std::string& definitionId) const {
    const auto kind = _catalog.Kind(definitionId);
    if (!kind || kind->CompanionAnimalId.empty()) return nullptr;
    return _animals->GetAnimal(kind->CompanionAnimalId).Response;
}

bool PlantableService::IsPlantablesCompanionAnimalCollected(const std::string& definitionId) const {
    const auto companion = GetCompanionAnimal(definitionId);
    // An unknown kind, a kind without a companion and a null model all come out as false.
    return companion && companion->Availability.Value() == AnimalAvailability::Collected;
}

bool PlantableService::IsPlantableAtMaxLevel(int level) const {
    return level >= MaxPlantableLevel;
}

std::optional<PlantableMileStoneItem> PlantableService::TryGetNextMilestoneItem(const std::string& definitionId,
                                                                                int level) const {
    return _catalog.MilestoneAfter(definitionId, level);
}

OrderedMap<std::string, GeneratorModifierItem>
PlantableService::GetApplicableGeneratorModifierByLevel(const std::string& definitionId, int level) const {
    return _catalog.ModifiersAt(definitionId, level);
}

ServiceResponse<std::string> PlantableService::CreatePlantable(const std::string& definitionId,
                                                               const std::string& nodeId) {
    // Passing no override gives a persisted plantable with a fresh GUID. One fixed text replaces
    // the error code, so a caller who needs the cause must use the other overload.
    const auto created = CreatePlantable(definitionId, nodeId, std::nullopt);
    if (created.HasError()) return Error("model is null");
    return Ok(created.Response->Guid);
}

ServiceResponse<std::shared_ptr<PlantableModel>>
PlantableService::CreatePlantable(const std::string& definitionId, const std::string& nodeId,
                                  const std::optional<std::string>& overrideGuid) {
    const auto kind = _catalog.Kind(definitionId);
    if (!kind) return Error(ErrorCodes::DefinitionNotFound);
    if (!kind->Enabled) return Error(ErrorCodes::DefinitionDisabled);

    const auto plantable = std::make_shared<PlantableModel>();
    // An override GUID is also what marks the plantable as transient, and then no id is drawn from
    // the provider.
    plantable->Guid = overrideGuid ? *overrideGuid : _ids.GetNext();
    plantable->IsTransient = overrideGuid.has_value();
    plantable->NodeId = nodeId;
    plantable->DefinitionId = definitionId;
    plantable->TotalPlantActivationClicksNeeded = _catalog.ActivationClicks(*kind);
    plantable->PlantActivationClicksRemaining.Set(plantable->TotalPlantActivationClicksNeeded);
    plantable->Rotation = Random::Shared().Between(-MaxTiltInDegrees, MaxTiltInDegrees);
    plantable->Scale = Random::Shared().Between(MinScale, MaxScale);
    Bind(*plantable);

    const auto generators =
        _generators->CreateGeneratorsByDefinitionIds(kind->GeneratorIdsSplit(), plantable->IsTransient);
    // No cleanup of the model is needed on this exit, as it is in no map yet and goes away with
    // its last pointer.
    if (generators.HasError()) return Error(generators.ErrorCode);
    plantable->GeneratorGuids = generators.Response;

    // The order matters. Add indexes GeneratorGuids, so they are filled in first; the update is
    // given just a GUID, so the plantable must be in its map by then; and the stocking reads
    // CurrentMilestone, so it comes after the update.
    Add(plantable);
    UpdatePlantableLevelAndMilestone(plantable->Guid);
    StockMilestoneRewards(*plantable);
    return Ok(plantable);
}

ServiceResponse<bool> PlantableService::RemovePlantableByGUID(const std::string& guid) {
    // This pointer keeps the model alive past the erase, so the telemetry below can still read its
    // id and milestone.
    const auto plantable = Find(guid);
    if (!plantable) return Error(ErrorCodes::GUIDNotFound);

    RemoveGenerators(*plantable);
    // The transient map is touched only when the persisted one did not hold the GUID, the same
    // precedence as in Find.
    if (_persisted.erase(guid) == 0) _transient.erase(guid);
    _telemetry.LogTelemetry(TagEvent::RemovePlantable, {{"Guid", plantable->Guid},
                                                        {"Id", plantable->DefinitionId},
                                                        {"Stage", plantable->CurrentMilestone.Value().Level}});
    return Ok(true);
}

ServiceResponse<std::shared_ptr<PlantableModel>> PlantableService::GetPlantableByGUID(const std::string& guid) const {
    const auto plantable = Find(guid);
    if (!plantable) return Error(ErrorCodes::GUIDNotFound);
    return Ok(plantable);
}

ServiceResponse<std::shared_ptr<PlantableModel>>
PlantableService::GetPlantableByGeneratorGUID(const std::string& guid) const {
    const auto plantable = _persistedByGenerator.ValueOr(guid);
    if (!plantable) return Error(ErrorCodes::GUIDNotFound);
    return Ok(plantable);
}

std::shared_ptr<PlantableModel> PlantableService::Find(const std::string& guid) const {
    const auto persisted = _persisted.ValueOr(guid);
    return persisted ? persisted : _transient.ValueOr(guid);
}

PlantableService::Generators PlantableService::GeneratorsOf(const PlantableModel& plantable) const {
    return _generators->GetGeneratorsByGUIDs(plantable.GeneratorGuids).Response;
}

ServiceResponse<PlantableService::Generators> PlantableService::GeneratorsOfPersisted(const std::string& guid) const {
    const auto plantable = _persisted.ValueOr(guid);
    if (!plantable) return Error(ErrorCodes::GUIDNotFound);
    return _generators->GetGeneratorsByGUIDs(plantable->GeneratorGuids);
}

void PlantableService::Bind(PlantableModel& plantable) const {
    plantable.Definition = _catalog.Kind(plantable.DefinitionId);
    // With an unknown definition, Definition becomes null and Rarity keeps the value it had.
    if (plantable.Definition) plantable.Rarity = _catalog.Rarity(*plantable.Definition);
}

void PlantableService::Add(const std::shared_ptr<PlantableModel>& plantable) {
    PlantableMap& home = plantable->IsTransient ? _transient : _persisted;
    // A GUID that is already in the map keeps its first model, and the index is then left alone,
    // so it is not pointed at a model that the map did not take.
    if (home.emplace(plantable->Guid, plantable).second) IndexGenerators(plantable);
}

void PlantableService::IndexGenerators(const std::shared_ptr<PlantableModel>& plantable) {
    if (plantable->IsTransient) return;
    // A plantable with two generators gets two entries that lead to the same model. An entry that
    // exists already is redirected to this plantable.
    for (const std::string& guid : plantable->GeneratorGuids) _persistedByGenerator.insert_or_assign(guid, plantable);
}

void PlantableService::RemoveGenerators(const PlantableModel& plantable) {
    _generators->RemoveGeneratorsByGUIDs(plantable.GeneratorGuids);
    for (const std::string& guid : plantable.GeneratorGuids) _persistedByGenerator.erase(guid);
}

} // namespace vallowyn

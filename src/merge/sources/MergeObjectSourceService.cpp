/*
 * Builds an index from merge chains to the plantables and spawner objects that yield their
 * members, and answers queries from it. LoadStaticData gathers the plantable ids and the spawner
 * objects, Initialize asks the services what these yield and files each hit through AddSource, and
 * GetMergeObjectSource reads the result. They must run in that order. Filing and lookup both go
 * through RootOf, so a query for one member of a chain finds the sources of all its members.
 */
#include "merge/sources/MergeObjectSourceService.h"

#include <utility>

#include "contracts/island/IPlantableService.h"
#include "contracts/merge/IMergeLookup.h"
#include "contracts/merge/ISpawnerService.h"
#include "core/rewards/RewardType.h"
#include "core/staticdata/StaticDataContext.h"
#include "core/staticdata/StaticDataMappings.h"

namespace vallowyn {

// Just three of the services are used. They are held by reference and must outlive this object.
MergeObjectSourceService::MergeObjectSourceService(IPlantableService& plantables, IStoreService&, IAnimalService&,
                                                   IMergeLookup& merge, ITaskChainService&, IContentDiscoveryService&,
                                                   IRewardService&, ISpawnerService& spawners)
    : _plantables(plantables), _merge(merge), _spawners(spawners) {}

void MergeObjectSourceService::LoadStaticData(const StaticDataContext& staticData) {
    _plantableIds = staticData.GetDefinitions<PlantableDefinition>().Keys();

    _objectsBySpawnerId.clear();
    for (const auto& [id, object] : staticData.GetDefinitions<MergeObjectDefinition>()) {
        if (object->InteractionType != MergeInteractionType::Spawner) continue;
        // emplace reports false for a key that is already there, so a second object with the same
        // spawner id throws just as an empty id does.
        if (object->SpawnerId.empty() || !_objectsBySpawnerId.emplace(object->SpawnerId, object).second) {
            throw StaticDataValidationException("MergeObjectDefinition: " + id + " needs a spawner id of its own.");
        }
    }
}

void MergeObjectSourceService::Initialize() {
    // Cleared first, so that a repeated run does not file the sources twice.
    _sourcesByRoot.clear();

    for (const std::string& plantableId : _plantableIds) {
        for (const GeneratorOutput& product : _plantables.GetAllProducts(plantableId)) {
            const RewardType type = product.Reward.Type;
            if (type != RewardType::MergeObject && type != RewardType::MergeObjectAutoMerge) continue;
            AddSource(product.Reward.Id, {ObtainableSource::Plantable, plantableId});
        }
    }

    for (const auto& [spawnerId, object] : _objectsBySpawnerId) {
        for (const auto& [id, item] : _spawners.GetPossibleLootTableItemsBySpawner(spawnerId)) {
            // The source carries the id of the object on the board, not the spawner id that the
            // loot was looked up by.
            if (item.RewardType == RewardType::MergeObject)
                AddSource(item.RewardId, {ObtainableSource::Spawner, object->Id});
        }
    }
}

std::vector<MergeObjectSource>
MergeObjectSourceService::GetMergeObjectSource(const std::string& mergeObjectDefinitionId,
                                               ObtainableSource source) const {
    std::vector<MergeObjectSource> sources = _sourcesByRoot.ValueOr(RootOf(mergeObjectDefinitionId));
    // Filters a copy, so the index keeps its sources of the other kinds.
    std::erase_if(sources, [source](const MergeObjectSource& found) { return found.From != source; });
    return sources;
}

// The first id of the object's chain; empty for an unknown object.
std::string MergeObjectSourceService::RootOf(const std::string& mergeObjectId) const {
    // An answer without an error is taken to hold at least one object, since front() needs one.
    const auto chain = _merge.GetMergeObjectChain(mergeObjectId);
    return chain.HasError() ? std::string() : chain.Response.front()->Id;
}

void MergeObjectSourceService::AddSource(const std::string& mergeObjectId, MergeObjectSource source) {
    // In a chain A, B, C, a spawner that yields B is filed under A, and a query for C finds it
    // there. Objects without a chain are skipped, so the empty id never becomes a key.
    if (const std::string root = RootOf(mergeObjectId); !root.empty())
        _sourcesByRoot[root].push_back(std::move(source));
}

} // namespace vallowyn

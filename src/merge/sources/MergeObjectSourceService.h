/*
 * Declares the service that answers which plantables or spawner objects can yield a merge object.
 * Its index is filled once by Initialize and then only read, so later changes in the services do
 * not show until Initialize runs again.
 */
#pragma once

#include <string>
#include <vector>

#include "base/async/Scope.h"
#include "contracts/merge/IMergeObjectSourceService.h"
#include "contracts/merge/MergeDefinitions.h"

namespace vallowyn {

class IAnimalService;
class IContentDiscoveryService;
class IMergeLookup;
class IPlantableService;
class IRewardService;
class ISpawnerService;
class IStoreService;
class ITaskChainService;

// Files every plantable and spawner object under the merge chains that it feeds.
class MergeObjectSourceService final : public Scope, public IMergeObjectSourceService {
public:
    MergeObjectSourceService(IPlantableService& plantables, IStoreService&, IAnimalService&, IMergeLookup& merge,
                             ITaskChainService&, IContentDiscoveryService&, IRewardService&, ISpawnerService& spawners);

    // Throws unless each spawner object has a spawner id of its own.
    void LoadStaticData(const StaticDataContext& staticData) override;

    // Returns a list of its own, narrowed to one kind of source; it is empty for an unknown
    // object.
    std::vector<MergeObjectSource> GetMergeObjectSource(const std::string& mergeObjectDefinitionId,
                                                        ObtainableSource source) const override;
    // Needs the ids gathered by LoadStaticData.
    void Initialize() override;

private:
    std::string RootOf(const std::string& mergeObjectId) const;
    void AddSource(const std::string& mergeObjectId, MergeObjectSource source);

    IPlantableService& _plantables;
    IMergeLookup& _merge;
    ISpawnerService& _spawners;

    std::vector<std::string> _plantableIds;
    // Keyed by spawner id, not by the object's own id, because the spawner service is asked by
    // spawner id.
    DefinitionMap<MergeObjectDefinition> _objectsBySpawnerId;
    // Keyed by the first id of a chain, as RootOf returns it.
    OrderedMap<std::string, std::vector<MergeObjectSource>> _sourcesByRoot;
};

} // namespace vallowyn

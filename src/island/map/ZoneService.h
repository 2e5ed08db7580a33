/*
 * Declares the service that turns zone and node group definitions into zone models, saves those
 * models and answers which nodes unlock at which level. Static data fills the two definition maps,
 * user data fills the zone map, and the private steps index levels, add zones and set node states.
 * Lookups read the maps directly, without loading anything.
 */
#pragma once

#include "base/async/Scope.h"
#include "base/collections/OrderedMap.h"
#include "contracts/island/IZoneService.h"

namespace vallowyn {

class INodeService;
class IPlayerConditions;

// Keeps the fog over zones whose condition does not hold, and knows which nodes unlock together.
class ZoneService final : public Scope, public IZoneService {
public:
    ZoneService(INodeService& nodes, IPlayerConditions& conditions);

    void LoadStaticData(const StaticDataContext& staticData) override;
    std::string GetPersistenceKey() const override { return "zones"; }
    Task<> LoadUserData(std::string userDataJson) override;
    Task<> CreateDefaultUserData() override;
    Task<> PostLoadUserData() override;
    std::string GetDataForPersistence() override;

    std::shared_ptr<ZoneModel> GetZone(const std::string& zoneId) const override { return _zones.ValueOr(zoneId); }
    bool TryUnlockZone(const std::string& zoneId) override;
    void Refresh() override;
    std::vector<std::shared_ptr<NodeModel>> GetActiveNodes() const override;

    std::shared_ptr<NodeGroupDefinition> GetNodeGroup(const std::string& nodeGroupId) const override;
    void UnlockNodeGroup(const std::string& nodeGroupId, NodeState stateToUnlock) override;
    void LockNodeGroup(const std::string& nodeGroupId, NodeState stateToLock) override;
    // A node with no entry gets the map's fallback value rather than an error.
    int GetNodeUnlockLevel(const std::string& nodeId) const override { return _unlockLevelByNodeId.ValueOr(nodeId); }
    std::vector<std::string> GetUnlockableNodesAtLevel(int level) const override;

private:
    void IndexUnlockLevels();
    void AddMissingZones();
    void InitializeNodeStates();

    // Both services are held by reference, so they have to outlive this object.
    INodeService& _nodes;
    IPlayerConditions& _conditions;

    DefinitionMap<ZoneDefinition> _definitions;
    DefinitionMap<NodeGroupDefinition> _groups;
    // Holds the same relation as the map below, seen from the node; a change to one has to reach
    // the other.
    OrderedMap<std::string, int> _unlockLevelByNodeId;
    OrderedMap<int, std::vector<std::string>> _nodeIdsByUnlockLevel;
    OrderedMap<std::string, std::shared_ptr<ZoneModel>> _zones;
};

} // namespace vallowyn

/*
 * Decides which zones are open and keeps their nodes hidden until then. Each zone's condition is
 * tested, and the result is passed to the node service as flags to clear or set. Loading first
 * restores the zones and then works out the node states, which needs the nodes to exist already,
 * since the node service ignores ids it does not know. Later calls to Refresh open further zones.
 */
#include "island/map/ZoneService.h"

#include <utility>

#include "base/reactive/MessageBroker.h"
#include "contracts/island/INodeService.h"
#include "contracts/progression/IPlayerConditions.h"
#include "core/json/JsonConverter.h"
#include "core/staticdata/StaticDataContext.h"

namespace vallowyn {

ZoneService::ZoneService(INodeService& nodes, IPlayerConditions& conditions) : _nodes(nodes), _conditions(conditions) {}

void ZoneService::LoadStaticData(const StaticDataContext& staticData) {
    _definitions = staticData.GetDefinitions<ZoneDefinition>();
    _groups = staticData.GetDefinitions<NodeGroupDefinition>();
    // Must follow the assignment of the groups it reads. It also queries the player conditions,
    // which have to be able to answer by now.
    IndexUnlockLevels();
}

void ZoneService::IndexUnlockLevels() {
    _unlockLevelByNodeId.clear();
    _nodeIdsByUnlockLevel.clear();

    for (const auto& [id, group] : _groups) {
        const auto condition = _conditions.TryFindCondition(group->PlayerCondition, PlayerConditionType::PlayerLevel);
        // A group without a level condition counts as level 0 but stays out of the list by level.
        // A group requiring level 5 with nodes a and b gives both level 5 and lists them under 5.
        const int level = condition ? condition->IntValue() : 0;
        for (const std::string& nodeId : group->GetNodeIds()) {
            _unlockLevelByNodeId.emplace(nodeId, level); // the first group to list a node decides
            if (condition) _nodeIdsByUnlockLevel[level].push_back(nodeId);
        }
    }
}

Task<> ZoneService::LoadUserData(std::string userDataJson) {
    _zones.clear();
    for (const auto& zone : JsonConverter::Deserialize<std::vector<std::shared_ptr<ZoneModel>>>(userDataJson)) {
        if (!zone) continue;
        // The definition is bound again on each load; a saved zone without one is dropped.
        zone->Definition = _definitions.ValueOr(zone->ZoneId);
        if (zone->Definition) _zones.emplace(zone->ZoneId, zone);
    }
    // Adds zones that the save does not contain, so every definition has its model.
    AddMissingZones();
    co_return;
}

Task<> ZoneService::CreateDefaultUserData() {
    _zones.clear();
    AddMissingZones();
    InitializeNodeStates();
    co_return;
}

Task<> ZoneService::PostLoadUserData() {
    InitializeNodeStates();
    co_return;
}

std::string ZoneService::GetDataForPersistence() {
    return JsonConverter::Serialize(_zones.Values());
}

void ZoneService::AddMissingZones() {
    for (const auto& [id, definition] : _definitions) {
        if (_zones.contains(id)) continue;
        const auto zone = std::make_shared<ZoneModel>();
        zone->ZoneId = id;
        zone->Definition = definition;
        _zones.emplace(id, zone);
    }
}

// Works the fog out afresh, so that it returns to a zone whose condition has ceased to hold.
void ZoneService::InitializeNodeStates() {
    // Clears this flag for each group, whatever the group's own condition says.
    for (const std::string& groupId : _groups.Keys()) UnlockNodeGroup(groupId, NodeState::PlayerProgression);

    for (const auto& definition : _definitions.Values()) {
        if (!TryUnlockZone(definition->Id)) _nodes.LockNodes(definition->GetNodeIds(), NodeState::Hidden);
    }
}

bool ZoneService::TryUnlockZone(const std::string& zoneId) {
    const auto zone = GetZone(zoneId);
    if (!zone || !_conditions.MeetsConditions(zone->Definition->PlayerCondition)) return false;

    // Repeated for zones already open, where it changes no flag but lets the node service retry a
    // planting that failed.
    _nodes.UnlockNodes(zone->Definition->GetNodeIds(), NodeState::Hidden);
    // The exchange returns the old flag, so the event goes out just on the change from false to
    // true, after the nodes have been uncovered.
    if (!std::exchange(zone->Unlocked, true)) MessageBroker::Default().Publish(ZoneUnlocked{zone->ZoneId});
    return true;
}

void ZoneService::Refresh() {
    // Opens zones but does not hide any again; that is left to InitializeNodeStates.
    for (const std::string& zoneId : _definitions.Keys()) TryUnlockZone(zoneId);
}

std::vector<std::shared_ptr<NodeModel>> ZoneService::GetActiveNodes() const {
    std::vector<std::shared_ptr<NodeModel>> active;
    for (const auto& [id, zone] : _zones) {
        // Goes by the stored flag, not by testing the condition again.
        if (!zone->Unlocked) continue;
        for (const std::string& nodeId : zone->Definition->GetNodeIds()) active.push_back(_nodes.GetNode(nodeId));
    }
    return active;
}

std::shared_ptr<NodeGroupDefinition> ZoneService::GetNodeGroup(const std::string& nodeGroupId) const {
    return _groups.ValueOr(nodeGroupId);
}

void ZoneService::UnlockNodeGroup(const std::string& nodeGroupId, NodeState stateToUnlock) {
    if (const auto group = GetNodeGroup(nodeGroupId)) _nodes.UnlockNodes(group->GetNodeIds(), stateToUnlock);
}

void ZoneService::LockNodeGroup(const std::string& nodeGroupId, NodeState stateToLock) {
    if (const auto group = GetNodeGroup(nodeGroupId)) _nodes.LockNodes(group->GetNodeIds(), stateToLock);
}

std::vector<std::string> ZoneService::GetUnlockableNodesAtLevel(int level) const {
    // Lists nodes whose group asks for exactly this level, not for lower ones; empty if there are
    // none.
    return _nodeIdsByUnlockLevel.ValueOr(level);
}

} // namespace vallowyn

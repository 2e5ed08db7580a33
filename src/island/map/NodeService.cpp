/*
 * Builds one node per definition, lays the saved state over it, and then moves nodes between
 * locked and unlocked by clearing or setting flags in their state. When the last flag goes, the
 * node gets its plantable and its animal's status is refreshed. Three maps share the same node
 * objects, so a change made through one look-up shows in the others. Static data must be loaded
 * before user data, because nodes are created from the definitions.
 */
#include "island/map/NodeService.h"

#include "base/text/Strings.h"
#include "contracts/animals/IAnimalService.h"
#include "contracts/island/IPlantableService.h"
#include "contracts/progression/TaskDefinitions.h"
#include "core/json/JsonConverter.h"
#include "core/rewards/RewardType.h"
#include "core/staticdata/StaticDataContext.h"
#include "core/tags/TagEvent.h"
#include "core/telemetry/Telemetry.h"

namespace vallowyn {
namespace {

// The home of a collected animal is restored at least this far.
constexpr int InhabitedNodeLevel = 2;

// As analytics expects it: "Unlocked,SetPiece,Hidden". Unlocked has no bits, so every state contains it.
std::string ContainedFlagNames(NodeState state) {
    std::vector<std::string> names;
    // Names come out in the order of the enum's values, not in the order in which flags were set.
    for (const NodeState flag : EnumValues<NodeState>()) {
        if (HasFlag(state, flag)) names.push_back(EnumName(flag));
    }
    return Join(names, ",");
}

} // namespace

NodeService::NodeService(TelemetryAPI& telemetry, IPlantableService& plantables, IAnimalService& animals)
    : _telemetry(telemetry), _plantables(plantables), _animals(animals) {}

void NodeService::LoadStaticData(const StaticDataContext& staticData) {
    _definitions = staticData.GetDefinitions<NodeDefinition>();
}

Task<> NodeService::LoadUserData(std::string userDataJson) {
    // Fresh nodes come first, so a node missing from the save keeps the values of its definition.
    CreateNodes();
    for (const auto& saved : JsonConverter::Deserialize<std::vector<std::shared_ptr<NodeModel>>>(userDataJson)) {
        // A saved node whose id has no definition any more is dropped here, as is a null entry.
        const auto node = saved ? GetNode(saved->NodeId) : nullptr;
        if (!node) continue;
        node->State.Set(saved->State.Value());
        node->PlantableGuid.Set(saved->PlantableGuid.Value());
        node->AnimalGuid.Set(saved->AnimalGuid.Value());
        node->NodeLevel.Set(saved->NodeLevel.Value());
    }
    co_return;
}

Task<> NodeService::CreateDefaultUserData() {
    CreateNodes();
    co_return;
}

Task<> NodeService::PostLoadUserData() {
    for (const std::string& animalId : _animals.GetCollectedAnimalIds()) {
        const auto node = GetNodeByAnimalId(animalId);
        // Raises but does not lower: level 0 becomes 2, while level 3 stays 3. It sets the level
        // directly, so no level change is logged as SetNodeLevel would do.
        if (node && node->NodeLevel.Value() < InhabitedNodeLevel) node->NodeLevel.Set(InhabitedNodeLevel);
    }
    co_return;
}

std::string NodeService::GetDataForPersistence() {
    auto nodes = _nodes.Values();
    // Unmodified nodes are left out of the save; LoadUserData rebuilds them from the definitions.
    std::erase_if(nodes, [](const auto& node) { return !node->IsModified(); });
    return JsonConverter::Serialize(nodes);
}

void NodeService::CreateNodes() {
    // All three maps are cleared together, since an index left over would still point at the old
    // nodes.
    _nodes.clear();
    _nodeByAnimalId.clear();
    _nodeByPlantableId.clear();

    for (const auto& [id, definition] : _definitions) {
        const auto node = std::make_shared<NodeModel>();
        node->NodeId = id;
        node->Definition = definition;
        node->State.Set(definition->InitialState);
        node->AnimalGuid.Set(definition->AnimalId);

        _nodes.emplace(id, node);
        // An animal has one home, so the first node to name it keeps it; a plantable may belong to
        // several nodes, which are listed in definition order.
        if (!definition->AnimalId.empty()) _nodeByAnimalId.emplace(definition->AnimalId, node);
        if (!definition->PlantableId.empty()) _nodeByPlantableId[definition->PlantableId].push_back(node);
    }
}

void NodeService::UnlockNode(const std::string& nodeId, NodeState stateToUnlock) {
    const auto node = GetNode(nodeId);
    if (!node) return;

    const NodeState previous = node->State.Value();
    // Clears just the given flags. A node in SetPiece and Hidden that is unlocked for Hidden keeps
    // SetPiece, and so is not yet open.
    node->State.Set(previous & ~stateToUnlock);

    // Runs even when the state did not change, and after the new state is set, so that whoever
    // reads the node sees it.
    if (const std::string& animalId = node->Definition->AnimalId; !animalId.empty()) {
        _animals.UpdateAnimalVisualStatus(animalId);
        _animals.UpdateAnimalStatus(animalId);
    }
    if (node->State.Value() != previous) {
        _telemetry.LogTelemetry(TagEvent::NodeUnlocked, {{"NodeId", node->NodeId},
                                                         {"StateToUnlock", stateToUnlock},
                                                         {"PreviousState", ContainedFlagNames(previous)},
                                                         {"CurrentState", ContainedFlagNames(node->State.Value())}});
    }
    // Also reached when no flag changed, which gives a node whose planting failed another attempt.
    PerformPostUnlock(*node);
}

void NodeService::UnlockNodes(const std::vector<std::string>& nodeIds, NodeState stateToUnlock) {
    for (const std::string& nodeId : nodeIds) UnlockNode(nodeId, stateToUnlock);
}

// Clears every flag at once, and unlike UnlockNode logs no telemetry and leaves the animal's
// visual status alone.
void NodeService::UnlockNodes(const std::vector<std::string>& nodeIds) {
    for (const auto& node : GetNodes(nodeIds)) {
        if (!node) continue;
        node->State.Set(NodeState::Unlocked);
        PerformPostUnlock(*node);
    }
}

void NodeService::PerformPostUnlock(NodeModel& node) {
    // Compares the whole value, because a single remaining flag keeps the node closed.
    if (node.State.Value() != NodeState::Unlocked) return;

    const NodeDefinition& definition = *node.Definition;
    // The stored guid marks a node as planted, so locking and reopening it does not create a
    // second plantable.
    if (!definition.PlantableId.empty() && node.PlantableGuid.Value().empty()) {
        const auto created = _plantables.CreatePlantable(definition.PlantableId, node.NodeId);
        if (created.HasError()) return; // the next unlock tries again
        node.PlantableGuid.Set(created.Response);
    }
    if (!definition.AnimalId.empty()) _animals.UpdateAnimalStatus(definition.AnimalId);
}

void NodeService::LockNodes(const std::vector<std::string>& nodeIds, NodeState stateToLock) {
    for (const auto& node : GetNodes(nodeIds)) {
        // Adds flags to those already set. The plantable's guid is kept.
        if (node) node->State.Set(node->State.Value() | stateToLock);
    }
}

void NodeService::SetNodeLevel(const std::string& nodeId, int level) {
    const auto node = GetNode(nodeId);
    if (!node || node->NodeLevel.Value() == level) return;

    const int previous = node->NodeLevel.Value();
    node->NodeLevel.Set(level);
    _telemetry.LogTelemetry(TagEvent::NodeLevelChanged,
                            {{"NodeId", node->NodeId}, {"PreviousLevel", previous}, {"CurrentLevel", level}});
}

// The result matches the ids position by position, with null for an unknown id, so callers must
// check each entry.
std::vector<std::shared_ptr<NodeModel>> NodeService::GetNodes(const std::vector<std::string>& nodeIds) const {
    std::vector<std::shared_ptr<NodeModel>> nodes;
    for (const std::string& nodeId : nodeIds) nodes.push_back(GetNode(nodeId));
    return nodes;
}

std::shared_ptr<NodeModel> NodeService::GetNodeByAnimalId(const std::string& animalId) const {
    return _nodeByAnimalId.ValueOr(animalId);
}

std::vector<std::shared_ptr<NodeModel>> NodeService::GetNodeByPlantableId(const std::string& plantableId) const {
    return _nodeByPlantableId.ValueOr(plantableId);
}

std::shared_ptr<NodeModel> NodeService::GetNodeFromSetPieceTaskReward(const TaskDefinition& task) const {
    if (task.TaskType != TaskType::SetPiece || task.Rewards.IsEmpty()) return nullptr;

    for (const Reward& reward : task.Rewards.ToList()) {
        // The first reward of either kind decides, even if its id names no node and the result is
        // null.
        if (reward.Type == RewardType::NodeLevel || reward.Type == RewardType::NodeUnlock) return GetNode(reward.Id);
    }
    return nullptr;
}

} // namespace vallowyn

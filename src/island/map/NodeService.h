/*
 * Declares the owner of the node models, which other island services reach by node, animal or
 * plantable id. Definitions come first, then user data or its default, then the post-load step
 * that relies on the animals.
 */
#pragma once

#include "base/async/Scope.h"
#include "base/collections/OrderedMap.h"
#include "contracts/island/INodeService.h"

namespace vallowyn {

class IAnimalService;
class IPlantableService;
class TelemetryAPI;

// Keeps the locks and levels of the island's nodes, and plants each node when it first opens.
class NodeService final : public Scope, public INodeService {
public:
    NodeService(TelemetryAPI& telemetry, IPlantableService& plantables, IAnimalService& animals);

    void LoadStaticData(const StaticDataContext& staticData) override;
    std::string GetPersistenceKey() const override { return "nodes"; }
    Task<> LoadUserData(std::string userDataJson) override;
    Task<> CreateDefaultUserData() override;
    Task<> PostLoadUserData() override;
    std::string GetDataForPersistence() override;

    void UnlockNode(const std::string& nodeId, NodeState stateToUnlock) override;
    void UnlockNodes(const std::vector<std::string>& nodeIds, NodeState stateToUnlock) override;
    // Takes no flags and opens the nodes completely, whereas the overload above removes just those
    // it is given.
    void UnlockNodes(const std::vector<std::string>& nodeIds) override;
    void LockNodes(const std::vector<std::string>& nodeIds, NodeState stateToLock) override;
    void SetNodeLevel(const std::string& nodeId, int level) override;

    // Null for an unknown id.
    std::shared_ptr<NodeModel> GetNode(const std::string& nodeId) const override { return _nodes.ValueOr(nodeId); }
    std::vector<std::shared_ptr<NodeModel>> GetNodes(const std::vector<std::string>& nodeIds) const override;
    std::shared_ptr<NodeModel> GetNodeByAnimalId(const std::string& animalId) const override;
    std::vector<std::shared_ptr<NodeModel>> GetNodeByPlantableId(const std::string& plantableId) const override;
    std::shared_ptr<NodeModel> GetNodeFromSetPieceTaskReward(const TaskDefinition& task) const override;

private:
    void CreateNodes();
    // Expects a node from _nodes, whose Definition is set by CreateNodes.
    void PerformPostUnlock(NodeModel& node);

    // The three services are held by reference and must outlive this one.
    TelemetryAPI& _telemetry;
    IPlantableService& _plantables;
    IAnimalService& _animals;

    DefinitionMap<NodeDefinition> _definitions;
    // Owns the nodes by id; the two maps below are indexes over the same objects and are rebuilt
    // with it.
    OrderedMap<std::string, std::shared_ptr<NodeModel>> _nodes;
    OrderedMap<std::string, std::shared_ptr<NodeModel>> _nodeByAnimalId;
    OrderedMap<std::string, std::vector<std::shared_ptr<NodeModel>>> _nodeByPlantableId;
};

} // namespace vallowyn

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "contracts/backend/IPersistableService.h"
#include "contracts/island/NodeModel.h"

namespace vallowyn {

struct TaskDefinition;

// Asks a node's view to show the node's stored level, with a tint if wanted and the level has changed.
struct UpdateNodeLevel {
    std::string NodeId;
    bool ShowTint = false;
};

// Locks and unlocks the island's nodes. An unknown id is ignored, or gives null.
class INodeService : public IPersistableService {
public:
    // Clears the given flags. A node that is then fully unlocked gets its plantable, if it has none yet.
    virtual void UnlockNode(const std::string& nodeId, NodeState stateToUnlock) = 0;
    virtual void UnlockNodes(const std::vector<std::string>& nodeIds, NodeState stateToUnlock) = 0;
    // Clears every flag, without telemetry.
    virtual void UnlockNodes(const std::vector<std::string>& nodeIds) = 0;
    // Sets the given flags. A plantable stays.
    virtual void LockNodes(const std::vector<std::string>& nodeIds, NodeState stateToLock) = 0;
    virtual void SetNodeLevel(const std::string& nodeId, int level) = 0;

    virtual std::shared_ptr<NodeModel> GetNode(const std::string& nodeId) const = 0;
    // One entry for each id, null for an unknown one.
    virtual std::vector<std::shared_ptr<NodeModel>> GetNodes(const std::vector<std::string>& nodeIds) const = 0;
    virtual std::shared_ptr<NodeModel> GetNodeByAnimalId(const std::string& animalId) const = 0;
    // All nodes that place this kind of plantable.
    virtual std::vector<std::shared_ptr<NodeModel>> GetNodeByPlantableId(const std::string& plantableId) const = 0;
    // The node that a set piece's task levels or unlocks; null for any other task.
    virtual std::shared_ptr<NodeModel> GetNodeFromSetPieceTaskReward(const TaskDefinition& task) const = 0;
    std::shared_ptr<NodeModel> GetNodeFromSetPieceTaskDefinition(const TaskDefinition& task) const {
        return GetNodeFromSetPieceTaskReward(task);
    }
};

} // namespace vallowyn

#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/collections/OrderedMap.h"
#include "contracts/island/SetPieceDefinitions.h"
#include "core/rewards/RewardString.h"
#include "core/services/ServiceInterfaces.h"

namespace vallowyn {

// A set piece has been started on its node.
struct SetPieceStarted {};

// It is a finished group's turn to be celebrated. Its rewards have already been granted.
struct SetPieceGroupCompleted {
    std::string Id;
    RewardString Reward;
};

// Runs the task chains that restore the island's nodes. It saves nothing: the chains hold all progress.
// An unknown id gives null, false or zeros.
class ISetPieceService : public virtual IStaticDataService, public IInitializable {
public:
    // Rewards the set piece's group if that is now complete, and starts whatever was waiting. Other chains are ignored.
    virtual void HandleTaskChainComplete(const std::string& taskChainId) = 0;
    // Starts every set piece that has become startable.
    virtual void Refresh() = 0;

    // Those that are started and unfinished, in the order of their start.
    virtual std::vector<std::shared_ptr<SetPieceDefinition>> GetActiveSetPieces() const = 0;
    virtual std::shared_ptr<SetPieceDefinition> GetActiveSetPieceByNodeId(const std::string& nodeId) const = 0;
    virtual bool HasActiveSetPieceTaskInNode(const std::string& nodeId) const = 0;
    virtual std::shared_ptr<SetPieceDefinition> GetSetPieceTaskByTaskChainId(const std::string& taskChainId) const = 0;

    // The groups that could begin now, and have not.
    virtual std::vector<std::shared_ptr<SetPieceGroupDefinition>> GetAvailableSetPieceGroups() const = 0;
    virtual std::shared_ptr<SetPieceGroupDefinition>
    GetSetPieceGroupDefinitionBySetPieceId(const std::string& setPieceId) const = 0;
    virtual bool IsSetPieceGroupCompleted(const std::string& setPieceGroupId) const = 0;
    // The completed tasks and all tasks of the group's chains.
    virtual std::pair<int, int> GetSetPieceGroupProgress(const std::string& setPieceGroupId) const = 0;

    // The highest number among the zone's groups that have begun, or 0.
    virtual int GetActiveSetPieceGroupProgressForZone(int zone) const = 0;
    // For each node of the zone's groups, whether it is shown in full colour.
    virtual OrderedMap<std::string, bool> GetPlayerViewableNodesInZone(int zone) const = 0;
};

} // namespace vallowyn

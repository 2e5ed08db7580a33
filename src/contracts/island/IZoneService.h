#pragma once

#include <memory>
#include <string>
#include <vector>

#include "contracts/backend/IPersistableService.h"
#include "contracts/island/NodeModel.h"
#include "contracts/island/ZoneModel.h"

namespace vallowyn {

// A zone has been unlocked for the first time.
struct ZoneUnlocked {
    std::string ZoneId;
};

// Asks a zone's scenery to play its next phase.
struct TriggerPhaseUpdate {
    std::string ZoneId;
};

// Unlocks nodes by zone and by group. An unknown id is ignored, or gives null, false or 0.
class IZoneService : public IPersistableService {
public:
    virtual std::shared_ptr<ZoneModel> GetZone(const std::string& zoneId) const = 0;
    // Lifts the fog from the zone's nodes if its condition holds. True also for a zone that was already unlocked.
    virtual bool TryUnlockZone(const std::string& zoneId) = 0;
    // Tries to unlock every zone.
    virtual void Refresh() = 0;
    // The nodes of all unlocked zones; an id that names no node gives a null entry.
    virtual std::vector<std::shared_ptr<NodeModel>> GetActiveNodes() const = 0;

    virtual std::shared_ptr<NodeGroupDefinition> GetNodeGroup(const std::string& nodeGroupId) const = 0;
    // The group's own condition plays no part.
    virtual void UnlockNodeGroup(const std::string& nodeGroupId, NodeState stateToUnlock) = 0;
    virtual void LockNodeGroup(const std::string& nodeGroupId, NodeState stateToLock) = 0;
    // The player level that the condition of the node's group names.
    virtual int GetNodeUnlockLevel(const std::string& nodeId) const = 0;
    // The ids of the nodes in the groups whose condition names this player level.
    virtual std::vector<std::string> GetUnlockableNodesAtLevel(int level) const = 0;
};

} // namespace vallowyn

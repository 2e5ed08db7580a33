/*
 * Passes rewards that change the island on to the services for game time, nodes and zones. The
 * quantity means something else from kind to kind: seconds, a level, or the number of an enum
 * value. Grants answer Ok whatever the service made of the request, and where Revoke is defined it
 * locks what Grant unlocks.
 */
#include "contracts/economy/kinds/IslandKinds.h"

#include "base/reactive/MessageBroker.h"
#include "contracts/economy/RewardEvents.h"
#include "contracts/economy/RewardTargets.h"
#include "contracts/island/IGameTimeService.h"
#include "contracts/island/INodeService.h"
#include "contracts/island/IZoneService.h"

namespace vallowyn {

ServiceResponse<bool> TimeSkipKind::Grant(const Reward& reward, RewardContext, const RewardOptions&,
                                          const RewardOwners& owners) const {
    const auto seconds = static_cast<float>(reward.Quantity);
    owners.GameTime.Tick(seconds);
    // Published once Tick has returned and with the same float, so subscribers hear of the amount
    // that the clock was given.
    MessageBroker::Default().Publish(TimeSkipped{seconds});
    return Ok(true);
}

ServiceResponse<bool> DayNightKind::Grant(const Reward& reward, RewardContext context, const RewardOptions&,
                                          const RewardOwners& owners) const {
    // The quantity is the number of a DayNightCyclePresence value. The cast checks no range, so
    // the reward's data must hold a valid one.
    owners.GameTime.SetDayNight(static_cast<DayNightCyclePresence>(reward.WholeQuantity()), context);
    return Ok(true);
}

void NodeUnlockKind::Revoke(const Reward& cost, RewardContext, const RewardOwners& owners) const {
    // The quantity is the state to lock into, not an amount to take: a cost of 1 asks for the
    // NodeState numbered 1. The braces make a list of one node.
    owners.Nodes.LockNodes({cost.Id}, static_cast<NodeState>(cost.WholeQuantity()));
}

ServiceResponse<bool> NodeUnlockKind::Grant(const Reward& reward, RewardContext, const RewardOptions&,
                                            const RewardOwners& owners) const {
    owners.Nodes.UnlockNode(reward.Id, static_cast<NodeState>(reward.WholeQuantity()));
    return Ok(true);
}

void NodeGroupUnlockKind::Revoke(const Reward& cost, RewardContext, const RewardOwners& owners) const {
    owners.Zones.LockNodeGroup(cost.Id, static_cast<NodeState>(cost.WholeQuantity()));
}

ServiceResponse<bool> NodeGroupUnlockKind::Grant(const Reward& reward, RewardContext, const RewardOptions&,
                                                 const RewardOwners& owners) const {
    owners.Zones.UnlockNodeGroup(reward.Id, static_cast<NodeState>(reward.WholeQuantity()));
    return Ok(true);
}

ServiceResponse<bool> NodeLevelKind::Grant(const Reward& reward, RewardContext, const RewardOptions&,
                                           const RewardOwners& owners) const {
    // Handed over as the level to set, not as levels to add: 3 asks for level 3.
    owners.Nodes.SetNodeLevel(reward.Id, reward.WholeQuantity());
    return Ok(true);
}

void NodeLevelKind::FillTile(const Reward& reward, RewardTile& tile, const RewardTileSources& sources) const {
    tile.TooltipTitle = "LOC_TASKREWARD_REGROW_TOOLTIP_TITLE";
    tile.TooltipDescription = "LOC_TASKREWARD_REGROW_TOOLTIP_COPY";
    tile.FontColor = sources.FontColorDefault;
    // Title and copy are the same for all nodes, so the id is what tells the tooltip which one is
    // meant.
    tile.TooltipTypeData = reward.Id;
    tile.HasTooltip = true;
}

ServiceResponse<bool> ZoneUnlockKind::Grant(const Reward& reward, RewardContext, const RewardOptions&,
                                            const RewardOwners& owners) const {
    // A zone that cannot be unlocked is no error to the caller, who gets Ok either way.
    owners.Zones.TryUnlockZone(reward.Id);
    return Ok(true);
}

} // namespace vallowyn

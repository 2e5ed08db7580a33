#include "economy/rewards/RewardService.h"

#include <algorithm>

#include "base/Log.h"
#include "base/math/Rounding.h"
#include "base/reactive/MessageBroker.h"
#include "contracts/animals/IAnimalService.h"
#include "contracts/backend/IDebugConsole.h"
#include "contracts/economy/IIAPService.h"
#include "contracts/economy/IResourceService.h"
#include "contracts/economy/IVIPService.h"
#include "contracts/economy/RewardEvents.h"
#include "contracts/impact/ITovrelService.h"
#include "contracts/island/IGameTimeService.h"
#include "contracts/island/INodeService.h"
#include "contracts/island/IZoneService.h"
#include "contracts/merge/IMergeService.h"
#include "contracts/narrative/IContentDiscoveryService.h"
#include "contracts/narrative/IStoryMessageService.h"
#include "contracts/narrative/StoryKey.h"
#include "contracts/progression/IContextualPlayerService.h"
#include "contracts/progression/IPermissionService.h"
#include "contracts/progression/ISharedPlayerService.h"
#include "contracts/progression/ITaskChainService.h"
#include "contracts/social/IGroupService.h"
#include "core/logging/Logger.h"
#include "core/rewards/RewardLists.h"
#include "core/services/ServiceLocator.h"

namespace vallowyn {

namespace {

constexpr Logger RewardServiceDispatchLog("RewardService");

} // namespace

bool RewardService::CanPerformRevokes(const RewardString& rewardString) const {
    return CanPerformRevokes(RewardLists::EntriesOf(rewardString));
}

bool RewardService::CanPerformRevokes(const std::vector<Reward>& costs) const {
    return std::ranges::all_of(costs, [this](const Reward& cost) { return CanPay(cost); });
}

bool RewardService::CanPay(const Reward& cost) const {
    switch (cost.Type) {
    case RewardType::Resource: return _owners->Resources.BalanceGreaterThanOrEqual(cost.Id, cost.Quantity).Response;
    case RewardType::MergeObject: return _owners->Merge.BalanceGreaterThanOrEqual(cost.Id, cost.WholeQuantity());
    case RewardType::AnimalCard: {
        // An animal never gives up its last card.
        const auto animal = _owners->Animals.GetAnimal(cost.Id).Response;
        return animal && animal->XP.Value() > cost.WholeQuantity();
    }
    default: return true;
    }
}

void RewardService::Revoke(const Reward& cost, RewardContext context) {
    const Owners& from = *_owners;
    const std::string& id = cost.Id;
    const int whole = cost.WholeQuantity();

    switch (cost.Type) {
    case RewardType::Resource: from.Resources.SpendResource(id, cost.Quantity, context); break;
    case RewardType::MergeObject: from.Merge.RevokeMergeObjects(id, whole, context); break;
    case RewardType::AnimalCard: from.Animals.RevokeXP(id, whole, context); break;
    case RewardType::TaskChain: from.TaskChains.CancelTaskChain(id, context); break;
    case RewardType::PlayerXP: from.ContextualPlayer.RevokeXP(whole, context); break;
    case RewardType::IAP: from.Purchases.PurchaseProduct(id); break;
    case RewardType::ContentDiscovered: from.Discovery.RevokeDiscovery(id, context); break;
    case RewardType::NodeUnlock: from.Nodes.LockNodes({id}, static_cast<NodeState>(whole)); break;
    case RewardType::NodeGroupUnlock: from.Zones.LockNodeGroup(id, static_cast<NodeState>(whole)); break;
    default: break;
    }
}

ServiceResponse<bool> RewardService::GrantRewards(const std::vector<Reward>& grants, RewardContext context,
                                                  const RewardOptions& options) {
    for (const Reward& reward : grants) {
        if (auto granted = Grant(reward, context, options); granted.HasError()) return granted;
    }
    return Ok(true);
}

// An owner may turn a grant down, as with a chain that is started already. That is no failure of the action.
ServiceResponse<bool> RewardService::Grant(const Reward& reward, RewardContext context, const RewardOptions& options) {
    const Owners& to = *_owners;
    const std::string& id = reward.Id;
    const int whole = reward.WholeQuantity();

    switch (reward.Type) {
    case RewardType::Badge: to.SharedPlayer.GrantBadge(id, context); break;
    case RewardType::Resource: to.Resources.AddResource(id, reward.Quantity, context, options); break;
    case RewardType::MergeObject:
        for (int count = CeilToInt(reward.Quantity); count > 0; --count) {
            to.Merge.AddMergeObjectToGrid(id, context, /*wildCardToGrid=*/false, /*fromOverflowStack=*/false);
        }
        break;
    case RewardType::MergeObjectAutoMerge: to.Merge.AddMergeObjectWithAutoMerge(id, whole, context); break;
    case RewardType::AnimalStatus:
        to.Animals.SetAnimalStatus(id, static_cast<AnimalAvailability>(whole), context);
        break;
    case RewardType::AnimalCard: to.Animals.GrantXP(id, whole, context); break;
    case RewardType::AnimalForceDisplay:
        to.Animals.SetAnimalForceDisplay(id, static_cast<AnimalForceDisplay>(whole));
        break;
    case RewardType::AnimalHome: to.Animals.SetAnimalHomeLevel(id, whole, context); break;
    case RewardType::TaskChain: to.TaskChains.StartTaskChain(id, context, /*notify=*/true); break;
    case RewardType::PlayerXP: to.ContextualPlayer.GrantXP(whole, context); break;
    case RewardType::IAP: to.Purchases.PurchaseProduct(id); break;
    case RewardType::TimeSkip: SkipTime(static_cast<float>(reward.Quantity)); break;
    case RewardType::SetDayNight: to.GameTime.SetDayNight(static_cast<DayNightCyclePresence>(whole), context); break;
    case RewardType::StoryMessage: return QueueStoryMessage(id);
    case RewardType::ContentDiscovered: to.Discovery.DiscoverContent(id, context); break;
    case RewardType::Tovrel: RequestTrees(whole, context); break;
    case RewardType::Feature:
        if (whole == 1) {
            to.Permissions.AddPermission(id, context);
        } else {
            to.Permissions.RemovePermission(id, context);
        }
        break;
    case RewardType::PermissionGroup: to.Permissions.ApplyPermissionGroup(id); break;
    case RewardType::GroupContribution: to.Groups.AddLTEHeadstartContribution(id, whole).Detach(); break;
    case RewardType::NodeUnlock: to.Nodes.UnlockNode(id, static_cast<NodeState>(whole)); break;
    case RewardType::NodeLevel: to.Nodes.SetNodeLevel(id, whole); break;
    case RewardType::NodeGroupUnlock: to.Zones.UnlockNodeGroup(id, static_cast<NodeState>(whole)); break;
    case RewardType::ZoneUnlock: to.Zones.TryUnlockZone(id); break;
    case RewardType::VIP: to.Vip.ActivateVIP(whole); break;
    case RewardType::NotSupported:
    case RewardType::RewardBox:
    case RewardType::LootTable:
    case RewardType::RewardPool: break;
    }
    return Ok(true);
}

ServiceResponse<bool> RewardService::QueueStoryMessage(const std::string& storyKey) {
    const std::optional<StoryKey> key = StoryKeyToRewardArgs(storyKey);
    if (!key) {
        const std::string problem =
            "Failed to parse story message reward string: " + storyKey + ". String should be split with #";
        RewardServiceDispatchLog.Error(problem);
        return Error(problem);
    }
    _owners->StoryMessages.QueueStoryMessage(key->ChainId, key->MessageId, /*allowReplay=*/false);
    return Ok(true);
}

void RewardService::SkipTime(float seconds) {
    _owners->GameTime.Tick(seconds);
    _broker.Publish(TimeSkipped{seconds});
}

// A real tree is owed here, so an order that cannot even be started is worth a report from the player.
void RewardService::RequestTrees(int quantity, RewardContext context) {
    const auto order = _owners->Tovrel.RequestTrees(quantity, context);
    if (order.Status() != TaskStatus::Faulted) return;

    const std::string problem = MessageOf(order.Failure());
    RewardServiceDispatchLog.Error(problem);
    if (auto* console = ServiceLocator::Get<IDebugConsole>()) console->ShowReportSheet(problem);
}

} // namespace vallowyn

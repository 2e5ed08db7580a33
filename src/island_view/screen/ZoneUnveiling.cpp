/*
 * Stages the camera work around a zone's reveal and picks the node for the opening pan. Queue
 * hands the UI queue a callback that builds and executes the command. OnExecute then zooms out,
 * publishes RevealZone and listens for the matching ZoneUnveiled, whose arrival leads to
 * FlyBackIn, the zoom back and UIFinished. The steps are chained by timers and messages, so none
 * of them blocks the frame loop. FindActiveInitialNode stands apart from that chain and only
 * returns a camera event, or nothing.
 */
#include "island_view/screen/ZoneUnveiling.h"

#include "base/async/FrameLoop.h"
#include "base/reactive/MessageBroker.h"
#include "contracts/economy/IRewardService.h"
#include "contracts/island/INodeService.h"
#include "contracts/island/ISetPieceService.h"
#include "contracts/island/IZoneService.h"
#include "contracts/island/NodeModel.h"
#include "contracts/island/SetPieceDefinitions.h"
#include "contracts/island/ZoneModel.h"
#include "contracts/narrative/INarrativeService.h"
#include "contracts/progression/ITaskChainService.h"
#include "contracts/progression/TaskChainModel.h"
#include "contracts/progression/TaskDefinitions.h"
#include "contracts/ui/NavigationEvents.h"
#include "contracts/ui/UIQueueEvents.h"
#include "core/logging/Logger.h"
#include "core/rewards/RewardType.h"
#include "core/services/ServiceContainer.h"
#include "core/tags/Tags.h"
#include "engine/scene/GameObject.h"
#include "island_view/camera/FocusAndZoomNodeCommand.h"

namespace vallowyn {
namespace {

constexpr Logger ZoneUnveilingLog("ZoneUnveiling");

// Both flights go through here and so last ZoomSeconds, the same time that the After calls wait. A
// different duration here would let the reveal or the end of the turn come in mid-flight.
void Focus(const std::string& nodeId, float lensSize, bool canMoveAfterwards) {
    std::make_shared<FocusAndZoomNodeCommand>(nodeId, FocusTarget::IdleLayer, lensSize, ZoneUnveiling::ZoomSeconds,
                                              canMoveAfterwards)
        ->Execute();
}

// The experience that a task promises: its own, and an estimate of what its boxes hold, which grants nothing.
int PromisedExperience(const TaskDefinition& task, IRewardService& rewards) {
    // A task with 100 PlayerXP of its own and a box estimated at 50 PlayerXP and some other reward
    // gives 150.
    double total = 0;
    for (const Reward& reward : task.Rewards.ToList()) {
        if (reward.Type == RewardType::PlayerXP) total += double(std::int64_t(reward.Quantity));
        if (reward.Type != RewardType::RewardBox) continue;
        for (const Reward& inBox : rewards.GetRewardsFromRewardBox(reward.Id))
            if (inBox.Type == RewardType::PlayerXP) total += double(std::int64_t(inBox.Quantity));
    }
    return int(total);
}

} // namespace

void ZoneUnveiling::Queue(IZoneService& zones, const std::string& zoneId) {
    const auto zone = zones.GetZone(zoneId);
    // An unknown zone, or one without a definition, is still queued, with an empty node id to
    // focus on. The ids are copied into OnStart because it may run long after the references
    // passed in here have gone.
    std::string focus = zone && zone->Definition ? zone->Definition->FocusNode : std::string();
    MessageBroker::Default().Publish(
        UIQueueRequested{.Type = UIEventType::MapReveal,
                         .Context = RewardContext::None,
                         .AllowDuplicate = false,
                         .OnStart = [zoneId, focus] { std::make_shared<ZoneUnveiling>(zoneId, focus)->Execute(); }});
}

// The reveal reports its end from its animation, so listening after publishing catches it.
void ZoneUnveiling::OnExecute() {
    MessageBroker::Default().Publish(ForceNavigationChangeEvent{FocusTarget::IdleLayer});
    Focus(_focusNodeId, RevealLensSize, false);
    After(*this, ZoomSeconds, [this] {
        MessageBroker& broker = MessageBroker::Default();
        broker.Publish(RevealZone{_zoneId});
        // The handler cancels its own subscription, which exists only once Subscribe has returned,
        // so the two share it through a pointer made beforehand.
        auto unveiled = std::make_shared<Subscription>();
        *unveiled = broker.Subscribe<ZoneUnveiled>(*this, [this, unveiled](const ZoneUnveiled& zone) {
            // The end of another zone's reveal must not bring this camera home.
            if (zone.ZoneId != _zoneId) return;
            // Cancelled before the flight back, so that a repeated message can't start a second
            // one and finish the turn twice.
            unveiled->Cancel();
            FlyBackIn();
        });
    });
}

void ZoneUnveiling::FlyBackIn() {
    Focus(_focusNodeId, PlayLensSize, true);
    // The tags, the end of the queue's turn and the command's success all wait until the zoom is
    // over.
    After(*this, ZoomSeconds, [this] {
        MessageBroker::Default().Publish(TagsReported(std::vector<std::string>{"ZoneUnveiled", _zoneId}));
        MessageBroker::Default().Publish(UIFinished{UIEventType::MapReveal, [] {}});
        Succeed();
    });
}

std::optional<ForceCameraToPositionEvent> ZoneUnveiling::FindActiveInitialNode() {
    auto* narrative = Resolve<INarrativeService>();
    if (!narrative || !narrative->IsIdleFtueComplete()) {
        ZoneUnveilingLog.Debug("Initial camera pan request skipped: player is still in FTUE.");
        return std::nullopt;
    }
    auto& rewards = Require<IRewardService>();
    auto& setPieces = Require<ISetPieceService>();
    auto& nodes = Require<INodeService>();

    // Starting at 0 with a less-than test below lets a task that promises no experience win when
    // there is nothing better. Totals of 50, 80 and 80 select the third chain, if its node is
    // found.
    int bestExperience = 0;
    std::shared_ptr<NodeModel> bestNode;
    for (const auto& chain : Require<ITaskChainService>().GetActiveTaskChains()) {
        // The try stands inside the loop, so a chain that throws is skipped while the rest are
        // still weighed.
        try {
            const auto task = chain->ActiveTask.Value();
            if (!task || task->Rewards.ToList().empty()) continue;
            const int total = PromisedExperience(*task, rewards);
            ZoneUnveilingLog.Debug("Active task {0} has {1} total XP.", chain->Id, total);
            if (total < bestExperience) continue;
            // Ties go to the later chain.
            const auto setPiece = setPieces.GetSetPieceTaskByTaskChainId(chain->Id);
            if (!setPiece || setPiece->NodeId.empty()) continue;
            if (auto node = nodes.GetNode(setPiece->NodeId)) {
                // Node and total change together, and only once the node is found, so a rich task
                // without a node can't shut out a poorer one that has a place to show.
                bestNode = std::move(node);
                bestExperience = total;
            }
        } catch (const std::exception& error) {
            ZoneUnveilingLog.Warn(
                "Exception {0} thrown (and soaked) while attempting to focus on initial node. Ignoring.", error.what());
        }
    }
    GameObject* anchor = bestNode ? bestNode->CameraAnchor.Get() : nullptr;
    if (!anchor) {
        ZoneUnveilingLog.Debug("Initial camera pan request skipped: player has no valid nodes associated with tasks.");
        return std::nullopt;
    }
    ZoneUnveilingLog.Info("Found an initial node (" + bestNode->NodeId + ") to pan to. Panning camera to it.");
    // Only x and z go into the event; the anchor's height is left out.
    const glm::vec3 at = anchor->Position();
    return ForceCameraToPositionEvent{at.x, at.z, InitialPanSeconds, false};
}

} // namespace vallowyn

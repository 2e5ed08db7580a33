#include <fmt/format.h>

#include "base/reactive/MessageBroker.h"
#include "contracts/economy/IAdWatchService.h"
#include "contracts/island/IGameTimeService.h"
#include "contracts/island/IPlantableService.h"
#include "contracts/island/ISetPieceService.h"
#include "contracts/island/IZoneService.h"
#include "contracts/island/NodeModel.h"
#include "contracts/merge/IMergeObjectSourceService.h"
#include "contracts/merge/IMergeService.h"
#include "contracts/progression/ITaskChainService.h"
#include "contracts/progression/TaskEvents.h"
#include "contracts/ui/UIQueueEvents.h"
#include "core/services/ServiceContainer.h"
#include "drive/BotPlay.h"

namespace vallowyn::drive {

IslandPlay::IslandPlay(bool standsInForScreen) : _standsInForScreen(standsInForScreen) {
    if (!_standsInForScreen) return;
    // What the island screen does when it opens, and on the game's events, for as long as it is there.
    Require<IMergeObjectSourceService>().Initialize();
    MessageBroker& broker = MessageBroker::Default();
    broker.Subscribe<TaskChainCompletedEvent>(_listeners, [](const TaskChainCompletedEvent& completed) {
        Require<ISetPieceService>().HandleTaskChainComplete(completed.TaskChainId);
    });
    // The group's celebration is over at once: the bot reads no story.
    broker.Subscribe<SetPieceGroupCompleted>(_listeners, [](const SetPieceGroupCompleted&) {
        MessageBroker::Default().Publish(UIFinished{.Type = UIEventType::SetPieceGroupUnlock, .ActionTrigger = [] {}});
    });
    broker.Subscribe<ZoneUnlocked>(_listeners, [](const ZoneUnlocked&) { Require<ISetPieceService>().Refresh(); });
}

void IslandPlay::Tick() {
    if (!_standsInForScreen) return;
    constexpr float Step = 1.0F; // always a second, whatever really passed
    Require<IGameTimeService>().Tick(Step);
    Require<ITaskChainService>().Tick(Step);
    Require<IAdWatchService>().Tick(Step);
    Require<IMergeService>().Tick(Step);
}

// A tap on a plant that waits for its wake-up taps, or on one whose yield is ready.
Move IslandPlay::TakeTurn() {
    auto& plants = Require<IPlantableService>();
    for (const std::shared_ptr<NodeModel>& node : Require<IZoneService>().GetActiveNodes()) {
        if (!node) continue;
        const std::string guid = node->PlantableGuid.Value();
        if (guid.empty()) continue;
        if (plants.IsPlantActivationEnabled(guid)) {
            plants.UpdatePlantActivationProgress(guid, /*decrementRemainingClicks=*/true);
            return fmt::format("tapped the plant of {} awake", node->NodeId);
        }
        if (plants.GetPayout(guid, false, false).empty()) continue;
        const auto paid = plants.YieldPayout(guid, /*autoMerge=*/false);
        if (!paid.HasError() && !paid.Response.Payouts.empty())
            return fmt::format("collected the yield of {}", node->NodeId);
    }
    return std::nullopt;
}

} // namespace vallowyn::drive

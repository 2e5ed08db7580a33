#include <algorithm>

#include <fmt/format.h>

#include "contracts/island/IGeneratorService.h"
#include "contracts/island/IPlantableService.h"
#include "contracts/island/IZoneService.h"
#include "contracts/island/NodeModel.h"
#include "core/services/ServiceContainer.h"
#include "drive/BotPlay.h"

namespace vallowyn::drive {
namespace {

// What gathers by itself is paid on the return from an absence; a plant's bubble offers what waits for the hand.
bool HasHandCollectedYield(const PlantableModel& plant) {
    const auto generators = Require<IGeneratorService>().GetGeneratorsByGUIDs(plant.GeneratorGuids);
    if (generators.HasError()) return false;
    if (!plant.Inventory.empty()) return true;
    return std::ranges::any_of(generators.Response, [](const std::shared_ptr<GeneratorModel>& generator) {
        return !generator->IsAutoCollect() && generator->CompletedRuns.Value() > 0;
    });
}

} // namespace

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
        const auto plant = plants.GetPlantableByGUID(guid);
        if (plant.HasError() || !HasHandCollectedYield(*plant.Response)) continue;
        const auto paid = plants.YieldPayout(guid, /*autoMerge=*/false);
        if (!paid.HasError() && !paid.Response.Payouts.empty())
            return fmt::format("collected the yield of {}", node->NodeId);
    }
    return std::nullopt;
}

} // namespace vallowyn::drive

/*
 * Tries the active task chains first and the daily tasks after them, and stops at the first
 * completion that a service accepts, so one turn makes at most one move.
 */
#include <fmt/format.h>

#include "contracts/progression/IDailyTaskService.h"
#include "contracts/progression/ITaskChainService.h"
#include "core/services/ServiceContainer.h"
#include "drive/BotPlay.h"

namespace vallowyn::drive {

Move ProgressPlay::TakeTurn() {
    auto& chains = Require<ITaskChainService>();
    for (const auto& chain : chains.GetActiveTaskChains()) {
        if (chain->IsComplete || !chain->CanCompleteActiveTask.Value()) continue;
        // Copied first, so that the report names the finished task even if completing it changes
        // CurrentTaskId.
        const std::string task = chain->CurrentTaskId;
        if (!chains.CompleteTaskInChain(chain->Id, /*omitRewards=*/false).HasError())
            return fmt::format("completed {} of {}", task, chain->Id);
    }
    if (auto* daily = Resolve<IDailyTaskService>()) {
        const auto tasks = daily->GetActiveDailyTasks();
        // A failed answer is swapped for an empty list, so the loop has nothing to visit.
        for (const auto& task : tasks.HasError() ? decltype(tasks.Response){} : tasks.Response) {
            if (task->CanComplete.Value() && !daily->ClaimDailyTask(task->DefinitionId).HasError())
                return fmt::format("claimed the daily task {}", task->DefinitionId);
        }
    }
    return std::nullopt;
}

} // namespace vallowyn::drive

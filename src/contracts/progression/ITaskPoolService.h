#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/reflect/Enum.h"
#include "contracts/backend/IPersistableService.h"
#include "contracts/island/DayNightCyclePresence.h"
#include "contracts/progression/TaskEvents.h"
#include "contracts/progression/TaskPoolModel.h"
#include "core/ServiceResponse.h"
#include "core/rewards/RewardString.h"

namespace vallowyn {

VALLOWYN_ENUM(TaskRerollType, Free, Paid);
VALLOWYN_ENUM(TaskRemovedBy, TaskCompletion, Narrative, Refreshed);

struct TaskRerollCost {
    TaskRerollType Type = TaskRerollType::Free;
    RewardString Cost;
};

// Narrows a filling of the pool; what is left out does not narrow it.
struct TaskPoolFilter {
    std::optional<std::vector<std::string>> AvailableAnimals = {};
    std::optional<std::vector<std::string>> RestrictToBucketIds = {};
    std::vector<std::string> ExcludeTaskIds = {};
    int RemainingStreak = -1; // -1 begins a new streak
};

// Keeps a pool of requests from the player's animals. The game does not create it, so it resolves to null.
class ITaskPoolService : public IPersistableService {
public:
    VALLOWYN_NESTED_ENUM(ErrorCodes, TaskAlreadyCompleted);

    // Fills the free slots of the buckets that belong to this time of day.
    virtual void RefreshTaskPool(DayNightCyclePresence currentDayNightCycle, const TaskPoolFilter& filter = {}) = 0;

    // A snapshot. The look-ups answer null when there is no such task.
    virtual std::vector<std::shared_ptr<TaskPoolTaskModel>> GetActiveTasks() const = 0;
    virtual std::shared_ptr<TaskPoolTaskModel> GetActiveTask(const std::string& id) const = 0;
    virtual std::shared_ptr<TaskPoolTaskModel>
    GetActiveAnimalTaskPoolTask(const std::string& animalDefinitionId) const = 0;

    virtual std::set<std::string> GetRequiredItemsFromActiveTasks() const = 0;
    virtual bool IsNeededInActiveTask(RewardType type, const std::string& definitionId) const = 0;

    // These count one unit as handed in; the caller takes it off the board. The second answers the task's id.
    virtual ServiceResponse<bool> ContributeToActiveTask(const std::string& taskId) = 0;
    virtual ServiceResponse<std::string> ContributeToFirstTaskWithCost(const std::string& mergeObjectId) = 0;

    // Answers what was granted. While its streak lasts, the same animal asks again.
    virtual ServiceResponse<std::vector<Reward>> CompleteTask(const std::string& taskId) = 0;
    virtual void CancelTaskByAnimalId(const std::string& animalId) = 0;
    virtual ServiceResponse<bool> ClearNewTaskNotificationForTask(const std::string& taskId) = 0;

    // Rerolls a task, and answers the one that takes its place, or null.
    virtual std::shared_ptr<TaskPoolTaskModel> TryRefresh(const std::string& id, bool skipCost) = 0;

    // Whether there is another task to reroll it into.
    virtual bool CanRefresh(const std::string& id) const = 0;
    virtual TaskRerollCost GetRefreshCost() const = 0;
    virtual bool CanAffordRefresh() const = 0;
    virtual std::string GetTimeUntilFreeRefresh() const = 0;
};

} // namespace vallowyn

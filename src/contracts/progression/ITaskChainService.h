#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/async/Task.h"
#include "base/collections/OrderedMap.h"
#include "base/reflect/Enum.h"
#include "contracts/backend/IPersistableService.h"
#include "contracts/island/DayNightCyclePresence.h"
#include "contracts/progression/TaskChainModel.h"
#include "contracts/progression/TaskDefinitions.h"
#include "contracts/progression/TaskEvents.h"
#include "core/ServiceResponse.h"
#include "core/rewards/RewardString.h"
#include "core/services/ServiceInterfaces.h"

namespace vallowyn {

struct MergeObjectDefinition;

struct TaskChainProgress {
    int Completed = 0;
    int Total = 0;
};

// The pledge before the present one, and how many players have kept it.
struct PreviousPledgeTask {
    std::shared_ptr<TaskDefinition> Task; // null when there is none
    std::int64_t TotalCompletionRate = -1;
};

// Runs the task chains of this game context. Look-ups answer null for what is unknown or not started, and lists are
// snapshots in the order in which the chains were started.
class ITaskChainService : public IPersistableService, public ITickable {
public:
    VALLOWYN_NESTED_ENUM(ErrorCodes, TaskChainAlreadyStarted, TaskChainIdInvalid, TaskChainNotActive, NoTasksActive,
                         ConditionsNotMet, CostNotMet, TaskChainAlreadyComplete, TaskChainDefinitionIsEmpty,
                         TaskChainNotDisplayable);

    // With `notify`, ActiveTaskListChangedEvent is published once more when the first task has started.
    virtual ServiceResponse<std::shared_ptr<TaskChainModel>> StartTaskChain(const std::string& taskChainId,
                                                                            RewardContext context, bool notify) = 0;

    // Forgets the chain's progress, so that it can be started afresh.
    virtual ServiceResponse<bool> CancelTaskChain(const std::string& taskChainId, RewardContext context) = 0;

    // Counts one unit as handed in. The caller checks that it is wanted, and takes it off the board.
    virtual ServiceResponse<bool> ContributeToActiveTask(const std::string& taskChainId) = 0;

    // Answers what the task's own rewards granted.
    virtual ServiceResponse<std::vector<Reward>> CompleteTaskInChain(const std::string& taskChainId,
                                                                     bool omitRewards) = 0;

    // Ends tasks whose time is up, and starts those that were waiting.
    virtual void RefreshTaskChains() = 0;

    // Also starts every chain of the type whose first task's condition holds.
    virtual void RefreshAndStartTaskChains(TaskType type) = 0;

    // Every started chain, complete ones included.
    virtual std::vector<std::shared_ptr<TaskChainModel>> GetActiveTaskChains() const = 0;
    virtual std::vector<std::shared_ptr<TaskChainModel>>
    GetActiveAnimalTaskChains(const std::string& animalDefinitionId) const = 0;
    // Whether the animal's reaching that level lets one of its tasks start: a task of a chain not yet complete that
    // waits for the animal's level, which the level below does not meet.
    virtual bool DoesAnimalLevelStartTasks(const std::string& animalDefinitionId, int level) const = 0;
    virtual std::shared_ptr<TaskChainModel> GetTaskChain(const std::string& taskChainId) const = 0;
    virtual std::shared_ptr<TaskChainModel> GetTaskChainByTaskId(const std::string& taskDefinitionId) const = 0;
    virtual std::shared_ptr<TaskChainDefinition> GetTaskChainDefinition(const std::string& taskChainId) const = 0;
    virtual std::shared_ptr<TaskDefinition> GetActiveTask(const std::string& taskChainId) const = 0;

    // From any chain, started or not.
    virtual std::shared_ptr<TaskDefinition> GetTask(const std::string& taskDefinitionId) const = 0;

    virtual TaskChainProgress GetTaskChainProgress(const std::string& taskChainId) const = 0;
    virtual RewardString GetChainCompletionReward(const std::string& taskChainId) const = 0;
    virtual ServiceResponse<bool> AreTaskChainStartConditionsMet(const std::string& taskChainId) const = 0;

    // Whether the chain has an active task whose condition holds now.
    virtual bool IsDisplayable(const TaskChainModel& model) const = 0;

    // Whether the animal of the chain's active task is about at this time of day.
    virtual bool IsTaskMetTimeRequirement(const TaskChainModel& chain) const = 0;

    // Whether its active task counts for the community's weekly figures.
    virtual bool IsTaskChainFromSocial(const TaskChainModel& chain) const = 0;

    // Refreshes first.
    virtual bool AreAnyActiveTasksReadyToComplete() = 0;

    virtual int GetTotalNewTasksNotificationQuantity() const = 0;
    virtual void ClearNewTasksNotification() = 0;
    virtual ServiceResponse<bool> ClearNewTaskNotificationForTask(const std::string& taskChainId) = 0;

    // The id of the first chain that would take such an item now, or the empty text.
    virtual std::string GetFirstActiveTaskIdWithRequirements(RewardType type,
                                                             const std::string& definitionId) const = 0;
    virtual bool IsNeededInActiveTask(RewardType type, const std::string& definitionId) const = 0;

    // The merge objects that shown tasks still lack.
    virtual std::set<std::string> GetRequiredItemsFromActiveTasks() const = 0;

    // The summed costs of the active tasks by id, whatever has been handed in.
    virtual OrderedMap<std::string, Reward> GetActiveTaskChainNeeds(bool includeSocial) const = 0;

    // For each merge object that the active task asks for, the whole of its merge chain.
    virtual OrderedMap<std::string, std::vector<std::shared_ptr<MergeObjectDefinition>>>
    GetMergeObjectChainsForTask(const std::string& taskChainId) const = 0;

    // From 0 to 1: how much of the active task's cost lies on the boards.
    virtual float GetProgressScoreForTask(const TaskChainModel& task) const = 0;

    // Seconds from now; negative when that moment has passed, or there is no pledge.
    virtual std::int64_t GetNextPledgeTaskStartAtInSeconds() const = 0;

    // Asks the server. Only the pledge chain is ever examined.
    virtual Task<PreviousPledgeTask> GetPreviousTaskInChainByType(TaskType type) = 0;
};

} // namespace vallowyn

/*
 * Keeps the active pool tasks in one TaskPoolModel and offers them for queries, contributions,
 * completion, cancelling and refreshing. LoadStaticData takes in the static tables, while
 * LoadUserData, CreateDefaultUserData and GetDataForPersistence deal with the player's own part.
 * The private helpers are shaped to feed each other: AvailableAnimals yields a list of ids such as
 * Candidates takes, and the requests it returns have the type that TryActivateTask expects along
 * with a bucket and a streak.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/async/Scope.h"
#include "contracts/progression/ITaskPoolService.h"
#include "progression/tasks/TaskCosts.h"

namespace vallowyn {

class IAnimalService;
class IContextualPlayerService;
class IRandomGenerator;
class IRewardService;
class ITaskChainService;
class TelemetryAPI;

// Fills buckets with the requests of animals that have nothing else to ask, and pays for them in streaks.
class TaskPoolService final : public Scope, public ITaskPoolService {
public:
    using TaskPtr = std::shared_ptr<TaskPoolTaskModel>;

    // The services are kept as references, so each of them must outlive this object.
    TaskPoolService(TelemetryAPI& telemetry, IAnimalService& animals, IRandomGenerator& random, IRewardService& rewards,
                    ITaskChainService& taskChains, IContextualPlayerService& player);

    // A default argument follows the static type of the caller's expression, so a call through
    // ITaskPoolService uses the default declared there, not this one. Keep the two alike.
    void RefreshTaskPool(DayNightCyclePresence currentDayNightCycle, const TaskPoolFilter& filter = {}) override;
    // Returns a copy of the list, so a caller can loop over it while tasks are added or removed.
    // The tasks themselves are shared: a change made through one of the pointers shows up in the
    // pool.
    std::vector<TaskPtr> GetActiveTasks() const override { return _model.ActiveTasks; }
    TaskPtr GetActiveTask(const std::string& id) const override;
    TaskPtr GetActiveAnimalTaskPoolTask(const std::string& animalDefinitionId) const override;
    std::set<std::string> GetRequiredItemsFromActiveTasks() const override;
    bool IsNeededInActiveTask(RewardType type, const std::string& definitionId) const override;

    ServiceResponse<bool> ContributeToActiveTask(const std::string& taskId) override;
    ServiceResponse<std::string> ContributeToFirstTaskWithCost(const std::string& mergeObjectId) override;
    ServiceResponse<std::vector<Reward>> CompleteTask(const std::string& taskId) override;
    void CancelTaskByAnimalId(const std::string& animalId) override;
    ServiceResponse<bool> ClearNewTaskNotificationForTask(const std::string& taskId) override;

    TaskPtr TryRefresh(const std::string& id, bool skipCost) override;
    bool CanRefresh(const std::string& id) const override;
    TaskRerollCost GetRefreshCost() const override;
    bool CanAffordRefresh() const override;
    std::string GetTimeUntilFreeRefresh() const override;

    void LoadStaticData(const StaticDataContext& staticData) override;
    // Must stay stable for saved data to be found again, and differ from the keys of other
    // services, such as "contextualPlayer".
    std::string GetPersistenceKey() const override { return "taskPool"; }
    Task<> LoadUserData(std::string userDataJson) override;
    Task<> CreateDefaultUserData() override;
    Task<> PostLoadUserData() override { return CompletedTask(); }
    std::string GetDataForPersistence() override;

private:
    using Ids = std::vector<std::string>;
    using Requests = std::vector<std::shared_ptr<TaskPoolDefinition>>;

    Ids AvailableAnimals() const;
    std::shared_ptr<TaskPoolBucketItem> FindBucket(const std::string& id) const;
    int FreeSlots(const TaskPoolBucketItem& bucket) const;
    Requests Candidates(const TaskPoolBucketItem& bucket, const Ids& animals, const Ids& excludedTasks) const;
    TaskPtr TryActivateTask(const TaskPoolBucketItem& bucket, const Requests& candidates, int streak);
    void RemoveTask(const TaskPtr& task, TaskRemovedBy removedBy);
    void UpdateAnimal(const TaskPoolTaskModel& task);
    std::int64_t SecondsUntilFreeRefresh() const;
    void PayForRefresh();

    TelemetryAPI& _telemetry;
    IAnimalService& _animals;
    IRandomGenerator& _random;
    IRewardService& _rewards;
    ITaskChainService& _taskChains;
    IContextualPlayerService& _player;

    DefinitionMap<TaskPoolDefinition> _definitions;
    DefinitionMap<TaskPoolChallengeRatingDefinition> _ratings;
    TaskPoolBucketDefinition::ItemList _buckets;
    RewardString _refreshCost;
    // Counted in minutes, while SecondsUntilFreeRefresh answers in seconds: an interval of 5 here
    // spans 300 there.
    int _freeRefreshIntervalMinutes = 0;
    TaskPoolModel _model;
    TaskCostReader _costs;
};

} // namespace vallowyn

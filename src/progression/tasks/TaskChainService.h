/*
 * Holds the running task chains as shared models in one map, with operations that start, advance,
 * cancel and refresh them beside queries that read them. Definitions are kept apart from the
 * chains, and two further members cache merge chains and parsed costs for the queries. The service
 * is itself a Scope, so it can be passed wherever an owner is asked for. The private helpers take
 * a chain mostly by reference, which leaves keeping it alive to the caller.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/async/Scope.h"
#include "contracts/progression/ITaskChainService.h"
#include "progression/tasks/TaskCosts.h"

namespace vallowyn {

// Forward declarations are enough for these, since the class keeps them only as references.
// TaskCosts.h has to be included because _costs is held by value.
class IAnimalService;
class IGroupService;
class IMergeLookup;
class IPlayerConditions;
class IRewardService;
class IServerAPI;
class IStoryMessageService;
class TelemetryAPI;

// Moves the started chains from task to task, and answers what they want.
//
// Rewards and events call back into it in the middle of every operation, and may start or cancel any chain. So each
// operation holds its own pointer to its chain, and every walk that can change something goes over a snapshot.
class TaskChainService final : public Scope, public ITaskChainService {
public:
    // Five minutes, in the same unit as _secondsUntilRefresh.
    static constexpr float AutoRefreshTimeoutInSeconds = 300;

    using ChainPtr = std::shared_ptr<TaskChainModel>;
    using MergeChains = OrderedMap<std::string, std::vector<std::shared_ptr<MergeObjectDefinition>>>;

    // The service members are references, so all eight services must outlive this object.
    TaskChainService(IPlayerConditions& conditions, TelemetryAPI& telemetry, IRewardService& rewards,
                     IMergeLookup& merge, IGroupService& groups, IAnimalService& animals, IStoryMessageService& story,
                     IServerAPI& server);

    ServiceResponse<ChainPtr> StartTaskChain(const std::string& taskChainId, RewardContext context,
                                             bool notify) override;
    ServiceResponse<bool> CancelTaskChain(const std::string& taskChainId, RewardContext context) override;
    ServiceResponse<bool> ContributeToActiveTask(const std::string& taskChainId) override;
    ServiceResponse<std::vector<Reward>> CompleteTaskInChain(const std::string& taskChainId, bool omitRewards) override;
    void RefreshTaskChains() override;
    void RefreshAndStartTaskChains(TaskType type) override;
    void Tick(float deltaTime) override;

    // The vector is the caller's own, so chains may start or end while it is walked. The models in
    // it are shared: later changes to a chain show through, and a chain that was removed stays
    // alive as long as the vector does.
    std::vector<ChainPtr> GetActiveTaskChains() const override { return _chains.Values(); }
    std::vector<ChainPtr> GetActiveAnimalTaskChains(const std::string& animalDefinitionId) const override;
    bool DoesAnimalLevelStartTasks(const std::string& animalDefinitionId, int level) const override;
    ChainPtr GetTaskChain(const std::string& taskChainId) const override { return _chains.ValueOr(taskChainId); }
    ChainPtr GetTaskChainByTaskId(const std::string& taskDefinitionId) const override;
    std::shared_ptr<TaskChainDefinition> GetTaskChainDefinition(const std::string& taskChainId) const override;
    std::shared_ptr<TaskDefinition> GetActiveTask(const std::string& taskChainId) const override;
    std::shared_ptr<TaskDefinition> GetTask(const std::string& taskDefinitionId) const override;
    TaskChainProgress GetTaskChainProgress(const std::string& taskChainId) const override;
    RewardString GetChainCompletionReward(const std::string& taskChainId) const override;
    ServiceResponse<bool> AreTaskChainStartConditionsMet(const std::string& taskChainId) const override;

    bool IsDisplayable(const TaskChainModel& model) const override;
    bool IsTaskMetTimeRequirement(const TaskChainModel& chain) const override;
    bool IsTaskChainFromSocial(const TaskChainModel& chain) const override;
    // Not const, unlike the queries around it, so it can't be called through a const service.
    bool AreAnyActiveTasksReadyToComplete() override;
    int GetTotalNewTasksNotificationQuantity() const override;
    void ClearNewTasksNotification() override;
    ServiceResponse<bool> ClearNewTaskNotificationForTask(const std::string& taskChainId) override;

    std::string GetFirstActiveTaskIdWithRequirements(RewardType type, const std::string& definitionId) const override;
    bool IsNeededInActiveTask(RewardType type, const std::string& definitionId) const override;
    std::set<std::string> GetRequiredItemsFromActiveTasks() const override;
    OrderedMap<std::string, Reward> GetActiveTaskChainNeeds(bool includeSocial) const override;
    MergeChains GetMergeObjectChainsForTask(const std::string& taskChainId) const override;
    float GetProgressScoreForTask(const TaskChainModel& task) const override;

    std::int64_t GetNextPledgeTaskStartAtInSeconds() const override;
    Task<PreviousPledgeTask> GetPreviousTaskInChainByType(TaskType type) override;

    void LoadStaticData(const StaticDataContext& staticData) override;
    std::string GetPersistenceKey() const override { return "tasks"; }
    // Takes the text by value, so that a coroutine body owns it; a reference could dangle after
    // the first suspension.
    Task<> LoadUserData(std::string userDataJson) override;
    Task<> CreateDefaultUserData() override;
    Task<> PostLoadUserData() override;
    std::string GetDataForPersistence() override;

private:
    // Where the story message that introduces a task stands. A task without one counts as Told.
    enum class Intro { Untold, Queued, Told };

    void AddChain(const ChainPtr& chain);
    void RefreshTaskChain(const ChainPtr& chain);
    // A plain reference doesn't keep the chain alive. The caller must hold a ChainPtr until the
    // call returns, because a callback may cancel the chain meanwhile. The same holds for
    // TryStartTask, SettleTask, GrantTaskRewards and MoveToNextTask.
    void EndTaskIfTimedOut(const TaskChainModel& chain);
    void TryStartTask(TaskChainModel& chain, const std::shared_ptr<TaskDefinition>& task);
    bool IsAnimalBusyWithStory(const std::string& animalId) const;
    void UpdateAnimal(const TaskDefinition& task);

    // Compares addresses, not ids: another model with the same chain id doesn't count as being
    // completed.
    bool IsBeingCompleted(const TaskChainModel& chain) const { return _beingCompleted.contains(&chain); }
    std::vector<Reward> SettleTask(TaskChainModel& chain, const TaskDefinition& task, bool omitRewards);
    std::vector<Reward> GrantTaskRewards(const TaskChainModel& chain, const TaskDefinition& task);
    void CountForCommunity(const std::vector<Reward>& granted);
    void MoveToNextTask(TaskChainModel& chain);

    // No field stores this state, so it has to be worked out anew on each call.
    Intro IntroOf(const TaskDefinition& task) const;
    bool GivesSocialKey(const Reward& reward) const;
    ChainPtr FindPledgeChain() const;

    IPlayerConditions& _conditions;
    TelemetryAPI& _telemetry;
    IRewardService& _rewards;
    IMergeLookup& _merge;
    IGroupService& _groups;
    IAnimalService& _animals;
    IStoryMessageService& _story;
    IServerAPI& _server;

    DefinitionMap<TaskChainDefinition> _definitions;
    OrderedMap<std::string, ChainPtr> _chains; // in the order of starting
    // These pointers own nothing. An entry must be gone before its model is freed, or a new model
    // at the same address would pass for one being completed.
    std::set<const TaskChainModel*> _beingCompleted;
    // Mutable so that const queries can fill it.
    mutable OrderedMap<std::string, MergeChains> _mergeChainsByTask;
    float _secondsUntilRefresh = 0;
    // Needs no mutable, because CostsOf is const and hides its own cache.
    TaskCostReader _costs;
};

} // namespace vallowyn

/*
 * Starts the player's task chains, refreshes them, takes contributions, completes tasks and moves
 * each chain on. RefreshTaskChain is the hub: on a timer or on request it ends overdue tasks,
 * starts waiting ones and updates whether the active task can be completed. Completion passes
 * through CompleteTaskInChain, which settles the task, grants its rewards unless they are omitted,
 * and activates the next task or leaves it to a later refresh. _chains holds the started chains,
 * and _beingCompleted marks those in the middle of settling, which refreshes, contributions and
 * further completions leave alone.
 */
#include "progression/tasks/TaskChainService.h"

#include <algorithm>

#include "base/reactive/MessageBroker.h"
#include "contracts/animals/IAnimalService.h"
#include "contracts/backend/FailureAsError.h"
#include "contracts/backend/IServerAPI.h"
#include "contracts/economy/IRewardService.h"
#include "contracts/progression/IPlayerConditions.h"
#include "contracts/social/IGroupService.h"
#include "core/json/JsonConverter.h"
#include "core/rewards/RewardType.h"
#include "core/staticdata/StaticDataContext.h"
#include "core/tags/TagEvent.h"
#include "core/tags/Tags.h"
#include "core/telemetry/Telemetry.h"
#include "core/time/TimeHelper.h"

namespace vallowyn {

namespace {

// The time is noted first: whoever hears of the task may refresh the chain, and must not find it overdue. A task that
// is only resumed keeps its start.
void Activate(TaskChainModel& chain, const std::shared_ptr<TaskDefinition>& task) {
    if (chain.CurrentTaskId != task->Id) {
        chain.CurrentTaskId = task->Id;
        chain.LastStartedTaskAt = TimeHelper::CurrentUTCTimeInSeconds();
    }
    chain.ActiveTask.Set(task);
}

// Repeat and Pledge chains wait for a refresh, where TryStartTask also asks whether the previous
// task's time has expired. Other types can go on within the same completion.
bool StartsNextTaskAtOnce(const TaskChainDefinition& definition) {
    return definition.Type() != TaskType::Repeat && definition.Type() != TaskType::Pledge;
}

} // namespace

TaskChainService::TaskChainService(IPlayerConditions& conditions, TelemetryAPI& telemetry, IRewardService& rewards,
                                   IMergeLookup& merge, IGroupService& groups, IAnimalService& animals,
                                   IStoryMessageService& story, IServerAPI& server)
    : _conditions(conditions), _telemetry(telemetry), _rewards(rewards), _merge(merge), _groups(groups),
      _animals(animals), _story(story), _server(server), _costs(rewards) {}

void TaskChainService::LoadStaticData(const StaticDataContext& staticData) {
    _definitions = staticData.GetDefinitions<TaskChainDefinition>();
    // The cached merge chains were built from the costs of the old definitions.
    _mergeChainsByTask.clear();
}

Task<> TaskChainService::CreateDefaultUserData() {
    _chains.clear();
    // A new player gets the chains of these types whose start conditions already hold; the others
    // are refused by StartTaskChain.
    for (const TaskType type : {TaskType::Intro, TaskType::Narrative, TaskType::Pledge})
        RefreshAndStartTaskChains(type);
    co_return;
}

Task<> TaskChainService::LoadUserData(std::string userDataJson) {
    const auto saved = JsonConverter::Deserialize<std::vector<ChainPtr>>(userDataJson);
    _chains.clear();
    for (const ChainPtr& chain : saved) {
        // Null entries are skipped here. AddChain then drops saved chains that no longer have a
        // definition and keeps the first of two with the same id.
        if (chain) AddChain(chain);
    }
    co_return;
}

// Active tasks are not saved. They are found again here, once everything that their conditions read is loaded.
Task<> TaskChainService::PostLoadUserData() {
    RefreshTaskChains();
    co_return;
}

std::string TaskChainService::GetDataForPersistence() {
    return JsonConverter::Serialize(_chains.Values());
}

// Sets the definition before the chain goes into _chains and refuses a chain without one. The
// queries depend on this, as they read chain->Definition without a null check.
void TaskChainService::AddChain(const ChainPtr& chain) {
    chain->Definition = GetTaskChainDefinition(chain->Id);
    if (chain->Definition && _chains.emplace(chain->Id, chain).second)
        MessageBroker::Default().Publish(ActiveTaskListChangedEvent{});
}

ServiceResponse<TaskChainService::ChainPtr> TaskChainService::StartTaskChain(const std::string& taskChainId,
                                                                             RewardContext context, bool notify) {
    if (!_definitions.contains(taskChainId)) return Error(ErrorCodes::TaskChainIdInvalid);
    // Completing a chain leaves it in _chains, so it cannot be started again. Cancelling removes
    // it, and the chain may then start afresh.
    if (_chains.contains(taskChainId)) return Error(ErrorCodes::TaskChainAlreadyStarted);
    const ServiceResponse<bool> canStart = AreTaskChainStartConditionsMet(taskChainId);
    if (canStart.HasError()) return Error(canStart.ErrorCode);
    if (!canStart.Response) return Error(ErrorCodes::ConditionsNotMet);

    const auto chain = std::make_shared<TaskChainModel>();
    chain->Id = taskChainId;
    chain->IsNew = true;
    AddChain(chain);
    // This first refresh normally activates the first task, but a narrative task whose animal is
    // busy with another story has to wait. The chain is then started without a task, hence the
    // null check for the telemetry.
    RefreshTaskChain(chain);
    MessageBroker::Default().Publish(TaskChainUpdatedEvent{chain->Id});

    const auto task = chain->ActiveTask.Value();
    _telemetry.LogTelemetry(TagEvent::TaskStarted,
                            {{"taskChainId", chain->Id}, {"taskId", task ? task->Id : ""}, {"context", context}});
    // AddChain has already announced the new entry, before it had a task. This second message
    // tells listeners that the first refresh is done; RefreshAndStartTaskChains turns it off and
    // sends one at its end.
    if (notify) MessageBroker::Default().Publish(ActiveTaskListChangedEvent{});
    return Ok(chain);
}

ServiceResponse<bool> TaskChainService::CancelTaskChain(const std::string& taskChainId, RewardContext context) {
    if (!_definitions.contains(taskChainId)) return Error(ErrorCodes::TaskChainIdInvalid);
    const ChainPtr chain = GetTaskChain(taskChainId);
    if (!chain) return Error(ErrorCodes::TaskChainNotActive);

    // The local pointer keeps the chain alive after the erase, so its id can still be read below.
    _chains.erase(chain->Id);
    _telemetry.LogTelemetry(TagEvent::TaskChainCancelled, {{"taskChainId", chain->Id}, {"context", context}});
    MessageBroker::Default().Publish(ActiveTaskListChangedEvent{});
    return Ok(true);
}

void TaskChainService::Tick(float deltaTime) {
    _secondsUntilRefresh -= deltaTime;
    if (_secondsUntilRefresh > 0) return;

    // Set anew, not added to: after a long frame the overshoot is dropped, and one tick refreshes
    // at most once.
    _secondsUntilRefresh = AutoRefreshTimeoutInSeconds;
    RefreshTaskChains();
}

void TaskChainService::RefreshTaskChains() {
    for (const ChainPtr& chain : _chains.Values()) RefreshTaskChain(chain);
}

void TaskChainService::RefreshAndStartTaskChains(TaskType type) {
    for (const auto& definition : _definitions.Values()) {
        if (definition->Type() != type) continue;
        if (const ChainPtr chain = GetTaskChain(definition->Id)) {
            RefreshTaskChain(chain);
        } else {
            // A refusal is ignored. A chain whose conditions do not hold yet gets another chance
            // the next time this type is refreshed.
            StartTaskChain(definition->Id, RewardContext::None, /*notify=*/false);
        }
    }
    MessageBroker::Default().Publish(ActiveTaskListChangedEvent{});
}

void TaskChainService::RefreshTaskChain(const ChainPtr& chain) {
    // Compares pointers, not just ids: a listener may have cancelled this chain and started
    // another under the same id while the refresh was under way. The old one must not be brought
    // back to life.
    const bool wasCancelled = GetTaskChain(chain->Id) != chain;
    if (wasCancelled || chain->IsComplete || IsBeingCompleted(*chain) || chain->Definition->Items.empty()) return;

    // A pass either checks the running task or tries to start one. Without a completed task the
    // chain begins with the first item, which the test for empty Items above makes sure exists.
    if (chain->ActiveTask.Value()) {
        EndTaskIfTimedOut(*chain);
    } else if (const auto next =
                   chain->LastCompletedTaskId.empty() ? chain->Definition->Items.front() : chain->GetNextTask()) {
        TryStartTask(*chain, next);
    }

    // Read again, because the steps above may have ended the task, replaced it or started one.
    const auto task = chain->ActiveTask.Value();
    const bool canComplete = task && TaskHelper::CanCompleteTask(*task, chain->ActiveTaskProgress);
    chain->CanCompleteActiveTask.Set(canComplete);
    // Published on each refresh while the task can be completed, not only when that becomes true,
    // so listeners must bear repeats.
    if (canComplete) MessageBroker::Default().Publish(TagsReported(TagEvent::TaskCompletable, {task->Id}));
}

// A task that is not paid up cannot be completed, so it outstays its time.
void TaskChainService::EndTaskIfTimedOut(const TaskChainModel& chain) {
    const auto task = chain.ActiveTask.Value();
    const std::int64_t limit = TimeHelper::MinutesToSeconds(task->TimeLimitInMinutes);
    // A limit of 0 means no limit. A task started at 1000 with 30 minutes runs out at 1000 + 1800
    // = 2800.
    if (limit <= 0 || !TimeHelper::IsTimeInThePast(chain.LastStartedTaskAt + limit)) return;

    _telemetry.LogTelemetry(TagEvent::TaskTimedOut, {{"taskChainId", chain.Id}, {"taskId", task->Id}});
    // Completion is the way out of an overdue task, but without rewards. The chain may have moved
    // on by the time this returns.
    CompleteTaskInChain(chain.Id, /*omitRewards=*/true);
}

void TaskChainService::TryStartTask(TaskChainModel& chain, const std::shared_ptr<TaskDefinition>& task) {
    // A task that was running before a load has already waited for the one before it, and the start time is its own.
    const bool isResumed = chain.CurrentTaskId == task->Id;
    // Also asked of a resumed task, so a loaded task whose condition has lapsed stays inactive. A
    // refusal here or below changes nothing, and the next refresh tries again.
    if (!_conditions.MeetsConditions(task->ConditionExpression)) return;
    if (!isResumed && !chain.PreviousTaskExpired()) return;
    // Keeps refreshes from starting a second narrative task for an animal that is already in one.
    if (task->TaskType == TaskType::Narrative && IsAnimalBusyWithStory(task->AnimalId)) return;

    Activate(chain, task);
    UpdateAnimal(*task);
    MessageBroker::Default().Publish(TagsReported(TagEvent::TaskAvailable, {task->Id}));
}

bool TaskChainService::IsAnimalBusyWithStory(const std::string& animalId) const {
    return std::ranges::any_of(GetActiveAnimalTaskChains(animalId), [](const ChainPtr& chain) {
        // GetActiveAnimalTaskChains returns only chains with an active task, so the pointer is not
        // null. The chain about to start has none yet and does not block itself.
        return chain->ActiveTask.Value()->TaskType == TaskType::Narrative;
    });
}

void TaskChainService::UpdateAnimal(const TaskDefinition& task) {
    if (!task.AnimalId.empty()) _animals.UpdateAnimalVisualStatus(task.AnimalId);
}

ServiceResponse<bool> TaskChainService::ContributeToActiveTask(const std::string& taskChainId) {
    const ChainPtr chain = GetTaskChain(taskChainId);
    if (!chain) return Error(ErrorCodes::TaskChainIdInvalid);
    const auto task = chain->ActiveTask.Value();
    if (!task || IsBeingCompleted(*chain)) return Error(ErrorCodes::NoTasksActive);
    const Reward cost = task->CompleteCost.ToReward();
    // Each call pays one unit. With a cost of 3 and a progress of 2, this call reaches 3 and makes
    // the task completable, and the next is refused with TaskChainAlreadyComplete.
    if (cost.Quantity <= chain->ActiveTaskProgress) return Error(ErrorCodes::TaskChainAlreadyComplete);

    ++chain->ActiveTaskProgress;
    // Updated before the messages go out, since the one below carries the new value. Its TaskId
    // holds the chain's id.
    chain->CanCompleteActiveTask.Set(cost.Quantity <= chain->ActiveTaskProgress);
    MessageBroker::Default().Publish(TagsReported(TagEvent::TaskItemContributed, {chain->Id}));
    MessageBroker::Default().Publish(MergeItemContributedToTask{.MergeObjectDefinitionId = cost.Id,
                                                                .TaskSource = TaskServiceSource::TaskChain,
                                                                .CanComplete = chain->CanCompleteActiveTask.Value(),
                                                                .TaskId = chain->Id});
    chain->TaskUpdated();
    return Ok(true);
}

ServiceResponse<std::vector<Reward>> TaskChainService::CompleteTaskInChain(const std::string& taskChainId,
                                                                           bool omitRewards) {
    if (!_definitions.contains(taskChainId)) return Error(ErrorCodes::TaskChainIdInvalid);
    const ChainPtr chain = GetTaskChain(taskChainId);
    if (!chain) return Error(ErrorCodes::TaskChainNotActive);
    if (chain->IsComplete) return Error(ErrorCodes::TaskChainAlreadyComplete);
    const auto task = chain->ActiveTask.Value();
    // During settling the old task is still active, so the mark is what turns away a completion
    // called from within a reward.
    if (!task || IsBeingCompleted(*chain)) return Error(ErrorCodes::NoTasksActive);
    if (!TaskHelper::CanCompleteTask(*task, chain->ActiveTaskProgress)) return Error(ErrorCodes::CostNotMet);

    // The checks above change nothing, so a refused completion leaves the chain as it was. From
    // here on it goes through.
    std::vector<Reward> granted = SettleTask(*chain, *task, omitRewards);
    UpdateAnimal(*task);
    // Sent after settling, so listeners find the chain on its next task, waiting or complete.
    // AllTaskServicesWrapper answers this message by refreshing the chains, which lets others that
    // wait for this one start.
    MessageBroker::Default().Publish(TaskChainUpdatedEvent{chain->Id});
    MessageBroker::Default().Publish(ActiveTaskListChangedEvent{});
    if (chain->IsComplete) MessageBroker::Default().Publish(TaskChainCompletedEvent{chain->Id});
    return Ok(std::move(granted));
}

// The task stays active while its rewards are granted. Until the chain has moved on it is marked, so that nothing that
// those rewards set off can complete the task a second time.
std::vector<Reward> TaskChainService::SettleTask(TaskChainModel& chain, const TaskDefinition& task, bool omitRewards) {
    _beingCompleted.insert(&chain);
    const Scope settling;
    // Tied to the scope so that the mark also goes when a grant throws. A mark left behind would
    // shut the chain out of refreshes and completions.
    settling.AtScopeEnd([this, &chain] { _beingCompleted.erase(&chain); });

    chain.LastCompletedTaskId = task.Id;
    // Cleared so that a task that loops back to itself counts as a new start. With the old id left
    // in place, Activate would keep its old start time and TryStartTask would take it for resumed
    // and skip the wait.
    chain.CurrentTaskId.clear();
    chain.LastCompletedTaskAt = TimeHelper::CurrentUTCTimeInSeconds();
    chain.ActiveTaskProgress = 0;

    std::vector<Reward> granted = omitRewards ? std::vector<Reward>() : GrantTaskRewards(chain, task);
    // Has to come before MoveToNextTask, because the social test reads the active task and would
    // otherwise judge the next one or none. With rewards omitted the list is empty, and only the
    // task itself is counted.
    if (IsTaskChainFromSocial(chain)) CountForCommunity(granted);
    MessageBroker::Default().Publish(TagsReported(TagEvent::TaskCompleted, {task.Id}));
    _telemetry.LogTelemetry(TagEvent::TaskCompleted, {{"taskChainId", chain.Id}, {"taskId", task.Id}});
    MoveToNextTask(chain);
    return granted;
}

std::vector<Reward> TaskChainService::GrantTaskRewards(const TaskChainModel& chain, const TaskDefinition& task) {
    std::vector<Reward> granted;
    if (!task.Rewards.IsEmpty()) {
        granted = _rewards.ProcessRewardAction(RewardContext::TaskComplete, task.Rewards).Response.Grants;
    }
    if (!task.ChainCompletedReward.IsEmpty()) {
        // Granted but not added to the result: callers and the group count see the task's own
        // rewards.
        _rewards.ProcessRewardAction(RewardContext::TaskComplete, task.ChainCompletedReward);
    }
    if (task.TaskType == TaskType::Pledge) {
        // Detached, so the completion does not wait for the server.
        FailureAsError(*this, _server.IncrementGlobalTaskCompletionRate(chain.Id, task.Id)).Detach();
    }
    return granted;
}

void TaskChainService::CountForCommunity(const std::vector<Reward>& granted) {
    const auto countFirst = [&](CurrencyType currency, WeeklyContent content) {
        const auto found = std::ranges::find_if(granted, [&](const Reward& reward) {
            return reward.Type == RewardType::Resource && reward.Id == EnumName(currency);
        });
        // Only the first entry of a currency counts, and nothing is sent when there is none.
        if (found != granted.end()) _groups.AddWeeklyData(content, found->WholeQuantity()).Detach();
    };

    _groups.AddWeeklyData(WeeklyContent::Tasks, 1).Detach();
    countFirst(CurrencyType::R_SocialCurrency, WeeklyContent::Resource);
    countFirst(CurrencyType::R_SocialKey, WeeklyContent::Keys);
}

// A next task that does not start here is left to a later refresh.
void TaskChainService::MoveToNextTask(TaskChainModel& chain) {
    const auto next = chain.GetNextTask();
    chain.ActiveTask.Set(nullptr);
    // Cleared together with the task, so that a chain without a task does not look completable.
    chain.CanCompleteActiveTask.Set(false);
    if (!next) {
        chain.IsComplete = true;
        return;
    }

    // Marked new even if the next task cannot start yet. The mark is counted once the task is
    // active and its condition holds.
    chain.IsNew = true;
    if (StartsNextTaskAtOnce(*chain.Definition) && _conditions.MeetsConditions(next->ConditionExpression)) {
        Activate(chain, next);
    }
}

} // namespace vallowyn

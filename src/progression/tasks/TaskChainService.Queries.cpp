/*
 * Answers questions about the player's chains and about the definitions behind them: what is
 * active, what it still costs, what is new and how far along it is. Queries over _chains see
 * started chains, completed ones included, while those over _definitions also see chains that were
 * never started. Much of what is reported to the player passes through IsDisplayable and IntroOf,
 * which hide tasks whose condition fails or whose opening story is still to come. A few calls
 * change state: the new marks are cleared here, and the check for completable tasks refreshes the
 * chains first.
 */
#include "progression/tasks/TaskChainService.h"

#include <algorithm>
#include <cmath>

#include "base/math/Rounding.h"
#include "base/reactive/MessageBroker.h"
#include "contracts/animals/IAnimalService.h"
#include "contracts/backend/FailureAsError.h"
#include "contracts/backend/IServerAPI.h"
#include "contracts/economy/IRewardService.h"
#include "contracts/economy/RewardBoxModel.h"
#include "contracts/merge/IMergeLookup.h"
#include "contracts/narrative/IStoryMessageService.h"
#include "contracts/narrative/StoryKey.h"
#include "contracts/progression/IPlayerConditions.h"
#include "core/rewards/RewardLists.h"
#include "core/rewards/RewardType.h"
#include "core/time/TimeHelper.h"
#include "progression/tasks/TaskCosts.h"

namespace vallowyn {

namespace {

// A null task costs nothing, so callers can pass the active task of a chain that is between tasks.
std::vector<Reward> CostEntries(const std::shared_ptr<TaskDefinition>& task) {
    return task ? RewardLists::EntriesOf(task->CompleteCost) : std::vector<Reward>();
}

bool IsSocialKey(RewardType type, const std::string& id) {
    return type == RewardType::Resource && id == EnumName(CurrencyType::R_SocialKey);
}

// The first row is preceded by the one that loops back to it.
std::shared_ptr<TaskDefinition> TaskBefore(const TaskChainDefinition& chain, const std::string& taskId) {
    const int position = chain.PositionOf(taskId);
    if (position < 0) return nullptr;
    if (position > 0) return chain.Items[position - 1];

    // In a chain A, B, C where C loops back to A, the task before B is A and the task before A is
    // C. If no task loops back to A, nothing comes before it.
    const auto found = std::ranges::find(chain.Items, taskId, &TaskDefinition::OnCompletionLoopBackToTaskId);
    return found == chain.Items.end() ? nullptr : *found;
}

} // namespace

std::vector<TaskChainService::ChainPtr>
TaskChainService::GetActiveAnimalTaskChains(const std::string& animalDefinitionId) const {
    std::vector<ChainPtr> found;
    for (const auto& [id, chain] : _chains) {
        const auto& task = chain->ActiveTask.Value();
        if (task && task->AnimalId == animalDefinitionId) found.push_back(chain);
    }
    return found;
}

bool TaskChainService::DoesAnimalLevelStartTasks(const std::string& animalDefinitionId, int level) const {
    for (const auto& [id, definition] : _definitions) {
        // Chains that have not been started still count, as the walk is over definitions.
        // Completed ones are passed over.
        if (const ChainPtr chain = GetTaskChain(id); chain && chain->IsComplete) continue;
        for (const auto& task : definition->Items) {
            const auto condition =
                _conditions.TryFindCondition(task->ConditionExpression, PlayerConditionType::AnimalLevel);
            if (!condition || condition->ConditionKey != animalDefinitionId) continue;
            try {
                // Just the level that tips the condition counts. A condition asking for level 5 or
                // more holds at 5 and fails at 4, so 5 gives true; at 6 it already held at 5, so 6
                // gives false.
                if (condition->HoldsFor(level) && !condition->HoldsFor(level - 1)) return true;
            } catch (const JsonError&) {
                // A level that is no number is met by no level.
            }
        }
    }
    return false;
}

// Matches any task in the chain's definition, not just the active one, but looks only at chains
// that have been started.
TaskChainService::ChainPtr TaskChainService::GetTaskChainByTaskId(const std::string& taskDefinitionId) const {
    for (const auto& [id, chain] : _chains) {
        if (chain->Definition->ContainsKey(taskDefinitionId)) return chain;
    }
    return nullptr;
}

std::shared_ptr<TaskChainDefinition> TaskChainService::GetTaskChainDefinition(const std::string& taskChainId) const {
    return _definitions.ValueOr(taskChainId);
}

std::shared_ptr<TaskDefinition> TaskChainService::GetActiveTask(const std::string& taskChainId) const {
    const ChainPtr chain = GetTaskChain(taskChainId);
    return chain ? chain->ActiveTask.Value() : nullptr;
}

std::shared_ptr<TaskDefinition> TaskChainService::GetTask(const std::string& taskDefinitionId) const {
    for (const auto& [id, definition] : _definitions) {
        if (auto task = definition->FindTask(taskDefinitionId)) return task;
    }
    return nullptr;
}

TaskChainProgress TaskChainService::GetTaskChainProgress(const std::string& taskChainId) const {
    const ChainPtr chain = GetTaskChain(taskChainId);
    // The total comes from the definition, so a chain of five tasks that was never started reports
    // 0 of 5, and an unknown id 0 of 0.
    const auto definition = GetTaskChainDefinition(taskChainId);
    return {.Completed = chain ? chain->GetCompletedTaskCount() : 0,
            .Total = definition ? static_cast<int>(definition->Items.size()) : 0};
}

RewardString TaskChainService::GetChainCompletionReward(const std::string& taskChainId) const {
    const auto definition = GetTaskChainDefinition(taskChainId);
    if (!definition || definition->Items.empty()) return {};
    // The reward is read from the last task of the definition, wherever the player stands in the
    // chain.
    return definition->Items.back()->ChainCompletedReward;
}

ServiceResponse<bool> TaskChainService::AreTaskChainStartConditionsMet(const std::string& taskChainId) const {
    const auto definition = GetTaskChainDefinition(taskChainId);
    if (!definition) return Error(ErrorCodes::TaskChainIdInvalid);
    if (definition->Items.empty()) return Error(ErrorCodes::TaskChainDefinitionIsEmpty);
    // A chain may start when its first task may. A failed condition is a successful answer of
    // false, apart from the errors above; StartTaskChain turns it into ConditionsNotMet.
    return Ok(_conditions.MeetsConditions(definition->Items.front()->ConditionExpression));
}

// The condition is evaluated again on each call, so a task that has started can drop out of view
// while its condition fails. True also implies an active task, which is why callers test this
// before they dereference it.
bool TaskChainService::IsDisplayable(const TaskChainModel& model) const {
    const auto& task = model.ActiveTask.Value();
    return task && _conditions.MeetsConditions(task->ConditionExpression);
}

bool TaskChainService::IsTaskMetTimeRequirement(const TaskChainModel& chain) const {
    const auto animal = _animals.GetAnimalByActiveTaskInTaskChain(chain.Id);
    return animal.Response && _animals.IsActive(animal.Response->DefinitionId).Response;
}

// One sign is enough: an animal whose interaction is not Personal, a time limit, or a reward that
// can give a social key. Completion uses the answer to decide whether the task counts for the
// group.
bool TaskChainService::IsTaskChainFromSocial(const TaskChainModel& chain) const {
    const auto task = chain.ActiveTask.Value();
    if (!task) return false;

    const auto animal = _animals.GetAnimalByActiveTaskInTaskChain(chain.Id).Response;
    if (animal && animal->Definition->InteractionType != AnimalInteractionType::Personal) return true;
    if (task->TimeLimitInMinutes > 0) return true;
    if (task->Rewards.IsEmpty()) return false;
    return std::ranges::any_of(task->Rewards.ToList(), [this](const Reward& reward) { return GivesSocialKey(reward); });
}

bool TaskChainService::GivesSocialKey(const Reward& reward) const {
    if (reward.Type != RewardType::RewardBox) return IsSocialKey(reward.Type, reward.Id);

    const std::optional<RewardBoxModel> box = _rewards.GetRewardBoxData(reward.Id);
    // A box counts as soon as the key is listed among its drops, whatever the chance. A box
    // without data does not count.
    return box && std::ranges::any_of(box->DropRates, [](const RewardBoxDropRate& rate) {
               return IsSocialKey(rate.RewardType, rate.Item);
           });
}

// Told means that nothing stands before the task: it has no opening message, or the message has
// been played. Queued means that the message is waiting its turn. A message that is unplayed, has
// an unreadable key or fails to be looked up is Untold.
TaskChainService::Intro TaskChainService::IntroOf(const TaskDefinition& task) const {
    if (task.StartRewards.IsEmpty()) return Intro::Told;
    const std::optional<Reward> message = _rewards.TryGetReward(task.StartRewards, RewardType::StoryMessage);
    if (!message) return Intro::Told;
    const std::optional<StoryKey> key = StoryKeyToRewardArgs(message->Id);
    if (!key) return Intro::Untold;

    const auto played = _story.HasStoryMessageBeenPlayed(key->ChainId, key->MessageId, /*allowReplay=*/false);
    // AlreadyQueued arrives as an error, so it has to be picked out before the general error test
    // below, which would make it Untold.
    if (played.HasError(IStoryMessageService::ErrorCodes::AlreadyQueued)) return Intro::Queued;
    return !played.HasError() && played.Response ? Intro::Told : Intro::Untold;
}

bool TaskChainService::AreAnyActiveTasksReadyToComplete() {
    // Without the refresh, a task whose time has run out or whose condition has just been met
    // would be judged by its old state.
    RefreshTaskChains();
    return std::ranges::any_of(_chains.Values(), [this](const ChainPtr& chain) {
        const auto& task = chain->ActiveTask.Value();
        // A queued intro is accepted here, whereas GetFirstActiveTaskIdWithRequirements insists on
        // one already told.
        return IsDisplayable(*chain) && TaskHelper::CanCompleteTask(*task, chain->ActiveTaskProgress) &&
               IntroOf(*task) != Intro::Untold;
    });
}

int TaskChainService::GetTotalNewTasksNotificationQuantity() const {
    return static_cast<int>(std::ranges::count_if(
        _chains.Values(), [this](const ChainPtr& chain) { return chain->IsNew && IsDisplayable(*chain); }));
}

void TaskChainService::ClearNewTasksNotification() {
    for (const auto& [id, chain] : _chains) {
        // Chains that are hidden keep their mark, so they are still counted as new once they can
        // be shown.
        if (IsDisplayable(*chain)) chain->IsNew = false;
    }
    MessageBroker::Default().Publish(TaskNotificationsClearedEvent{});
}

ServiceResponse<bool> TaskChainService::ClearNewTaskNotificationForTask(const std::string& taskChainId) {
    const ChainPtr chain = GetTaskChain(taskChainId);
    if (!chain) return Error(ErrorCodes::TaskChainNotActive);
    if (!IsDisplayable(*chain)) return Error(ErrorCodes::TaskChainNotDisplayable);

    chain->IsNew = false;
    return Ok(true);
}

// The board asks this for every cell, so the cost is looked at before the condition is parsed.
std::string TaskChainService::GetFirstActiveTaskIdWithRequirements(RewardType type,
                                                                   const std::string& definitionId) const {
    for (const auto& [id, chain] : _chains) {
        const auto& task = chain->ActiveTask.Value();
        // Compares the full cost with what was paid in. With a cost of 3 and a progress of 2 the
        // item is still needed; at 3 the chain is passed over.
        if (!task || _costs.CostsOf(*task, type).ValueOr(definitionId) <= chain->ActiveTaskProgress) continue;
        // The id returned is that of the chain, the key of _chains. An empty string means that no
        // chain wants the item.
        if (IsDisplayable(*chain) && IntroOf(*task) == Intro::Told) return id;
    }
    return {};
}

bool TaskChainService::IsNeededInActiveTask(RewardType type, const std::string& definitionId) const {
    return !GetFirstActiveTaskIdWithRequirements(type, definitionId).empty();
}

std::set<std::string> TaskChainService::GetRequiredItemsFromActiveTasks() const {
    std::set<std::string> required;
    for (const auto& [id, chain] : _chains) {
        // A chain that can already be completed needs nothing more. The display test guarantees
        // the task that is dereferenced below.
        if (chain->CanCompleteActiveTask.Value() || !IsDisplayable(*chain)) continue;
        for (const auto& cost : _costs.CostsOf(*chain->ActiveTask.Value(), RewardType::MergeObject)) {
            required.insert(cost.first);
        }
    }
    return required;
}

OrderedMap<std::string, Reward> TaskChainService::GetActiveTaskChainNeeds(bool includeSocial) const {
    OrderedMap<std::string, Reward> needs;
    for (const auto& [id, chain] : _chains) {
        if (!includeSocial && IsTaskChainFromSocial(*chain)) continue;
        // Full costs are added up by id, without subtracting progress or testing conditions. One
        // chain asking for 2 of an item and another for 3 of it give a single entry of 5.
        for (const Reward& cost : CostEntries(chain->ActiveTask.Value())) {
            const auto [need, isNew] = needs.emplace(cost.Id, cost);
            if (!isNew) need->second.Quantity += cost.Quantity;
        }
    }
    return needs;
}

TaskChainService::MergeChains TaskChainService::GetMergeObjectChainsForTask(const std::string& taskChainId) const {
    const auto task = GetActiveTask(taskChainId);
    if (!task) return {};
    // Results are kept per task id until LoadStaticData clears them, because new definitions may
    // bring other costs.
    if (const MergeChains* known = _mergeChainsByTask.Find(task->Id)) return *known;

    MergeChains chains;
    for (const Reward& cost : CostEntries(task)) {
        if (cost.Type != RewardType::MergeObject) continue;
        const auto chain = _merge.GetMergeObjectChain(cost.Id);
        if (!chain.HasError()) chains.emplace(cost.Id, chain.Response);
    }
    return _mergeChainsByTask[task->Id] = chains;
}

// An object weighs as much as the first-level objects that it is merged from.
float TaskChainService::GetProgressScoreForTask(const TaskChainModel& task) const {
    double needed = 0;
    double held = 0;
    for (const Reward& cost : CostEntries(task.ActiveTask.Value())) {
        // The weight doubles with each level: 1, 2, 4, 8 for levels 1 to 4. A cost of two level 3
        // objects with one held gives 8 needed and 4 held, a score of 0.5.
        const double weight = std::exp2(_merge.GetMergeObjectLevel(cost.Id) - 1);
        // Capped at the cost, so that a surplus of one object cannot make up for the lack of
        // another.
        const double onBoards = std::min<double>(_merge.GetMergeObjectBalance(cost.Id), cost.Quantity);
        needed += RoundHalfEven(weight * cost.Quantity);
        held += RoundHalfEven(weight * onBoards);
    }
    // A task without costs scores 0 instead of dividing by zero.
    return needed > 0 ? static_cast<float>(held / needed) : 0;
}

TaskChainService::ChainPtr TaskChainService::FindPledgeChain() const {
    for (const auto& [id, chain] : _chains) {
        if (chain->Definition->Type() == TaskType::Pledge) return chain;
    }
    return nullptr;
}

std::int64_t TaskChainService::GetNextPledgeTaskStartAtInSeconds() const {
    const ChainPtr chain = FindPledgeChain();
    if (!chain) return -1;
    auto task = chain->ActiveTask.Value();
    // Between two tasks the start time is still that of the task just completed, so its limit is
    // the one to add.
    if (!task) task = chain->Definition->FindTask(chain->LastCompletedTaskId);
    if (!task) return -1;

    // Started at 1000 with a limit of 10 minutes, at 1300 this gives 1000 + 600 - 1300 = 300
    // seconds. The result turns negative once the time has passed; -1 is also the answer when
    // there is no pledge chain or task.
    return chain->LastStartedTaskAt + TimeHelper::MinutesToSeconds(task->TimeLimitInMinutes) -
           TimeHelper::CurrentUTCTimeInSeconds();
}

Task<PreviousPledgeTask> TaskChainService::GetPreviousTaskInChainByType(TaskType) {
    const ChainPtr chain = FindPledgeChain();
    if (!chain || chain->LastCompletedTaskId.empty()) co_return PreviousPledgeTask();
    const auto previous = TaskBefore(*chain->Definition, chain->CurrentTaskId);
    if (!previous) co_return PreviousPledgeTask();

    const auto rate = co_await FailureAsError(*this, _server.GetGlobalTaskCompletionRate(chain->Id, previous->Id));
    // A rate that cannot be fetched gives the same empty result as having no previous task, so the
    // caller sees no error.
    if (rate.HasError()) co_return PreviousPledgeTask();
    co_return PreviousPledgeTask{.Task = previous, .TotalCompletionRate = rate.Response.TotalCompletionRate};
}

} // namespace vallowyn

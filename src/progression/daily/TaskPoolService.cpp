/*
 * Keeps the pool of active requests, fills its buckets and takes payment for them. RefreshTaskPool
 * fills free slots: Candidates narrows the definitions by animal and difficulty, and
 * TryActivateTask draws one of them. Contributions raise a task's progress until CompleteTask can
 * reward and remove it, which may bring a follow-up from the same animal. TryRefresh swaps a
 * request for another, for free or at a price. All of this works on _model, the state that is
 * saved, and LoadStaticData has to run before LoadUserData, which drops tasks whose definition it
 * can't find.
 */
#include "progression/daily/TaskPoolService.h"

#include <algorithm>
#include <utility>

#include "base/reactive/MessageBroker.h"
#include "contracts/animals/IAnimalService.h"
#include "contracts/economy/IRewardService.h"
#include "contracts/merge/IRandomGenerator.h"
#include "contracts/progression/IContextualPlayerService.h"
#include "contracts/progression/ITaskChainService.h"
#include "core/json/JsonConverter.h"
#include "core/rewards/RewardType.h"
#include "core/staticdata/ConfigurationDefinition.h"
#include "core/staticdata/StaticDataContext.h"
#include "core/tags/TagEvent.h"
#include "core/telemetry/Telemetry.h"
#include "core/time/TimeHelper.h"
#include "progression/tasks/TaskCosts.h"

namespace vallowyn {

namespace {

// Asks TryActivateTask for the bucket's full streak. It can't clash with a streak carried over by
// CompleteTask, which is at least 1.
constexpr int NewStreak = -1;
constexpr const char* TaskNotFound = "active task not found";

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::ranges::find(ids, id) != ids.end();
}

template <class Item, class Predicate>
std::shared_ptr<Item> FindFirst(const std::vector<std::shared_ptr<Item>>& items, Predicate matches) {
    const auto found = std::ranges::find_if(items, [&](const auto& item) { return matches(*item); });
    return found == items.end() ? nullptr : *found;
}

bool IsPaidUp(const TaskPoolTaskModel& task) {
    return TaskHelper::CanCompleteTask(*task.Definition, task.TaskProgress);
}

TagEvent EventOfRemoval(TaskRemovedBy removedBy) {
    if (removedBy == TaskRemovedBy::TaskCompletion) return TagEvent::TaskPoolItemCompleted;
    return removedBy == TaskRemovedBy::Narrative ? TagEvent::TaskPoolItemRemovedByNarrativeTask
                                                 : TagEvent::TaskPoolItemRefreshed;
}

} // namespace

TaskPoolService::TaskPoolService(TelemetryAPI& telemetry, IAnimalService& animals, IRandomGenerator& random,
                                 IRewardService& rewards, ITaskChainService& taskChains,
                                 IContextualPlayerService& player)
    : _telemetry(telemetry), _animals(animals), _random(random), _rewards(rewards), _taskChains(taskChains),
      _player(player), _costs(rewards) {}

void TaskPoolService::LoadStaticData(const StaticDataContext& staticData) {
    _definitions = staticData.GetDefinitions<TaskPoolDefinition>();
    _ratings = staticData.GetDefinitions<TaskPoolChallengeRatingDefinition>();

    const auto buckets = staticData.GetDefinitions<TaskPoolBucketDefinition>().ValueOr(DefaultDefinitionId);
    // Without the default bucket definition the list is empty, and a refresh adds nothing.
    _buckets = buckets ? buckets->Items : TaskPoolBucketDefinition::ItemList();

    const auto configuration = staticData.GetDefinition<ConfigurationDefinition>();
    // Without a configuration a reroll has an empty cost and an interval of 0 minutes, so it
    // counts as free.
    _refreshCost = configuration ? configuration->TaskPoolRefreshCost : RewardString();
    _freeRefreshIntervalMinutes = configuration ? configuration->TaskPoolFreeRefreshIntervalMinutes : 0;
}

Task<> TaskPoolService::CreateDefaultUserData() {
    _model = {};
    co_return;
}

// A request that is no longer in the sheet frees its slot.
Task<> TaskPoolService::LoadUserData(std::string userDataJson) {
    _model = JsonConverter::Deserialize<TaskPoolModel>(userDataJson);
    // Has to come before the loop below, which looks up each remaining task's definition and
    // counts on finding it.
    std::erase_if(_model.ActiveTasks,
                  [this](const TaskPtr& task) { return !task || !_definitions.contains(task->DefinitionId); });
    for (const TaskPtr& task : _model.ActiveTasks) {
        task->Definition = _definitions.at(task->DefinitionId);
        // Worked out again from the definition just loaded, as its cost may differ from the one
        // the task was saved under.
        task->CanComplete.Set(IsPaidUp(*task));
    }
    co_return;
}

std::string TaskPoolService::GetDataForPersistence() {
    return JsonConverter::Serialize(_model);
}

void TaskPoolService::RefreshTaskPool(DayNightCyclePresence currentDayNightCycle, const TaskPoolFilter& filter) {
    // Animals named by the filter replace the availability check altogether. The list is a local
    // copy, because it shrinks as slots are filled.
    Ids animals = filter.AvailableAnimals ? *filter.AvailableAnimals : AvailableAnimals();
    bool hasAdded = false;
    for (const auto& bucket : _buckets) {
        if (bucket->CyclePresence != DayNightCyclePresence::Both && bucket->CyclePresence != currentDayNightCycle)
            continue;
        if (filter.RestrictToBucketIds && !Contains(*filter.RestrictToBucketIds, bucket->Id)) continue;

        // The count can be negative when a bucket now has fewer slots than active tasks; nothing
        // is added then, and the surplus tasks stay.
        for (int slots = FreeSlots(*bucket); slots > 0; --slots) {
            const Requests candidates = Candidates(*bucket, animals, filter.ExcludeTaskIds);
            const TaskPtr task = TryActivateTask(*bucket, candidates, filter.RemainingStreak);
            // The animal list never grows during a run, so the bucket's other slots would find
            // nothing either. The next bucket may still succeed with another difficulty.
            if (!task) break;
            // Keeps later slots and later buckets of this run from giving the same animal a second
            // request.
            std::erase(animals, task->Definition->AnimalId);
            hasAdded = true;
        }
    }
    // Sent once for the whole run, since TryActivateTask does not announce the change.
    if (hasAdded) MessageBroker::Default().Publish(ActiveTaskListChangedEvent{});
}

// An animal asks for one thing at a time, here or in a chain.
TaskPoolService::Ids TaskPoolService::AvailableAnimals() const {
    Ids animals = _animals.GetActiveAnimalIds();
    std::erase_if(animals, [this](const std::string& id) {
        return GetActiveAnimalTaskPoolTask(id) || !_taskChains.GetActiveAnimalTaskChains(id).empty();
    });
    return animals;
}

std::shared_ptr<TaskPoolBucketItem> TaskPoolService::FindBucket(const std::string& id) const {
    return FindFirst(_buckets, [&](const TaskPoolBucketItem& bucket) { return bucket.Id == id; });
}

// Taken slots are counted from the active tasks, so removing a task is all it takes to free its
// slot.
int TaskPoolService::FreeSlots(const TaskPoolBucketItem& bucket) const {
    const auto taken = std::ranges::count(_model.ActiveTasks, bucket.Id, &TaskPoolTaskModel::BucketId);
    return bucket.NumberOfTasks - static_cast<int>(taken);
}

// The requests of these animals that are as hard as the bucket should be at the player's level.
TaskPoolService::Requests TaskPoolService::Candidates(const TaskPoolBucketItem& bucket, const Ids& animals,
                                                      const Ids& excludedTasks) const {
    const auto ratings = _ratings.ValueOr(bucket.ChallengeRatingId);
    const auto band = ratings ? ratings->GetByPlayerLevel(_player.GetPlayer()->Level.Value()) : nullptr;
    // A bucket without a rating table, or a level without a band in it, gets no requests at all.
    if (!band) return {};

    Requests candidates;
    for (const auto& [id, request] : _definitions) {
        // Both limits belong to the band: 2 to 4 accepts ratings 2, 3 and 4 but not 5.
        const bool fits = band->MinRating <= request->ChallengeRating && request->ChallengeRating <= band->MaxRating;
        if (fits && Contains(animals, request->AnimalId) && !Contains(excludedTasks, id)) candidates.push_back(request);
    }
    return candidates;
}

// Callers publish the list change themselves, so that a run which adds several tasks can announce
// them together.
TaskPoolService::TaskPtr TaskPoolService::TryActivateTask(const TaskPoolBucketItem& bucket, const Requests& candidates,
                                                          int streak) {
    if (candidates.empty()) return nullptr;

    auto task = std::make_shared<TaskPoolTaskModel>();
    task->Definition = candidates[_random.GetRange(0, static_cast<int>(candidates.size()) - 1)];
    task->DefinitionId = task->Definition->Id;
    task->BucketId = bucket.Id;
    task->StreakRemaining = streak == NewStreak ? bucket.MaxTaskStreak : streak;
    task->IsNew = true;
    task->CanComplete.Set(IsPaidUp(*task));

    _telemetry.LogTelemetry(TagEvent::TaskPoolItemAdded, {{"Id", task->DefinitionId}});
    // The task joins the list before its animal is updated, so that anything reading the pool
    // during that update finds it.
    _model.ActiveTasks.push_back(task);
    UpdateAnimal(*task);
    return task;
}

// Pass a pointer of your own, not a reference to an element of ActiveTasks: the erase below would
// shift or destroy that element while it is still needed for the animal, the telemetry and the
// event.
void TaskPoolService::RemoveTask(const TaskPtr& task, TaskRemovedBy removedBy) {
    std::erase(_model.ActiveTasks, task);
    UpdateAnimal(*task);
    _telemetry.LogTelemetry(EventOfRemoval(removedBy), {{"Id", task->DefinitionId}});
    MessageBroker::Default().Publish(ActiveTaskListChangedEvent{});
    MessageBroker::Default().Publish(TaskPoolTaskRemovedEvent{task->DefinitionId});
}

void TaskPoolService::UpdateAnimal(const TaskPoolTaskModel& task) {
    // A request may have no animal, and then there is no status to update.
    if (!task.Definition->AnimalId.empty()) _animals.UpdateAnimalVisualStatus(task.Definition->AnimalId);
}

TaskPoolService::TaskPtr TaskPoolService::GetActiveTask(const std::string& id) const {
    return FindFirst(_model.ActiveTasks, [&](const TaskPoolTaskModel& task) { return task.DefinitionId == id; });
}

TaskPoolService::TaskPtr TaskPoolService::GetActiveAnimalTaskPoolTask(const std::string& animalDefinitionId) const {
    return FindFirst(_model.ActiveTasks,
                     [&](const TaskPoolTaskModel& task) { return task.Definition->AnimalId == animalDefinitionId; });
}

std::set<std::string> TaskPoolService::GetRequiredItemsFromActiveTasks() const {
    std::set<std::string> required;
    for (const TaskPtr& task : _model.ActiveTasks) {
        for (const auto& cost : _costs.CostsOf(*task->Definition, RewardType::MergeObject)) {
            required.insert(cost.first);
        }
    }
    return required;
}

bool TaskPoolService::IsNeededInActiveTask(RewardType type, const std::string& definitionId) const {
    return std::ranges::any_of(_model.ActiveTasks, [&](const TaskPtr& task) {
        // One progress counter serves the whole task. With a cost of 3, the item is needed at
        // progress 2 and no longer at 3.
        return _costs.CostsOf(*task->Definition, type).ValueOr(definitionId) > task->TaskProgress;
    });
}

ServiceResponse<bool> TaskPoolService::ContributeToActiveTask(const std::string& taskId) {
    const TaskPtr task = GetActiveTask(taskId);
    if (!task) return Error(TaskNotFound);
    // Refuses payment beyond the cost, so nothing is counted on a task that is ready to complete.
    if (IsPaidUp(*task)) return Error(ErrorCodes::TaskAlreadyCompleted);

    ++task->TaskProgress;
    // Updated before the message goes out, so that the contribution which pays the request up is
    // already reported as completing it.
    task->CanComplete.Set(IsPaidUp(*task));
    MessageBroker::Default().Publish(
        MergeItemContributedToTask{.MergeObjectDefinitionId = task->CompleteCost().ToReward().Id,
                                   .TaskSource = TaskServiceSource::TaskPool,
                                   .CanComplete = task->CanComplete.Value(),
                                   .TaskId = task->DefinitionId});
    task->TaskUpdated();
    return Ok(true);
}

ServiceResponse<std::string> TaskPoolService::ContributeToFirstTaskWithCost(const std::string& mergeObjectId) {
    const TaskPtr task = FindFirst(_model.ActiveTasks, [&](const TaskPoolTaskModel& candidate) {
        return candidate.CompleteCost().ToReward().Id == mergeObjectId;
    });
    if (!task) return Error("No task with mergeItemId in it's complete cost");

    const ServiceResponse<bool> contributed = ContributeToActiveTask(task->DefinitionId);
    if (contributed.HasError()) return Error(contributed.ErrorCode);
    return Ok(task->DefinitionId);
}

ServiceResponse<std::vector<Reward>> TaskPoolService::CompleteTask(const std::string& taskId) {
    const TaskPtr task = GetActiveTask(taskId);
    if (!task) return Error(TaskNotFound);
    if (!IsPaidUp(*task)) return Error("Task Progress");

    // Counted down after the checks above, so a refused call leaves the streak alone. A task with
    // 3 remaining drops to 2 and pays its normal rewards; one with 1 drops to 0 and pays the
    // streak rewards instead.
    const bool endsStreak = --task->StreakRemaining < 1;
    const RewardString& rewards = endsStreak ? task->Definition->StreakCompletedRewards : task->Rewards();
    std::vector<Reward> granted;
    if (!rewards.IsEmpty()) {
        const RewardOptions options{.ForceRewardBoxFlow = true, .UseTapLocationAsAnimationStartingPoint = true};
        granted = _rewards.ProcessRewardAction(RewardContext::TaskComplete, rewards, options).Response.Grants;
    }
    // Has to precede the refill below, which otherwise would still count this task's slot as
    // taken.
    RemoveTask(task, TaskRemovedBy::TaskCompletion);

    if (!endsStreak) {
        // The follow-up comes from the same animal and bucket, is a different request and carries
        // the reduced streak. At most one is added even if the bucket has more free slots, as the
        // list holds a single animal that is struck off once used. If nothing fits, or the bucket
        // is closed at this time of day, no follow-up appears and the rest of the streak is lost.
        RefreshTaskPool(_player.GetPlayer()->DayNightCycle, {.AvailableAnimals = Ids{task->Definition->AnimalId},
                                                             .RestrictToBucketIds = Ids{task->BucketId},
                                                             .ExcludeTaskIds = {task->DefinitionId},
                                                             .RemainingStreak = task->StreakRemaining});
    }
    return Ok(std::move(granted));
}

void TaskPoolService::CancelTaskByAnimalId(const std::string& animalId) {
    if (const TaskPtr task = GetActiveAnimalTaskPoolTask(animalId)) RemoveTask(task, TaskRemovedBy::Narrative);
}

ServiceResponse<bool> TaskPoolService::ClearNewTaskNotificationForTask(const std::string& taskId) {
    if (const TaskPtr task = GetActiveTask(taskId)) task->IsNew = false;
    return Ok(false);
}

bool TaskPoolService::CanRefresh(const std::string& id) const {
    const TaskPtr task = GetActiveTask(id);
    const auto bucket = task ? FindBucket(task->BucketId) : nullptr;
    // Also covers a saved task whose bucket is no longer in the static data; it can't be rerolled.
    if (!bucket) return false;

    Ids animals = AvailableAnimals();
    // The animal counts as busy because of this very request, so it is added back, as a reroll
    // would free it.
    animals.push_back(task->Definition->AnimalId);
    return !Candidates(*bucket, animals, {id}).empty();
}

TaskPoolService::TaskPtr TaskPoolService::TryRefresh(const std::string& id, bool skipCost) {
    // Everything that can refuse is asked before the old request is removed. Passing this check
    // also means that the task and its bucket exist, so neither is tested for null below.
    if (!CanRefresh(id) || (!skipCost && !CanAffordRefresh())) return nullptr;

    const TaskPtr old = GetActiveTask(id);
    const auto bucket = FindBucket(old->BucketId);
    RemoveTask(old, TaskRemovedBy::Refreshed);

    // The old animal may have left or turned to a chain since it asked. A reroll that finds nothing costs nothing.
    const Requests candidates = Candidates(*bucket, AvailableAnimals(), {old->DefinitionId});
    // The old request is already gone at this point, so its slot stays free until a later refresh.
    if (candidates.empty()) return nullptr;

    // Candidates are known to exist here, so the activation that follows can't come back empty
    // after the payment. Skipping the cost also leaves the free reroll's timer untouched.
    if (!skipCost) PayForRefresh();
    TaskPtr task = TryActivateTask(*bucket, candidates, NewStreak);
    MessageBroker::Default().Publish(ActiveTaskListChangedEvent{});
    return task;
}

std::int64_t TaskPoolService::SecondsUntilFreeRefresh() const {
    // With an interval of 30 minutes and a free reroll taken 10 minutes ago, 1200 seconds remain.
    // Zero or less means that one is available now.
    return _model.LastFreeRefreshAt + TimeHelper::MinutesToSeconds(_freeRefreshIntervalMinutes) -
           TimeHelper::CurrentUTCTimeInSeconds();
}

TaskRerollCost TaskPoolService::GetRefreshCost() const {
    // The default value stands for a free reroll, which the affordability check and the payment
    // both rely on.
    if (SecondsUntilFreeRefresh() <= 0) return {};
    return {.Type = TaskRerollType::Paid, .Cost = _refreshCost};
}

bool TaskPoolService::CanAffordRefresh() const {
    const RewardString cost = GetRefreshCost().Cost;
    return cost.IsEmpty() || _rewards.CanPerformRevokes(cost);
}

void TaskPoolService::PayForRefresh() {
    // Read once and kept, because setting LastFreeRefreshAt below can turn the next answer from
    // free to paid. A paid reroll does not restart the wait for the free one.
    const TaskRerollCost price = GetRefreshCost();
    if (price.Type == TaskRerollType::Free) _model.LastFreeRefreshAt = TimeHelper::CurrentUTCTimeInSeconds();
    if (!price.Cost.IsEmpty()) _rewards.ProcessRewardAction(RewardContext::TaskPoolRefreshCostPaid, price.Cost);
}

std::string TaskPoolService::GetTimeUntilFreeRefresh() const {
    return TimeHelper::GetTimeRemainingStringHours(SecondsUntilFreeRefresh());
}

} // namespace vallowyn

#include "progression/screens/TaskBarViewModel.h"

#include <algorithm>
#include <tuple>

#include "base/reactive/MessageBroker.h"
#include "base/reactive/Stream.h"
#include "contracts/economy/IRewardService.h"
#include "contracts/economy/RewardBoxModel.h"
#include "contracts/merge/IMergeService.h"
#include "contracts/merge/MergeDefinitions.h"
#include "contracts/merge/MergeEvents.h"
#include "contracts/progression/IAllTaskServicesWrapper.h"
#include "contracts/progression/ITaskChainService.h"
#include "contracts/progression/TaskChainModel.h"
#include "contracts/progression/TaskDefinitions.h"
#include "contracts/progression/TaskFormStates.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/IForms.h"
#include "core/logging/Logger.h"
#include "core/rewards/RewardType.h"

namespace vallowyn {
namespace {

constexpr Logger TaskBarViewModelLog("TaskBarViewModel");

// New tasks first, then chains before the task pool, then set pieces before the other chains.
int RankOf(const TaskBarItemData& record, const ITaskChainService& tasks) {
    const auto chain = record.TaskSource == TaskServiceSource::TaskChain ? tasks.GetTaskChain(record.Id) : nullptr;
    const bool isSetPiece = chain && chain->Definition && chain->Definition->Type() == TaskType::SetPiece;
    return (record.IsNew ? 0 : 4) + (record.TaskSource == TaskServiceSource::TaskChain ? 0 : 2) + (isSetPiece ? 0 : 1);
}

} // namespace

void TaskBarViewModel::Describe(Fields<TaskBarViewModel>& fields) {
    using Self = TaskBarViewModel;
    fields.Base<ViewModelBase>()
        .Property("TaskChainViewModels", &Self::TaskChainViewModels)
        .Property("IsNextPageAvailable", &Self::IsNextPageAvailable)
        .Property("IsPreviousPageAvailable", &Self::IsPreviousPageAvailable)
        .Property("PaginationEvent", &Self::PaginationEvent)
        .Trigger("PaginationEventTrigger", &Self::PaginationEventTrigger)
        .Command("RefreshActiveTasksUI", &Self::RefreshActiveTasksUI)
        .Command("GoToNextPage", &Self::GoToNextPage)
        .Command("GoToPreviousPage", &Self::GoToPreviousPage);
}

void TaskBarViewModel::Register(ServiceContainer& services) {
    _tasks = &services.Require<ITaskChainService>();
    _merge = &services.Require<IMergeService>();
    _rewards = &services.Require<IRewardService>();
    _forms = &services.Require<IForms>();
    _allTasks = &services.Require<IAllTaskServicesWrapper>();
}

void TaskBarViewModel::Initialize(const UserReadGuard&) {
    MessageBroker& broker = MessageBroker::Default();
    broker.Subscribe<UserDebugInformationEvent>(*this, [this](const UserDebugInformationEvent& event) {
        _showDebugInformation = event.ShowTaskDebugInformation;
    });
    Observe(broker.Receive<ActiveTaskListChangedEvent>()).Debounce(0.1).Subscribe(*this, [this] {
        RefreshActiveTasksUI();
    });
    broker.Subscribe<MergeItemDragEvent>(
        *this, [this](const MergeItemDragEvent& event) { _draggedGuid = event.MergeObjectGuid; });
    _allTasks->OnTasksRefreshed().Subscribe(*this, [this] { RefreshActiveTasksUI(); });
    RefreshActiveTasksUI();
}

std::vector<TaskBarItemData> TaskBarViewModel::GetItemsFromTaskChains() {
    std::vector<TaskBarItemData> records;
    for (const auto& chain : _tasks->GetActiveTaskChains()) {
        const auto task = chain->ActiveTask.Value();
        if (!task || !_tasks->IsDisplayable(*chain)) continue;
        // A cost that names no known merge object cannot be paid on the bar.
        const auto wanted = _merge->GetMergeObjectDefinitionForActiveTaskCost(chain->Id);
        if (wanted.HasError() || !wanted.Response) continue;
        records.push_back(TaskBarItemData{
            .Id = chain->Id,
            .TaskSource = TaskServiceSource::TaskChain,
            .CompleteCost = task->CompleteCost,
            .TaskProgress = chain,
            .TaskCompleteClaimRewardIcon = GetClaimIconForTask(chain->Id, TaskServiceSource::TaskChain),
            .MergeObjectIcon = wanted.Response->Icon,
            .IsNew = chain->IsNew,
            .TaskName = task->Name,
            .ShowDebugInformation = _showDebugInformation,
            .AnimalId = task->AnimalId,
            .OnDropMergeObjectAction =
                [this, lifetime = WatchScope()](const std::string& costId, const std::string& taskId,
                                                TaskServiceSource) {
                    return lifetime.IsAlive() && OnMergeObjectDroppedInTaskBarItem(costId, taskId);
                },
            .OpenTaskDetailForm =
                Guard([this](const std::string& id, TaskServiceSource source) { OpenTaskDetails(id, source); }),
        });
    }
    return records;
}

// Among tasks of one rank, new ones keep the order in which they came, and those already seen go latest first: a task
// that the player has just opened loses its mark and stands at the head of the seen ones, where it was, rather than
// behind every task that was seen before it, often on a page of its own.
void TaskBarViewModel::SortActiveTasks() {
    std::vector<std::tuple<int, std::ptrdiff_t, std::size_t>> order;
    for (std::size_t index = 0; index < _records.size(); ++index) {
        const auto place = static_cast<std::ptrdiff_t>(index);
        order.emplace_back(RankOf(_records[index], *_tasks), _records[index].IsNew ? place : -place, index);
    }
    std::ranges::sort(order);
    std::vector<TaskBarItemData> sorted;
    sorted.reserve(_records.size());
    for (const auto& [rank, place, index] : order) sorted.push_back(std::move(_records[index]));
    _records = std::move(sorted);
}

bool TaskBarViewModel::HasPageAfter(int page) const {
    return (page + 1) * TotalTasksPerPage < static_cast<int>(_records.size());
}

void TaskBarViewModel::RefreshActiveTasksUI() {
    for (const auto& item : TaskChainViewModels) item->Dispose();
    TaskChainViewModels.Clear();

    _records = GetItemsFromTaskChains();
    SortActiveTasks();
    if (_records.empty()) {
        _page = 0;
        IsPreviousPageAvailable.Set(false);
        IsNextPageAvailable.Set(false);
        return;
    }

    // Tasks that end elsewhere, such as in the details that the board opens, can leave the page past the end: the
    // bar then shows its last page.
    const int lastPage = (static_cast<int>(_records.size()) - 1) / TotalTasksPerPage;
    _page = std::min(_page, lastPage);
    const auto first = _records.begin() + _page * TotalTasksPerPage;
    const auto last = first + std::min<std::ptrdiff_t>(TotalTasksPerPage, _records.end() - first);
    TaskChainViewModels.Set(std::vector<TaskBarItemData>(first, last));
    IsPreviousPageAvailable.Set(_page > 0);
    IsNextPageAvailable.Set(HasPageAfter(_page));
}

void TaskBarViewModel::GoToNextPage() {
    if (!HasPageAfter(_page)) return;
    ++_page;
    PaginationEvent.Set(ListPaginationEvent::Next, true);
    PaginationEventTrigger.Set();
}

void TaskBarViewModel::GoToPreviousPage() {
    if (_page <= 0) return;
    --_page;
    PaginationEvent.Set(ListPaginationEvent::Previous, true);
    PaginationEventTrigger.Set();
}

std::string TaskBarViewModel::GetClaimIconForTask(const std::string& id, TaskServiceSource taskSource) const {
    if (taskSource != TaskServiceSource::TaskChain) return {};
    const auto task = _tasks->GetActiveTask(id);
    return task ? GetIconFromRewardString(task->Rewards) : std::string();
}

std::string TaskBarViewModel::GetIconFromRewardString(const RewardString& rewardString) const {
    if (rewardString.IsEmpty()) return {};
    for (const Reward& reward : rewardString.ToList()) {
        if (reward.Type != RewardType::RewardBox) continue;
        const auto box = _rewards->GetRewardBoxData(reward.Id);
        return box && box->Definition && box->Definition->Theme ? box->Definition->Theme->OpenIconSmall : std::string();
    }
    return {};
}

// Only the object that the board is dragging at this moment pays: one that was dragged before and let go elsewhere
// pays nothing, and neither does a second drop of the same drag. The merge service checks the object against the task,
// pays the task and takes the object off the board in one step; the bar shows what it answered.
bool TaskBarViewModel::OnMergeObjectDroppedInTaskBarItem(const std::string& mergeObjectCostId,
                                                         const std::string& taskId) {
    const std::string guid = std::exchange(_draggedGuid, {});
    if (guid.empty()) return false;
    const auto handedIn = _merge->HandInMergeObject(guid, taskId);
    if (!handedIn.HasError()) return handedIn.Response;
    if (handedIn.HasError(IMergeService::ErrorCodes::TaskContributionRefused)) {
        TaskBarViewModelLog.Info("Unexpectedly unable to complete task " + taskId + " with MO " + mergeObjectCostId +
                                 ".");
    }
    return false;
}

void TaskBarViewModel::OpenTaskDetails(const std::string& id, TaskServiceSource taskSource) {
    _forms->OpenWithPrevious(
        FormType::TaskBarItemDetailForm,
        TaskBarItemDetailState{.Id = id, .OnCompleteTaskAction = Guard([this] { CompleteTask(); })});
    const auto wasNew = std::ranges::any_of(_records, [&](const TaskBarItemData& record) {
        return record.Id == id && record.TaskSource == taskSource && record.IsNew;
    });
    if (!wasNew) return;
    if (taskSource == TaskServiceSource::TaskChain) _tasks->ClearNewTaskNotificationForTask(id);
    RefreshActiveTasksUI();
}

void TaskBarViewModel::CompleteTask() {
    if (_page == 0) return;
    _page = 0;
    RefreshActiveTasksUI();
}

} // namespace vallowyn

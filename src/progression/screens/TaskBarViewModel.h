#pragma once

#include <string>
#include <vector>

#include "base/reflect/Enum.h"
#include "progression/screens/TaskBarItemViewModel.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class IAllTaskServicesWrapper;
class IContextualPlayerService;
class IForms;
class IMergeService;
class IRewardService;
class ITaskChainService;

// Which way the task bar last turned its page.
VALLOWYN_ENUM(ListPaginationEvent, Next, Previous);

// The paged strip of the player's active tasks, four to a page. A task is paid by dropping the merge object that it
// asks for on its item, and a tap on an item opens the task's details.
class TaskBarViewModel final : public ViewModelBase {
public:
    static constexpr int TotalTasksPerPage = 4;

    static void Describe(Fields<TaskBarViewModel>& fields);

    void RefreshActiveTasksUI();
    void GoToNextPage();
    void GoToPreviousPage();

    ViewModelList<TaskBarItemViewModel> TaskChainViewModels;
    BoolProperty IsNextPageAvailable;
    BoolProperty IsPreviousPageAvailable;
    ViewProperty<ListPaginationEvent> PaginationEvent;
    Trigger PaginationEventTrigger;

    int Page() const { return _page; }

private:
    void Register(ServiceContainer& services) override;
    void Initialize(const UserReadGuard& user) override;

    std::vector<TaskBarItemData> GetItemsFromTaskChains();
    void SortActiveTasks();
    std::string GetClaimIconForTask(const std::string& id, TaskServiceSource taskSource) const;
    std::string GetIconFromRewardString(const RewardString& rewardString) const;
    bool OnMergeObjectDroppedInTaskBarItem(const std::string& mergeObjectCostId, const std::string& taskId);
    void OpenTaskDetails(const std::string& id, TaskServiceSource taskSource);
    void CompleteTask();
    bool HasPageAfter(int page) const;

    ITaskChainService* _tasks = nullptr;
    IMergeService* _merge = nullptr;
    IRewardService* _rewards = nullptr;
    IForms* _forms = nullptr;
    IAllTaskServicesWrapper* _allTasks = nullptr;
    std::vector<TaskBarItemData> _records;
    std::string _draggedGuid; // empty while nothing is being dragged
    int _page = 0;
    bool _showDebugInformation = false;
};

} // namespace vallowyn

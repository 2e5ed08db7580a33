/*
 * Holds the state behind batched task announcements: a flag that changes set and the timed check
 * clears, and the chains whose changes are being followed.
 */
#pragma once

#include <memory>
#include <vector>

#include "base/async/Scope.h"
#include "contracts/progression/IAllTaskServicesWrapper.h"

namespace vallowyn {

class IDailyTaskService;
class ITaskChainService;
struct TaskChainModel;

// Lets waiting chains try again whenever another moves, and announces changes of the active tasks in batches.
class AllTaskServicesWrapper final : public Scope, public IAllTaskServicesWrapper {
public:
    AllTaskServicesWrapper(ITaskChainService& taskChains, IDailyTaskService& dailyTasks);

    const Event<>& OnTasksRefreshed() const override { return _tasksRefreshed; }
    void CheckIfTasksUpdated() override;
    void RefreshAllTasks() override;
    void HandleTagsReported(const TagsReported& tagsReported) override;

private:
    void OnContextLoaded();
    void WatchChains();

    ITaskChainService& _taskChains;
    IDailyTaskService& _dailyTasks;

    Event<> _tasksRefreshed;
    bool _hasSetup = false;
    // Ten changes between two checks still set one flag, so they raise one event.
    bool _shouldBroadcastRefresh = false;
    std::vector<std::shared_ptr<TaskChainModel>> _watched;
    // Declared after _watched and so destroyed before it: the subscriptions end while the list
    // still holds its chains.
    SubscriptionGroup _watches{*this};
};

} // namespace vallowyn

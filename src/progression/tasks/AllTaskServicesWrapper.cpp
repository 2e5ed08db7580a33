/*
 * Collects changes of the active tasks into one flag and announces them with a single event on a
 * half-second timer. Once a context has loaded, it watches the active task of the running chains
 * and sets the flag when one changes. An updated chain also makes it refresh the chains, and the
 * changes that follow come back through the same flag.
 */
#include "progression/tasks/AllTaskServicesWrapper.h"

#include <utility>

#include "base/async/FrameLoop.h"
#include "base/reactive/MessageBroker.h"
#include "base/text/Strings.h"
#include "contracts/progression/IDailyTaskService.h"
#include "contracts/progression/ITaskChainService.h"
#include "contracts/ui/ISceneFlow.h"
#include "core/logging/Logger.h"

namespace vallowyn {

namespace {

constexpr Logger AllTaskServicesWrapperLog("AllTaskServicesWrapper");
constexpr double BroadcastIntervalSeconds = 0.5;

} // namespace

AllTaskServicesWrapper::AllTaskServicesWrapper(ITaskChainService& taskChains, IDailyTaskService& dailyTasks)
    : _taskChains(taskChains), _dailyTasks(dailyTasks) {
    MessageBroker::Default().Subscribe<ContextFinishedLoading>(*this, [this] { OnContextLoaded(); });
    // Ticks that come before the first load find the flag unset and announce nothing.
    Every(*this, BroadcastIntervalSeconds, [this] { CheckIfTasksUpdated(); }, FrameTime::Unscaled);
}

void AllTaskServicesWrapper::OnContextLoaded() {
    // The message may arrive again with a later load. The exchange lets the two subscriptions be
    // made the first time only, since a second pair would refresh and rewatch twice per message.
    if (!std::exchange(_hasSetup, true)) {
        MessageBroker::Default().Subscribe<TaskChainUpdatedEvent>(*this, [this] { RefreshAllTasks(); });
        MessageBroker::Default().Subscribe<ActiveTaskListChangedEvent>(*this, [this] { WatchChains(); });
    }
    WatchChains();
    _shouldBroadcastRefresh = true;
}

// Follows the chains as they are started, cancelled or replaced by a load.
void AllTaskServicesWrapper::WatchChains() {
    auto chains = _taskChains.GetActiveTaskChains();
    // The lists are compared by pointer, so a chain that a load has replaced under the same id
    // counts as changed.
    if (chains == _watched) return;

    _watches.Clear();
    _watched = std::move(chains);
    for (const auto& chain : _watched) {
        chain->ActiveTask.SubscribeToChanges(_watches, [this] { _shouldBroadcastRefresh = true; });
    }
    _shouldBroadcastRefresh = true;
}

// The flag is cleared first, so that a change made by a listener is announced in its turn.
void AllTaskServicesWrapper::CheckIfTasksUpdated() {
    if (std::exchange(_shouldBroadcastRefresh, false)) _tasksRefreshed.Raise();
}

void AllTaskServicesWrapper::RefreshAllTasks() {
    _taskChains.RefreshTaskChains();
}

void AllTaskServicesWrapper::HandleTagsReported(const TagsReported& tagsReported) {
    AllTaskServicesWrapperLog.Debug("Tags reported: {}", Join(tagsReported.Tags, ", "));
    _dailyTasks.HandleTagsReported(tagsReported);
}

} // namespace vallowyn

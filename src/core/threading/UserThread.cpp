/*
 * Collects view-model refreshes and runs them in the frame loop's LateUpdate phase. The queue
 * lives in Process next to its subscription, so refreshes enqueued before Initialize or after
 * Dispose wait there until draining starts.
 */
#include "core/threading/UserThread.h"

#include <deque>
#include <utility>

#include "base/Process.h"
#include "base/async/FrameLoop.h"
#include "base/async/Scope.h"
#include "core/threading/MainThread.h"

namespace vallowyn {
namespace {

struct QueuedRefresh {
    Lifetime Owner;
    std::function<void(const UserReadGuard&)> Action;
};

struct RefreshQueue final : Scope {
    std::deque<QueuedRefresh> Refreshes;
    Subscription Draining;
};

// A refresh that throws ends the drain. The rest stay queued for the next frame.
void UpdateViewModelActions(RefreshQueue& queue) {
    // Leaving before the guard is taken spares idle frames the wait for the model lock.
    if (queue.Refreshes.empty()) return;

    const UserReadGuard guard = AppModel::ReadUser();
    while (!queue.Refreshes.empty()) {
        // Taken off the queue before it runs, so a refresh that throws is not tried again. The
        // owner is checked only now, which also skips one that an earlier refresh of this drain
        // has ended.
        const QueuedRefresh refresh = std::move(queue.Refreshes.front());
        queue.Refreshes.pop_front();
        if (refresh.Owner.IsAlive()) refresh.Action(guard);
    }
}

} // namespace

void UserThread::Initialize() {
    auto& queue = Process::Get<RefreshQueue>();
    if (queue.Draining.IsActive()) return;
    queue.Draining =
        FrameLoop::Current().On(FramePhase::LateUpdate).Subscribe(queue, [&queue] { UpdateViewModelActions(queue); });
}

void UserThread::Dispose() {
    Process::Get<RefreshQueue>().Draining.Cancel();
}

void UserThread::Enqueue(const Scope& owner, std::function<void(const UserReadGuard&)> refresh) {
    Process::Get<RefreshQueue>().Refreshes.push_back({owner.WatchScope(), std::move(refresh)});
}

void ViewInit::Initialize() {
    UserThread::Initialize();
    MainThread::Init();
}

} // namespace vallowyn

/*
 * Carries work from other threads to the one that called Init. Dispatch runs an action at once on
 * that thread and otherwise appends it to a locked inbox, which a reader held by Process empties
 * in the Timers phase of the frame loop.
 */
#include "core/threading/MainThread.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "base/Log.h"
#include "base/Process.h"
#include "base/async/FrameLoop.h"
#include "base/async/Scope.h"

namespace vallowyn {
namespace {

// What other threads touch cannot live in Process.
std::atomic<std::thread::id> mainThread;
std::mutex inboxLock;
std::vector<std::function<void()>> inbox;

std::vector<std::function<void()>> TakeInbox() {
    // The lock covers only the swap. The actions run and are destroyed after it is released, so
    // other threads can post meanwhile, and what they post waits for the next frame.
    const std::scoped_lock lock(inboxLock);
    return std::exchange(inbox, {});
}

// Catching here keeps one failing action from taking the rest of its batch with it.
void RunLogged(const std::function<void()>& action) {
    try {
        action();
    } catch (...) {
        LogException("A dispatched action failed");
    }
}

// Runs what other threads have posted, once a frame. What is still waiting when it ends is dropped.
class InboxReader final : public Scope {
public:
    InboxReader() {
        FrameLoop::Current().On(FramePhase::Timers).Subscribe(*this, [] {
            for (const auto& action : TakeInbox()) RunLogged(action);
        });
        AtScopeEnd([] { TakeInbox(); });
    }
};

} // namespace

void MainThread::Init() {
    mainThread = std::this_thread::get_id();
    Process::Get<InboxReader>();
}

bool MainThread::IsMainThread() {
    // Read once, so that both comparisons judge the same id.
    const std::thread::id main = mainThread;
    return main == std::thread::id() || main == std::this_thread::get_id();
}

void MainThread::Dispatch(std::function<void()> action) {
    if (IsMainThread()) {
        RunLogged(action);
        return;
    }
    const std::scoped_lock lock(inboxLock);
    inbox.push_back(std::move(action));
}

void MainThread::DispatchOnNextFrame(const Scope& owner, std::function<void()> action) {
    OnNextFrame(owner, std::move(action));
}

} // namespace vallowyn

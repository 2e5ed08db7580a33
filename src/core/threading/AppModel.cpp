#include "core/threading/AppModel.h"

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "base/Log.h"

namespace vallowyn {
namespace {

// Not in Process, which only the main thread may touch. A lock has nothing to reset: its guard frees it.
std::timed_mutex modelLock;
std::atomic<std::thread::id> lockingThread;

} // namespace

UserReadGuard::UserReadGuard(std::chrono::milliseconds timeout)
    : _isNested(lockingThread.load() == std::this_thread::get_id()) {
    if (_isNested) {
        LogWarning("UserReadGuard was opened twice within the same thread. "
                   "Consider passing reference to the UserReadGuard instead.");
        return;
    }
    if (!modelLock.try_lock_for(timeout)) {
        throw std::runtime_error("Was not able to access GameModel. Something is holding the lock");
    }
    lockingThread = std::this_thread::get_id();
}

UserReadGuard::~UserReadGuard() {
    if (_isNested) return;
    // In this order, so that the next owner never sees the old one.
    lockingThread = std::thread::id();
    modelLock.unlock();
}

UserReadGuard AppModel::ReadUser() {
    return UserReadGuard();
}

UserWriteGuard AppModel::WriteUser() {
    return UserWriteGuard();
}

bool AppModel::IsLocked() {
    return lockingThread.load() != std::thread::id();
}

} // namespace vallowyn

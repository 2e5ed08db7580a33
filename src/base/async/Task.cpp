/*
 * Wakes a coroutine when a task ends or its time runs out, and makes tasks that have already
 * succeeded.
 */
#include "base/async/Task.h"

#include "base/async/FrameLoop.h"

namespace vallowyn {

bool AnyTask::Settling::Begin(const Scope& listening) {
    if (_outcome->Status() != TaskStatus::Pending) return false;

    _outcome->Settled().Subscribe(listening, [this] { Wake(); });
    if (_timeoutSeconds) After(listening, *_timeoutSeconds, [this] { Wake(); });
    return true;
}

Task<> CompletedTask() {
    const TaskSource<> source;
    source.SetResult();
    // The source's destructor cancels, but the success came first and holds.
    return source.GetTask();
}

} // namespace vallowyn

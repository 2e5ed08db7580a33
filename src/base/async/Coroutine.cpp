#include "base/async/Coroutine.h"

#include "base/Log.h"
#include "base/async/FrameLoop.h"

namespace vallowyn {
namespace {

bool IsCancellation(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const OperationCancelled&) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

TaskOutcome::~TaskOutcome() {
    if (_failure && !_failureNoticed) LogException("A task failed", _failure);
}

std::exception_ptr TaskOutcome::TakeNoticeOfFailure() {
    _failureNoticed = true;
    return _failure;
}

void TaskOutcome::ThrowUnlessSucceeded() {
    switch (_status) {
    case TaskStatus::Pending: throw std::logic_error("The task has no result yet");
    case TaskStatus::Faulted: std::rethrow_exception(TakeNoticeOfFailure());
    case TaskStatus::Cancelled: throw OperationCancelled();
    case TaskStatus::Succeeded: break;
    }
}

void TaskOutcome::Succeed() {
    if (_status != TaskStatus::Pending) return;
    _status = TaskStatus::Succeeded;
    _settled.Raise();
}

void TaskOutcome::Fail(std::exception_ptr failure) {
    if (_status != TaskStatus::Pending) return;
    if (IsCancellation(failure)) return Cancel();
    _status = TaskStatus::Faulted;
    _failure = failure;
    _settled.Raise();
}

void TaskOutcome::Cancel() {
    if (_status != TaskStatus::Pending) return;
    _status = TaskStatus::Cancelled;
    if (_settled.ListenerCount() == 0) return;
    OnNextFrame(_lateDelivery, [self = shared_from_this()] { self->_settled.Raise(); });
}

Coroutine::Coroutine(const Scope& owner, std::coroutine_handle<> frame, std::shared_ptr<TaskOutcome> outcome)
    : _frame(frame), _outcome(std::move(outcome)) {
    // Refused by an ended scope, the coroutine is stopped, and Start abandons it before its first statement.
    static_cast<void>(JoinScope(owner));
}

// A coroutine that is running cannot be destroyed under its own feet; its next wait abandons it.
void Coroutine::Release() {
    if (_suspended) Abandon();
}

void Coroutine::Resume() {
    if (IsStopped()) return;
    _suspended = false;
    _frame.resume();
}

void Coroutine::Abandon() {
    const auto outcome = std::move(_outcome);
    outcome->Cancel();
    _frame.destroy();
}

// The frame goes first, so that whatever it held (a permit, a guard) is free before the awaiters go on.
void Coroutine::Complete() {
    const auto outcome = std::move(_outcome);
    const auto failure = std::move(_failure);
    LeaveScope();
    _frame.destroy();
    failure ? outcome->Fail(failure) : outcome->Succeed();
}

bool Wait::Suspend(Coroutine& coroutine) {
    _coroutine = &coroutine;
    const bool mustWait = !coroutine.IsStopped() && Begin(_listening);
    if (coroutine.IsStopped()) {
        coroutine.LeaveScope();
        coroutine.Abandon();
        return true;
    }
    coroutine._suspended = mustWait;
    return mustWait;
}

void Wait::Wake() {
    _listening.EndScope();
    _coroutine->Resume();
}

} // namespace vallowyn

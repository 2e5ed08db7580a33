/*
 * Each wait's Begin subscribes to the frame loop or to tasks under the listening scope, and
 * answers false when there is nothing to wait for. Whatever was subscribed later calls Wake, and
 * await_resume then turns the state it finds into a result or an exception.
 */
#include "base/async/Waits.h"

#include <algorithm>

namespace vallowyn {
namespace {

bool HasGoneWrong(const AnyTask& task) {
    return task.Status() == TaskStatus::Faulted || task.Status() == TaskStatus::Cancelled;
}

} // namespace

bool Delay::Begin(const Scope& listening) {
    // The timer counts in seconds: 500 milliseconds become 0.5.
    After(listening, _milliseconds / 1000, [this] { Wake(); }, _time);
    return true;
}

bool DelayFrames::Begin(const Scope& listening) {
    AfterFrames(listening, _frames, [this] { Wake(); });
    return true;
}

bool EndOfFrame::Begin(const Scope& listening) {
    FrameLoop::Current().On(FramePhase::EndOfFrame).Subscribe(listening, [this] { Wake(); });
    return true;
}

bool WaitUntil::Begin(const Scope& listening) {
    _holds = (*_condition)();
    if (_holds) return false;

    FrameLoop::Current().On(FramePhase::Timers).Subscribe(listening, [this, &listening] { Poll(listening); });
    if (_timeoutSeconds) After(listening, *_timeoutSeconds, [this] { Wake(); });
    return true;
}

// The condition is foreign code: it may throw, or end the coroutine and this wait with it.
void WaitUntil::Poll(const Scope& listening) {
    // Both locals outlive this wait: the condition may destroy it while running, so the function
    // needs a second owner, and no member may be touched until the lifetime has been checked.
    const Lifetime wait = listening.WatchScope();
    const auto condition = _condition;
    bool holds = false;
    std::exception_ptr failure;
    try {
        holds = (*condition)();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!wait.IsAlive() || !(holds || failure)) return;

    // A throwing condition also ends the wait, and its exception is kept for await_resume to
    // rethrow inside the coroutine.
    _holds = holds;
    _failure = failure;
    Wake();
}

bool WaitUntil::await_resume() const {
    if (_failure) std::rethrow_exception(_failure);
    return _holds;
}

bool WhenAll::Begin(const Scope& listening) {
    if (IsOver()) return false;

    for (const AnyTask& task : _tasks) {
        task._outcome->Settled().Subscribe(listening, [this] {
            if (IsOver()) Wake();
        });
    }
    return true;
}

bool WhenAll::IsOver() const {
    // One failed task among pending ones is enough; an empty list is over at once.
    return std::ranges::any_of(_tasks, HasGoneWrong) || std::ranges::none_of(_tasks, &AnyTask::IsPending);
}

void WhenAll::await_resume() const {
    // If several have gone wrong by now, the first in list order supplies the exception, not the
    // earliest to fail.
    const auto wrong = std::ranges::find_if(_tasks, HasGoneWrong);
    if (wrong != _tasks.end()) wrong->_outcome->ThrowUnlessSucceeded();
}

} // namespace vallowyn

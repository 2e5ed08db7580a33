#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <stdexcept>

#include "base/async/Scope.h"
#include "base/reactive/Event.h"

// The machinery under Task. Game code needs only Task.h and Waits.h.

namespace vallowyn {

enum class TaskStatus { Pending, Succeeded, Faulted, Cancelled };

// Thrown where a cancelled task is awaited. A coroutine that does not catch it is cancelled in its turn, silently.
class OperationCancelled : public std::runtime_error {
public:
    OperationCancelled() : std::runtime_error("The operation was canceled.") {}
};

// How a task has ended so far, shared by its handles and its producer. It logs a failure that nobody looked at.
class TaskOutcome : public std::enable_shared_from_this<TaskOutcome> {
public:
    ~TaskOutcome();

    TaskStatus Status() const { return _status; }
    const Event<>& Settled() const { return _settled; }

    std::exception_ptr TakeNoticeOfFailure();
    void ThrowUnlessSucceeded();

    // The first of these holds. Success and failure reach the awaiters at once; a cancellation reaches them on the
    // next frame, because it happens in the middle of some owner's destruction.
    void Succeed();
    void Fail(std::exception_ptr failure);
    void Cancel();

private:
    Event<> _settled;
    Scope _lateDelivery;
    std::exception_ptr _failure;
    TaskStatus _status = TaskStatus::Pending;
    bool _failureNoticed = false;
};

// What every task's promise does: start at once, belong to a scope, and never run again once that has ended.
class Coroutine : private ScopeMember {
public:
    auto initial_suspend() { return Start{*this}; }
    auto final_suspend() noexcept { return Finish{*this}; }
    void unhandled_exception() { _failure = std::current_exception(); }

protected:
    Coroutine(const Scope& owner, std::coroutine_handle<> frame, std::shared_ptr<TaskOutcome> outcome);

    const std::shared_ptr<TaskOutcome>& Outcome() const { return _outcome; }

private:
    friend class Wait;

    struct Start {
        Coroutine& Self;
        bool await_ready() const { return !Self.IsStopped(); }
        void await_suspend(std::coroutine_handle<>) const { Self.Abandon(); }
        void await_resume() const {}
    };

    struct Finish {
        Coroutine& Self;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) const noexcept { Self.Complete(); }
        void await_resume() const noexcept {}
    };

    void Release() override;
    void Resume();
    void Abandon();
    void Complete();

    std::coroutine_handle<> _frame;
    std::shared_ptr<TaskOutcome> _outcome;
    std::exception_ptr _failure;
    bool _suspended = false;
};

// The base of everything that a task can co_await. It lives in the coroutine's frame, and stops listening with it.
class Wait {
public:
    virtual ~Wait() = default;

    // Never ready: a coroutine whose scope has ended must stop here even when there is nothing to wait for.
    bool await_ready() const { return false; }

    template <class Promise>
    bool await_suspend(std::coroutine_handle<Promise> frame) {
        return Suspend(frame.promise());
    }

    void await_resume() const {}

protected:
    // Subscribes, within `listening`, to whatever will call Wake. False when there is nothing to wait for.
    virtual bool Begin(const Scope& listening) = 0;

    void Wake();

private:
    bool Suspend(Coroutine& coroutine);

    Scope _listening;
    Coroutine* _coroutine = nullptr;
};

} // namespace vallowyn

#pragma once

#include <concepts>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "base/async/Coroutine.h"

namespace vallowyn {

// A handle on a task, whatever its result. Copies share the task, and dropping every handle does not stop it.
class [[nodiscard]] AnyTask {
public:
    // Waits until the task is no longer pending, or the time is up, and answers whether it has ended. Never throws.
    class Settling : public Wait {
    public:
        Settling(std::shared_ptr<TaskOutcome> outcome, std::optional<double> timeoutSeconds)
            : _outcome(std::move(outcome)), _timeoutSeconds(timeoutSeconds) {}

        bool await_resume() const { return _outcome->Status() != TaskStatus::Pending; }

    protected:
        const std::shared_ptr<TaskOutcome>& Outcome() const { return _outcome; }

    private:
        bool Begin(const Scope& listening) override;

        std::shared_ptr<TaskOutcome> _outcome;
        std::optional<double> _timeoutSeconds;
    };

    TaskStatus Status() const { return _outcome->Status(); }
    bool IsPending() const { return Status() == TaskStatus::Pending; }

    // What a faulted task threw, or null. Asking takes over the duty to report it, even if it is yet to come.
    std::exception_ptr Failure() const { return _outcome->TakeNoticeOfFailure(); }

    // Lets the task run on with nobody waiting for it. If it fails, that is logged.
    void Detach() && { _outcome.reset(); }

    Settling Settled() const { return {_outcome, std::nullopt}; }

    // `if (co_await task.Within(30)) use(task.Result());` in scaled frame time. A late task simply keeps running.
    Settling Within(double seconds) const { return {_outcome, seconds}; }

protected:
    explicit AnyTask(std::shared_ptr<TaskOutcome> outcome) : _outcome(std::move(outcome)) {}

    const std::shared_ptr<TaskOutcome>& Outcome() const { return _outcome; }

private:
    friend class WhenAll;

    std::shared_ptr<TaskOutcome> _outcome;
};

// A task's outcome together with its result.
template <class T>
struct TaskResult : TaskOutcome {
    // Every reader gets a copy, or the first one the only instance of what cannot be copied.
    T Read() {
        ThrowUnlessSucceeded();
        if constexpr (std::copy_constructible<T>) {
            return *Value;
        } else {
            return std::move(*Value);
        }
    }

    std::optional<T> Value;
};

template <>
struct TaskResult<void> : TaskOutcome {
    void Read() { ThrowUnlessSucceeded(); }
};

// The half of a promise that differs for a task with no result.
template <class T>
class TaskReturn : public Coroutine {
public:
    void return_value(T value) { static_cast<TaskResult<T>&>(*Outcome()).Value.emplace(std::move(value)); }

protected:
    using Coroutine::Coroutine;
};

template <>
class TaskReturn<void> : public Coroutine {
public:
    void return_void() {}

protected:
    using Coroutine::Coroutine;
};

// A coroutine that starts at once, resumes from the frame loop, and ends with its scope.
//
// That scope is `*this` for a member of a class derived from Scope; any other coroutine takes a Scope& first, or does
// not compile. Take every other parameter by value, and capture nothing in a coroutine lambda.
//
//     Task<int> Shop::Restock() {
//         const Offer offer = co_await _server.FetchOffer();   // rethrows a failure; OperationCancelled if cancelled
//         co_await Delay(500);
//         co_return offer.Count;
//     }
//     Restock().Detach();
template <class T = void>
class [[nodiscard]] Task : public AnyTask {
public:
    class promise_type : public TaskReturn<T> {
    public:
        template <class... Parameters>
        explicit promise_type(const Scope& owner, const Parameters&...)
            : TaskReturn<T>(owner, std::coroutine_handle<promise_type>::from_promise(*this),
                            std::make_shared<TaskResult<T>>()) {}

        // A member of a class that is no scope itself.
        template <class Self, class... Parameters>
            requires(!std::derived_from<Self, Scope>)
        promise_type(const Self&, const Scope& owner, const Parameters&...) : promise_type(owner) {}

        Task get_return_object() { return Task(this->Outcome()); }
    };

    // The result of a task that has ended; it throws what co_await would.
    T Result() const { return static_cast<TaskResult<T>&>(*Outcome()).Read(); }

    auto operator co_await() const {
        struct Awaiter : Settling {
            using Settling::Settling;
            T await_resume() const { return static_cast<TaskResult<T>&>(*this->Outcome()).Read(); }
        };
        return Awaiter(Outcome(), std::nullopt);
    }

private:
    template <class>
    friend class TaskSource;

    explicit Task(std::shared_ptr<TaskOutcome> outcome) : AnyTask(std::move(outcome)) {}
};

// A task that is ended by hand, which turns a callback into something to await. Copies share the task, the first
// ending holds, and a task that is still pending when the last copy goes is cancelled, so nobody waits for ever.
template <class T = void>
class TaskSource {
public:
    Task<T> GetTask() const { return Task<T>(_producer->Outcome); }
    bool IsPending() const { return _producer->Outcome->Status() == TaskStatus::Pending; }

    void SetResult() const
        requires std::is_void_v<T>
    {
        KeepAlive()->Succeed();
    }

    template <class Value = T>
    void SetResult(Value&& value) const {
        if (!IsPending()) return;
        _producer->Outcome->Value.emplace(std::forward<Value>(value));
        KeepAlive()->Succeed();
    }

    void SetException(std::exception_ptr failure) const { KeepAlive()->Fail(failure); }
    void Cancel() const { KeepAlive()->Cancel(); }

private:
    struct Producer {
        ~Producer() { Outcome->Cancel(); }
        const std::shared_ptr<TaskResult<T>> Outcome = std::make_shared<TaskResult<T>>();
    };

    // An awaiter may destroy this source while it is being told.
    std::shared_ptr<TaskOutcome> KeepAlive() const { return _producer->Outcome; }

    std::shared_ptr<Producer> _producer = std::make_shared<Producer>();
};

Task<> CompletedTask();

template <class T>
Task<T> CompletedTask(T value) {
    const TaskSource<T> source;
    source.SetResult(std::move(value));
    return source.GetTask();
}

} // namespace vallowyn

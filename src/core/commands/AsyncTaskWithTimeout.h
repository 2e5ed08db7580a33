#pragma once

#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "base/async/Task.h"
#include "core/commands/CommandNotifier.h"

namespace vallowyn {

// The awaited task was cancelled.
class AsyncTaskTimeoutException : public std::runtime_error {
public:
    AsyncTaskTimeoutException() : std::runtime_error("The task was cancelled before it could finish.") {}
};

// Waits for a task that may hang, and sorts out how it ended. The outcome always arrives on a later frame.
//
// The time-out is in seconds of scaled frame time; 0 or less means none. When it fires, that is a failure
// (OperationCancelled), and the task runs on for as long as its own scope does. Any callback may be empty.
class AsyncTaskWithTimeout {
public:
    template <class T>
    using OnSucceeded = std::type_identity_t<std::function<void(const T&)>>;
    using OnFaulted = std::function<void(std::exception_ptr)>;
    using OnTimedOut = std::function<void(const AsyncTaskTimeoutException&)>;

    // onTimedOut is for a task that was itself cancelled. What it or onSucceeded throws goes to onFaulted.
    template <class T>
    static Task<> Execute(const Scope& owner, Task<T> task, float timeoutSeconds, OnSucceeded<T> onSucceeded,
                          OnFaulted onFaulted, OnTimedOut onTimedOut) {
        return Watch(owner, task, timeoutSeconds, BindResult(task, std::move(onSucceeded)), std::move(onFaulted),
                     std::move(onTimedOut));
    }

    // Sends the telemetry event <commandName>_Success, _Failure or _TimedOut. Failures are reported on the notifier;
    // after a success it is for onSucceeded to report.
    template <class T>
    static void ExecuteForCommand(Task<T> task, const std::string& commandName, OnSucceeded<T> onSucceeded,
                                  CommandNotifier& notifier, int timeoutSeconds) {
        WatchForCommand(task, commandName, BindResult(task, std::move(onSucceeded)), notifier, timeoutSeconds);
    }

private:
    template <class T>
    static std::function<void()> BindResult(Task<T> task, OnSucceeded<T> onSucceeded) {
        return [task = std::move(task), onSucceeded = std::move(onSucceeded)] {
            if (onSucceeded) onSucceeded(task.Result());
        };
    }

    static Task<> Watch(const Scope& owner, AnyTask task, float timeoutSeconds, std::function<void()> onSucceeded,
                        OnFaulted onFaulted, OnTimedOut onTimedOut);
    static void WatchForCommand(AnyTask task, const std::string& commandName, std::function<void()> onSucceeded,
                                CommandNotifier& notifier, int timeoutSeconds);
};

} // namespace vallowyn

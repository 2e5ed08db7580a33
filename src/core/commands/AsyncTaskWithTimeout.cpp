/*
 * Waits for a task to end or a time-out to pass, then routes the outcome to one of three
 * callbacks. Watch does the waiting and sorting. WatchForCommand supplies callbacks that send
 * telemetry and, for anything but success, report to the command's notifier.
 */
#include "core/commands/AsyncTaskWithTimeout.h"

#include <cstdint>
#include <optional>

#include "base/Log.h"
#include "base/async/FrameLoop.h"
#include "base/async/Waits.h"
#include "core/commands/CommandBase.h"
#include "core/services/ServiceLocator.h"
#include "core/telemetry/Telemetry.h"

namespace vallowyn {
namespace {

// Tells telemetry how a command's task ended, and how long it took.
class OutcomeTelemetry {
public:
    explicit OutcomeTelemetry(std::string commandName)
        : _commandName(std::move(commandName)), _startedAt(FrameLoop::Current().WallTimeMs()) {}

    void Send(const char* suffix, const std::optional<std::string>& error = std::nullopt) const {
        // There is no telemetry before the first successful sign-in.
        TelemetryAPI* const telemetry = ServiceLocator::Get<TelemetryAPI>();
        if (!telemetry) return;

        TelemetryEvent event(_commandName + suffix, {{"Elapsed", FrameLoop::Current().WallTimeMs() - _startedAt}});
        if (error) event.Payload.emplace("Error", *error);
        telemetry->LogTelemetry(event);
    }

private:
    std::string _commandName;
    std::int64_t _startedAt;
};

} // namespace

Task<> AsyncTaskWithTimeout::Watch(const Scope&, AnyTask task, float timeoutSeconds, std::function<void()> onSucceeded,
                                   OnFaulted onFaulted, OnTimedOut onTimedOut) {
    const auto timeout = timeoutSeconds > 0 ? std::optional<double>(timeoutSeconds) : std::nullopt;
    // A task that has already ended still gives up one frame here, so that callers can rely on no
    // callback running inside their own call.
    if (!task.IsPending()) co_await NextFrame();
    const bool ended = co_await WaitUntil([task] { return !task.IsPending(); }, timeout);

    // Asked for even after a time-out, so that a failure that comes too late is not logged.
    std::exception_ptr failure = task.Failure();
    try {
        // Thrown into the catch below, so that an expired wait reaches onFaulted like other
        // failures and not onTimedOut.
        if (!ended) throw OperationCancelled();
        // A task that failed by itself matches neither status; its exception is already held in
        // failure.
        if (task.Status() == TaskStatus::Succeeded) onSucceeded();
        if (task.Status() == TaskStatus::Cancelled && onTimedOut) onTimedOut(AsyncTaskTimeoutException());
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure && onFaulted) onFaulted(failure);
}

void AsyncTaskWithTimeout::WatchForCommand(AnyTask task, const std::string& commandName,
                                           std::function<void()> onSucceeded, CommandNotifier& notifier,
                                           int timeoutSeconds) {
    // Copied into the three callbacks, so each measures the elapsed time from this moment.
    const OutcomeTelemetry telemetry(commandName);
    const auto succeed = [telemetry, onSucceeded = std::move(onSucceeded)] {
        telemetry.Send("_Success");
        onSucceeded();
    };
    // Also gets expired waits and whatever onSucceeded throws, because Watch sends both to
    // onFaulted.
    const auto fail = [telemetry, commandName, &notifier](std::exception_ptr failure) {
        telemetry.Send("_Failure", MessageOf(failure));
        LogException(commandName + " failed", failure);
        notifier.OnError(failure);
        notifier.OnFinishing();
    };
    // Runs when the task itself was cancelled; a wait that outlasts timeoutSeconds goes to fail
    // and is sent as _Failure.
    const auto timeOut = [telemetry, &notifier](const AsyncTaskTimeoutException& cancellation) {
        telemetry.Send("_TimedOut", cancellation.what());
        notifier.OnError(cancellation);
        notifier.OnFinishing();
    };
    // The watch is scoped to the command, while its callbacks hold the notifier by reference, so
    // the notifier must outlive them.
    Watch(notifier.Command(), std::move(task), static_cast<float>(timeoutSeconds), succeed, fail, timeOut).Detach();
}

} // namespace vallowyn

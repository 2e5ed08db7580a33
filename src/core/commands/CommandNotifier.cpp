/*
 * Keeps a queue of callbacks for each kind of report and empties it when that report is made. A
 * report first moves to the main thread, then drains its queue, and for an outcome or finishing
 * sets a flag afterwards. Once both flags are set the command's scope ends, and the handler that
 * Execute registered there drops the callbacks that are left.
 */
#include "core/commands/CommandNotifier.h"

#include <utility>

#include "core/commands/CommandBase.h"
#include "core/threading/MainThread.h"

namespace vallowyn {

void CommandNotifier::IfStarting(std::function<void()> callback) {
    _ifStarting.push_back(std::move(callback));
}

void CommandNotifier::IfOk(std::function<void(ICmd&)> callback) {
    _ifOk.push_back(std::move(callback));
}

void CommandNotifier::IfError(std::function<void(std::exception_ptr)> callback) {
    _ifError.push_back(std::move(callback));
}

void CommandNotifier::IfFinishing(std::function<void()> callback) {
    _ifFinishing.push_back(std::move(callback));
}

// The command's state is the main thread's alone, so a report from elsewhere is made again there.
template <class Report>
bool CommandNotifier::MovedToMainThread(Report report) {
    if (MainThread::IsMainThread()) return false;
    // The report holds a bare pointer to this notifier, a member of the command, hence the check
    // through a weak pointer.
    MainThread::Dispatch([command = _command.weak_from_this(), report = std::move(report)] {
        if (command.lock()) report();
    });
    return true;
}

// A callback may restart the game, after which the ones behind it must not run.
template <class Callback, class... Arguments>
void CommandNotifier::Drain(std::deque<Callback>& callbacks, Arguments&... arguments) {
    MainThread::Dispatch([&] {
        while (!callbacks.empty() && !_command.HasScopeEnded()) {
            // Taken off the queue before the call, so a nested report can't run it twice and
            // DropCallbacks can't destroy it while it runs.
            const Callback callback = std::move(callbacks.front());
            callbacks.pop_front();
            if (callback) callback(arguments...);
        }
    });
}

void CommandNotifier::OnStarting() {
    if (MovedToMainThread([this] { OnStarting(); })) return;
    Drain(_ifStarting);
}

void CommandNotifier::OnOk() {
    if (MovedToMainThread([this] { OnOk(); })) return;
    Drain(_ifOk, _command);
    // Set after the drain: if an ok callback reports finishing itself, the scope stays open until
    // the other ok callbacks have run.
    _hasOutcome = true;
    EndCommandIfDone();
}

void CommandNotifier::OnError(std::exception_ptr error) {
    if (MovedToMainThread([this, error] { OnError(error); })) return;
    Drain(_ifError, error);
    _hasOutcome = true;
    EndCommandIfDone();
}

void CommandNotifier::OnFinishing() {
    if (MovedToMainThread([this] { OnFinishing(); })) return;
    Drain(_ifFinishing);
    _hasFinished = true;
    EndCommandIfDone();
}

void CommandNotifier::EndCommandIfDone() {
    if (_hasOutcome && _hasFinished) _command.EndScope();
}

void CommandNotifier::DropCallbacks() {
    _ifStarting.clear();
    _ifOk.clear();
    _ifError.clear();
    _ifFinishing.clear();
}

} // namespace vallowyn

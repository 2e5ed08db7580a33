#include "core/commands/CommandBase.h"

#include <stdexcept>

#include "base/Log.h"
#include "base/Process.h"
#include "base/async/FrameLoop.h"

namespace vallowyn {
namespace {

// The parent of every command that is running.
class RunningCommands final : public Scope {
public:
    void EndAll() { EndScopeMembers(); }
};

} // namespace

void CommandBase::EndAllRunning() {
    Process::Get<RunningCommands>().EndAll();
}

void CommandBase::Execute() {
    if (HasScopeEnded()) return;

    // A command ends from inside its own code, so it is freed only when the frame is over.
    Process::Get<RunningCommands>().Adopt(*this);
    AtScopeEnd([this, self = weak_from_this().lock()] {
        FrameLoop::Current().FreeAtEndOfFrame(self);
        _notifier.DropCallbacks();
    });

    _notifier.OnStarting();
    try {
        if (!HasScopeEnded()) OnExecute();
    } catch (...) {
        LogException("A command failed");
        Fail(std::current_exception());
    }
}

CommandBase& CommandBase::IfStarting(std::function<void()> callback) {
    _notifier.IfStarting(std::move(callback));
    return *this;
}

CommandBase& CommandBase::IfFinishing(std::function<void()> callback) {
    _notifier.IfFinishing(std::move(callback));
    return *this;
}

void CommandBase::Succeed() {
    _notifier.OnOk();
    _notifier.OnFinishing();
}

void CommandBase::Fail(std::exception_ptr error) {
    _notifier.OnError(std::move(error));
    _notifier.OnFinishing();
}

void CommandBase::Fail(const std::string& message) {
    Fail(std::runtime_error(message));
}

void CommandBase::FinishWith(Task<> work) {
    ReportOutcomeOf(std::move(work)).Detach();
}

Task<> CommandBase::ReportOutcomeOf(Task<> work) {
    try {
        co_await work;
    } catch (...) {
        // A failure that no caller listens for would otherwise leave no trace.
        if (_notifier._ifError.empty()) LogException("A command failed");
        Fail(std::current_exception());
        co_return;
    }
    Succeed();
}

void ActionCommand::OnExecute() {
    if (!_action) {
        Fail("Action is null");
        return;
    }
    _action();
    Succeed();
}

} // namespace vallowyn

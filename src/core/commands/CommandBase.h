#pragma once

#include <concepts>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "base/async/Scope.h"
#include "base/async/Task.h"
#include "core/commands/CommandNotifier.h"
#include "core/services/ServiceContainer.h"

namespace vallowyn {

// The base of every operation that the game runs as a unit. A command is used once.
//
//     std::make_shared<SaveCommand>()->IfOk(Guard([this] { Close(); })).IfError(Guard(...)).Execute();
//
// From Execute until it has reported its outcome and finishing, a command owns itself. Then its scope ends, as it does
// when the game restarts, so work that must outlast the command belongs to a service.
class CommandBase : public Scope, public ICmd, public std::enable_shared_from_this<CommandBase> {
public:
    // Ends every running command without a report. A restart does this.
    static void EndAllRunning();

    // Reports starting and does the work. It never throws: what OnExecute throws is reported as the error.
    void Execute() final;

    // A callback may leave out its parameter. Wrap one that touches its giver in the giver's Guard.
    CommandBase& IfStarting(std::function<void()> callback);
    CommandBase& IfFinishing(std::function<void()> callback);

    template <class Callback>
    CommandBase& IfOk(Callback callback) {
        _notifier.IfOk(WithParameter<ICmd&>(std::move(callback)));
        return *this;
    }

    template <class Callback>
    CommandBase& IfError(Callback callback) {
        _notifier.IfError(WithParameter<std::exception_ptr>(std::move(callback)));
        return *this;
    }

protected:
    // The command's work, which ends, now or later, with Succeed or Fail, or with the same reports on Notifier().
    virtual void OnExecute() = 0;

    // Report the outcome, and then finishing.
    void Succeed();
    void Fail(std::exception_ptr error);
    void Fail(const std::string& message);

    template <std::derived_from<std::exception> Exception>
    void Fail(const Exception& error) {
        Fail(std::make_exception_ptr(error));
    }

    // Succeeds or fails with the task: `void OnExecute() override { FinishWith(Work()); }`
    void FinishWith(Task<> work);

    CommandNotifier& Notifier() { return _notifier; }

private:
    template <class Parameter, class Callback>
    static std::function<void(Parameter)> WithParameter(Callback callback) {
        if constexpr (std::invocable<Callback&, Parameter>) {
            return callback;
        } else {
            return [callback = std::move(callback)](Parameter) mutable { callback(); };
        }
    }

    Task<> ReportOutcomeOf(Task<> work);

    CommandNotifier _notifier{*this};
};

using CommandPtr = std::shared_ptr<CommandBase>;

// Runs one action as a command.
class ActionCommand final : public CommandBase {
public:
    explicit ActionCommand(std::function<void()> action) : _action(std::move(action)) {}

private:
    void OnExecute() override;

    std::function<void()> _action;
};

} // namespace vallowyn

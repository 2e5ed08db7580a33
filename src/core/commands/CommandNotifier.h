#pragma once

#include <concepts>
#include <deque>
#include <exception>
#include <functional>

namespace vallowyn {

class CommandBase;

// Something that is started once and reports how it went through callbacks.
class ICmd {
public:
    virtual ~ICmd() = default;

    virtual void Execute() = 0;
};

// Tells a command's listeners that it is starting, that it went ok or wrong, and that it is finishing. Callbacks run
// inside the report, in the order of registration, each at most once. One that throws is logged and ends that report.
// A report made on another thread is made on the main thread in the next frame, if the command still exists then.
class CommandNotifier {
public:
    explicit CommandNotifier(CommandBase& command) : _command(command) {}

    void IfStarting(std::function<void()> callback);
    void IfOk(std::function<void(ICmd&)> callback);
    void IfError(std::function<void(std::exception_ptr)> callback);
    void IfFinishing(std::function<void()> callback);

    // The command ends once it has reported both an outcome and finishing, in either order.
    void OnStarting();
    void OnOk();
    void OnError(std::exception_ptr error);
    void OnFinishing();

    template <std::derived_from<std::exception> Exception>
    void OnError(const Exception& error) {
        OnError(std::make_exception_ptr(error));
    }

    CommandBase& Command() const { return _command; }

private:
    friend class CommandBase;

    template <class Report>
    bool MovedToMainThread(Report report);
    template <class Callback, class... Arguments>
    void Drain(std::deque<Callback>& callbacks, Arguments&... arguments);
    void EndCommandIfDone();
    void DropCallbacks();

    CommandBase& _command;
    std::deque<std::function<void()>> _ifStarting;
    std::deque<std::function<void(ICmd&)>> _ifOk;
    std::deque<std::function<void(std::exception_ptr)>> _ifError;
    std::deque<std::function<void()>> _ifFinishing;
    bool _hasOutcome = false;
    bool _hasFinished = false;
};

} // namespace vallowyn

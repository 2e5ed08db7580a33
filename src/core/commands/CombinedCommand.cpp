/*
 * Runs child commands strictly one after another. OnExecute puts the first off to the next frame,
 * each child's success leads through OnChildOk to the next one, and an error fails the whole chain
 * with the remaining children never started. Running out of children is success, so an empty chain
 * succeeds too.
 */
#include "core/commands/CombinedCommand.h"

#include <algorithm>
#include <utility>

#include "core/threading/MainThread.h"

namespace vallowyn {

CombinedCommand::CombinedCommand(const std::vector<CommandPtr>& commands)
    : _commandsToExecute(commands.begin(), commands.end()), _commandsCount(static_cast<int>(commands.size())) {}

std::shared_ptr<CombinedCommand> CombinedCommand::Of(const std::vector<CommandPtr>& commands) {
    return std::make_shared<CombinedCommand>(commands);
}

CombinedCommand& CombinedCommand::ProgressCallback(std::function<void(float)> callback) {
    _progressCallback = std::move(callback);
    return *this;
}

void CombinedCommand::Append(CommandPtr command) {
    _commandsToExecute.push_back(std::move(command));
}

void CombinedCommand::OnExecute() {
    MainThread::DispatchOnNextFrame(*this, [this] { ProcessNextCommand(); });
}

// Only a child's outcome moves the chain, so it does not matter when the child reports finishing.
void CombinedCommand::ProcessNextCommand() {
    if (_commandsToExecute.empty()) {
        Succeed();
        return;
    }
    // Taken off the queue before it runs, so that a child that succeeds within Execute finds the
    // next one at the front.
    const CommandPtr child = std::move(_commandsToExecute.front());
    _commandsToExecute.pop_front();
    child->IfOk(Guard([this] { OnChildOk(); }))
        .IfError(Guard([this](std::exception_ptr error) { Fail(std::move(error)); }))
        .Execute();
}

void CombinedCommand::OnChildOk() {
    ++_completedCount;
    if (_progressCallback) {
        // With four commands given at construction, the first success reports 0.25; max avoids
        // dividing by zero.
        const float progress = static_cast<float>(_completedCount) / static_cast<float>(std::max(_commandsCount, 1));
        MainThread::Dispatch([&] { _progressCallback(progress); });
    }
    // The progress callback may have ended this command's scope, and then no further child may
    // start.
    if (!HasScopeEnded()) ProcessNextCommand();
}

} // namespace vallowyn

#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "core/commands/CommandBase.h"

namespace vallowyn {

// Runs commands one after another, from the next frame on, and stops at the first error.
//
//     CombinedCommand::Of({signIn, loadServices})->IfOk(...).Execute();
class CombinedCommand final : public CommandBase {
public:
    explicit CombinedCommand(const std::vector<CommandPtr>& commands);
    static std::shared_ptr<CombinedCommand> Of(const std::vector<CommandPtr>& commands);

    // After each child's ok, the callback is given the share that is done of the children it was made with.
    CombinedCommand& ProgressCallback(std::function<void(float)> callback);
    void Append(CommandPtr command);

private:
    void OnExecute() override;
    void ProcessNextCommand();
    void OnChildOk();

    std::deque<CommandPtr> _commandsToExecute;
    std::function<void(float)> _progressCallback;
    int _commandsCount;
    int _completedCount = 0;
};

} // namespace vallowyn

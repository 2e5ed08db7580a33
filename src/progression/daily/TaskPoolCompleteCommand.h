#pragma once

#include <string>

#include "core/commands/CommandBase.h"

namespace vallowyn {

class ITaskPoolService;

// Completes a request of the pool, and a moment later closes the form that lists its rewards. A refusal is its error.
class TaskPoolCompleteCommand final : public CommandBase {
public:
    explicit TaskPoolCompleteCommand(std::string taskId);

private:
    void OnExecute() override;
    Task<> CloseRewardContentsSoon();

    ITaskPoolService& _pool;
    std::string _taskId;
};

} // namespace vallowyn

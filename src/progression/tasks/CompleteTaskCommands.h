#pragma once

#include <memory>

#include "core/commands/CommandBase.h"

namespace vallowyn {

class IRewardService;
class ITaskChainService;
class RewardString;
struct TaskChainModel;

// Completes a chain's active task as one step among commands. A refusal is its error.
class CompleteTaskCommand final : public CommandBase {
public:
    CompleteTaskCommand(std::shared_ptr<TaskChainModel> chain, bool omitRewards);

private:
    void OnExecute() override;

    ITaskChainService& _taskChains;
    std::shared_ptr<TaskChainModel> _chain;
    bool _omitRewards;
};

// Completes a chain's active task without its story messages, and lasts until the player has closed any box it gave.
class CompleteTaskUnscriptedCommand final : public CommandBase {
public:
    explicit CompleteTaskUnscriptedCommand(std::shared_ptr<TaskChainModel> chain);

private:
    void OnExecute() override;
    bool GrantOpensBox(const char* what, const RewardString& rewards);
    Task<> CloseRewardContentsAfter(Task<> boxClosed);

    ITaskChainService& _taskChains;
    IRewardService& _rewards;
    std::shared_ptr<TaskChainModel> _chain;
};

} // namespace vallowyn

#pragma once

#include <vector>

#include "core/commands/CommandBase.h"
#include "core/rewards/RewardString.h"

namespace vallowyn {

class IRewardService;

// Grants a reward string, less some types of reward. A refusal does not stop the chain that it is part of.
class GrantRewardCommand final : public CommandBase {
public:
    GrantRewardCommand(const RewardString& rewardString, const std::vector<RewardType>& omitRewardTypes,
                       RewardContext rewardContext);

private:
    void OnExecute() override;

    IRewardService& _rewards;
    RewardString _unfiltered;
    RewardString _filtered;
    RewardContext _context;
};

// Succeeds shortly after the player has closed the last waiting reward box.
class WaitForRewardFlowToFinishCommand final : public CommandBase {
public:
    // It listens from here on, since the box may be closed before the command's turn comes.
    WaitForRewardFlowToFinishCommand();

private:
    void OnExecute() override;

    TaskSource<> _flowFinished;
};

} // namespace vallowyn

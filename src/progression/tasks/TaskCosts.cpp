#include "progression/tasks/TaskCosts.h"

#include "contracts/economy/IRewardService.h"
#include "contracts/progression/TaskDefinitions.h"

namespace vallowyn {

OrderedMap<std::string, double> GetTaskCosts(const IRewardService& rewards, const BaseTaskDefinition& task,
                                             RewardType type) {
    if (task.CompleteCost.IsEmpty()) return {};
    return rewards.GetRewardDictionary(task.CompleteCost)[RewardAction::Revoke][type];
}

} // namespace vallowyn

/*
 * Looks up what a task's cost revokes, asking the reward service once per distinct cost text.
 */
#include "progression/tasks/TaskCosts.h"

#include "contracts/economy/IRewardService.h"
#include "contracts/progression/TaskDefinitions.h"

namespace vallowyn {

const OrderedMap<std::string, double>& TaskCostReader::CostsOf(const BaseTaskDefinition& task, RewardType type) const {
    // Static, because the result is returned by reference.
    static const OrderedMap<std::string, double> None;
    if (task.CompleteCost.IsEmpty()) return None;
    auto known = _byText.find(task.CompleteCost.ToString());
    if (known == _byText.end()) {
        RewardDictionary sums = _rewards.GetRewardDictionary(task.CompleteCost);
        known = _byText.emplace(task.CompleteCost.ToString(), std::move(sums[RewardAction::Revoke])).first;
    }
    // The reference stays valid when more texts are added, since unordered_map never moves its
    // elements.
    const OrderedMap<std::string, double>* costs = known->second.Find(type);
    return costs ? *costs : None;
}

} // namespace vallowyn

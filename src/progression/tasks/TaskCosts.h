#pragma once

#include <string>

#include "base/collections/OrderedMap.h"
#include "core/rewards/RewardEnums.h"

namespace vallowyn {

class IRewardService;
struct BaseTaskDefinition;

// What a task's cost takes of one type of reward: the summed quantity of each id.
OrderedMap<std::string, double> GetTaskCosts(const IRewardService& rewards, const BaseTaskDefinition& task,
                                             RewardType type);

} // namespace vallowyn

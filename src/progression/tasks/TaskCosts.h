#pragma once

#include <string>
#include <unordered_map>

#include "base/collections/OrderedMap.h"
#include "core/rewards/RewardEnums.h"

namespace vallowyn {

class IRewardService;
struct BaseTaskDefinition;

// Reads each task cost's text once, for the queries that the board asks for every cell. What a cost takes depends on
// its text alone, so a task that moves on or a definition that is loaded again simply finds another text.
class TaskCostReader {
public:
    explicit TaskCostReader(const IRewardService& rewards) : _rewards(rewards) {}

    // What a task's cost takes of one type of reward: the summed quantity of each id.
    const OrderedMap<std::string, double>& CostsOf(const BaseTaskDefinition& task, RewardType type) const;

private:
    const IRewardService& _rewards;
    mutable std::unordered_map<std::string, OrderedMap<RewardType, OrderedMap<std::string, double>>> _byText;
};

} // namespace vallowyn

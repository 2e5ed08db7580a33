#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>

#include "core/rewards/Reward.h"

namespace vallowyn {

class StaticDataContext;

// The ids that a reward may name in one game context, as its type reads them: an animal card names an animal, a
// resource a resource, a box a box. The reward engine refuses a reward that names nothing, and the content checker
// reports it.
class RewardTargets {
public:
    static RewardTargets Of(const StaticDataContext& data);

    // What the reward names that the context lacks, as "the animal \"RR_Common\"", or none. A type that names nothing
    // by its id, such as player XP, always passes.
    std::optional<std::string> Missing(const Reward& reward) const;

private:
    using Ids = std::set<std::string, std::less<>>;
    std::optional<std::string> MissingPool(const std::string& id) const;

    Ids _resources, _mergeObjects, _boxes, _lootTables, _pools, _rarityWeights, _animals, _rarities, _taskChains,
        _features, _permissionGroups, _products, _badges, _zones, _nodes, _nodeGroups, _storyMessages;
};

} // namespace vallowyn

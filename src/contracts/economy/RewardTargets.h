#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "core/rewards/Reward.h"

namespace vallowyn {

class StaticDataContext;

// The ids that a reward may name in one game context, as its kind reads them: an animal card names an animal, a
// resource a resource, a box a box. The reward engine refuses a reward that names nothing, and the content checker
// reports it.
class RewardTargets {
public:
    using Ids = std::set<std::string, std::less<>>;

    static RewardTargets Of(const StaticDataContext& data);

    // What the reward names that the context lacks, as "the animal \"RR_Common\"", or none. A kind that names nothing
    // by its id, such as player XP, always passes.
    std::optional<std::string> Missing(const Reward& reward) const;

    // None when `ids` holds the id, and otherwise "the <noun> \"<id>\"".
    static std::optional<std::string> Among(const Ids& ids, const std::string& id, std::string_view noun);

    Ids Resources, MergeObjects, Boxes, LootTables, Pools, RarityWeights, Animals, Rarities, TaskChains, Features,
        PermissionGroups, Products, Badges, Zones, Nodes, NodeGroups;
    Ids StoryMessages; // "chain#message"
};

} // namespace vallowyn

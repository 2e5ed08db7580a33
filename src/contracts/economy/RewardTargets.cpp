/*
 * Collects the ids of a game context's static data into sets, and tells from them what a reward
 * names that the context lacks. Of copies the ids when it is called, so the sets do not follow the
 * data afterwards. Missing leaves it to the kind of the reward's type to choose a set, and Among
 * does the lookup and the wording for a caller that has chosen one.
 */
#include "contracts/economy/RewardTargets.h"

#include <fmt/format.h>

#include "contracts/animals/AnimalDefinitions.h"
#include "contracts/economy/IAPDefinition.h"
#include "contracts/economy/ResourceModel.h"
#include "contracts/economy/RewardDefinitions.h"
#include "contracts/economy/RewardKind.h"
#include "contracts/island/MapDefinitions.h"
#include "contracts/merge/MergeDefinitions.h"
#include "contracts/narrative/StoryDefinitions.h"
#include "contracts/progression/PermissionModel.h"
#include "contracts/progression/ProfileDefinitions.h"
#include "contracts/progression/TaskDefinitions.h"
#include "core/staticdata/StaticDataContext.h"

namespace vallowyn {
namespace {

// Adds to what `ids` already holds, and keeps the keys alone; the definitions are not touched.
template <class T>
void Collect(const StaticDataContext& data, RewardTargets::Ids& ids) {
    for (const auto& [id, definition] : data.GetDefinitions<T>()) ids.insert(id);
}

} // namespace

RewardTargets RewardTargets::Of(const StaticDataContext& data) {
    RewardTargets targets;
    Collect<ResourceDefinition>(data, targets.Resources);
    Collect<MergeObjectDefinition>(data, targets.MergeObjects);
    Collect<RewardBoxDefinition>(data, targets.Boxes);
    Collect<LootTableDefinition>(data, targets.LootTables);
    Collect<RewardPoolDefinition>(data, targets.Pools);
    Collect<RarityWeightTableDefinition>(data, targets.RarityWeights);
    Collect<AnimalDefinition>(data, targets.Animals);
    Collect<RarityDefinition>(data, targets.Rarities);
    Collect<TaskChainDefinition>(data, targets.TaskChains);
    Collect<FeatureDefinition>(data, targets.Features);
    Collect<PermissionGroupDefinition>(data, targets.PermissionGroups);
    Collect<IAPDefinition>(data, targets.Products);
    Collect<BadgeDefinition>(data, targets.Badges);
    Collect<ZoneDefinition>(data, targets.Zones);
    Collect<NodeDefinition>(data, targets.Nodes);
    Collect<NodeGroupDefinition>(data, targets.NodeGroups);
    // A message is known only together with its chain, so message "M1" of chain "C1" is entered as
    // "C1#M1", and equal message ids in two chains stay apart. A chain without messages enters
    // nothing.
    for (const auto& [id, chain] : data.GetDefinitions<StoryChainDefinition>()) {
        for (const auto& message : chain->Items) targets.StoryMessages.insert(id + "#" + message->MessageId);
    }
    return targets;
}

// Of has a kind for any value, so a type outside the enum is answered by the kind of NotSupported.
std::optional<std::string> RewardTargets::Missing(const Reward& reward) const {
    return RewardKinds::Of(reward.Type).Missing(reward, *this);
}

// The match is exact, and an empty id is treated like any other: unless the set holds it, it is
// reported.
std::optional<std::string> RewardTargets::Among(const Ids& ids, const std::string& id, std::string_view noun) {
    if (ids.contains(id)) return std::nullopt;
    return fmt::format("the {} \"{}\"", noun, id);
}

} // namespace vallowyn

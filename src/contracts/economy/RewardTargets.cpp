#include "contracts/economy/RewardTargets.h"

#include <fmt/format.h>

#include "base/text/Numbers.h"
#include "contracts/animals/AnimalDefinitions.h"
#include "contracts/economy/IAPDefinition.h"
#include "contracts/economy/ResourceModel.h"
#include "contracts/economy/RewardDefinitions.h"
#include "contracts/island/MapDefinitions.h"
#include "contracts/merge/MergeDefinitions.h"
#include "contracts/narrative/StoryDefinitions.h"
#include "contracts/narrative/StoryKey.h"
#include "contracts/progression/PermissionModel.h"
#include "contracts/progression/ProfileDefinitions.h"
#include "contracts/progression/TaskDefinitions.h"
#include "core/staticdata/StaticDataContext.h"

namespace vallowyn {
namespace {

template <class T>
void Collect(const StaticDataContext& data, std::set<std::string, std::less<>>& ids) {
    for (const auto& [id, definition] : data.GetDefinitions<T>()) ids.insert(id);
}

} // namespace

RewardTargets RewardTargets::Of(const StaticDataContext& data) {
    RewardTargets targets;
    Collect<ResourceDefinition>(data, targets._resources);
    Collect<MergeObjectDefinition>(data, targets._mergeObjects);
    Collect<RewardBoxDefinition>(data, targets._boxes);
    Collect<LootTableDefinition>(data, targets._lootTables);
    Collect<RewardPoolDefinition>(data, targets._pools);
    Collect<RarityWeightTableDefinition>(data, targets._rarityWeights);
    Collect<AnimalDefinition>(data, targets._animals);
    Collect<RarityDefinition>(data, targets._rarities);
    Collect<TaskChainDefinition>(data, targets._taskChains);
    Collect<FeatureDefinition>(data, targets._features);
    Collect<PermissionGroupDefinition>(data, targets._permissionGroups);
    Collect<IAPDefinition>(data, targets._products);
    Collect<BadgeDefinition>(data, targets._badges);
    Collect<ZoneDefinition>(data, targets._zones);
    Collect<NodeDefinition>(data, targets._nodes);
    Collect<NodeGroupDefinition>(data, targets._nodeGroups);
    for (const auto& [id, chain] : data.GetDefinitions<StoryChainDefinition>()) {
        for (const auto& message : chain->Items) targets._storyMessages.insert(id + "#" + message->MessageId);
    }
    return targets;
}

std::optional<std::string> RewardTargets::Missing(const Reward& reward) const {
    const auto among = [&](const Ids& ids, std::string_view kind) -> std::optional<std::string> {
        if (ids.contains(reward.Id)) return std::nullopt;
        return fmt::format("the {} \"{}\"", kind, reward.Id);
    };
    switch (reward.Type) {
    case RewardType::Resource: return among(_resources, "resource");
    case RewardType::MergeObject:
    case RewardType::MergeObjectAutoMerge: return among(_mergeObjects, "merge object");
    case RewardType::RewardBox: return among(_boxes, "reward box");
    case RewardType::LootTable: return among(_lootTables, "loot table");
    case RewardType::RewardPool: return MissingPool(reward.Id);
    case RewardType::AnimalCard:
        // A card raises one animal; a rarity stands for no animal, and a pool of the rarity's cards draws one.
        if (_rarities.contains(reward.Id)) {
            return fmt::format("the animal \"{}\", which is a rarity: a pool of that rarity's cards draws an animal",
                               reward.Id);
        }
        return among(_animals, "animal");
    case RewardType::AnimalStatus:
    case RewardType::AnimalHome:
    case RewardType::AnimalForceDisplay: return among(_animals, "animal");
    case RewardType::TaskChain: return among(_taskChains, "task chain");
    case RewardType::Feature: return among(_features, "feature");
    case RewardType::PermissionGroup: return among(_permissionGroups, "permission group");
    case RewardType::IAP: return among(_products, "product");
    case RewardType::Badge: return among(_badges, "badge");
    case RewardType::ZoneUnlock: return among(_zones, "zone");
    case RewardType::NodeUnlock:
    case RewardType::NodeLevel: return among(_nodes, "node");
    case RewardType::NodeGroupUnlock: return among(_nodeGroups, "node group");
    case RewardType::StoryMessage:
        if (!StoryKeyToRewardArgs(reward.Id)) {
            return fmt::format("the story message \"{}\" (a story key in a reward is \"chain#message\")", reward.Id);
        }
        return among(_storyMessages, "story message");
    default: return std::nullopt;
    }
}

// "<pool>-<rarity weight table>-<budget>".
std::optional<std::string> RewardTargets::MissingPool(const std::string& id) const {
    const std::size_t first = id.find('-');
    const std::size_t second = first == std::string::npos ? first : id.find('-', first + 1);
    if (second == std::string::npos || id.find('-', second + 1) != std::string::npos ||
        !ParseInt(std::string_view(id).substr(second + 1))) {
        return fmt::format("the reward pool \"{}\" (a pool reward is \"pool-weights-budget\")", id);
    }
    if (!_pools.contains(id.substr(0, first))) return fmt::format("the reward pool \"{}\"", id.substr(0, first));
    const std::string weights = id.substr(first + 1, second - first - 1);
    if (!_rarityWeights.contains(weights)) return fmt::format("the rarity weight table \"{}\"", weights);
    return std::nullopt;
}

} // namespace vallowyn

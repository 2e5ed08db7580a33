#include "economy/rewards/RewardService.h"

#include "base/collections/Sorting.h"
#include "contracts/animals/IAnimalService.h"
#include "contracts/economy/IResourceService.h"
#include "contracts/merge/IMergeService.h"
#include "contracts/progression/ISharedPlayerService.h"
#include "contracts/ui/AnimalCardIcon.h"
#include "core/logging/Logger.h"
#include "core/lookup/ILocalizationService.h"
#include "core/rewards/RewardLists.h"
#include "economy/rewards/RewardBoxPreview.h"

namespace vallowyn {

namespace {

constexpr Logger RewardServiceDisplayLog("RewardService");

constexpr const char* MergeObjectsNameKey = "LOC_SERVER_REWARD_TYPE_MERGE";

template <class Definition>
std::string TextOrEmpty(const std::shared_ptr<Definition>& definition, std::string Definition::* text) {
    return definition ? (*definition).*text : "";
}

} // namespace

std::vector<Reward> RewardService::GetSortedRewards(const RewardString& rewardString, const RewardOrder& order) const {
    std::vector<Reward> rewards = RewardLists::EntriesOf(rewardString);
    if (order) {
        StableSort(rewards, order);
    } else {
        StableSortByDescending(rewards, &Reward::Quantity);
    }
    return rewards;
}

std::shared_ptr<RewardBoxDefinition> RewardService::GetRewardBoxDefinition(const std::string& rewardBoxId) const {
    auto box = _tables.Boxes.ValueOr(rewardBoxId);
    if (!box)
        RewardServiceDisplayLog.Error("{} doesn't contain a reward box, therefore does not have reward box data.",
                                      rewardBoxId);
    return box;
}

std::optional<RewardBoxModel> RewardService::GetRewardBoxData(const std::string& rewardBoxId) const {
    const auto box = GetRewardBoxDefinition(rewardBoxId);
    if (!box) return std::nullopt;
    return RewardBoxPreview(_tables, *_roller, _owners->Animals, *this).Describe(box);
}

OrderedMap<std::string, float> RewardService::GetRewardPoolOdds(const std::string& rewardBoxId) const {
    const auto box = GetRewardBoxDefinition(rewardBoxId);
    if (!box) return {};
    return RewardBoxPreview(_tables, *_roller, _owners->Animals, *this).PoolOdds(*box);
}

std::string RewardService::GetIconForReward(RewardType type, const std::string& id) const {
    switch (type) {
    case RewardType::Badge:
        return TextOrEmpty(_owners->SharedPlayer.GetBadgeDefinition(id), &BadgeDefinition::IconSmall);
    case RewardType::Resource:
        return TextOrEmpty(_owners->Resources.GetResourceDefinition(id), &ResourceDefinition::Icon);
    case RewardType::MergeObject:
    case RewardType::MergeObjectAutoMerge:
        return TextOrEmpty(_owners->Merge.GetMergeObjectDefinition(id), &MergeObjectDefinition::Icon);
    case RewardType::RewardBox: {
        const auto box = _tables.Boxes.ValueOr(id);
        return box ? box->Theme->ClosedIconSmall : "";
    }
    case RewardType::AnimalCard: {
        const auto animal = _owners->Animals.GetAnimal(id).Response;
        const auto rarity = animal ? animal->Rarity : _tables.Rarities.ValueOr(id);
        return rarity ? AnimalCardIconPath(rarity->Index + 1) : "";
    }
    case RewardType::IAP: return "";
    default: return TextOrEmpty(_tables.Types.ValueOr(EnumName(type)), &RewardTypeDefinition::Icon);
    }
}

std::string RewardService::GetIconForReward(const RewardString& rewardString) const {
    for (const Reward& reward : GetSortedRewards(rewardString)) {
        switch (reward.Type) {
        case RewardType::Resource:
        case RewardType::MergeObject:
        case RewardType::MergeObjectAutoMerge: return GetIconForReward(reward.Type, reward.Id);
        case RewardType::RewardBox: {
            const std::optional<RewardBoxModel> box = GetRewardBoxData(reward.Id);
            return box && !box->PotentialItems.empty() ? box->PotentialItems.front().Icon : "";
        }
        default: continue;
        }
    }
    return "";
}

std::string RewardService::GetNameForReward(RewardType type, const std::string& id) const {
    const std::string key = NameKeyOf(type, id);
    return key.empty() ? "" : _owners->Localization.Get(key);
}

std::string RewardService::NameKeyOf(RewardType type, const std::string& id) const {
    switch (type) {
    case RewardType::Badge: return TextOrEmpty(_owners->SharedPlayer.GetBadgeDefinition(id), &BadgeDefinition::Name);
    case RewardType::Resource:
        return TextOrEmpty(_owners->Resources.GetResourceDefinition(id), &ResourceDefinition::Name);
    case RewardType::MergeObject: return MergeObjectsNameKey;
    case RewardType::RewardBox: return TextOrEmpty(_tables.Boxes.ValueOr(id), &RewardBoxDefinition::Name);
    case RewardType::LootTable:
        if (ShowsMergeObjects(id)) return MergeObjectsNameKey;
        [[fallthrough]];
    default: return TextOrEmpty(_tables.Types.ValueOr(EnumName(type)), &RewardTypeDefinition::Name);
    }
}

// A table is described by the box of the same id, where there is one.
bool RewardService::ShowsMergeObjects(const std::string& lootTableId) const {
    const auto box = _tables.Boxes.ValueOr(lootTableId);
    return box && RewardBoxPreview(_tables, *_roller, _owners->Animals, *this).MayHold(box, RewardType::MergeObject);
}

} // namespace vallowyn

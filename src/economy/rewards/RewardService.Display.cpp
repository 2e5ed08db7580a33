/*
 * Answers questions about how rewards look and what boxes may hold, without granting or taking
 * anything. Boxes are looked up in the loaded tables and described by a RewardBoxPreview built for
 * the call, while icons and names come from the reward's kind, which reads what it needs through
 * Looks. RegisterDependencies has to run first, since the owners and the roller are dereferenced
 * unchecked.
 */
#include "economy/rewards/RewardService.h"

#include "base/collections/Sorting.h"
#include "contracts/animals/IAnimalService.h"
#include "contracts/economy/RewardBoxModel.h"
#include "core/logging/Logger.h"
#include "core/lookup/ILocalizationService.h"
#include "core/rewards/RewardLists.h"
#include "core/rewards/RewardType.h"
#include "economy/rewards/RewardBoxPreview.h"

namespace vallowyn {

namespace {

constexpr Logger RewardServiceDisplayLog("RewardService");

} // namespace

std::vector<Reward> RewardService::GetSortedRewards(const RewardString& rewardString, const RewardOrder& order) const {
    std::vector<Reward> rewards = RewardLists::EntriesOf(rewardString);
    // Without an order the greatest quantity comes first, and equal quantities keep the order in
    // which they were written.
    if (order) {
        StableSort(rewards, order);
    } else {
        StableSortByDescending(rewards, &Reward::Quantity);
    }
    return rewards;
}

std::shared_ptr<RewardBoxDefinition> RewardService::GetRewardBoxDefinition(const std::string& rewardBoxId) const {
    auto box = _tables.Boxes.ValueOr(rewardBoxId);
    // An unknown id is logged and comes back as null, which the callers below turn into an empty
    // result.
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
    return RewardKinds::Of(type).Icon(id, Looks());
}

std::string RewardService::GetIconForReward(const RewardString& rewardString) const {
    const RewardLooks looks = Looks();
    // The default order applies, so the largest quantity gets the first say; a kind that offers no
    // leading icon passes the choice on to the next reward.
    for (const Reward& reward : GetSortedRewards(rewardString)) {
        if (auto icon = RewardKinds::Of(reward.Type).LeadingIcon(reward, looks)) return *icon;
    }
    return "";
}

std::string RewardService::GetNameForReward(RewardType type, const std::string& id) const {
    const std::string key = RewardKinds::Of(type).NameKey(id, Looks());
    // An empty key means that the kind has no name to give, so localization is not asked.
    return key.empty() ? "" : _owners->Localization.Get(key);
}

RewardLooks RewardService::Looks() const {
    return RewardLooks{
        .Owners = *_owners,
        .Rewards = *this,
        .Boxes = _tables.Boxes,
        .Types = _tables.Types,
        .Rarities = _tables.Rarities,
        .MayHoldMergeObjects =
            [this](const std::string& boxId) {
                // Read straight from the table, so that an unknown box simply answers false and
                // logs no error. The lambda holds this, so the looks must not outlive the service.
                const auto box = _tables.Boxes.ValueOr(boxId);
                return box && RewardBoxPreview(_tables, *_roller, _owners->Animals, *this)
                                  .MayHold(box, RewardType::MergeObject);
            },
    };
}

} // namespace vallowyn

/*
 * Turns one reward into the icon and formatted amount of a tile, and filters a task's rewards down
 * to the kinds that get a tile. Set reads the service that Register stores, so registration has to
 * come first.
 */
#include "progression/screens/TaskRewardTileViewModel.h"

#include "contracts/economy/IRewardService.h"
#include "core/format/NumberFormatter.h"
#include "core/rewards/RewardString.h"

namespace vallowyn {

void TaskRewardTileViewModel::Describe(Fields<TaskRewardTileViewModel>& fields) {
    fields.Base<ViewModelBase>()
        .Property("Icon", &TaskRewardTileViewModel::Icon)
        .Property("Amount", &TaskRewardTileViewModel::Amount);
}

void TaskRewardTileViewModel::Register(ServiceContainer& services) {
    _rewards = &services.Require<IRewardService>();
}

void TaskRewardTileViewModel::Set(const Reward& reward) {
    Icon.Set(_rewards->GetIconForReward(reward.Type, reward.Id));
    Amount.Set(NumberFormatter::FormatNumberString(reward.Quantity));
}

std::vector<Reward> ShownTaskRewards(const RewardString& rewards) {
    std::vector<Reward> shown;
    if (rewards.IsEmpty()) return shown;
    for (const Reward& reward : rewards.ToList()) {
        switch (reward.Type) {
        case RewardType::Resource:
        case RewardType::MergeObject:
        case RewardType::AnimalCard:
        case RewardType::RewardBox:
        // Entries keep their order and are not merged: two Resource entries of 5 and 10 stay two
        // entries. Kinds without a case here fall to the default branch and are dropped.
        case RewardType::PlayerXP: shown.push_back(reward); break;
        default: break;
        }
    }
    return shown;
}

} // namespace vallowyn

/*
 * Shows received boxes as a card, by turning the amount into text and asking the reward service
 * for the icon that belongs to the box's id.
 */
#include "store_ui/cards/RewardBoxCardViewModel.h"

#include "base/text/Numbers.h"
#include "contracts/economy/IRewardService.h"
#include "core/rewards/RewardType.h"

namespace vallowyn {

void RewardBoxCardViewModel::Describe(Fields<RewardBoxCardViewModel>& fields) {
    fields.Base<BaseCardViewModel<RewardBoxCardViewModelData>>().Property("AcquiredAmount",
                                                                          &RewardBoxCardViewModel::AcquiredAmount);
}

void RewardBoxCardViewModel::Register(ServiceContainer& services) {
    // SetLayout uses this pointer without a test, so registration has to come before the first
    // layout.
    _rewardService = &services.Require<IRewardService>();
}

void RewardBoxCardViewModel::SetLayout() {
    BaseCardViewModel::SetLayout();
    AcquiredAmount.Set(ShortestText(_data.AcquiredAmount));
    SetCardIcon(_rewardService->GetIconForReward(RewardType::RewardBox, _data.Id));
}

} // namespace vallowyn

#pragma once

#include "ui/widgets/BaseCardViewModel.h"

namespace vallowyn {

class IRewardService;

// A box that was received, and how many of it.
struct RewardBoxCardViewModelData : BaseCardViewModelData {
    double AcquiredAmount = 0; // how many boxes were received
};

// Boxes that the player has just received: how many, under the box's closed icon.
class RewardBoxCardViewModel final : public BaseCardViewModel<RewardBoxCardViewModelData> {
public:
    static void Describe(Fields<RewardBoxCardViewModel>& fields);

    StringProperty AcquiredAmount;

private:
    void Register(ServiceContainer& services) override;
    void SetLayout() override;

    IRewardService* _rewardService = nullptr;
};

} // namespace vallowyn

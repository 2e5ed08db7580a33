#pragma once

#include <vector>

#include "core/rewards/Reward.h"
#include "core/rewards/RewardString.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class IRewardService;

// One reward of a task on its details: the picture of what is granted, and how much.
class TaskRewardTileViewModel final : public ViewModelBase {
public:
    static void Describe(Fields<TaskRewardTileViewModel>& fields);

    void Set(const Reward& reward);

    StringProperty Icon;
    StringProperty Amount;

private:
    void Register(ServiceContainer& services) override;

    IRewardService* _rewards = nullptr;
};

// The rewards that the task details show, in their order: resources, merge objects, animal cards, reward boxes and
// XP. Other kinds are granted without being shown.
std::vector<Reward> ShownTaskRewards(const RewardString& rewards);

} // namespace vallowyn

#pragma once

#include <memory>
#include <optional>

#include "contracts/progression/DailyTaskModel.h"
#include "engine/render/Color.h"
#include "ui/mvvm/PropertyBinding.h"
#include "ui/mvvm/View.h"
#include "ui/mvvm/ViewModel.h"
#include "ui/widgets/RewardItemViewModel.h"

namespace vallowyn {

class GameObject;
class IDailyTaskService;
class IResourceService;
class IRewardService;
class IVIPService;
class ILocalizationService;
class Image;
class Label;

// One row of today's tasks: how far the task has come, what it pays, and, for a task of the VIP pass or a currency that
// VIP multiplies, the pass's look. It follows the task's progress and the player's VIP status by itself.
class DailyTaskItemViewModel final : public ViewModelBase {
public:
    static void Describe(Fields<DailyTaskItemViewModel>& fields);

    void Set(const std::shared_ptr<DailyTaskModel>& data);
    void ClaimTask();

    ViewProperty<ProgressModel> DailyTaskProgress;
    ViewProperty<std::shared_ptr<DailyTaskDefinition>> DailyTaskSourceModel;
    BoolProperty VipIsActive;
    StringProperty VipBonusString;
    ViewProperty<std::shared_ptr<RewardItemViewModel>> TaskReward;
    BoolProperty Claimed;
    BoolProperty IsResourceReward;
    // What the task pays beside its tile, as the claim grants it.
    StringProperty OtherRewards;

private:
    void Register(ServiceContainer& services) override;
    void ProgressUpdated();
    void VipUpdated(bool vipActive);
    void OtherRewardsUpdated();

    IDailyTaskService* _dailyTasks = nullptr;
    IVIPService* _vip = nullptr;
    IResourceService* _resources = nullptr;
    IRewardService* _rewards = nullptr;
    std::shared_ptr<DailyTaskModel> _task;
    std::optional<RewardItemViewModel::Data> _reward;
    SubscriptionGroup _taskSubscriptions{*this};
};

// Paints a daily task's row: the bar and its count, the claim or in-progress button, the title in the colour of its
// state, and the VIP backgrounds, lock and bonus badge.
class DailyTaskItemBinding final : public PropertyBinding<ProgressModel> {
public:
    static void Describe(Fields<DailyTaskItemBinding>& fields);

    void Bind(BindingSet& set) override;

    void DailyTaskUpdated(const std::shared_ptr<DailyTaskDefinition>& definition);
    void VipStatusUpdated(bool vipActive);
    void SetVipBonus(const std::string& text);
    void ShowMultiplierBadge(bool enable);

    Handle<Image> progressFill;
    Handle<Label> progressText;
    Handle<GameObject> progressAchievedBadge;
    Handle<GameObject> claimButtonAnchor;
    Handle<GameObject> inProgressButtonAnchor;
    Handle<GameObject> vipTaskBackground;
    Handle<GameObject> vipRadialBackground;
    Handle<Label> dailyTaskName;
    Color achievedColor;
    Color inProgressColor;
    Handle<GameObject> vipLockedBadge;
    Handle<GameObject> vipBonusBadge;
    Handle<Label> vipBonusMagnitude;

private:
    void OnCreated() override;
    void PropertyUpdated(const ProgressModel& progress) override;

    const ILocalizationService* _localization = nullptr;
    bool _isVipTask = false;
    bool _showVipMultiplierBadge = false;
    bool _isVipActive = false;
};

// The view of one daily task's row.
using DailyTaskItemView = View<DailyTaskItemViewModel>;

} // namespace vallowyn

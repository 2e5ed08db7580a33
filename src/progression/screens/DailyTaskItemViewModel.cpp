/*
 * Drives one row of the daily task list: the view model turns a task into bindable properties, and
 * the binding turns those into fills, texts and badges. Set attaches the row to a task and
 * subscribes to its progress and to the VIP status; later changes arrive through ProgressUpdated
 * and VipUpdated. The binding receives its values one by one, so it remembers the VIP flags that
 * several badges depend on. ClaimTask sends the claim to the service and marks the row only on
 * success.
 */
#include "progression/screens/DailyTaskItemViewModel.h"

#include <fmt/format.h>

#include "contracts/economy/IResourceService.h"
#include "contracts/economy/IRewardService.h"
#include "contracts/economy/IVIPService.h"
#include "contracts/economy/ResourceModel.h"
#include "contracts/economy/VIPModel.h"
#include "contracts/progression/IDailyTaskService.h"
#include "core/logging/Logger.h"
#include "core/lookup/ILocalizationService.h"
#include "core/rewards/RewardType.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"

namespace vallowyn {
namespace {

constexpr Logger DailyTaskItemViewModelLog("DailyTaskItemViewModel");

// Lets a prefab leave out an object: an empty handle is skipped.
void Show(const Handle<GameObject>& object, bool isShown) {
    if (object) object->SetActive(isShown);
}

} // namespace

void DailyTaskItemViewModel::Describe(Fields<DailyTaskItemViewModel>& fields) {
    // Bind in DailyTaskItemBinding asks for four of these properties by the same strings, so a
    // rename must be made in both places.
    fields.Base<ViewModelBase>()
        .Property("DailyTaskProgress", &DailyTaskItemViewModel::DailyTaskProgress)
        .Property("DailyTaskSourceModel", &DailyTaskItemViewModel::DailyTaskSourceModel)
        .Property("VipIsActive", &DailyTaskItemViewModel::VipIsActive)
        .Property("VipBonusString", &DailyTaskItemViewModel::VipBonusString)
        .Property("TaskReward", &DailyTaskItemViewModel::TaskReward)
        .Property("Claimed", &DailyTaskItemViewModel::Claimed)
        .Property("IsResourceReward", &DailyTaskItemViewModel::IsResourceReward)
        .Property("OtherRewards", &DailyTaskItemViewModel::OtherRewards)
        .Command("ClaimTask", &DailyTaskItemViewModel::ClaimTask);
}

void DailyTaskItemViewModel::Register(ServiceContainer& services) {
    _dailyTasks = &services.Require<IDailyTaskService>();
    _vip = &services.Require<IVIPService>();
    _resources = &services.Require<IResourceService>();
    _rewards = &services.Require<IRewardService>();
}

// The row's handlers end with the row, or with its next task.
void DailyTaskItemViewModel::Set(const std::shared_ptr<DailyTaskModel>& data) {
    Claimed.Set(false);
    _task = data;
    // Cleared before the null check, so a row without a task no longer hears the old one.
    // ProgressUpdated relies on this, as it uses _task without testing it.
    _taskSubscriptions.Clear();
    if (!_task) return;
    _task->OnUpdatedTaskProgress.Subscribe(_taskSubscriptions, [this] { ProgressUpdated(); });
    _vip->OnVipStatus().Subscribe(_taskSubscriptions, [this](bool vipActive) { VipUpdated(vipActive); });
    // Sent before VipUpdated below, because the binding works out the locked badge from
    // _isVipTask, which it learns from the definition.
    DailyTaskSourceModel.Set(_task->Definition);

    // Reset first so that a task without a definition or rewards doesn't keep the previous task's
    // reward. VipUpdated reads _reward, so it must be settled before that call.
    _reward.reset();
    if (_task->Definition) {
        const auto tiles = RewardsContainerUtil::ToRewardItemViewModelData(_task->Rewards(), false);
        if (!tiles.empty()) _reward = tiles.front();
    }
    // A tile is made even without a reward, so TaskReward holds a view model in both cases.
    auto tile = MakeViewModel<RewardItemViewModel>();
    if (_reward) tile->Set(*_reward);
    TaskReward.Set(std::move(tile));

    ProgressUpdated();
    const auto vip = _vip->GetVIP();
    // A missing VIP model counts as inactive.
    VipUpdated(vip && vip->IsVIPActive());
}

void DailyTaskItemViewModel::ProgressUpdated() {
    DailyTaskProgress.Set(ProgressModel{_task->TaskProgress, _task->CompletionRequirement});
}

// When VIP ends, the bonus text stays as it was: only the badge's visibility follows.
void DailyTaskItemViewModel::VipUpdated(bool vipActive) {
    VipIsActive.Set(vipActive);
    // Runs before the early return below, so the line of other rewards is refreshed whatever kind
    // the first reward is.
    OtherRewardsUpdated();
    if (!_reward || _reward->Reward.Type != RewardType::Resource) {
        VipBonusString.Set("");
        IsResourceReward.Set(false);
        return;
    }
    IsResourceReward.Set(true);
    const auto currency = _resources->GetResource(_reward->Reward.Id);
    // A currency that is unknown or has no definition counts as 0, which leaves the bonus text
    // untouched.
    const float percentage = currency && currency->Definition ? currency->Definition->VIPGrantMultiplierPercentage : 0;
    // The number is printed as it stands, with no conversion: 1.5 gives "x1.5".
    if (percentage > 0 && vipActive) VipBonusString.Set(fmt::format("x{0}", percentage));
}

// The tile shows the first reward, beside the pass's chip; the line under the title states the rest as the claim pays
// them, raised by the pass, since no chip stands beside them.
void DailyTaskItemViewModel::OtherRewardsUpdated() {
    std::vector<Reward> others;
    if (_task && _task->Definition) {
        for (const auto& tile :
             RewardsContainerUtil::ToGrantedRewardItemViewModelData(_task->Rewards(), false, *_resources))
            others.push_back(tile.Reward);
    }
    // Drops the reward the tile already shows, so three rewards leave the second and third, and a
    // single one leaves an empty list. This holds while the granted list starts with the same
    // reward as the tile list. The check is needed because erasing from an empty vector is
    // undefined.
    if (!others.empty()) others.erase(others.begin());
    OtherRewards.Set(RewardsContainerUtil::RewardsText(others, *_rewards));
}

void DailyTaskItemViewModel::ClaimTask() {
    if (!_task) return;
    const auto response = _dailyTasks->ClaimDailyTask(_task->DefinitionId);
    if (response.HasError()) {
        // A refused claim is only logged; Claimed keeps its value, so the row doesn't pass for
        // claimed.
        DailyTaskItemViewModelLog.Info(fmt::format("Response: {0}", response.ErrorCode));
        return;
    }
    Claimed.Set(true);
}

void DailyTaskItemBinding::Describe(Fields<DailyTaskItemBinding>& fields) {
    fields.Base<PropertyBindingBase>()
        .Field("progressFill", &DailyTaskItemBinding::progressFill)
        .Field("progressText", &DailyTaskItemBinding::progressText)
        .Field("progressAchievedBadge", &DailyTaskItemBinding::progressAchievedBadge)
        .Field("claimButtonAnchor", &DailyTaskItemBinding::claimButtonAnchor)
        .Field("inProgressButtonAnchor", &DailyTaskItemBinding::inProgressButtonAnchor)
        .Field("vipTaskBackground", &DailyTaskItemBinding::vipTaskBackground)
        .Field("vipRadialBackground", &DailyTaskItemBinding::vipRadialBackground)
        .Field("dailyTaskName", &DailyTaskItemBinding::dailyTaskName)
        .Field("achievedColor", &DailyTaskItemBinding::achievedColor)
        .Field("inProgressColor", &DailyTaskItemBinding::inProgressColor)
        .Field("vipLockedBadge", &DailyTaskItemBinding::vipLockedBadge)
        .Field("vipBonusBadge", &DailyTaskItemBinding::vipBonusBadge)
        .Field("vipBonusMagnitude", &DailyTaskItemBinding::vipBonusMagnitude);
}

void DailyTaskItemBinding::Bind(BindingSet& set) {
    PropertyBinding::Bind(set);
    // Null is let through on purpose, since DailyTaskUpdated answers it by hiding the row.
    set.Value("DailyTaskSourceModel", this, &DailyTaskItemBinding::DailyTaskUpdated, {.CanBeNull = true});
    set.Value("VipIsActive", this, &DailyTaskItemBinding::VipStatusUpdated);
    set.Value("VipBonusString", this, &DailyTaskItemBinding::SetVipBonus);
    set.Value("IsResourceReward", this, &DailyTaskItemBinding::ShowMultiplierBadge);
}

void DailyTaskItemBinding::OnCreated() {
    // Has to happen before a definition arrives, because DailyTaskUpdated skips the title when
    // there is no localization service.
    _localization = Resolve<ILocalizationService>();
}

void DailyTaskItemBinding::PropertyUpdated(const ProgressModel& progress) {
    // Decides the badge, the name's colour and which of the two button anchors is shown, so the
    // anchors exclude each other. Overshooting counts as done, as with 7 of 5.
    const bool isDone = progress.Numerator >= progress.Denominator;
    if (progressFill)
        progressFill->SetFillAmount(progress.Denominator != 0 ? static_cast<float>(progress.Numerator) /
                                                                    static_cast<float>(progress.Denominator)
                                                              : 1.0f);
    if (progressText) progressText->SetText(fmt::format("{0}/{1}", progress.Numerator, progress.Denominator));
    Show(progressAchievedBadge, isDone);
    if (dailyTaskName) dailyTaskName->SetColor(isDone ? achievedColor : inProgressColor);
    Show(claimButtonAnchor, isDone);
    Show(inProgressButtonAnchor, !isDone);
}

void DailyTaskItemBinding::DailyTaskUpdated(const std::shared_ptr<DailyTaskDefinition>& definition) {
    if (!definition) {
        Object().SetActive(false);
        return;
    }
    // Remembered for VipStatusUpdated, which needs it when the VIP state changes later.
    _isVipTask = definition->IsOfCategory(DailyTaskCategory::VipTask);
    Show(vipTaskBackground, _isVipTask);
    Show(vipRadialBackground, _isVipTask);
    if (dailyTaskName && _localization) dailyTaskName->SetText(_localization->Get(definition->TitleKey));
}

void DailyTaskItemBinding::VipStatusUpdated(bool vipActive) {
    // Stored because ShowMultiplierBadge combines it with its own flag when that arrives
    // separately.
    _isVipActive = vipActive;
    Show(vipBonusBadge, vipActive && _showVipMultiplierBadge);
    // The lock appears just on VIP tasks while VIP is inactive; an ordinary task doesn't show it.
    Show(vipLockedBadge, !vipActive && _isVipTask);
}

void DailyTaskItemBinding::ShowMultiplierBadge(bool enable) {
    _showVipMultiplierBadge = enable;
    // Needs active VIP, a resource reward and a non-empty text, so a badge without a number isn't
    // shown from here. A row with no magnitude label hides it as well.
    Show(vipBonusBadge, _isVipActive && enable && vipBonusMagnitude && !vipBonusMagnitude->Text().empty());
}

void DailyTaskItemBinding::SetVipBonus(const std::string& text) {
    if (vipBonusMagnitude) vipBonusMagnitude->SetText(text);
}

} // namespace vallowyn

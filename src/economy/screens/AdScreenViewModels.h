#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "contracts/economy/IAdWatchService.h"
#include "core/rewards/RewardString.h"
#include "ui/mvvm/ViewModel.h"
#include "ui/widgets/RewardItemViewModel.h"

namespace vallowyn {

class IBoostService;
class IForms;
class ILocalizationService;
class IResourceService;
class IRewardService;
class ISharedPlayerService;
class IVIPService;
struct AdWatchModel;

// What the ad-hoc offer's form is opened with: the offer.
struct AdHocAdState {
    std::string Guid; // the offer's id
};

// An ad-hoc offer that the bee brought: its reward, and whether claiming it takes an ad. Declining removes the offer.
class AdHocAdViewModel final : public UiViewModelWith<AdHocAdState> {
public:
    using State = AdHocAdState;

    static void Describe(Fields<AdHocAdViewModel>& fields);

    void ClaimClicked();
    void CancelClicked();

    BoolProperty RequiresAdWatch;
    ViewModelList<RewardItemViewModel> RewardItems;
    BoolProperty IsResourceWithVipMultiplier;
    StringProperty VipBonus;

private:
    void Register(ServiceContainer& services) override;
    void Initialize(const UserReadGuard& user) override;
    void ShowReward(const Reward& reward);

    IAdWatchService* _ads = nullptr;
    IVIPService* _vip = nullptr;
    IResourceService* _resources = nullptr;
};

// What the stackable ad's form is opened with: whom to tell when it closes.
struct StackableAdState {
    std::function<void()> ClosingCallback;
};

// The production boost that stackable ads feed: how strong it is, how long it has left, and one more ad.
class StackableAdViewModel final : public UiViewModelWith<StackableAdState> {
public:
    using State = StackableAdState;

    static void Describe(Fields<StackableAdViewModel>& fields);

    void ClaimClicked();
    void CancelClicked();

    StringProperty StackableAdTitle;
    StringProperty StackableAdDescription;
    StringProperty BoostValue;
    StringProperty RemainingTimeHeaderText;
    StringProperty RemainingTimeText;
    StringProperty ButtonText;
    FloatProperty RemainingTime;
    BoolProperty CanWatchAd;

private:
    void Register(ServiceContainer& services) override;
    void Initialize(const UserReadGuard& user) override;
    void IsClosing() override;
    void RenderRemainingTime();
    void SetButtonText();

    ISharedPlayerService* _player = nullptr;
    IAdWatchService* _ads = nullptr;
    IBoostService* _boosts = nullptr;
    ILocalizationService* _localization = nullptr;
    double _maxSeconds = 0;
    double _secondsPerAd = 0;
    double _remainingSeconds = 0;
};

// Progress towards the next ad milestone's reward, and its claim. Opened for a turn of the UI queue, it ends that turn
// exactly once, whichever way it goes.
class AdWatchMilestoneViewModel final : public UiViewModelWith<AdWatchMilestoneFormState> {
public:
    static void Describe(Fields<AdWatchMilestoneViewModel>& fields);

    void CallToActionButtonClicked();
    void RewardIconClicked();

    StringProperty ButtonText;
    StringProperty RemainingAdText;
    StringProperty RewardBoxIcon;
    FloatProperty ProgressToReward;
    BoolProperty CanClaim;

private:
    void Register(ServiceContainer& services) override;
    void Initialize(const UserReadGuard& user) override;
    void IsClosing() override { FinishTurn(); }
    void OnDispose() override { FinishTurn(); }
    void UpdateProgress(int count);
    void FinishTurn();

    IAdWatchService* _ads = nullptr;
    IRewardService* _rewards = nullptr;
    ILocalizationService* _localization = nullptr;
    IForms* _forms = nullptr;
    RewardString _reward;
    bool _hasFinishedTurn = false;
};

// The small count of ads towards the milestone, which opens the milestone form.
class AdWatchMilestoneProgressButtonViewModel final : public ViewModelBase {
public:
    static void Describe(Fields<AdWatchMilestoneProgressButtonViewModel>& fields);

    void MilestoneButtonClicked();

    StringProperty MilestoneProgressText;
    StringProperty RewardBoxIcon;
    FloatProperty MilestoneProgress;
    BoolProperty IsClaimable;

private:
    void Register(ServiceContainer& services) override;
    void Initialize(const UserReadGuard& user) override;

    IAdWatchService* _ads = nullptr;
    IRewardService* _rewards = nullptr;
    IForms* _forms = nullptr;
};

// The milestone's count: the ads watched over the number that the milestone needs.
float MilestoneProgressOf(const AdWatchModel& model);

// The small picture of the milestone's reward box, open once it can be claimed; empty for any other reward.
std::string MilestoneRewardIcon(const IRewardService& rewards, const RewardString& reward, bool claimable);

} // namespace vallowyn

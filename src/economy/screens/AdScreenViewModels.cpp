/*
 * Backs the ad-hoc offer, the stackable boost, the milestone form and the small button that opens
 * that form. In each, Describe binds names to properties and commands, Register fetches the
 * services, and Initialize uses them to fill the properties from the shared ad-watch model.
 * Commands go back to the ad service, or to the forms service to open another form, and the claim
 * commands leave the screen without waiting for an ad's outcome.
 */
#include "economy/screens/AdScreenViewModels.h"

#include <algorithm>

#include "base/async/FrameLoop.h"
#include "base/reactive/MessageBroker.h"
#include "base/text/Format.h"
#include "contracts/economy/AdWatchModel.h"
#include "contracts/economy/IResourceService.h"
#include "contracts/economy/IRewardService.h"
#include "contracts/economy/IVIPService.h"
#include "contracts/economy/ResourceModel.h"
#include "contracts/economy/RewardBoxModel.h"
#include "contracts/economy/VIPModel.h"
#include "contracts/island/IBoostService.h"
#include "contracts/progression/ISharedPlayerService.h"
#include "contracts/progression/SharedPlayerModel.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/IForms.h"
#include "contracts/ui/RewardFormStates.h"
#include "contracts/ui/UIQueueEvents.h"
#include "core/lookup/ILocalizationService.h"
#include "core/rewards/RewardType.h"
#include "core/services/ServiceContainer.h"
#include "core/time/TimeHelper.h"

namespace vallowyn {

// The casts keep the fraction: 3 ads of 5 give 0.6, where integer division would give 0. A missing
// configuration or a needed count of zero or less gives 0 and avoids the division. The result is
// not capped, so 6 of 5 gives 1.2.
float MilestoneProgressOf(const AdWatchModel& model) {
    const int needed = model.Configuration ? model.Configuration->AdMilestoneCount : 0;
    if (needed <= 0) return 0;
    return static_cast<float>(model.AdsWatchedForMilestone.Value()) / static_cast<float>(needed);
}

// Callers test for the empty string and then leave their icon property alone, so a missing box,
// definition or theme ends in an empty string instead of a failure.
std::string MilestoneRewardIcon(const IRewardService& rewards, const RewardString& reward, bool claimable) {
    if (reward.IsEmpty()) return {};
    const Reward parsed = reward.ToReward();
    if (parsed.Type != RewardType::RewardBox) return {};
    const auto box = rewards.GetRewardBoxData(parsed.Id);
    if (!box || !box->Definition || !box->Definition->Theme) return {};
    return claimable ? box->Definition->Theme->OpenIconSmall : box->Definition->Theme->ClosedIconSmall;
}

void AdHocAdViewModel::Describe(Fields<AdHocAdViewModel>& fields) {
    using Self = AdHocAdViewModel;
    fields.Base<UiViewModel>()
        .Property("RequiresAdWatch", &Self::RequiresAdWatch)
        .Property("RewardItems", &Self::RewardItems)
        .Property("IsResourceWithVipMultiplier", &Self::IsResourceWithVipMultiplier)
        .Property("VipBonus", &Self::VipBonus)
        .Command("ClaimClicked", &Self::ClaimClicked)
        .Command("CancelClicked", &Self::CancelClicked);
}

// The VIP and resource services are optional, so they are kept as Resolve returns them, and
// ShowReward tests both pointers before use.
void AdHocAdViewModel::Register(ServiceContainer& services) {
    _ads = &services.Require<IAdWatchService>();
    _vip = services.Resolve<IVIPService>();
    _resources = services.Resolve<IResourceService>();
}

// An offer that has gone meanwhile leaves the screen empty; claiming it is then refused by the service.
void AdHocAdViewModel::Initialize(const UserReadGuard&) {
    const auto& offers = _ads->GetAdWatches()->AdHocAds;
    const auto offer = std::ranges::find_if(offers, [&](const auto& ad) { return ad->Id == CurrentState().Guid; });
    if (offer == offers.end()) return;
    RequiresAdWatch.Set((*offer)->RequiresAdWatch);
    ShowReward((*offer)->Reward);
}

// Publishes the reward as a list of one tile. Only a reward box gets a contents state, and the VIP
// badge needs a resource whose definition has a multiplier above zero and a player whose VIP is
// active.
void AdHocAdViewModel::ShowReward(const Reward& reward) {
    RewardItemViewModel::Data tile{.Reward = reward};
    if (reward.Type == RewardType::RewardBox)
        tile.RewardContentsState = RewardContentsState{.RewardString = RewardString::FromReward(reward)};
    RewardItems.Set(std::vector{tile});

    const auto definition =
        reward.Type == RewardType::Resource && _resources ? _resources->GetResourceDefinition(reward.Id) : nullptr;
    const bool isVip = _vip && _vip->GetVIP()->IsVIPActive();
    const bool boosted = definition && definition->VIPGrantMultiplierPercentage > 0 && isVip;
    IsResourceWithVipMultiplier.Set(boosted);
    if (boosted) VipBonus.Set(Format("x{0}", definition->VIPGrantMultiplierPercentage));
}

void AdHocAdViewModel::ClaimClicked() {
    // The same call serves offers with and without an ad: the service gets the offer's id, and
    // RequiresAdWatch is not consulted here. The callback ignores the result, and the form closes
    // at once.
    _ads->QueueAdWatch(AdWatchType::AdHoc, [](bool) {}, CurrentState().Guid);
    Close();
}

void AdHocAdViewModel::CancelClicked() {
    _ads->RemoveAdHocAd(CurrentState().Guid);
    Close();
}

void StackableAdViewModel::Describe(Fields<StackableAdViewModel>& fields) {
    using Self = StackableAdViewModel;
    fields.Base<UiViewModel>()
        .Property("StackableAdTitle", &Self::StackableAdTitle)
        .Property("StackableAdDescription", &Self::StackableAdDescription)
        .Property("BoostValue", &Self::BoostValue)
        .Property("RemainingTimeHeaderText", &Self::RemainingTimeHeaderText)
        .Property("RemainingTimeText", &Self::RemainingTimeText)
        .Property("ButtonText", &Self::ButtonText)
        .Property("RemainingTime", &Self::RemainingTime)
        .Property("CanWatchAd", &Self::CanWatchAd)
        .Command("ClaimClicked", &Self::ClaimClicked)
        .Command("CancelClicked", &Self::CancelClicked);
}

void StackableAdViewModel::Register(ServiceContainer& services) {
    _player = &services.Require<ISharedPlayerService>();
    _ads = &services.Require<IAdWatchService>();
    _boosts = services.Resolve<IBoostService>();
    _localization = &services.Require<ILocalizationService>();
}

void StackableAdViewModel::Initialize(const UserReadGuard&) {
    const auto model = _ads->GetAdWatches();
    // The model holds a moment in UTC seconds, while the view needs a span: an expiry 7200 seconds
    // ahead gives two hours. A past expiry gives a negative number, which RenderRemainingTime
    // raises to zero.
    model->StackableBoostExpiresAt.Subscribe(*this, [this](std::int64_t expiresAt) {
        _remainingSeconds = static_cast<double>(expiresAt - TimeHelper::CurrentUTCTimeInSeconds());
    });
    StackableAdTitle.Set(_localization->Get("LOC_SERVER_ADWATCH_STACKABLE_AD_TITLE"));
    StackableAdDescription.Set(_localization->Get("LOC_SERVER_ADWATCH_STACKABLE_AD_DESCRIPTION"));

    const auto& configuration = model->Configuration;
    if (configuration && _boosts) {
        const auto boost = _boosts->GetDefinition(configuration->StackableAdBoostId);
        // The factor shown is the base value plus one, so a base value of 1 reads x2. When the
        // lookup fails, BoostValue is not set.
        if (!boost.HasError() && boost.Response) BoostValue.Set(Format("x{0}", boost.Response->BaseBoostValue + 1));
    }
    // Hours become seconds to match _remainingSeconds: a limit of 8 hours is 28800. Without a
    // configuration _maxSeconds stays 0, which RenderRemainingTime tests before dividing.
    if (configuration) {
        _maxSeconds = configuration->StackableAdMaxTimeBoostedInHours * 3600.0;
        _secondsPerAd = configuration->StackableAdTimePerBoostInHours * 3600.0;
    }
    // This must run before SetButtonText, which reads the CanWatchAd set here; the other way round
    // the button would be worded from the property's earlier value.
    RenderRemainingTime();
    SetButtonText();
    Every(*this, 1, [this] { RenderRemainingTime(); });
}

// The header and the button's first two texts are keys, which the view translates; the rest are texts already.
void StackableAdViewModel::RenderRemainingTime() {
    const double remaining = std::max(0.0, _remainingSeconds);
    // The share of the longest allowed boost: 7200 seconds left of 28800 give 0.25.
    RemainingTime.Set(_maxSeconds > 0 ? static_cast<float>(remaining / _maxSeconds) : 0.0f);
    RemainingTimeHeaderText.Set(remaining > 0 ? "LOC_STACKABLEAD_BOOSTACTIVE" : "LOC_STACKABLEAD_BOOSTINACTIVE");
    RemainingTimeText.Set(
        remaining > 0 ? TimeHelper::GetTimeRemainingStringHours(static_cast<std::int64_t>(remaining), true) : "");
    CanWatchAd.Set(_player->GetPlayer()->VovoviWatch && !_ads->IsStackableAdMaxTimeReached());
}

void StackableAdViewModel::SetButtonText() {
    // CanWatchAd can be false for two reasons, and the player's flag tells them apart: with the
    // flag set, the reached limit is the reason left, and without it ads are disabled.
    if (!CanWatchAd.Value()) {
        ButtonText.Set(_player->GetPlayer()->VovoviWatch ? "LOC_STACKABLEAD_MAXBOOST" : "LOC_STACKABLEAD_DISABLED");
        return;
    }
    const auto& configuration = _ads->GetAdWatches()->Configuration;
    ButtonText.Set(_localization->Get(
        "LOC_STACKABLEAD_ADDHOURS", Format("{0}", configuration ? configuration->StackableAdTimePerBoostInHours : 0)));
}

void StackableAdViewModel::ClaimClicked() {
    _ads->QueueAdWatch(AdWatchType::Stackable, [](bool) {});
    GoBack();
}

void StackableAdViewModel::CancelClicked() {
    GoBack();
}

void StackableAdViewModel::IsClosing() {
    // The callback is optional, so an empty one is skipped. It runs from a local copy, which keeps
    // the callable alive even if the state changes during the call.
    if (const auto closing = CurrentState().ClosingCallback) closing();
}

void AdWatchMilestoneViewModel::Describe(Fields<AdWatchMilestoneViewModel>& fields) {
    using Self = AdWatchMilestoneViewModel;
    fields.Base<UiViewModel>()
        .Property("ButtonText", &Self::ButtonText)
        .Property("RemainingAdText", &Self::RemainingAdText)
        .Property("RewardBoxIcon", &Self::RewardBoxIcon)
        .Property("ProgressToReward", &Self::ProgressToReward)
        .Property("CanClaim", &Self::CanClaim)
        .Command("CallToActionButtonClicked", &Self::CallToActionButtonClicked)
        .Command("RewardIconClicked", &Self::RewardIconClicked);
}

void AdWatchMilestoneViewModel::Register(ServiceContainer& services) {
    _ads = &services.Require<IAdWatchService>();
    _rewards = &services.Require<IRewardService>();
    _localization = &services.Require<ILocalizationService>();
    _forms = &services.Require<IForms>();
}

void AdWatchMilestoneViewModel::Initialize(const UserReadGuard&) {
    const auto model = _ads->GetAdWatches();
    // UpdateProgress sets CanClaim, which the icon choice below reads, so the subscription has to
    // come first.
    model->AdsWatchedForMilestone.Subscribe(*this, [this](int count) { UpdateProgress(count); });
    _reward = RewardString::FromString(model->NextMilestoneReward);
    const std::string icon = MilestoneRewardIcon(*_rewards, _reward, CanClaim.Value());
    if (!icon.empty()) RewardBoxIcon.Set(icon);
}

// With 5 ads needed, a count of 3 gives a progress of 0.6 and a text that asks for 2 more; a count
// of 5 gives 1 and makes the reward claimable. Without a needed count, progress stays at 0 and
// CanClaim at false.
void AdWatchMilestoneViewModel::UpdateProgress(int count) {
    const auto& configuration = _ads->GetAdWatches()->Configuration;
    const int needed = configuration ? configuration->AdMilestoneCount : 0;
    ProgressToReward.Set(needed > 0 ? static_cast<float>(count) / static_cast<float>(needed) : 0.0f);
    CanClaim.Set(needed > 0 && ProgressToReward.Value() >= 1);
    if (CanClaim.Value()) {
        ButtonText.Set(_localization->Get("LOC_ADWATCH_REWARDREADY"));
        RemainingAdText.Set(_localization->Get("LOC_ADWATCHMILESTONE_READYDESCRIPTION"));
    } else {
        ButtonText.Set(_localization->Get("LOC_DIALOGBUTTON_CONTINUE"));
        RemainingAdText.Set(
            _localization->Get("LOC_ADWATCHMILESTONE_NOTREADYDESCRIPTION", Format("{0}", needed - count)));
    }
}

void AdWatchMilestoneViewModel::CallToActionButtonClicked() {
    // One button plays both parts: short of the goal it only goes back, and at the goal it claims
    // the reward and closes the form.
    if (!CanClaim.Value()) return GoBack();
    (void)_ads->ClaimMilestoneReward();
    Close();
}

// Only a box has contents to show: the contents form has nothing for a currency or a piece, and says so as an error.
void AdWatchMilestoneViewModel::RewardIconClicked() {
    if (_reward.IsEmpty() || _reward.ToReward().Type != RewardType::RewardBox) return;
    _forms->OpenWithPrevious(FormType::RewardContentsDetail,
                             RewardContentsState{.Claimable = CanClaim.Value(), .RewardString = _reward});
}

// A form that the progress button opened holds no turn, and ending someone else's would free the queue too early.
void AdWatchMilestoneViewModel::FinishTurn() {
    // IsClosing and OnDispose both end up here, so the flag lets only the first call publish. The
    // queue test comes first and leaves the flag alone for a form without a turn.
    if (!CurrentState().IsQueueTurn || std::exchange(_hasFinishedTurn, true)) return;
    MessageBroker::Default().Publish(UIFinished{.Type = UIEventType::AdWatchMilestone});
}

void AdWatchMilestoneProgressButtonViewModel::Describe(Fields<AdWatchMilestoneProgressButtonViewModel>& fields) {
    using Self = AdWatchMilestoneProgressButtonViewModel;
    fields.Base<ViewModelBase>()
        .Property("MilestoneProgressText", &Self::MilestoneProgressText)
        .Property("RewardBoxIcon", &Self::RewardBoxIcon)
        .Property("MilestoneProgress", &Self::MilestoneProgress)
        .Property("IsClaimable", &Self::IsClaimable)
        .Command("MilestoneButtonClicked", &Self::MilestoneButtonClicked);
}

void AdWatchMilestoneProgressButtonViewModel::Register(ServiceContainer& services) {
    _ads = &services.Require<IAdWatchService>();
    _rewards = &services.Require<IRewardService>();
    _forms = &services.Require<IForms>();
}

void AdWatchMilestoneProgressButtonViewModel::Initialize(const UserReadGuard&) {
    const auto model = _ads->GetAdWatches();
    // The order matters: IsClaimable reads the progress set here, and the icon further down reads
    // IsClaimable.
    MilestoneProgress.Set(MilestoneProgressOf(*model));
    IsClaimable.Set(model->Configuration && model->Configuration->AdMilestoneCount > 0 &&
                    MilestoneProgress.Value() >= 1);
    // Gives 3/5 for three ads of five, and puts a zero after the slash when there is no
    // configuration.
    MilestoneProgressText.Set(Format("{0}/{1}", model->AdsWatchedForMilestone.Value(),
                                     model->Configuration ? model->Configuration->AdMilestoneCount : 0));
    const std::string icon =
        MilestoneRewardIcon(*_rewards, RewardString::FromString(model->NextMilestoneReward), IsClaimable.Value());
    if (!icon.empty()) RewardBoxIcon.Set(icon);
}

void AdWatchMilestoneProgressButtonViewModel::MilestoneButtonClicked() {
    _forms->OpenWithPrevious(FormType::AdWatchMilestoneForm);
}

} // namespace vallowyn

/*
 * Decides which buttons, labels and reward forms the island screen shows, and handles taps on the
 * buttons. Button visibility follows from focus, permissions and the current game context, sampled
 * when a refresh method runs, so a refresh has to follow a change in them. Currency labels follow
 * their balances by subscription instead, and the boost countdown is recomputed on a timer. Both
 * buttons that change the context end in SwitchContext, which lets only the first request through.
 */
#include "island_view/screen/IdleLayerViewModel.h"

#include "base/text/Numbers.h"
#include "contracts/backend/IGameContextManager.h"
#include "contracts/backend/LeaderboardModels.h"
#include "contracts/economy/AdWatchModel.h"
#include "contracts/economy/ISharedContextUtil.h"
#include "contracts/economy/ResourceModel.h"
#include "contracts/progression/IPermissionService.h"
#include "contracts/social/IGroupService.h"
#include "contracts/social/ILTEService.h"
#include "contracts/social/ILeaderboardService.h"
#include "contracts/social/SocialDefinitions.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/IForms.h"
#include "contracts/ui/TransitionOptions.h"
#include "core/format/NumberFormatter.h"
#include "core/staticdata/StaticDataContext.h"
#include "core/time/TimeHelper.h"

namespace vallowyn {

void IdleLayerViewModel::ShowLeaderboard() {
    _forms.Open(FormType::LeaderboardForm);
}

void IdleLayerViewModel::SettingButtonClick() {
    _forms.OpenWithPrevious(FormType::SettingsForm);
}

// The flag drops again once the form has gone, however it was closed.
void IdleLayerViewModel::StackableAdWatchButtonClicked() {
    AdWatchSelected.Set(true);
    _forms.Open(FormType::StackableAdForm);
}

void IdleLayerViewModel::OpenRealTreeImpactForm() {
    _forms.OpenWithPrevious(FormType::TreeWalletForm);
}

void IdleLayerViewModel::GoBackToCoreButtonClicked() {
    SwitchContext(IGameContextManager::DefaultContext);
}

// Does nothing without a running event, as when the button only shows the time to the next start.
void IdleLayerViewModel::GoToLTEButtonClicked() {
    if (_transitioning) return;
    if (const auto event = _events.GetActiveLTE()) SwitchContext(event->Context);
}

// A switch replaces the scene, and this view model with it, so the flag is never reset.
void IdleLayerViewModel::SwitchContext(const std::string& context) {
    if (_transitioning) return;
    // Set before the call, so a second tap, or anything SetContext sets off on its way, cannot
    // start another switch.
    _transitioning = true;
    _contexts.SetContext(context, TransitionOptions{});
}

bool IdleLayerViewModel::IsDefaultContext() const {
    const auto& definition = _contexts.GetCurrentContext().Definition();
    // A context without a definition counts as not default, so the way back to the core can still
    // show.
    return definition && definition->IsDefaultContext;
}

void IdleLayerViewModel::RefreshAdWatch() {
    ShowAdWatch.Set(IdleFocused.Value() && _permissions.HasPermission(Feature::StackableAdWatch));
}

// A running event takes precedence over the next one. IdleFocused must already hold its new value
// here, because each visibility below is read from it.
void IdleLayerViewModel::UpdateLTEButtons() {
    if (const auto active = _events.GetActiveLTE()) {
        SetCurrentLTEButton(active.get());
    } else {
        SetNextLTEButton(_events.GetNextLTE().get());
    }
    ShowBackToCore.Set(IdleFocused.Value() && !IsDefaultContext());
    if (ShowBackToCore.Value()) SetLeaderboardButton();
}

void IdleLayerViewModel::SetCurrentLTEButton(const LTEDefinition* definition) {
    if (!definition) return;
    // The button also hides inside the event's own context, where it would lead nowhere new.
    ShowGoToLTE.Set(IdleFocused.Value() && definition->Context != _contexts.CurrentContext() &&
                    _permissions.HasPermission(Feature::LTELayer));
    IsLTERunning.Set(true);
    LTEButtonHeaderText.Set("Event");
    LTEButtonText.Set("Go");
}

// The time is written when the buttons are updated, and is not counted down.
void IdleLayerViewModel::SetNextLTEButton(const LTEDefinition* definition) {
    if (!definition) return;
    ShowGoToLTE.Set(IdleFocused.Value() && definition->Context != _contexts.CurrentContext() &&
                    _permissions.HasPermission(Feature::LTELayer));
    IsLTERunning.Set(false);
    LTEButtonHeaderText.Set("Start in");
    // With a start at 10000 and the clock at 6400, the text is made from 3600 seconds.
    LTEButtonText.Set(TimeHelper::GetTimeRemainingStringNoSeconds(
        definition->StartsAt - TimeHelper::CurrentUTCTimeInSeconds(), true));
}

void IdleLayerViewModel::SetLeaderboardButton() {
    if (const auto& model = _leaderboard.GetModel()) LeaderboardScore.Set(std::to_string(model->Count));
}

void IdleLayerViewModel::InitCurrencies() {
    // The inner callback refers to the property itself, a member of this view model, and not to
    // the local parameter, so it stays valid after this method returns.
    const auto show = [this](CurrencyType type, StringProperty& amount, StringProperty& icon) {
        const auto currency = _sharedContext.GetCurrency(type);
        if (!currency) return;
        if (currency->Definition) icon.Set(currency->Definition->Icon);
        currency->Balance.Subscribe(
            *this, [&amount](double balance) { amount.Set(NumberFormatter::FormatNumberString(balance)); });
    };
    show(CurrencyType::R_IdleCurrency, IdleCurrency, IdleCurrencyIcon);
    show(CurrencyType::R_HardCurrency, HardCurrency, HardCurrencyIcon);
}

void IdleLayerViewModel::UpdateStackableBoostRemainingTime() {
    // Polled on the timer rather than reported by the form, so the flag can trail the closing by
    // about a second.
    if (AdWatchSelected.Value() && !_forms.IsFormOpen(FormType::StackableAdForm)) AdWatchSelected.Set(false);
    const std::int64_t expiresAt = _adWatchModel ? _adWatchModel->StackableBoostExpiresAt.Value() : -1;
    const std::int64_t remaining = TimeHelper::GetTimeRemaining(expiresAt);
    // At zero or below the last text stays in place, but hidden.
    ShowStackableBoostRemainingTime.Set(remaining > 0);
    if (remaining > 0) StackableBoostRemainingTimeText.Set(TimeHelper::GetTimeRemainingStringHours(remaining, true));
}

// The group service answers true when its query fails, so only a known unclaimed reward opens the form.
Task<> IdleLayerViewModel::CheckHeadStartReward() {
    if (IsDefaultContext()) co_return;
    const auto claimed = co_await _groups.IsHeadStartRewardClaimed(_contexts.CurrentContext());
    if (!claimed.Response) _forms.OpenWithPrevious(FormType::LTEHeadStartRewardForm);
}

void IdleLayerViewModel::CheckLeaderboardReward() {
    if (!IsDefaultContext()) return;
    const auto& model = _leaderboard.GetModel();
    // Only an event that has ended with its reward unclaimed opens the form; a missing model or
    // definition means there is nothing to claim.
    if (model && model->LTEDefinition && !model->RewardClaimed && TimeHelper::IsExpired(model->LTEDefinition->EndsAt)) {
        _forms.OpenWithPrevious(FormType::LeaderboardForm);
    }
}

} // namespace vallowyn

#include "island_view/offline/OfflineAccumulationViewModel.h"

#include "base/reactive/MessageBroker.h"
#include "contracts/backend/IGameContextManager.h"
#include "contracts/economy/IRewardService.h"
#include "contracts/economy/ISharedContextUtil.h"
#include "contracts/economy/ResourceModel.h"
#include "contracts/island/IGameTimeService.h"
#include "contracts/island/IOfflineAccumulationService.h"
#include "contracts/progression/IPermissionService.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/IForms.h"
#include "contracts/ui/UIQueueEvents.h"
#include "core/format/NumberFormatter.h"
#include "core/time/TimeHelper.h"

namespace vallowyn {

OfflineAccumulationViewModel::OfflineAccumulationViewModel()
    : _rewards(Require<IRewardService>()), _contexts(Require<IGameContextManager>()),
      _offline(Require<IOfflineAccumulationService>()), _gameTime(Require<IGameTimeService>()),
      _sharedContext(Require<ISharedContextUtil>()), _forms(Require<IForms>()),
      _permissions(Require<IPermissionService>()) {}

void OfflineAccumulationViewModel::Describe(Fields<OfflineAccumulationViewModel>& fields) {
    fields.Base<UiViewModel>()
        .Property("HasForestCurrency", &OfflineAccumulationViewModel::HasForestCurrency)
        .Property("IdleCurrencyAmount", &OfflineAccumulationViewModel::IdleCurrencyAmount)
        .Property("IdleCurrencyIcon", &OfflineAccumulationViewModel::IdleCurrencyIcon)
        .Property("AwayFor", &OfflineAccumulationViewModel::AwayFor)
        .Property("HardCurrencyAmount", &OfflineAccumulationViewModel::HardCurrencyAmount)
        .Property("HardCurrencyIcon", &OfflineAccumulationViewModel::HardCurrencyIcon)
        .Property("CanAffordBoost", &OfflineAccumulationViewModel::CanAffordBoost)
        .Property("ShowBoostButton", &OfflineAccumulationViewModel::ShowBoostButton)
        .Property("CurrentCycle", &OfflineAccumulationViewModel::CurrentCycle)
        .Property("IsCurrencyMaxedOut", &OfflineAccumulationViewModel::IsCurrencyMaxedOut)
        .Command("ClaimClicked", &OfflineAccumulationViewModel::ClaimClicked)
        .Command("ClaimDoubleClicked", &OfflineAccumulationViewModel::ClaimDoubleClicked);
}

void OfflineAccumulationViewModel::Initialize(const UserReadGuard&) {
    const std::int64_t away = _offline.GetOfflineTime(_contexts.CurrentContext());
    AwayFor.Set("You were away for " + TimeHelper::GetTimeRemainingStringHours(away, true));
    CurrentCycle.Set(_gameTime.CurrentCycle());
    SetIdleCurrency();
    SetHardCurrencyForBoost();
}

// A pop-up that goes without a claim still ends its turn, or every presentation after it would wait for ever.
void OfflineAccumulationViewModel::OnDispose() {
    if (!std::exchange(_isClaimed, true))
        MessageBroker::Default().Publish(UIFinished{UIEventType::OfflineAccumulation});
}

// The pop-up names what the claim will add, reckoned as the claim reckons it: raised by the VIP pass, and no more than
// the balance has room for. The cap that it may say was reached is of the payout.
void OfflineAccumulationViewModel::SetIdleCurrency() {
    const double amount = _offline.GetTotalIdleCurrencyPayout();
    const double claimed = _offline.GetIdleCurrencyClaim(amount, false);
    HasForestCurrency.Set(claimed > 0);
    const auto currency = _sharedContext.GetCurrency(CurrencyType::R_IdleCurrency);
    if (currency && currency->Definition) IdleCurrencyIcon.Set(currency->Definition->Icon);
    IdleCurrencyAmount.Set(NumberFormatter::FormatNumberString(claimed));
    IsCurrencyMaxedOut.Set(amount >= _offline.GetMaxiumIdleCurrencyPayout());
    _doublesWhole = claimed > 0 && _offline.GetIdleCurrencyClaim(amount, true) == claimed * 2;
}

void OfflineAccumulationViewModel::SetHardCurrencyForBoost() {
    const Reward price = _offline.GetCostForRewardBoost(_contexts.CurrentContext());
    HardCurrencyAmount.Set(NumberFormatter::FormatNumberString(price.Quantity));
    if (const auto currency = _sharedContext.GetCurrency(CurrencyType::R_HardCurrency);
        currency && currency->Definition)
        HardCurrencyIcon.Set(currency->Definition->Icon);
    CanAffordBoost.Set(CanAffordBoostNow());
    // Nothing gathered is nothing to double, and no price is asked for it; nor for a doubling that the balance has no
    // room for, which would add less than twice what the pop-up shows.
    ShowBoostButton.Set(price.Quantity > 0 && _doublesWhole);
}

bool OfflineAccumulationViewModel::CanAffordBoostNow() const {
    return _rewards.CanPerformRevokes(
        RewardString::FromReward(_offline.GetCostForRewardBoost(_contexts.CurrentContext())));
}

void OfflineAccumulationViewModel::ClaimClicked() {
    ClaimPayout(false);
}

void OfflineAccumulationViewModel::ClaimDoubleClicked() {
    CanAffordBoost.Set(CanAffordBoostNow());
    if (CanAffordBoost.Value()) return ClaimPayout(true);
    if (_permissions.HasPermission(Feature::Store)) _forms.OpenWithPrevious(FormType::DiamondTopUpForm);
}

// A second tap before the form has gone pays nothing more, and ends no second turn.
void OfflineAccumulationViewModel::ClaimPayout(bool boostReward) {
    if (std::exchange(_isClaimed, true)) return;
    _offline.ClaimOfflinePayout(boostReward, _contexts.CurrentContext());
    if (CurrentState().OnClaimed) CurrentState().OnClaimed();
    MessageBroker::Default().Publish(UIFinished{UIEventType::OfflineAccumulation});
    GoBack();
}

} // namespace vallowyn

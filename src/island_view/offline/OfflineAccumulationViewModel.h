#pragma once

#include "contracts/island/DayNightCyclePresence.h"
#include "contracts/ui/OfflineFormStates.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class IForms;
class IGameContextManager;
class IGameTimeService;
class IOfflineAccumulationService;
class IPermissionService;
class IRewardService;
class ISharedContextUtil;

// The pop-up of what the island earned while the player was away: claim it once, or twice for a price in gems. It is
// one turn of the UI queue, which ends with the claim.
class OfflineAccumulationViewModel final : public UiViewModelWith<OfflineAccumulationState> {
public:
    OfflineAccumulationViewModel();

    static void Describe(Fields<OfflineAccumulationViewModel>& fields);

    void ClaimClicked();
    // What the player can afford is asked on the tap, since the balance may have changed while the pop-up was open.
    void ClaimDoubleClicked();
    void ClaimPayout(bool boostReward);

    BoolProperty HasForestCurrency;
    StringProperty IdleCurrencyAmount;
    StringProperty IdleCurrencyIcon;
    StringProperty AwayFor;
    StringProperty HardCurrencyAmount;
    StringProperty HardCurrencyIcon;
    BoolProperty CanAffordBoost;
    BoolProperty ShowBoostButton;
    ViewProperty<DayNightCyclePresence> CurrentCycle;
    BoolProperty IsCurrencyMaxedOut;

private:
    void Initialize(const UserReadGuard& user) override;
    void OnDispose() override;
    void SetIdleCurrency();
    void SetHardCurrencyForBoost();
    bool CanAffordBoostNow() const;

    IRewardService& _rewards;
    IGameContextManager& _contexts;
    IOfflineAccumulationService& _offline;
    IGameTimeService& _gameTime;
    ISharedContextUtil& _sharedContext;
    IForms& _forms;
    IPermissionService& _permissions;
    bool _isClaimed = false;
    bool _doublesWhole = false; // the doubled claim adds twice what a single one does
};

} // namespace vallowyn

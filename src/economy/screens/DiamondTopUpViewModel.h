#pragma once

#include <string>

#include "economy/screens/CurrencyPackCardViewModel.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class IForms;
class IIAPService;
class ISharedContextUtil;
class IStoreService;
class TelemetryAPI;

// The pop-up that sells hard currency to a player who is short of it: three packs, the way to all of them in the
// store, and a link to the page on the game's real trees.
class DiamondTopUpViewModel final : public UiViewModel {
public:
    static constexpr int ShownPacks = 3;

    static void Describe(Fields<DiamondTopUpViewModel>& fields);

    void ViewAllDiamondPacksButtonClicked();
    void OpenBrannochUrl();

    StringProperty HardCurrencyIcon;
    StringProperty HardCurrencyBalance;
    ViewModelList<CurrencyPackCardViewModel> ResourceStoreCards;

private:
    void Register(ServiceContainer& services) override;
    void Initialize(const UserReadGuard& user) override;

    void FillPacks(const std::shared_ptr<ResourceModel>& hardCurrency);
    void PurchaseStoreCard(const CurrencyPackCardData& card);

    IStoreService* _store = nullptr;
    IIAPService* _purchases = nullptr;
    IForms* _forms = nullptr;
    ISharedContextUtil* _sharedContext = nullptr;
    TelemetryAPI* _telemetry = nullptr;
};

} // namespace vallowyn

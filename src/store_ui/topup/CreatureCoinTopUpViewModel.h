#pragma once

#include <memory>

#include "contracts/economy/StoreScreenMessages.h"
#include "store_ui/cards/StoreCards.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class IForms;
class IPermissionService;
class IRewardService;
class ISharedContextUtil;
class IStoreService;
struct ResourceModel;

// Trades gems for exactly the animal coins that the player is missing, one gem a coin. A player short of gems is sent
// to the gem top-up instead, and one who wants more than is missing to the packs of the resource top-up.
class CreatureCoinTopUpViewModel final : public UiViewModelWith<CreatureCoinTopUpState> {
public:
    using State = CreatureCoinTopUpState;

    static constexpr const char* AffordableColor = "#60C736";
    static constexpr const char* UnaffordableColor = "#EE3B4C";

    static void Describe(Fields<CreatureCoinTopUpViewModel>& fields);

    void PurchaseButtonClicked();
    void MorePacksClicked();

    StringProperty CurrencyCost;
    StringProperty HardCurrencyIcon;
    StringProperty HardCurrencyBalance;
    StringProperty HardCurrencyCostFontColor;
    ViewProperty<std::shared_ptr<ResourceStoreCardViewModel>> ResourceStoreCard;
    BoolProperty HasMorePacks; // the store sells the coins in packs, and is open to the player

private:
    void Register(ServiceContainer& services) override;
    void Initialize(const UserReadGuard& user) override;
    bool SellsPacksOf(const std::shared_ptr<ResourceModel>& currency) const;

    std::shared_ptr<ResourceModel> _hardCurrencyModel;
    ISharedContextUtil* _sharedContextUtil = nullptr;
    IRewardService* _rewardService = nullptr;
    IForms* _forms = nullptr;
    IPermissionService* _permissionService = nullptr;
    IStoreService* _storeService = nullptr;
};

} // namespace vallowyn

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/async/Subscription.h"
#include "contracts/economy/ICostOverrideService.h"
#include "contracts/economy/StoreModel.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class IDialog;
class IForms;
class IGameTimeService;
class IIAPService;
class ILocalizationService;
class IResourceService;
class IRewardService;
class IStoreService;

// Whether a store item may be shown; the store's own filter on costs, handed to every section.
using StoreItemCostValidationDelegate = std::function<bool(const StoreItemModel&)>;

// A price as every card that sells shows it: the amount of a currency with its picture, the store's own text for real
// money (no picture), or the claim button's text for what is free.
struct ShownPrice {
    std::string Text;
    std::string Icon;
};
ShownPrice PriceOnCard(const Reward& price, const IResourceService& resources, const IIAPService& purchases);

// Asks whether to buy, naming the price that the card or page shows: "9 Acorns", the store's text for real money, or
// nothing at all for what is free (no price). Only Confirm goes on to `purchase`; Cancel, or closing the dialog, leaves
// everything as it was.
void AskToBuy(IDialog& dialog, const ILocalizationService& texts, const IResourceService& resources,
              const IIAPService& purchases, const std::optional<Reward>& price, std::function<void()> purchase);

// What every store card's record holds.
struct BaseStoreCardViewModelData {
    bool HideButton = false;       // a display only: no price, and no purchase or ad button
    bool IgnoreStoreModel = false; // no store item at all: no price, availability or real-tree badge
    std::shared_ptr<StoreItemModel> Model;
    std::string CardIconOverridePath;
};

// Everything about a store card's price, whatever the card sells: the cost and whether an ad may stand in for it,
// whether the player can pay, sold out, the red countdown of a cooldown, and the badge of a pack that plants real
// trees. It never buys: the cards hand their taps to the callbacks of their records.
class StoreCardBase : public UiViewModel {
public:
    static constexpr const char* AffordableColor = "#FFFFFF";
    static constexpr const char* UnaffordableColor = "#E1C689";
    static constexpr const char* GachaCategoryId = "SC_Gacha";

    static void Describe(Fields<StoreCardBase>& fields);

    // The id of the store item, by which sections match purchases to cards.
    std::string Id() const;

    void RefreshAvailability();
    virtual void Purchase() = 0;

    StringProperty CardIconPath;
    StringProperty CardTitle;
    IntProperty CardTypeIndex;
    StringProperty ResourceCostIconPath;
    StringProperty PurchaseCost;
    StringProperty PurchaseButtonFontColor;
    BoolProperty ShowAdWatchButton;
    BoolProperty ShowPurchaseButton;
    BoolProperty ShowTimer;
    BoolProperty CanAfford;
    BoolProperty IsSoldOut;
    BoolProperty IsFree;
    BoolProperty HasResourceIcon;
    BoolProperty HasRealTree;
    BoolProperty ReadyToShow;
    StringProperty RealTreeCount;
    StringProperty RealTreeTooltipTitle;
    StringProperty RealTreeTooltipDescription;
    BoolProperty HidePurchaseButton;

protected:
    void Register(ServiceContainer& services) override;

    // The record of the card, or null before its first Set.
    virtual const BaseStoreCardViewModelData* Record() const = 0;

    void SetBase();
    virtual void InitializeCost();
    virtual void DisplayRealTree();
    bool ShouldOpenDiamondTopUpForm();
    // The theme's image, the record's override, or else the reward's own icon.
    std::string CardIcon(const std::string& rewardIcon) const;
    // Sets the badge for a number of real trees, written as it is shown.
    void ShowRealTrees(const std::string& count, bool plural);
    // A card that offers only the ad buys at once; any other price asks the player first.
    void BuyOrConfirm(std::function<void()> purchase);

    IResourceService* _resourceService = nullptr;
    IRewardService* _rewardService = nullptr;
    IIAPService* _iapService = nullptr;
    IGameTimeService* _gameTimeService = nullptr;
    IStoreService* _storeService = nullptr;
    ICostOverrideService* _costOverrideService = nullptr;
    IDialog* _dialog = nullptr;
    IForms* _forms = nullptr;
    const ILocalizationService* _texts = nullptr;
    bool _hasHardCurrencyCost = false;
    double _hardCurrencyCostQuantity = 0;

private:
    void ConfirmPurchase(std::function<void()> purchase);
    void FollowVipPrices();
    CostType CostKind() const;
    void SetResourcePrice(const Reward& price, bool adAvailable);
    void SetRealMoneyPrice(const Reward& price);
    void SetFreePrice(bool adAvailable);
    void SetAffordable(bool canAfford);
    void UpdateCountdown();

    Subscription _balance;
    Subscription _timerDisposable;
    Subscription _vipChange;
    std::optional<Reward> _price; // the price of the last pricing, for the question before a purchase
};

// A store card over its own record T. A card placed straight into a view gets its record as its state.
template <std::derived_from<BaseStoreCardViewModelData> T>
class BaseStoreCardViewModel : public WithState<StoreCardBase, T> {
public:
    using Data = T;

    static void Describe(Fields<BaseStoreCardViewModel>& fields) { fields.template Base<StoreCardBase>(); }

    // Stores the record and fills the price and badge. The cards call it first and then fill their own look.
    virtual void Set(const T& data) {
        _data = data;
        _hasData = true;
        this->SetBase();
    }

protected:
    void Refresh() override {
        if (this->RawState().has_value()) Set(this->CurrentState());
    }

    const BaseStoreCardViewModelData* Record() const override { return _hasData ? &_data : nullptr; }

    T _data;

private:
    bool _hasData = false;
};

} // namespace vallowyn

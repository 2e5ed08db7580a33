/*
 * Prices a store card and keeps that price current while the card is in use. SetBase starts from
 * the record the derived card has stored: InitializeCost picks free, real-money or resource
 * pricing, then RefreshAvailability prices again and lays the sold-out state and cooldown
 * countdown over the result. Balance changes, VIP updates and countdown ticks later write to the
 * same properties, so the order of those writes decides what the player sees. A tap that goes
 * through BuyOrConfirm refreshes first, then either runs the purchase callback at once or asks
 * through AskToBuy.
 */
#include "ui/widgets/BaseStoreCardViewModel.h"

#include <algorithm>
#include <cmath>

#include "base/async/FrameLoop.h"
#include "base/reactive/MessageBroker.h"
#include "base/text/Numbers.h"
#include "contracts/economy/IIAPService.h"
#include "contracts/economy/IResourceService.h"
#include "contracts/economy/IRewardService.h"
#include "contracts/economy/IStoreService.h"
#include "contracts/economy/IVIPService.h"
#include "contracts/island/IGameTimeService.h"
#include "contracts/ui/IDialog.h"
#include "contracts/ui/IForms.h"
#include "core/format/NumberFormatter.h"
#include "core/lookup/ILocalizationService.h"
#include "core/time/TimeHelper.h"

namespace vallowyn {
namespace {

// Takes the first match in list order and does not add up several rewards of the same type. Empty
// rewards and rewards without a match both give nullopt.
std::optional<Reward> FirstOfType(const RewardString& rewards, RewardType type) {
    if (rewards.IsEmpty()) return std::nullopt;
    for (const Reward& reward : rewards.ToList())
        if (reward.Type == type) return reward;
    return std::nullopt;
}

} // namespace

void StoreCardBase::Describe(Fields<StoreCardBase>& fields) {
    fields.Base<UiViewModel>()
        .Property("CardIconPath", &StoreCardBase::CardIconPath)
        .Property("CardTitle", &StoreCardBase::CardTitle)
        .Property("CardTypeIndex", &StoreCardBase::CardTypeIndex)
        .Property("ResourceCostIconPath", &StoreCardBase::ResourceCostIconPath)
        .Property("PurchaseCost", &StoreCardBase::PurchaseCost)
        .Property("PurchaseButtonFontColor", &StoreCardBase::PurchaseButtonFontColor)
        .Property("ShowAdWatchButton", &StoreCardBase::ShowAdWatchButton)
        .Property("ShowPurchaseButton", &StoreCardBase::ShowPurchaseButton)
        .Property("ShowTimer", &StoreCardBase::ShowTimer)
        .Property("CanAfford", &StoreCardBase::CanAfford)
        .Property("IsSoldOut", &StoreCardBase::IsSoldOut)
        .Property("IsFree", &StoreCardBase::IsFree)
        .Property("HasResourceIcon", &StoreCardBase::HasResourceIcon)
        .Property("HasRealTree", &StoreCardBase::HasRealTree)
        .Property("ReadyToShow", &StoreCardBase::ReadyToShow)
        .Property("RealTreeCount", &StoreCardBase::RealTreeCount)
        .Property("RealTreeTooltipTitle", &StoreCardBase::RealTreeTooltipTitle)
        .Property("RealTreeTooltipDescription", &StoreCardBase::RealTreeTooltipDescription)
        .Property("HidePurchaseButton", &StoreCardBase::HidePurchaseButton)
        .Command("Purchase", &StoreCardBase::Purchase);
}

void StoreCardBase::Register(ServiceContainer& services) {
    _resourceService = &services.Require<IResourceService>();
    _iapService = &services.Require<IIAPService>();
    _rewardService = &services.Require<IRewardService>();
    _gameTimeService = &services.Require<IGameTimeService>();
    _storeService = &services.Require<IStoreService>();
    _costOverrideService = &services.Require<ICostOverrideService>();
    // These three may be null, unlike the services above, so the code tests each of them before
    // using it.
    _dialog = services.Resolve<IDialog>();
    _forms = services.Resolve<IForms>();
    _texts = services.Resolve<ILocalizationService>();
}

// Gives an empty string while there is no record, model or definition, so it can be called before
// the first Set.
std::string StoreCardBase::Id() const {
    const BaseStoreCardViewModelData* record = Record();
    return record && record->Model && record->Model->Definition ? record->Model->Definition->Id : "";
}

// Needs a record with a model. InitializeCost checks for both before it, or the pricing it starts,
// gets here.
CostType StoreCardBase::CostKind() const {
    return Record()->Model->CategoryId == GachaCategoryId ? CostType::StoreChest : CostType::StoreItem;
}

void StoreCardBase::SetBase() {
    const BaseStoreCardViewModelData& record = *Record();
    // A record that does not ignore the store model must carry a model with a definition, because
    // DisplayRealTree reads both without a check.
    if (!record.IgnoreStoreModel) {
        InitializeCost();
        RefreshAvailability();
        DisplayRealTree();
        // The colour is set here because a cooldown, a free price and a real-money price change
        // CanAfford without touching the colour.
        PurchaseButtonFontColor.Set(CanAfford.Value() ? AffordableColor : UnaffordableColor);
        HidePurchaseButton.Set(false);
        FollowVipPrices();
    }
    // Comes last, and for records without a store item too, so the price and badge are already
    // filled when the flag turns true.
    ReadyToShow.Set(true);
}

// The VIP pass lowers the prices it covers from the moment it is bought, which may be while the store is open.
void StoreCardBase::FollowVipPrices() {
    // SetBase runs on every Set, so a card that is given a new record keeps its one subscription
    // instead of adding another.
    if (_vipChange.IsActive()) return;
    _vipChange = MessageBroker::Default().Subscribe<VIPStateUpdated>(*this, [this](const VIPStateUpdated&) {
        RefreshAvailability();
        PurchaseButtonFontColor.Set(CanAfford.Value() ? AffordableColor : UnaffordableColor);
    });
}

void StoreCardBase::InitializeCost() {
    const BaseStoreCardViewModelData& record = *Record();
    if (record.HideButton || !record.Model || !record.Model->Definition) return;
    const OverridableCost cost = _costOverrideService->GetCost(CostKind(), record.Model->Definition->Id);
    // An empty cost means free and leaves no stored price. A cost that is present with quantity 0
    // goes through SetResourcePrice instead, which also shows the claim text but does store the
    // price.
    if (cost.Cost.IsEmpty()) {
        SetFreePrice(cost.AdAvailable);
        return;
    }
    const Reward price = cost.Cost.ToReward();
    if (price.Type == RewardType::IAP) {
        SetRealMoneyPrice(price);
    } else {
        SetResourcePrice(price, cost.AdAvailable);
    }
}

void StoreCardBase::SetResourcePrice(const Reward& price, bool adOffered) {
    const bool hideButton = Record()->HideButton;
    // An ad opens a chest only during its cooldown; before that a tap would buy it at its price.
    const bool adAvailable =
        adOffered && (CostKind() != CostType::StoreChest || !Record()->Model->PurchaseIntervalMet());
    // Example: a chest priced at 5 with an ad on offer. While its purchase interval is still
    // running, the ad button shows and the purchase button hides; once the interval has passed, it
    // is the other way round. Items that are not chests show the ad whenever one is offered.
    const double quantity = price.Quantity;
    const ShownPrice shown = PriceOnCard(price, *_resourceService, *_iapService);
    // A price without a picture leaves the previous path in place.
    if (!shown.Icon.empty()) ResourceCostIconPath.Set(shown.Icon);
    IsFree.Set(quantity == 0);
    ShowAdWatchButton.Set(adAvailable && quantity != 0 && !hideButton);
    ShowPurchaseButton.Set(!adAvailable && !hideButton);
    HasResourceIcon.Set(!IsFree.Value());
    PurchaseCost.Set(shown.Text);
    _price = price;
    // The gem top-up is offered only for a price in gems.
    _hasHardCurrencyCost = price.Id == EnumName(CurrencyType::R_HardCurrency) && quantity > 0;
    _hardCurrencyCostQuantity = quantity;

    // The old subscription compares against the old quantity, so it has to end before the new
    // price takes effect.
    _balance.Cancel();
    if (quantity <= 0) return;
    if (const auto resource = _resourceService->GetResource(price.Id)) {
        // A balance equal to the price is enough: at a price of 9, a balance of 9 can pay and 8
        // cannot.
        _balance = resource->Balance.Subscribe(
            *this, [this, quantity](double balance) { SetAffordable(balance >= quantity); });
    }
}

// Works without a card, so the card and the purchase question word a price the same way. A
// real-money product that the store does not know gives an empty text, and a resource without a
// definition gives an empty icon.
ShownPrice PriceOnCard(const Reward& price, const IResourceService& resources, const IIAPService& purchases) {
    if (price.Type == RewardType::IAP) {
        const std::optional<BillingProduct> product = purchases.GetProduct(price.Id);
        return {.Text = product ? product->LocalizedPriceText : "", .Icon = {}};
    }
    if (price.Quantity == 0) return {.Text = "LOC_STORECARD_CLAIM_BUTTON", .Icon = {}};
    const auto resource = resources.GetResource(price.Id);
    return {.Text = NumberFormatter::FormatNumberString(price.Quantity),
            .Icon = resource && resource->Definition ? resource->Definition->Icon : ""};
}

void StoreCardBase::SetAffordable(bool canAfford) {
    CanAfford.Set(canAfford);
    PurchaseButtonFontColor.Set(canAfford ? AffordableColor : UnaffordableColor);
}

void StoreCardBase::SetRealMoneyPrice(const Reward& price) {
    HasResourceIcon.Set(false);
    _price = price;
    PurchaseCost.Set(PriceOnCard(price, *_resourceService, *_iapService).Text);
    ShowPurchaseButton.Set(true);
    // Real money has no balance in the game to compare with, so the card counts as affordable.
    CanAfford.Set(true);
}

void StoreCardBase::SetFreePrice(bool adAvailable) {
    const BaseStoreCardViewModelData& record = *Record();
    // An ad replaces the free claim only while the purchase interval is still running; otherwise
    // the claim button shows, even if an ad is on offer.
    if (!record.Model->PurchaseIntervalMet() && adAvailable) {
        // The ad takes the place of the claim button, which a claim just made may have left showing.
        ShowAdWatchButton.Set(!record.HideButton);
        ShowPurchaseButton.Set(false);
        CanAfford.Set(true);
        return;
    }
    ShowPurchaseButton.Set(!record.HideButton);
    HasResourceIcon.Set(false);
    IsFree.Set(true);
    CanAfford.Set(true);
    ShowAdWatchButton.Set(false);
    PurchaseCost.Set("LOC_STORECARD_CLAIM_BUTTON");
    // With no stored price, AskToBuy uses the claim wording instead of naming an amount.
    _price.reset();
}

void StoreCardBase::RefreshAvailability() {
    const BaseStoreCardViewModelData* record = Record();
    if (!record || record->IgnoreStoreModel || !record->Model) return;
    // A purchase or an ad can change what the card offers: once the day's ad is used it asks for the price again,
    // and a chest whose cooldown has just begun offers its ad in place of the countdown.
    InitializeCost();
    IsSoldOut.Set(record->Model->PurchaseCountLimitMet());
    // Each refresh drops the running timer and starts a new one only if a countdown is still
    // needed, so two never tick together.
    _timerDisposable.Cancel();
    // ShowAdWatchButton is read after InitializeCost has just set it; read earlier, it would
    // reflect the previous offer.
    if (!record->Model->PurchaseIntervalMet() && !ShowAdWatchButton.Value()) {
        _timerDisposable = Every(*this, 1, [this] { UpdateCountdown(); });
        CanAfford.Set(false);
        ShowTimer.Set(true);
        // Writes the countdown over the price at once instead of leaving the price on show until
        // the first tick.
        UpdateCountdown();
    } else {
        ShowTimer.Set(false);
    }
}

// Once the purchase interval has passed the card is priced afresh, whatever the shown countdown still says, so the
// price comes back; and the countdown never shows a time below zero.
void StoreCardBase::UpdateCountdown() {
    const BaseStoreCardViewModelData& record = *Record();
    if (record.Model->PurchaseIntervalMet()) {
        _timerDisposable.Cancel();
        ShowTimer.Set(false);
        // The cooldown set this to false, and pricing a resource at quantity 0 does not set it
        // again, so it is restored before the card is priced.
        CanAfford.Set(true);
        InitializeCost();
        // This cannot loop back here while the interval stays met, because RefreshAvailability
        // calls UpdateCountdown only when it is not.
        RefreshAvailability();
        PurchaseButtonFontColor.Set(CanAfford.Value() ? AffordableColor : UnaffordableColor);
        return;
    }
    // Items that reset with the day-night cycle count down to the next cycle, with fractions cut
    // off (59.9 becomes 59); the others count down to their own next purchase time.
    const std::int64_t remaining = record.Model->Definition->ResetOnDayNightCycleChange
                                       ? static_cast<std::int64_t>(_gameTimeService->GetNextCycleDurationInSeconds())
                                       : TimeHelper::GetTimeRemaining(record.Model->GetNextPurchaseableAt());
    PurchaseCost.Set("<color=#ee3b4c><b>" +
                     TimeHelper::GetTimeRemainingStringHours(std::max<std::int64_t>(remaining, 0)) + "</b></color>");
}

void StoreCardBase::DisplayRealTree() {
    const BaseStoreCardViewModelData& record = *Record();
    const std::optional<Reward> tree = FirstOfType(record.Model->Definition->Reward, RewardType::Tovrel);
    HasRealTree.Set(tree.has_value() && !record.HideButton);
    // A quantity of 1 gives the singular texts and 2 the plural. The texts are filled even when
    // HideButton keeps the badge itself off.
    if (tree) ShowRealTrees(ShortestText(tree->Quantity), tree->Quantity > 1);
}

void StoreCardBase::ShowRealTrees(const std::string& count, bool plural) {
    RealTreeCount.Set(count);
    RealTreeTooltipTitle.Set(plural ? "Real Trees!" : "Real Tree!");
    RealTreeTooltipDescription.Set(plural ? "When you buy this pack, you'll plant real trees."
                                          : "When you buy this pack, you'll plant a real tree.");
}

// Opens the top-up form as well as answering. True means the gems fall short and the caller should
// not go on to buy: at a price of 50, a balance of 30 gives true and 50 gives false.
bool StoreCardBase::ShouldOpenDiamondTopUpForm() {
    if (Record()->HideButton || !_hasHardCurrencyCost || ShowAdWatchButton.Value()) return false;
    const auto enough =
        _resourceService->BalanceGreaterThanOrEqual(EnumName(CurrencyType::R_HardCurrency), _hardCurrencyCostQuantity);
    // A failed balance check is not taken as a shortage, so the form stays closed.
    if (enough.HasError() || enough.Response) return false;
    if (_forms) _forms->OpenWithPrevious(FormType::DiamondTopUpForm);
    return true;
}

std::string StoreCardBase::CardIcon(const std::string& rewardIcon) const {
    const BaseStoreCardViewModelData& record = *Record();
    // A theme that is missing or has no image falls through to the record's override, and then to
    // the reward's icon.
    if (!record.IgnoreStoreModel && record.Model && record.Model->Definition &&
        !record.Model->Definition->StoreItemThemeId.empty()) {
        const auto theme = _storeService->GetStoreItemThemeDefinition(record.Model->Definition->StoreItemThemeId);
        if (theme && !theme->StoreCardImageOverride.empty()) return theme->StoreCardImageOverride;
    }
    return record.CardIconOverridePath.empty() ? rewardIcon : record.CardIconOverridePath;
}

void AskToBuy(IDialog& dialog, const ILocalizationService& texts, const IResourceService& resources,
              const IIAPService& purchases, const std::optional<Reward>& price, std::function<void()> purchase) {
    // The claim wording is the default and stays for an absent price and for a quantity of 0.
    std::string copy = texts.Get("LOC_STORE_CONFIRMCLAIM_COPY");
    if (price && price->Type == RewardType::IAP) {
        copy = texts.Get("LOC_STORE_CONFIRMPURCHASE_COPY", PriceOnCard(*price, resources, purchases).Text);
    } else if (price && price->Quantity > 0) {
        const auto resource = resources.GetResource(price->Id);
        // A resource without a definition is named by its raw id, so the question still says what
        // is charged.
        const std::string name = resource && resource->Definition ? texts.Get(resource->Definition->Name) : price->Id;
        copy = texts.Get("LOC_STORE_CONFIRMPURCHASE_COPY",
                         NumberFormatter::FormatNumberString(price->Quantity) + " " + name);
    }
    dialog.Show(
        texts.Get("LOC_STORE_CONFIRMPURCHASE_TITLE"), copy, DialogButtons::Confirm | DialogButtons::Cancel,
        [purchase = std::move(purchase)](DialogButtons pressed) {
            if (pressed == DialogButtons::Confirm) purchase();
        },
        true);
}

// The question names the price that the card shows, priced again at the tap: the charge is worked out by the same
// store price at the same moment.
void StoreCardBase::ConfirmPurchase(std::function<void()> purchase) {
    // Without a dialog or texts the question cannot be asked, so nothing is bought.
    if (!_dialog || !_texts) return;
    AskToBuy(*_dialog, *_texts, *_resourceService, *_iapService, _price, Guard(std::move(purchase)));
}

void StoreCardBase::BuyOrConfirm(std::function<void()> purchase) {
    // Prices the card again first, so the choice below and the price in the question follow the
    // current state, not that of the last refresh.
    RefreshAvailability();
    if (ShowAdWatchButton.Value() && !ShowPurchaseButton.Value()) {
        purchase();
    } else {
        ConfirmPurchase(std::move(purchase));
    }
}

} // namespace vallowyn

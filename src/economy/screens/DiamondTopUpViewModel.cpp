/*
 * Fills a pop-up with the hard currency balance and a few packs to buy, and routes its buttons.
 * Initialize follows the balance and then lets FillPacks build the cards from the store's hard
 * currency category. Each card carries a callback to PurchaseStoreCard, so a press on a card comes
 * back here, where the store is asked to make the purchase. The other commands lead to the full
 * store or to an information page.
 */
#include "economy/screens/DiamondTopUpViewModel.h"

#include <vector>

#include "base/reactive/MessageBroker.h"
#include "contracts/economy/IIAPService.h"
#include "contracts/economy/ISharedContextUtil.h"
#include "contracts/economy/IStoreService.h"
#include "contracts/economy/ResourceModel.h"
#include "contracts/economy/StoreModel.h"
#include "contracts/economy/StoreScreenMessages.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/IForms.h"
#include "contracts/ui/NavigationEvents.h"
#include "core/config/GameConfig.h"
#include "core/format/NumberFormatter.h"
#include "core/logging/Logger.h"
#include "core/rewards/RewardType.h"
#include "core/telemetry/Telemetry.h"
#include "ui/screens/WebPage.h"

namespace vallowyn {
namespace {

constexpr Logger DiamondTopUpViewModelLog("DiamondTopUpViewModel");

} // namespace

void DiamondTopUpViewModel::Describe(Fields<DiamondTopUpViewModel>& fields) {
    using Self = DiamondTopUpViewModel;
    fields.Base<UiViewModel>()
        .Property("HardCurrencyIcon", &Self::HardCurrencyIcon)
        .Property("HardCurrencyBalance", &Self::HardCurrencyBalance)
        .Property("ResourceStoreCards", &Self::ResourceStoreCards)
        .Command("ViewAllDiamondPacksButtonClicked", &Self::ViewAllDiamondPacksButtonClicked)
        .Command("OpenBrannochUrl", &Self::OpenBrannochUrl);
}

void DiamondTopUpViewModel::Register(ServiceContainer& services) {
    _store = &services.Require<IStoreService>();
    _purchases = &services.Require<IIAPService>();
    _forms = &services.Require<IForms>();
    _sharedContext = &services.Require<ISharedContextUtil>();
    _telemetry = &services.Require<TelemetryAPI>();
}

void DiamondTopUpViewModel::Initialize(const UserReadGuard&) {
    const auto hardCurrency = _sharedContext->GetCurrency(CurrencyType::R_HardCurrency);
    if (hardCurrency && hardCurrency->Definition) {
        HardCurrencyIcon.Set(hardCurrency->Definition->Icon);
        hardCurrency->Balance.Subscribe(
            *this, [this](double balance) { HardCurrencyBalance.Set(NumberFormatter::FormatNumberString(balance)); });
    }
    // The packs are filled whether or not the currency was found: a null currency costs the cards
    // only their icon.
    FillPacks(hardCurrency);
}

// Whatever goes wrong with the store, the pop-up shows the good packs among the first three that are there.
void DiamondTopUpViewModel::FillPacks(const std::shared_ptr<ResourceModel>& hardCurrency) {
    const auto categories = _store->GetStoreCategories();
    if (categories.HasError()) {
        return DiamondTopUpViewModelLog.Error("Failed to get store categories from store service: {}",
                                              categories.ErrorCode);
    }
    std::shared_ptr<StoreCategoryModel> packs;
    for (const auto& category : categories.Response) {
        // The loop does not stop at a match, so if two categories had this id the last would be
        // used. Without a match no cards are set.
        if (category && category->Definition && category->Definition->Id == "SC_HardCurrency") packs = category;
    }
    if (!packs) return;

    std::vector<CurrencyPackCardData> cards;
    int looked = 0;
    for (const auto& [itemId, item] : packs->Items) {
        // Counts the packs looked at, not the cards made. If the second of four packs has an
        // invalid cost, the first and third are shown and the fourth is not reached, since the
        // counter stands at 3 by then.
        if (looked++ == ShownPacks) break;
        if (!IsStoreItemCostValid(*_store, *_purchases, packs->Definition->Id, itemId)) {
            DiamondTopUpViewModelLog.Error("The cost for this store item model is not valid: " + itemId);
            continue;
        }
        const auto rewards = item->Definition ? item->Definition->Reward.ToList() : std::vector<Reward>();
        // The card's amount is that of the first resource in the pack's reward; a pack without a
        // definition or without a resource gets a quantity of 0.
        const auto sold = std::ranges::find(rewards, RewardType::Resource, &Reward::Type);
        cards.push_back(CurrencyPackCardData{
            .CategoryId = packs->Definition->Id,
            .ItemId = itemId,
            .Model = item,
            .ResourceModel = hardCurrency,
            .RewardQuantity = sold == rewards.end() ? 0 : sold->Quantity,
            .PurchaseCallback = Guard([this](const CurrencyPackCardData& card) { PurchaseStoreCard(card); }),
        });
    }
    ResourceStoreCards.Set(cards);
}

// The store service reports the purchase once it has been paid for; a payment that has only started is no purchase.
void DiamondTopUpViewModel::PurchaseStoreCard(const CurrencyPackCardData& card) {
    // An error leaves the pop-up open, so the player can try again or pick another pack.
    if (_store->PurchaseItem(card.CategoryId, card.ItemId).HasError()) return;
    GoBack();
}

void DiamondTopUpViewModel::ViewAllDiamondPacksButtonClicked() {
    // A store that is already open is gone back to rather than opened, so the category to scroll
    // to travels as a message; a store opened afresh below gets it in its opening state.
    if (_forms->IsFormOpen(FormType::StoreForm)) {
        _forms->GoBackToForm(FormType::StoreForm);
        MessageBroker::Default().Publish(
            ScrollToStoreCategoryEvent{.StoreCategoryID = StoreCategoryID::SC_HardCurrency});
        return;
    }
    _forms->CloseAll();
    _forms->Open(FormType::StoreForm, StoreFormState{.ScrollToCategory = StoreCategoryID::SC_HardCurrency});
    MessageBroker::Default().Publish(NavigationContextChange{.Target = FocusTarget::StoreLayer});
}

void DiamondTopUpViewModel::OpenBrannochUrl() {
    const GameConfig& config = GameConfig::Get();
    OpenLinkedPage(_telemetry, config.TreePlantingInfoLabel.c_str(), config.TreePlantingInfoUrl);
}

} // namespace vallowyn

/*
 * Builds the top-up pop-up for one resource and carries out its purchases. The resource in the
 * pop-up's state names the store items; each is looked up in the store and becomes a card, and the
 * first of them also backs the single buy button. Texts, price and button flags are gathered in
 * one record, which the binding then spreads over the widgets. Purchases from a card and from the
 * buy button run through the same method, which closes the pop-up on success.
 */
#include "economy/screens/ResourceTopUpViewModel.h"

#include "base/reactive/MessageBroker.h"
#include "base/text/Numbers.h"
#include "contracts/economy/IResourceService.h"
#include "contracts/economy/IRewardService.h"
#include "contracts/economy/IStoreService.h"
#include "contracts/economy/ResourceModel.h"
#include "contracts/economy/StoreModel.h"
#include "contracts/progression/IPermissionService.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/IForms.h"
#include "contracts/ui/NavigationEvents.h"
#include "core/lookup/ILocalizationService.h"
#include "core/rewards/RewardType.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/controls/Button.h"
#include "ui/content/AddressableContentResolver.h"

namespace vallowyn {

void ResourceTopUpBindingProperty::Describe(Fields<ResourceTopUpBindingProperty>& fields) {
    using Self = ResourceTopUpBindingProperty;
    fields.Field("Title", &Self::Title)
        .Field("Description", &Self::Description)
        .Field("DisplayStoreButton", &Self::DisplayStoreButton)
        .Field("SingleItemPurchaseCost", &Self::SingleItemPurchaseCost)
        .Field("SingleItemPurchaseIcon", &Self::SingleItemPurchaseIcon)
        .Field("CanAffordToPurchase", &Self::CanAffordToPurchase);
}

void ResourceTopUpViewModel::Describe(Fields<ResourceTopUpViewModel>& fields) {
    using Self = ResourceTopUpViewModel;
    fields.Base<UiViewModel>()
        .Property("BindingProperty", &Self::BindingProperty)
        .Property("Cards", &Self::Cards)
        .Command("PurchaseButtonClicked", &Self::PurchaseButtonClicked)
        .Command("GoToStore", &Self::GoToStore);
}

void ResourceTopUpViewModel::Register(ServiceContainer& services) {
    _forms = &services.Require<IForms>();
    _resources = &services.Require<IResourceService>();
    _store = &services.Require<IStoreService>();
    _texts = &services.Require<ILocalizationService>();
    _rewards = &services.Require<IRewardService>();
    _permissions = &services.Require<IPermissionService>();
}

void ResourceTopUpViewModel::Initialize(const UserReadGuard&) {
    ResourceTopUpBindingProperty record;
    // Cards come first: FillSinglePurchase reads the DisplayStoreButton flag and the shown items
    // that FillCards leaves behind.
    FillCards(record);
    FillSinglePurchase(record);
    if (const auto& model = CurrentState().Model; model && model->Definition) {
        record.Title = _texts->Get(model->Definition->TopUpTitle);
        record.Description = _texts->Get(model->Definition->TopUpDescription);
    }
    // The record is set once, when all its parts are filled in, so the binding is not handed a
    // half-built one. Without a resource definition it still goes out, with blank texts and both
    // flags false.
    BindingProperty.Set(record);
}

// A listed item that the store lacks, or that sells no resource, stops the cards there: none are shown, though the
// items found before it still serve the single buy button.
void ResourceTopUpViewModel::FillCards(ResourceTopUpBindingProperty& record) {
    const auto& model = CurrentState().Model;
    if (!model || !model->Definition) return;
    const std::vector<std::string> ids = model->Definition->GetStoreItemIds();
    // Counts the listed ids, not the cards that get built. One id gives false here and HideButton
    // true on its card, so the pop-up's own button does the selling; three ids give true here and
    // leave each card its button.
    record.DisplayStoreButton = ids.size() > 1;
    std::vector<CurrencyPackCardData> cards;
    for (const std::string& id : ids) {
        const auto item = _store->GetStoreItemModel(id);
        if (!item || !item->Definition || item->Definition->Reward.IsEmpty()) return;
        const auto sold = _rewards->TryGetReward(item->Definition->Reward, RewardType::Resource);
        if (!sold) return;
        // Kept beyond this call because the buy button needs the item's category and id when it is
        // pressed later.
        _shownItems.push_back(item);
        cards.push_back(CurrencyPackCardData{
            .CategoryId = item->CategoryId,
            .ItemId = id,
            .Model = item,
            .ResourceModel = model,
            .RewardQuantity = sold->Quantity,
            .PurchaseCallback =
                Guard([this](const CurrencyPackCardData& card) { Purchase(card.CategoryId, card.ItemId); }),
            .HideButton = ids.size() == 1,
        });
    }
    // Reached only when each listed item passed the checks above; an empty list of ids gets here
    // too and sets no cards.
    Cards.Set(cards);
}

void ResourceTopUpViewModel::FillSinglePurchase(ResourceTopUpBindingProperty& record) const {
    // With several items the price belongs on the cards, so the record keeps its blank cost and
    // CanAffordToPurchase stays false.
    if (record.DisplayStoreButton || _shownItems.empty()) return;
    const auto& item = _shownItems.front();
    const RewardString& baseCost = item->Definition->BaseCost;
    // An item without a base cost shows no price, and its buy button stays disabled because
    // CanAffordToPurchase is left false.
    if (baseCost.IsEmpty()) return;
    const Reward cost = baseCost.ToReward();
    // The cost names the currency paid with, which need not be the one being topped up. If it has
    // no definition, price and icon stay blank, but whether the player can pay is still asked
    // below.
    if (const auto paidWith = _resources->GetResourceDefinition(cost.Id)) {
        record.SingleItemPurchaseCost = ShortestText(cost.Quantity);
        record.SingleItemPurchaseIcon = paidWith->Icon;
    }
    record.CanAffordToPurchase = _rewards->CanPerformRevokes(baseCost);
}

void ResourceTopUpViewModel::PurchaseButtonClicked() {
    if (_shownItems.empty()) return;
    // The first shown item is the one whose price FillSinglePurchase put on the button, so what is
    // bought matches what was shown.
    const auto& item = _shownItems.front();
    Purchase(item->CategoryId, item->Definition->Id);
}

// A failed purchase leaves the pop-up open; the store tells the player why.
void ResourceTopUpViewModel::Purchase(const std::string& categoryId, const std::string& itemId) {
    const auto bought = _store->PurchaseItem(categoryId, itemId, RewardOptions{.ForceRewardBoxFlow = false});
    if (!bought.HasError()) Close();
}

void ResourceTopUpViewModel::GoToStore() {
    // Without the store permission the tap does nothing and the pop-up stays open.
    if (!_permissions->HasPermission(Feature::Store)) return;
    // The pop-up is left before the store form is opened, and the focus moves to the store layer
    // last, once that form has been asked for.
    GoBack();
    _forms->OpenWithPrevious(FormType::StoreForm);
    MessageBroker::Default().Publish(ForceNavigationChangeEvent{.Target = FocusTarget::StoreLayer});
}

void ResourceTopUpBinding::Describe(Fields<ResourceTopUpBinding>& fields) {
    using Self = ResourceTopUpBinding;
    fields.Base<PropertyBindingBase>()
        .Field("purchaseIcon", &Self::_purchaseIcon)
        .Field("title", &Self::_title)
        .Field("description", &Self::_description)
        .Field("purchaseCost", &Self::_purchaseCost)
        .Field("purchaseButton", &Self::_purchaseButton)
        .Field("goToStoreButton", &Self::_goToStoreButton);
}

void ResourceTopUpBinding::PropertyUpdated(const ResourceTopUpBindingProperty& record) {
    // With no icon key there is nothing to load, and the image keeps the picture it has.
    if (!record.SingleItemPurchaseIcon.empty() && _purchaseIcon) {
        Require<IAddressableContentResolver>().GetAssetReferenceByKey<PicturePtr>(
            record.SingleItemPurchaseIcon, Guard([this](const PicturePtr& picture) {
                // The picture is delivered through a callback, so the image is checked again here
                // rather than relying on the check made before the request.
                if (_purchaseIcon) _purchaseIcon->SetSprite(picture);
            }));
    }
    if (_title) _title->SetText(record.Title);
    if (_description) _description->SetText(record.Description);
    if (_purchaseCost) _purchaseCost->SetText(record.SingleItemPurchaseCost);
    if (_purchaseButton) {
        // The buy button and the way to the store exclude each other: DisplayStoreButton hides the
        // one and shows the other. A buy button that is visible but not affordable is greyed out,
        // not hidden.
        _purchaseButton->Object().SetActive(!record.DisplayStoreButton);
        _purchaseButton->SetInteractable(record.CanAffordToPurchase);
    }
    if (_goToStoreButton) _goToStoreButton->SetActive(record.DisplayStoreButton);
}

} // namespace vallowyn

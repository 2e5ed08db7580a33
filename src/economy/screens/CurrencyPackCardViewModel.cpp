/*
 * Shows one currency pack as a card and reports a press of its buy button. Set keeps the pack's
 * data, fills in icon and amount, and asks the store for the adjusted price; Purchase hands the
 * kept data to the callback that came with it. The card buys nothing itself, so whoever supplies
 * the callback decides what a purchase does.
 */
#include "economy/screens/CurrencyPackCardViewModel.h"

#include "contracts/economy/IIAPService.h"
#include "contracts/economy/IResourceService.h"
#include "contracts/economy/IStoreService.h"
#include "contracts/economy/ResourceModel.h"
#include "contracts/economy/StoreModel.h"
#include "core/format/NumberFormatter.h"
#include "ui/widgets/BaseStoreCardViewModel.h"

namespace vallowyn {

void CurrencyPackCardViewModel::Describe(Fields<CurrencyPackCardViewModel>& fields) {
    using Self = CurrencyPackCardViewModel;
    fields.Base<ViewModelBase>()
        .Property("Icon", &Self::Icon)
        .Property("Amount", &Self::Amount)
        .Property("CostIcon", &Self::CostIcon)
        .Property("Cost", &Self::Cost)
        .Property("HasCostIcon", &Self::HasCostIcon)
        .Property("ShowButton", &Self::ShowButton)
        .Command("Purchase", &Self::Purchase);
}

void CurrencyPackCardViewModel::Register(ServiceContainer& services) {
    _resources = &services.Require<IResourceService>();
    _purchases = &services.Require<IIAPService>();
    _store = &services.Require<IStoreService>();
}

void CurrencyPackCardViewModel::Set(const CurrencyPackCardData& data) {
    _data = data;
    // The currency may be missing; the card then still gets its amount and price, but no icon from
    // here.
    if (data.ResourceModel && data.ResourceModel->Definition) Icon.Set(data.ResourceModel->Definition->Icon);
    Amount.Set(NumberFormatter::FormatNumberString(data.RewardQuantity));
    ShowButton.Set(!data.HideButton);
    const RewardString cost = _store->GetAdjustedItemCost(data.CategoryId, data.ItemId);
    // An empty cost holds no reward to price, so the method stops before ToReward.
    if (cost.IsEmpty()) return;
    // Priced as the store prices the same pack.
    const ShownPrice shown = PriceOnCard(cost.ToReward(), *_resources, *_purchases);
    CostIcon.Set(shown.Icon);
    HasCostIcon.Set(!shown.Icon.empty());
    Cost.Set(shown.Text);
}

void CurrencyPackCardViewModel::Purchase() {
    // The callback is optional, and a card without one ignores the press.
    if (_data.PurchaseCallback) _data.PurchaseCallback(_data);
}

} // namespace vallowyn

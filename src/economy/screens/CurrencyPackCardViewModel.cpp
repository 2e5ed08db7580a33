#include "economy/screens/CurrencyPackCardViewModel.h"

#include "base/text/Numbers.h"
#include "contracts/economy/IRewardService.h"
#include "contracts/economy/IStoreService.h"
#include "contracts/economy/ResourceModel.h"
#include "contracts/economy/StoreModel.h"
#include "core/format/NumberFormatter.h"

namespace vallowyn {

void CurrencyPackCardViewModel::Describe(Fields<CurrencyPackCardViewModel>& fields) {
    using Self = CurrencyPackCardViewModel;
    fields.Base<ViewModelBase>()
        .Property("Icon", &Self::Icon)
        .Property("Amount", &Self::Amount)
        .Property("CostIcon", &Self::CostIcon)
        .Property("Cost", &Self::Cost)
        .Property("ShowButton", &Self::ShowButton)
        .Command("Purchase", &Self::Purchase);
}

void CurrencyPackCardViewModel::Register(ServiceContainer& services) {
    _rewards = &services.Require<IRewardService>();
    _store = &services.Require<IStoreService>();
}

void CurrencyPackCardViewModel::Set(const CurrencyPackCardData& data) {
    _data = data;
    if (data.ResourceModel && data.ResourceModel->Definition) Icon.Set(data.ResourceModel->Definition->Icon);
    Amount.Set(NumberFormatter::FormatNumberString(data.RewardQuantity));
    ShowButton.Set(!data.HideButton);
    const RewardString cost = _store->GetAdjustedItemCost(data.CategoryId, data.ItemId);
    if (cost.IsEmpty()) return;
    const Reward price = cost.ToReward();
    CostIcon.Set(_rewards->GetIconForReward(price.Type, price.Id));
    Cost.Set(ShortestText(price.Quantity));
}

void CurrencyPackCardViewModel::Purchase() {
    if (_data.PurchaseCallback) _data.PurchaseCallback(_data);
}

} // namespace vallowyn

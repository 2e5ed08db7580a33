/*
 * Shows the VIP pass offer and starts its purchase. Initialize fills the whole screen: price or
 * purchased text, time left or a promotional line, the instant reward and the multiplier badge.
 * Pressing the button only asks the store to sell; the screen closes later, when a purchase event
 * comes over the message broker.
 */
#include "economy/screens/VIPPassViewModel.h"

#include "base/reactive/MessageBroker.h"
#include "base/text/Numbers.h"
#include "contracts/economy/IIAPService.h"
#include "contracts/economy/ISharedContextUtil.h"
#include "contracts/economy/IStoreService.h"
#include "contracts/economy/IVIPService.h"
#include "contracts/economy/ResourceModel.h"
#include "core/lookup/ILocalizationService.h"
#include "core/time/TimeHelper.h"

namespace vallowyn {

void VIPPassViewModel::Describe(Fields<VIPPassViewModel>& fields) {
    using Self = VIPPassViewModel;
    fields.Base<UiViewModel>()
        .Property("CanPurchaseVipPass", &Self::CanPurchaseVipPass)
        .Property("VipPassCost", &Self::VipPassCost)
        .Property("VipTimerText", &Self::VipTimerText)
        .Property("BoxReward", &Self::BoxReward)
        .Property("HasRealTreeMultiplier", &Self::HasRealTreeMultiplier)
        .Property("RealTreeMultiplierValue", &Self::RealTreeMultiplierValue)
        .Command("PurchaseVipPassButtonPressed", &Self::PurchaseVipPassButtonPressed);
}

void VIPPassViewModel::Register(ServiceContainer& services) {
    _storeService = &services.Require<IStoreService>();
    _vipService = &services.Require<IVIPService>();
    _localizationService = &services.Require<ILocalizationService>();
    _iapService = &services.Require<IIAPService>();
    _sharedContextUtil = &services.Require<ISharedContextUtil>();
}

void VIPPassViewModel::Initialize(const UserReadGuard&) {
    // The question is whether one more pass of the default length still fits, not whether VIP is
    // active, so an active VIP may still be offered a pass.
    CanPurchaseVipPass.Set(_vipService->CanAddToVIP(_vipService->GetDefaultVipLengthInDays()));
    const std::shared_ptr<VIPModel> vip = _vipService->GetVIP();

    // The price is asked for even when no more time can be added; a pass whose product is unknown shows no price.
    const RewardString cost = _storeService->GetVipCost();
    // An empty cost cannot name a product, so the price is blank and billing is not asked.
    const std::string price = cost.IsEmpty() ? "" : FormatVipCost(cost.ToReward());
    VipPassCost.Set(CanPurchaseVipPass.Value() ? price : _localizationService->Get("LOC_BUTTON_PURCHASED"));

    if (vip->IsVIPActive()) {
        // The time left is worked out once, as the screen is set up, and the text keeps that
        // value.
        const std::int64_t left = TimeHelper::GetTimeRemaining(vip->ExpiresAt.Value());
        VipTimerText.Set(
            _localizationService->Get("LOC_VIP_TIMER_COPY", TimeHelper::GetTimeRemainingStringHoursToDays(left, true)));
    } else {
        VipTimerText.Set(_localizationService->Get("LOC_VIP_FASTERTREEPLANTING_COPY"));
    }

    SetUpInstantVipReward(_vipService->GetVipInstantReward());
    SetUpRealTreeMultiplierBadge();
    // The handler ignores what was bought: any reported store purchase closes this screen.
    MessageBroker::Default().Subscribe<StoreItemPurchased>(*this, [this](auto&&) { GoBack(); });
}

std::string VIPPassViewModel::FormatVipCost(const Reward& vipReward) const {
    // The id in the cost is the billing product's id. The price text is taken from the product
    // ready for display, so no currency formatting is done here.
    const std::optional<BillingProduct> product = _iapService->GetProduct(vipReward.Id);
    return product ? product->LocalizedPriceText : "";
}

void VIPPassViewModel::SetUpInstantVipReward(const RewardString& rewards) {
    if (rewards.IsEmpty()) return;
    const auto tiles = RewardsContainerUtil::ToRewardItemViewModelData(rewards, true);
    if (tiles.empty()) return;
    // The screen has room for a single tile, so a bundle of three rewards shows only its first.
    // With no tile, BoxReward stays unset.
    _boxRewardData = tiles.front();
    BoxReward.Set(MakeViewModelFrom<RewardItemViewModel>(*_boxRewardData));
}

void VIPPassViewModel::SetUpRealTreeMultiplierBadge() {
    const auto points = _sharedContextUtil->GetCurrency(CurrencyType::R_TovrelPoints);
    if (!points || !points->Definition) return;
    const float multiplier = points->Definition->VIPGrantMultiplierPercentage;
    // A multiplier of 1.5 turns the badge on and 0 turns it off; the value text is set in both
    // cases. If the currency is unknown, neither property is touched.
    HasRealTreeMultiplier.Set(multiplier > 0);
    RealTreeMultiplierValue.Set(ShortestText(multiplier));
}

// The screen stays open until the store reports the purchase, which for real money comes once billing has paid.
void VIPPassViewModel::PurchaseVipPassButtonPressed() {
    // Asked again at the press, because the answer may have changed since CanPurchaseVipPass was
    // set.
    if (!_vipService->CanAddToVIP(_vipService->GetDefaultVipLengthInDays())) return;
    _storeService->TryPurchaseVip();
}

} // namespace vallowyn

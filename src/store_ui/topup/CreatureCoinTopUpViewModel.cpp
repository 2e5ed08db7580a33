/*
 * Turns the number of coins missing in the screen's state into a price, a card and a purchase.
 * Register stores the services first, then Initialize fills the bound properties and keeps the
 * balance text and price colour in step with the hard currency model. PurchaseButtonClicked goes
 * through the reward service in two steps, a revoke and a grant of the same amount, and only when
 * both succeed does it leave the screen and run the state's callback. MorePacksClicked leads to
 * the pack screen instead, and depends on the flag that Initialize computed through SellsPacksOf.
 */
#include "store_ui/topup/CreatureCoinTopUpViewModel.h"

#include <algorithm>

#include <fmt/format.h>

#include "contracts/economy/IRewardService.h"
#include "contracts/economy/ISharedContextUtil.h"
#include "contracts/economy/IStoreService.h"
#include "contracts/economy/ResourceModel.h"
#include "contracts/progression/IPermissionService.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/IForms.h"
#include "core/format/NumberFormatter.h"
#include "core/logging/Logger.h"
#include "core/rewards/RewardType.h"

namespace vallowyn {
namespace {

constexpr Logger CreatureCoinTopUpViewModelLog("CreatureCoinTopUpViewModel");

} // namespace

void CreatureCoinTopUpViewModel::Describe(Fields<CreatureCoinTopUpViewModel>& fields) {
    using Self = CreatureCoinTopUpViewModel;
    // The strings are the names under which the members are exposed, separate from the C++ names:
    // renaming a member does not rename its binding.
    fields.Base<UiViewModel>()
        .Property("CurrencyCost", &Self::CurrencyCost)
        .Property("HardCurrencyIcon", &Self::HardCurrencyIcon)
        .Property("HardCurrencyBalance", &Self::HardCurrencyBalance)
        .Property("HardCurrencyCostFontColor", &Self::HardCurrencyCostFontColor)
        .Property("ResourceStoreCard", &Self::ResourceStoreCard)
        .Property("HasMorePacks", &Self::HasMorePacks)
        .Command("PurchaseButtonClicked", &Self::PurchaseButtonClicked)
        .Command("MorePacksClicked", &Self::MorePacksClicked);
}

void CreatureCoinTopUpViewModel::Register(ServiceContainer& services) {
    // The pointers do not own the services. Initialize and the commands use them without a null
    // check, so this has to run before either.
    _sharedContextUtil = &services.Require<ISharedContextUtil>();
    _rewardService = &services.Require<IRewardService>();
    _forms = &services.Require<IForms>();
    _permissionService = &services.Require<IPermissionService>();
    _storeService = &services.Require<IStoreService>();
}

void CreatureCoinTopUpViewModel::Initialize(const UserReadGuard&) {
    const int needed = CurrentState().CreatureCoinsNeeded;
    CurrencyCost.Set(fmt::format("{}", needed));

    _hardCurrencyModel = _sharedContextUtil->GetCurrency(CurrencyType::R_HardCurrency);
    if (_hardCurrencyModel) {
        if (_hardCurrencyModel->Definition) HardCurrencyIcon.Set(_hardCurrencyModel->Definition->Icon);
        // The lambda outlives Initialize, so it keeps its own copy of the amount needed.
        _hardCurrencyModel->Balance.Subscribe(*this, [this, needed](double balance) {
            HardCurrencyBalance.Set(NumberFormatter::FormatNumberString(balance));
            // An exact match is affordable: with 30 needed, a balance of 30 gets the affordable
            // colour and 29 the other. PurchaseButtonClicked draws the line at the same place.
            HardCurrencyCostFontColor.Set(balance >= needed ? AffordableColor : UnaffordableColor);
        });
    }

    ResourceStoreCardData card;
    card.IgnoreStoreModel = true;
    card.HideButton = true;
    card.RewardQuantity = needed;
    card.ResourceModel = _sharedContextUtil->GetCurrency(CurrencyType::R_AnimalCurrency);
    ResourceStoreCard.Set(MakeViewModelFrom<ResourceStoreCardViewModel>(card));
    // Computed once here and not refreshed by the balance subscription. A null currency is fine,
    // as SellsPacksOf answers false for it.
    HasMorePacks.Set(SellsPacksOf(card.ResourceModel));
}

// The resource top-up shows its packs only when the store offers every one of them, as it does once it has opened.
bool CreatureCoinTopUpViewModel::SellsPacksOf(const std::shared_ptr<ResourceModel>& currency) const {
    if (!currency || !currency->Definition || !_permissionService->HasPermission(Feature::Store)) return false;
    const std::vector<std::string> ids = currency->Definition->GetStoreItemIds();
    // The empty check matters because all_of is true for an empty list, which would offer a pack
    // screen with no packs. With three ids and one unknown to the store, the answer is false.
    return !ids.empty() && std::ranges::all_of(ids, [this](const std::string& id) {
        return _storeService->GetStoreItemModel(id) != nullptr;
    });
}

// The resource top-up sells the coins by the pack, for a player who wants more than the level-up lacks.
void CreatureCoinTopUpViewModel::MorePacksClicked() {
    // The command checks the flag itself, so it does nothing when invoked while no packs are
    // offered.
    if (!HasMorePacks.Value()) return;
    _forms->OpenWithPrevious(FormType::ResourceTopUpForm, ResourceTopUpState{.Model = _sharedContextUtil->GetCurrency(
                                                                                 CurrencyType::R_AnimalCurrency)});
}

// The price is taken first; should the coins then be refused, the gems go back, so the player never pays for nothing.
void CreatureCoinTopUpViewModel::PurchaseButtonClicked() {
    if (!_hardCurrencyModel) return;
    const int needed = CurrentState().CreatureCoinsNeeded;
    if (_hardCurrencyModel->Balance.Value() < needed) {
        // Without the store permission a player who is short gets no form at all, and the tap has
        // no effect.
        if (_permissionService->HasPermission(Feature::Store)) _forms->OpenWithPrevious(FormType::DiamondTopUpForm);
        return;
    }
    const auto animalCurrency = _sharedContextUtil->GetCurrency(CurrencyType::R_AnimalCurrency);
    // Checked before the price is taken, so a missing coin currency costs the player nothing.
    if (!animalCurrency) return;

    const auto paid = _rewardService->ProcessRewardAction(
        RewardContext::CreatureCoinCurrencyTopUp,
        RewardString::FromRewardParts(RewardAction::Revoke, RewardType::Resource, _hardCurrencyModel->Id, needed));
    // Nothing has been granted yet, so there is nothing to undo: the screen stays open and the
    // callback does not run.
    if (paid.HasError())
        return CreatureCoinTopUpViewModelLog.Error("Failed to revoke hard currency for creature coin top up: " +
                                                   paid.ErrorCode);

    const auto granted = _rewardService->ProcessRewardAction(
        RewardContext::CreatureCoinCurrencyTopUp,
        RewardString::FromRewardParts(RewardAction::Grant, RewardType::Resource, animalCurrency->Id, needed));
    if (granted.HasError()) {
        CreatureCoinTopUpViewModelLog.Error("Failed to grant animal currency for creature coin top up: " +
                                            granted.ErrorCode);
        // The refund mirrors the revoke, with the same context, currency id and amount. If 30 were
        // taken, 30 are granted back.
        _rewardService->ProcessRewardAction(
            RewardContext::CreatureCoinCurrencyTopUp,
            RewardString::FromRewardParts(RewardAction::Grant, RewardType::Resource, _hardCurrencyModel->Id, needed));
        return;
    }

    // Copied out of the state before GoBack, so that the call below does not depend on what
    // leaving the screen does to that state.
    const auto callback = CurrentState().OnPurchaseCallback;
    GoBack();
    if (callback) callback();
}

} // namespace vallowyn

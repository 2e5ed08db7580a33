/*
 * Runs two confirmation forms that leave the actual sale or purchase to whoever opened them.
 * Initialize copies the prepared texts and flags from the form's state into bindable properties
 * and keeps the callbacks passed along with them. The confirming buttons call their callback and
 * then close the form with GoBack. The clone form also follows the remaining time of its model and
 * can lead on to the chain screen.
 */
#include "merge/screens/MergeConfirmations.h"

#include <algorithm>

#include "contracts/ui/FormType.h"
#include "contracts/ui/IForms.h"
#include "core/time/TimeHelper.h"
#include "merge/screens/MergeObjectChainViewModel.h"

namespace vallowyn {

void MergeCloneConfirmationViewModel::Describe(Fields<MergeCloneConfirmationViewModel>& fields) {
    fields.Base<UiViewModel>()
        .Property("Level", &MergeCloneConfirmationViewModel::Level)
        .Property("IconPath", &MergeCloneConfirmationViewModel::IconPath)
        .Property("RemainingTime", &MergeCloneConfirmationViewModel::RemainingTime)
        .Property("PurchaseCost", &MergeCloneConfirmationViewModel::PurchaseCost)
        .Property("PurchaseCostIconPath", &MergeCloneConfirmationViewModel::PurchaseCostIconPath)
        .Property("CanAfford", &MergeCloneConfirmationViewModel::CanAfford)
        .Property("CanAdWatch", &MergeCloneConfirmationViewModel::CanAdWatch)
        .Property("RarityIndex", &MergeCloneConfirmationViewModel::RarityIndex)
        .Command("PurchaseButtonClicked", &MergeCloneConfirmationViewModel::PurchaseButtonClicked)
        .Command("ChainDetailClicked", &MergeCloneConfirmationViewModel::ChainDetailClicked);
}

void MergeCloneConfirmationViewModel::Register(ServiceContainer& services) {
    _forms = services.Resolve<IForms>();
}

void MergeCloneConfirmationViewModel::Initialize(const UserReadGuard&) {
    const State& state = CurrentState();
    Level.Set(state.Level);
    IconPath.Set(state.IconPath);
    PurchaseCost.Set(state.PurchaseCost);
    PurchaseCostIconPath.Set(state.PurchaseCostIconPath);
    CanAfford.Set(state.CanAfford);
    RarityIndex.Set(state.RarityIndex);
    CanAdWatch.Set(state.CanAdWatch);
    _purchase = state.PurchaseClickCallback;
    // Comes after all the copies on purpose: without a model the offer still shows its price and
    // level, and only the countdown is missing.
    if (!state.Model) return;
    // The time is held at zero before the cast drops the fraction, so 59.9 is formatted as 59
    // seconds and -0.4 as 0. The subscription is made on behalf of this view model, whose property
    // the callback writes.
    state.Model->RemainingTime.Subscribe(*this, [this](float remaining) {
        RemainingTime.Set(TimeHelper::GetTimeRemainingStringHours(std::int64_t(std::max(0.f, remaining))));
    });
}

// The callback runs while the form is still open, and the form closes afterwards in any case, even
// when no callback was given.
void MergeCloneConfirmationViewModel::PurchaseButtonClicked() {
    if (_purchase) _purchase();
    GoBack();
}

// Needs both the form service and a model, since the chain is found by the model's definition id;
// otherwise the click does nothing. The purchase callback is not touched.
void MergeCloneConfirmationViewModel::ChainDetailClicked() {
    if (!_forms || !CurrentState().Model) return;
    _forms->OpenWithPrevious(FormType::MergeObjectChainForm,
                             MergeObjectChainState{.MergeObjectDefinitionId = CurrentState().Model->DefinitionId});
}

void MergeSellConfirmationViewModel::Describe(Fields<MergeSellConfirmationViewModel>& fields) {
    fields.Base<UiViewModel>()
        .Property("Level", &MergeSellConfirmationViewModel::Level)
        .Property("SellValue", &MergeSellConfirmationViewModel::SellValue)
        .Property("IconPath", &MergeSellConfirmationViewModel::IconPath)
        .Property("RarityIndex", &MergeSellConfirmationViewModel::RarityIndex)
        .Command("SellButtonClicked", &MergeSellConfirmationViewModel::SellButtonClicked)
        .Command("MergeObjectCardClicked", &MergeSellConfirmationViewModel::MergeObjectCardClicked);
}

void MergeSellConfirmationViewModel::Initialize(const UserReadGuard&) {
    const State& state = CurrentState();
    Level.Set(state.Level);
    SellValue.Set(state.SellValue);
    IconPath.Set(state.IconPath);
    RarityIndex.Set(state.RarityIndex);
    _details = state.MergeObjectDetailsClickCallback;
    _sell = state.SellClickCallback;
}

void MergeSellConfirmationViewModel::SellButtonClicked() {
    if (_sell) _sell();
    GoBack();
}

// Unlike the sell button this does not call GoBack, so looking at the details does not answer the
// question.
void MergeSellConfirmationViewModel::MergeObjectCardClicked() {
    if (_details) _details();
}

} // namespace vallowyn

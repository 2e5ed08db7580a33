// The two questions of the board: selling a rare object, and buying a timed clone.
#pragma once

#include <functional>
#include <string>

#include "contracts/merge/MergeObjectModel.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class IForms;

// Filled by whoever opens the form. Level and cost arrive as finished texts, so the form formats
// nothing but the remaining time.
struct MergeCloneConfirmationState {
    // May be null: the form then shows no countdown, and its link to the chain does nothing.
    MergeObjectPtr Model;
    std::string Level;
    std::string IconPath;
    std::string PurchaseCost;
    std::string PurchaseCostIconPath;
    bool CanAfford = false;
    int RarityIndex = 0;
    bool CanAdWatch = false;
    // May be empty, in which case the purchase button only closes the form.
    std::function<void()> PurchaseClickCallback;
};

// Offers a clone for its price while its time runs.
class MergeCloneConfirmationViewModel final : public UiViewModelWith<MergeCloneConfirmationState> {
public:
    using State = MergeCloneConfirmationState;

    static void Describe(Fields<MergeCloneConfirmationViewModel>& fields);

    void PurchaseButtonClicked();
    void ChainDetailClicked();

    StringProperty Level;
    StringProperty IconPath;
    // The one property that is not copied from the state: it is rewritten whenever the model
    // reports a new remaining time.
    StringProperty RemainingTime;
    StringProperty PurchaseCost;
    StringProperty PurchaseCostIconPath;
    BoolProperty CanAfford;
    BoolProperty CanAdWatch;
    IntProperty RarityIndex;

private:
    void Register(ServiceContainer& services) override;
    void Initialize(const UserReadGuard& user) override;

    // Not owned, and null when the service could not be resolved.
    IForms* _forms = nullptr;
    std::function<void()> _purchase;
};

// Holds no model, only ready texts and two callbacks, so the form cannot follow later changes to
// the object.
struct MergeSellConfirmationState {
    std::string Level;
    std::string SellValue;
    std::string IconPath;
    int RarityIndex = 0;
    // Both callbacks are optional and are checked before each call.
    std::function<void()> MergeObjectDetailsClickCallback;
    std::function<void()> SellClickCallback;
};

// Asks before a rare object is sold.
class MergeSellConfirmationViewModel final : public UiViewModelWith<MergeSellConfirmationState> {
public:
    using State = MergeSellConfirmationState;

    static void Describe(Fields<MergeSellConfirmationViewModel>& fields);

    void SellButtonClicked();
    void MergeObjectCardClicked();

    StringProperty Level;
    StringProperty SellValue;
    StringProperty IconPath;
    IntProperty RarityIndex;

private:
    void Initialize(const UserReadGuard& user) override;

    std::function<void()> _details;
    std::function<void()> _sell;
};

} // namespace vallowyn

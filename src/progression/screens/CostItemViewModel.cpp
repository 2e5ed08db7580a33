/*
 * Fills the tile for one cost from a Data value and opens the merge chain form for its object. Set
 * copies the data, decides whether enough is held, and picks one of three ways to write the
 * quantity. Register must run first, because the localized texts and the form command use the
 * services it fetches.
 */
#include "progression/screens/CostItemViewModel.h"

#include "base/text/Numbers.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/IForms.h"
#include "contracts/ui/RewardFormStates.h"
#include "core/lookup/ILocalizationService.h"

namespace vallowyn {

void CostItemViewModel::Describe(Fields<CostItemViewModel>& fields) {
    using Self = CostItemViewModel;
    fields.Base<ViewModelBase>()
        .Property("Quantity", &Self::Quantity)
        .Property("Image", &Self::Image)
        .Property("Level", &Self::Level)
        .Property("TaskState", &Self::TaskState)
        .Property("QuantityFontColor", &Self::QuantityFontColor)
        .Property("RarityIndex", &Self::RarityIndex)
        .Property("InBackpack", &Self::InBackpack)
        .Property("CanClaim", &Self::CanClaim)
        .Command("OpenMergeObjectChainForm", &Self::OpenMergeObjectChainForm);
}

void CostItemViewModel::Register(ServiceContainer& services) {
    _forms = &services.Require<IForms>();
    _texts = &services.Require<ILocalizationService>();
}

void CostItemViewModel::Set(const Data& data) {
    // Kept whole because OpenMergeObjectChainForm needs the Id later, when the player taps.
    _data = data;
    Level.Set(std::to_string(data.Level));
    RarityIndex.Set(data.RarityIndex);
    Image.Set(data.Image);
    InBackpack.Set(data.InBackpack);
    // Holding exactly the amount asked is enough. The default of -1 held fails even against a
    // quantity of 0.
    const bool canClaim = data.Quantity <= data.QuantityHeld;
    CanClaim.Set(canClaim);

    const std::string held = ShortestText(data.QuantityHeld);
    const std::string asked = ShortestText(data.Quantity);
    // Tested before the negative case, so SwapFont wins when both apply. This branch sets
    // TaskState, while the other two set QuantityFontColor.
    if (data.SwapFont) {
        TaskState.Set(canClaim ? "Claimable" : "InProgress");
        Quantity.Set(_texts->Get(canClaim ? "LOC_TASK_QUANTITY_ENOUGH" : "LOC_TASK_QUANTITY_NOT_ENOUGH", held, asked));
    } else if (data.QuantityHeld < 0) {
        Quantity.Set(asked);
        QuantityFontColor.Set("#9C6E00");
    } else {
        // With 3 held of 5 the tile reads "3/5" in the second colour; with 5 of 5 it takes the
        // first.
        Quantity.Set(held + "/" + asked);
        QuantityFontColor.Set(canClaim ? "#60C736" : "#EE3B4C");
    }
}

void CostItemViewModel::OpenMergeObjectChainForm() {
    _forms->OpenWithPrevious(FormType::MergeObjectChainForm,
                             MergeObjectChainState{.MergeObjectDefinitionId = _data.Id});
}

} // namespace vallowyn

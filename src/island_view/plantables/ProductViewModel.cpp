/*
 * Turns one generator output record into the texts, flags and icon of a product row. Register
 * fetches the services first, since Set calls several of them without a null check. Set then keeps
 * a copy of the record and fills the properties in order, because later ones read back earlier
 * ones: the hint depends on the resource flag, and the amount depends on the payout text. The
 * row's chain button works later from the kept copy.
 */
#include "island_view/plantables/ProductViewModel.h"

#include <cmath>
#include <string>

#include "contracts/economy/IResourceService.h"
#include "contracts/economy/RewardDefinitions.h"
#include "contracts/island/IGeneratorService.h"
#include "contracts/merge/IMergeLookup.h"
#include "contracts/progression/ITaskChainService.h"
#include "contracts/social/ITradeService.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/IForms.h"
#include "contracts/ui/RewardFormStates.h"
#include "core/format/NumberFormatter.h"
#include "core/rewards/RewardType.h"

namespace vallowyn {

void ProductViewModel::Describe(Fields<ProductViewModel>& fields) {
    fields.Base<ViewModelBase>()
        .Property("IsResource", &ProductViewModel::IsResource)
        .Property("ShowPayoutText", &ProductViewModel::ShowPayoutText)
        .Property("ShowGeneratorLevel", &ProductViewModel::ShowGeneratorLevel)
        .Property("ShowBecomesArrow", &ProductViewModel::ShowBecomesArrow)
        .Property("ShowHiddenProductIcon", &ProductViewModel::ShowHiddenProductIcon)
        .Property("IsHidden", &ProductViewModel::IsHidden)
        .Property("IsImproved", &ProductViewModel::IsImproved)
        .Property("IsNew", &ProductViewModel::IsNew)
        .Property("DisplayHint", &ProductViewModel::DisplayHint)
        .Property("DisplayTradeBadge", &ProductViewModel::DisplayTradeBadge)
        .Property("IconPath", &ProductViewModel::IconPath)
        .Property("PayoutText", &ProductViewModel::PayoutText)
        .Property("AmountText", &ProductViewModel::AmountText)
        .Property("PayoutTextColor", &ProductViewModel::PayoutTextColor)
        .Property("MergeItemLevel", &ProductViewModel::MergeItemLevel)
        .Property("RewardGeneratesAtLevel", &ProductViewModel::RewardGeneratesAtLevel)
        .Property("EnableMergeChainButton", &ProductViewModel::EnableMergeChainButton)
        .Property("MergeLevelBackGroundImageIndex", &ProductViewModel::MergeLevelBackGroundImageIndex)
        .Property("ShowTimer", &ProductViewModel::ShowTimer)
        .Property("ReadyToShow", &ProductViewModel::ReadyToShow)
        .Property("RewardRarityIndex", &ProductViewModel::RewardRarityIndex)
        .Command("OpenMergeObjectChainForm", &ProductViewModel::OpenMergeObjectChainForm);
}

void ProductViewModel::Register(ServiceContainer& services) {
    _resources = &services.Require<IResourceService>();
    _generators = &services.Require<IGeneratorService>();
    _merge = &services.Require<IMergeLookup>();
    _taskChains = &services.Require<ITaskChainService>();
    _trades = &services.Require<ITradeService>();
    // The form stack belongs to the screen, and is absent until one has been made.
    _forms = services.Resolve<IForms>();
}

void ProductViewModel::Set(const GeneratorOutput& record) {
    // SetPayoutText and OpenMergeObjectChainForm read this copy, so it has to be stored before
    // either runs.
    _record = record;
    const Reward& reward = record.Reward;

    IsResource.Set(reward.Type == RewardType::Resource);
    ShowPayoutText.Set(IsResource.Value() || record.ShowGeneratorLevel);
    // A level of zero or below reads as "1", so the row never shows a level under the first.
    RewardGeneratesAtLevel.Set(record.GeneratorLevel > 0 ? NumberFormatter::FormatNumberString(record.GeneratorLevel)
                                                         : "1");

    // Only plain merge objects get a level, a chain button and a rarity here; MergeObjectAutoMerge
    // shares just the icon and payout text in SetPayoutText.
    if (reward.Type == RewardType::MergeObject) {
        MergeItemLevel.Set(std::to_string(_merge->GetMergeObjectLevel(reward.Id)));
        EnableMergeChainButton.Set(record.EnableMergeChainButton);
        const auto rarity = _merge->GetMergeObjectRarity(reward.Id);
        // An object without a rarity falls back to index 0.
        RewardRarityIndex.Set(rarity ? rarity->Index : 0);
    }

    IsNew.Set(record.IsNew);
    IsImproved.Set(record.IsImproved);
    MergeLevelBackGroundImageIndex.Set(record.IsImproved ? 1 : 0);

    // An improved product gets no task hint, even when an active task needs it.
    if (!IsResource.Value())
        DisplayHint.Set(!record.IsImproved && _taskChains->IsNeededInActiveTask(RewardType::MergeObject, reward.Id));
    // The task hint takes precedence: trades are asked about only while no hint shows.
    if (!DisplayHint.Value()) DisplayTradeBadge.Set(_trades->IsNeededInTrade(RewardType::MergeObject, reward.Id));

    ShowBecomesArrow.Set(record.ShowBecomesArrow);
    // Asking for the hidden icon is enough to hide the product, even if the record's own IsHidden
    // is false.
    IsHidden.Set(record.IsHidden || record.ShowHiddenProductIcon);
    ShowHiddenProductIcon.Set(record.ShowHiddenProductIcon);

    // Must come before AmountText, which is built from the PayoutText written here.
    SetPayoutText();
    // A run's amount below a thousand is written out in full, as the notice of its pick writes it: the compact form
    // would round 7.5 leaves to 8.
    const std::string amount =
        reward.Quantity < 1000 ? reward.QuantityText() : NumberFormatter::FormatNumberString(reward.Quantity);
    // A resource with quantity 5 and interval 1 has a rate, which is repeated as it stands. With
    // interval 60 the payout text is empty, so the tile reads "x" and the quantity. A merge
    // object's payout text gets the "x" in front. With no payout text and a quantity of zero, the
    // tile stays blank.
    AmountText.Set(!PayoutText.Value().empty() ? (IsResource.Value() ? PayoutText.Value() : "x" + PayoutText.Value())
                   : reward.Quantity > 0       ? "x" + amount
                                               : "");
    // Raised last, once the row's other values are in place.
    ReadyToShow.Set(true);
}

void ProductViewModel::SetPayoutText() {
    const Reward& reward = _record.Reward;
    switch (reward.Type) {
    case RewardType::Resource: {
        const auto resource = _resources->GetResource(reward.Id);
        // When the lookup finds no definition, the icon path keeps its previous value.
        if (resource && resource->Definition) IconPath.Set(resource->Definition->Icon);
        // Only a once-a-second rate reads well as a rate.
        PayoutText.Set(_record.PayoutInterval == 1 ? NumberFormatter::FormatNumberString(reward.Quantity) + "/s" : "");
        break;
    }
    case RewardType::MergeObject:
    case RewardType::MergeObjectAutoMerge: {
        if (const auto definition = _merge->GetMergeObjectDefinition(reward.Id)) IconPath.Set(definition->Icon);
        // Overrides the value from Set, which is false for a merge object unless the record asks
        // for the generator level.
        ShowPayoutText.Set(true);
        PayoutText.Set(reward.QuantityText());
        break;
    }
    // Other reward types leave icon and payout text untouched, so on a fresh row the amount comes
    // from the quantity alone.
    default: break;
    }
}

void ProductViewModel::OpenMergeObjectChainForm() {
    // The form stack is looked up once, in Register, and may be null. Auto-merge objects don't
    // open the chain either.
    if (_record.Reward.Type != RewardType::MergeObject || !_forms) return;
    _forms->OpenWithPrevious(FormType::MergeObjectChainForm, MergeObjectChainState{_record.Reward.Id});
}

} // namespace vallowyn

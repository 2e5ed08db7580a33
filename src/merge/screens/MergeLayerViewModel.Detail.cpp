// The selection, the detail panel, selling and buying clones.
#include "merge/screens/MergeLayerViewModel.h"

#include <fmt/format.h>

#include "base/text/Numbers.h"
#include "contracts/economy/ICostOverrideService.h"
#include "contracts/economy/IResourceService.h"
#include "contracts/economy/IRewardService.h"
#include "contracts/economy/ISharedContextUtil.h"
#include "contracts/economy/IVIPService.h"
#include "contracts/economy/RewardDefinitions.h"
#include "contracts/merge/IMergeService.h"
#include "contracts/progression/IPermissionService.h"
#include "contracts/progression/ITaskChainService.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/IForms.h"
#include "core/logging/Logger.h"
#include "core/lookup/ILocalizationService.h"
#include "core/rewards/RewardType.h"
#include "core/time/TimeHelper.h"
#include "merge/screens/MergeConfirmations.h"
#include "merge/screens/MergeObjectChainViewModel.h"
#include "ui/audio/IAudioProducer.h"
#include "ui/shell/ResourceLoader.h"

namespace vallowyn {
namespace {

// Fills the detail panel for the object in hand, and carries out its sale or the purchase of a
// clone. A tap reaches OnCellSelected, which puts the cell in _hand and ends in FillDetailPanel.
// That method sets its flags first, because FillSellValue and FillInstruction read them back from
// the properties. A sale runs from SellButtonClick to SellSelectedMergeItem, with a confirmation
// form between them for some objects, and a purchase runs from the clone form to PurchaseClone.
// These actions look in _hand again when they run, so an answer that arrives with nothing selected
// sells and buys nothing.
constexpr Logger MergeLayerViewModelDetailLog("MergeLayerViewModel");

constexpr const char* RareFontColour = "#9C6E04";
constexpr const char* PlainFontColour = "#FFFFFF";
// Used for the cost text as well as the button text while a clone can be paid for. When it cannot,
// the two take different colours.
constexpr const char* ActiveButtonColour = "#FFFFFF";
constexpr const char* InactiveButtonColour = "#E1C689";
constexpr const char* InactiveCostColour = "#EE3B4C";

} // namespace

void MergeLayerViewModel::OnCellSelected(MergeCellViewModel& cell, MergeObjectPtr object) {
    // A second tap on the selected cell acts as a double tap, except on a consumable.
    if (&cell == _hand.Cell()) {
        const auto definition = object ? _merge->GetMergeObjectDefinition(object->DefinitionId) : nullptr;
        if (!definition || definition->InteractionType != MergeInteractionType::Consumable) cell.OnDoubleTapTile();
        return;
    }

    // _selection holds the countdown subscription that OnDrag makes for a clone. Dropping it here
    // stops the former clone from writing its remaining time into the panel of the new selection.
    _selection.Clear();
    HasItemDescription.Set(object != nullptr);
    if (!object) {
        SelectOffGrid();
        return;
    }
    CanSellMergeItem.Set(CanSell(object));
    // The cell goes into the hand before the calls below: the clone form takes its object from
    // _hand, and FillDetailPanel asks _hand for the cell's lock state.
    _hand.SelectCell(&cell);
    MergeCursor.Set(cell.CellIndex());
    // Remembered for OnPermissionsChanged, which keeps the buttons' parent on for a clone although
    // a clone cannot be sold.
    _isClone = object->IsClone.Value();
    if (_isClone) OpenMergeCloneConfirmationForm();
    FillDetailPanel(object);
}

// Null means no selection, shown to the view as cursor -1. The description flag follows the cell,
// so a caller that wants it otherwise, as OnDrag does, must set it after this call.
void MergeLayerViewModel::SetSelectedCell(MergeCellViewModel* cell) {
    _hand.SelectCell(cell);
    HasItemDescription.Set(cell != nullptr);
    MergeCursor.Set(cell ? cell->CellIndex() : -1);
}

void MergeLayerViewModel::SelectOffGrid() {
    SetSelectedCell(nullptr);
    ResetDragImage();
    HasItemDescription.Set(false);
}

// A clone is refused whatever its definition says. A missing object, a missing definition or an
// empty sell reward also gives false, so the button is not offered for a sale that pays nothing.
bool MergeLayerViewModel::CanSell(const MergeObjectPtr& object) const {
    if (!object || !_permissions->HasPermission(Feature::MergeSell) || object->IsClone.Value()) return false;
    const auto definition = _merge->GetMergeObjectDefinition(object->DefinitionId);
    return definition && !definition->SellReward.IsEmpty() && object->IsMovable;
}

bool MergeLayerViewModel::CanSplit(const MergeObjectPtr& object) const {
    return object && !object->IsClone.Value() && _merge->IsHigherThanActiveTaskRequirement(object->DefinitionId) &&
           _permissions->HasPermission(Feature::MergeSplit);
}

std::string MergeLayerViewModel::LevelLabel(const std::string& definitionId) const {
    return fmt::format("{} {}", _texts->Get("LOC_LVL_LABEL"), _merge->GetMergeObjectLevel(definitionId));
}

// Without an object or a definition it returns before the first property is set, so the panel
// keeps what it showed.
void MergeLayerViewModel::FillDetailPanel(const MergeObjectPtr& object) {
    if (!object) return;
    const auto definition = _merge->GetMergeObjectDefinition(object->DefinitionId);
    if (!definition) return;

    // The flags come before the texts: FillInstruction reads IsMergeObjectSplittable and
    // IsSelectedCellLocked, and FillSellValue reads HasVipMultiplier.
    IsMergeObjectSplittable.Set(CanSplit(object));
    CanSellMergeItem.Set(CanSell(object));
    // A clone is not for sale, but the parent of the buttons stays on for it, since the clone has
    // a purchase to offer.
    IsButtonsParentEnabled.Set(object->IsClone.Value() || CanSellMergeItem.Value());
    // With no cell in hand the flag is true. FillInstruction tests the cell itself before the
    // flag, so an object without a cell does not get the text for a locked one.
    IsSelectedCellLocked.Set(!_hand.Cell() || _hand.Cell()->IsLocked.Value());
    IsMergeItemConsumable.Set(definition->InteractionType == MergeInteractionType::Consumable);

    // Reset first, because the object shown before may have left it true and only the branch below
    // sets it again.
    HasVipMultiplier.Set(false);
    if (IsMergeItemConsumable.Value() && !definition->SellReward.IsEmpty()) {
        // The test for an empty reward makes front() valid here. Only the first reward decides on
        // the chip; one that is not a resource has percentage 0 and gets none.
        const Reward reward = definition->SellReward.ToList().front();
        const auto currency = reward.Type == RewardType::Resource ? _resources->GetResource(reward.Id) : nullptr;
        const float percentage =
            currency && currency->Definition ? currency->Definition->VIPGrantMultiplierPercentage : 0;
        if (percentage > 0 && _vip->GetVIP()->IsVIPActive()) {
            HasVipMultiplier.Set(true);
            VipMultiplierValue.Set(ShortestText(percentage));
        }
    }

    const std::string level = LevelLabel(definition->Id);
    const auto rarity = _merge->GetMergeObjectRarity(definition->Id);
    SelectedMergeObjectRarity.Set(rarity ? rarity->Name : "");
    SelectedMergeObjectRarityIndex.Set(rarity ? rarity->Index : 0);
    // Indexes 0 and 2 take the first colour. Index 1, indexes from 3 up and an object with no
    // rarity take white.
    FontColour.Set(rarity && (rarity->Index == 0 || rarity->Index == 2) ? RareFontColour : PlainFontColour);
    MergeItemLevel.Set(level);
    // FillInstruction replaces this name when the cell is locked, so it has to run after this
    // line.
    SelectedMergeObjectName.Set(_texts->Get(definition->Name) + " | " + level);
    SellLabel.Set(IsMergeItemConsumable.Value() ? "LOC_MERGELAYER_COLLECT_BUTTON" : "LOC_MERGELAYER_SELL");
    FillSellValue(*definition);
    FillInstruction(*definition);
}

// SellButtonClick quotes the text set here in its question, so the panel and the question name the
// same amount.
void MergeLayerViewModel::FillSellValue(const MergeObjectDefinition& definition) {
    if (definition.SellReward.IsEmpty()) {
        SellItemValue.Set("");
        return;
    }
    const Reward reward = definition.SellReward.ToReward();
    IsTimeSkiper.Set(reward.Type == RewardType::TimeSkip);
    switch (reward.Type) {
    case RewardType::TimeSkip:
        SellItemValue.Set(TimeHelper::GetTimeRemainingStringHours(reward.WholeQuantity()));
        break;
    case RewardType::PlayerXP:
        SellItemValue.Set("+" + reward.QuantityText());
        SellItemIcon.Set(ResourceLoader::PlayerXpImage);
        break;
    case RewardType::Resource: {
        // Beside the pass's chip the panel shows the plain amount that the chip raises; without a chip it shows what
        // the sale pays, which the pass may raise too, and so does the question before a rare sale.
        Reward paid = reward;
        if (!HasVipMultiplier.Value()) paid.Quantity = _resources->RaisedGrant(reward.Id, reward.Quantity);
        SellItemValue.Set("+" + paid.QuantityText());
        if (const auto resource = _resources->GetResource(reward.Id); resource && resource->Definition)
            SellItemIcon.Set(resource->Definition->Icon);
        break;
    }
    default: break;
    }
}

// The first case that fits wins, so the order matters. A dormant cell is tested before a locked
// one, and an object that an active task needs gets the line about giving even if it can also be
// split.
void MergeLayerViewModel::FillInstruction(const MergeObjectDefinition& definition) {
    const MergeCellViewModel* cell = _hand.Cell();
    if (cell && cell->IsDormant.Value()) {
        Description.Set(_texts->Get("LOC_MERGELAYER_MERGETOUNLOCK"));
    } else if (cell && IsSelectedCellLocked.Value()) {
        SelectedMergeObjectName.Set(_texts->Get("LOC_MERGELAYER_EXTRASPACE"));
        // A cell with no level of its own opens with a merge beside it.
        const std::string& level = cell->UnlockLevel.Value();
        Description.Set(level.empty() ? _texts->Get("LOC_MERGELAYER_UNLOCKBYNEIGHBOUR")
                                      : _texts->Get("LOC_MERGELAYER_UNLOCKEXTRASPACE", level));
    } else if (definition.InteractionType == MergeInteractionType::Spawner) {
        Description.Set(_texts->Get("LOC_MERGELAYER_TAPTOSPAWN"));
    } else if (_tasks->IsNeededInActiveTask(RewardType::MergeObject, definition.Id)) {
        Description.Set(_texts->Get("LOC_MERGELAYER_TAPTOGIVE"));
    } else if (IsMergeObjectSplittable.Value()) {
        // The split is paid for at the second tap, with no question, so its line names the price.
        const std::vector<Reward> price = definition.SplitCost.ToList();
        // A free split has no first entry to read and takes the line without a price. Otherwise
        // only the first reward of the cost is named: a quantity text of "5" and a reward named
        // "Gems" give "5 Gems".
        Description.Set(price.empty()
                            ? _texts->Get("LOC_MERGELAYER_TAPTOSPLIT")
                            : _texts->Get("LOC_MERGELAYER_TAPTOSPLIT_PRICE",
                                          price.front().QuantityText() + " " +
                                              _rewards->GetNameForReward(price.front().Type, price.front().Id)));
    } else {
        // The top of a chain merges no further, so the board's usual line would promise what it then refuses.
        Description.Set(
            _texts->Get(definition.Becomes.empty() ? "LOC_MERGELAYER_TOPOFCHAIN" : "LOC_MERGELAYER_INSTRUCTIONS_COPY"));
    }
}

// Only a Normal object of rarity index 2 or higher raises the question. A Normal object of index
// 1, or a consumable of index 3, is sold at once.
void MergeLayerViewModel::SellButtonClick() {
    if (!_hand.Object()) return;
    const auto definition = _merge->GetMergeObjectDefinition(_hand.Object()->DefinitionId);
    const auto rarity = _merge->GetMergeObjectRarity(_hand.Object()->DefinitionId);
    if (definition && rarity && rarity->Index >= 2 && definition->InteractionType == MergeInteractionType::Normal) {
        std::string value = SellItemValue.Value();
        // The panel's value carries a plus sign that does not belong in a sentence: "+25" becomes
        // "25".
        std::erase(value, '+');
        _forms->OpenWithPrevious(FormType::MergeSellConfirmationForm,
                                 MergeSellConfirmationViewModel::State{
                                     .Level = std::to_string(_merge->GetMergeObjectLevel(definition->Id)),
                                     .SellValue = _texts->Get("LOC_MERGESELLCONFIRMATION_COPY", value,
                                                              _texts->Get("LOC_SERVER_RESOURCES_MERGE_NAME")),
                                     .IconPath = definition->Icon,
                                     .RarityIndex = rarity->Index,
                                     .MergeObjectDetailsClickCallback = Guard([this] { OpenMergeObjectChainForm(); }),
                                     .SellClickCallback = Guard([this] { SellSelectedMergeItem(); }),
                                 });
        return;
    }
    SellSelectedMergeItem();
}

// Reached from the button directly or from the confirmation form, so the hand is tested again: the
// selection may have gone while the form was open.
void MergeLayerViewModel::SellSelectedMergeItem() {
    if (!_hand.Object()) {
        MergeLayerViewModelDetailLog.Error("Error getting Merge Item information");
        return;
    }
    // The service finds the object by its coordinates on the shown board. _gridIndex must
    // therefore be the board that the selection was made on, which SwitchGrid ensures by clearing
    // the selection.
    const auto sold = _merge->SellMergeObject(_hand.Object()->Coordinates, _gridIndex);
    if (sold.HasError()) {
        MergeLayerViewModelDetailLog.Error("Error selling Merge Item: {}", sold.ErrorCode);
        InvalidActionTrigger.Set();
        return;
    }
    PlaySound("MergeItemSell");
    // The sold object must not stay selected, or the panel would go on offering actions for it.
    SetSelectedCell(nullptr);
    HasItemDescription.Set(false);
}

void MergeLayerViewModel::OpenMergeObjectChainForm() {
    if (!_hand.Object()) return;
    _forms->OpenWithPrevious(FormType::MergeObjectChainForm,
                             MergeObjectChainViewModel::State{.MergeObjectDefinitionId = _hand.Object()->DefinitionId});
}

void MergeLayerViewModel::OpenMergeCloneConfirmationForm() {
    if (!_hand.Object()) return;
    const auto definition = _merge->GetMergeObjectDefinition(_hand.Object()->DefinitionId);
    if (!definition) return;
    const OverridableCost cost = _costs->GetCost(CostType::MergeClone, definition->Id);
    const Reward price = cost.Cost.ToReward();
    const auto resource = _resources->GetResource(price.Id);
    const auto rarity = _merge->GetMergeObjectRarity(definition->Id);
    // CanAfford covers the price alone and the ad is passed beside it, whereas FillCloneDetail
    // counts either of them as enough.
    _forms->OpenWithPrevious(
        FormType::MergeCloneConfirmationForm,
        MergeCloneConfirmationViewModel::State{
            .Model = _hand.Object(),
            .Level = std::to_string(_merge->GetMergeObjectLevel(definition->Id)),
            .IconPath = definition->Icon,
            .PurchaseCost = price.QuantityText(),
            .PurchaseCostIconPath = resource && resource->Definition ? resource->Definition->Icon : "",
            .CanAfford = _rewards->CanPerformRevokes(cost.Cost),
            .RarityIndex = rarity ? rarity->Index : 0,
            .CanAdWatch = cost.AdAvailable,
            .PurchaseClickCallback = Guard([this] { PurchaseClone(); }),
        });
}

void MergeLayerViewModel::PurchaseClone() {
    if (!_hand.Object()) {
        MergeLayerViewModelDetailLog.Error("Error getting Merge Item information.");
        return;
    }
    _costs->PayCost(CostType::MergeClone, _hand.Object()->Guid);
    _isClone = false;
    // The clone's time may have run out while the form was open. Then the selection is dropped;
    // otherwise the panel is filled again from the object's present state.
    if (_hand.Object()->RemainingTime.Value() <= 0) {
        SetSelectedCell(nullptr);
    } else {
        FillDetailPanel(_hand.Object());
    }
}

// Stands in for FillDetailPanel while a clone is dragged. OnDrag sets the split and sell flags
// itself before calling it.
void MergeLayerViewModel::FillCloneDetail() {
    if (!_hand.Object()) {
        SetSelectedCell(nullptr);
        return;
    }
    Description.Set(_texts->Get("LOC_MERGELAYER_CLONEDITEMDETAIL"));
    const OverridableCost cost = _costs->GetCost(CostType::MergeClone, _hand.Object()->DefinitionId);
    // An ad is as good as the price: with a cost of 50, only 20 in hand and an ad available, this
    // is true and both texts take the active colour.
    const bool canAfford = _rewards->CanPerformRevokes(cost.Cost) || cost.AdAvailable;
    CanAffordClonedItem.Set(canAfford);
    ButtonFontColor.Set(canAfford ? ActiveButtonColour : InactiveButtonColour);
    CostFontColor.Set(canAfford ? ActiveButtonColour : InactiveCostColour);
    ClonedItemPurchaseCost.Set(cost.Cost.ToReward().QuantityText());
}

} // namespace vallowyn

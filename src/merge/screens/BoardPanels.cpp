/*
 * Fills the bindable properties of three controls around the board and turns their presses into
 * callbacks supplied by whoever calls Set. Set stores what the control needs from its Data record,
 * and the commands later read that stored state and skip a callback that was not given. The
 * selector button polls its grid once a frame to keep its fill current, while the split button
 * looks again when a MergeGridChangedEvent arrives. Register finds the services, so it has to run
 * before Set for the split cost, the affordability and the count of new objects to be worked out.
 */
#include "merge/screens/BoardPanels.h"

#include <fmt/format.h>

#include "base/async/FrameLoop.h"
#include "base/reactive/MessageBroker.h"
#include "contracts/economy/IRewardService.h"
#include "contracts/merge/IMergeService.h"
#include "merge/screens/MergeCellViewModel.h"

namespace vallowyn {

void MergeBoxSelectorViewModel::Describe(Fields<MergeBoxSelectorViewModel>& fields) {
    fields.Base<UiViewModel>()
        .Property("Icon", &MergeBoxSelectorViewModel::Icon)
        .Property("BoxNumber", &MergeBoxSelectorViewModel::BoxNumber)
        .Property("IsSelected", &MergeBoxSelectorViewModel::IsSelected)
        .Property("IsSocial", &MergeBoxSelectorViewModel::IsSocial)
        .Property("CapacityPercentage", &MergeBoxSelectorViewModel::CapacityPercentage)
        .Property("NewItemsQuantityInMergeBox", &MergeBoxSelectorViewModel::NewItemsQuantityInMergeBox)
        .Property("NewItemsNotificationEnabled", &MergeBoxSelectorViewModel::NewItemsNotificationEnabled)
        .Command("OnSelect", &MergeBoxSelectorViewModel::OnSelect)
        .Command("OnMergeItemDropped", &MergeBoxSelectorViewModel::OnMergeItemDropped);
}

void MergeBoxSelectorViewModel::Register(ServiceContainer& services) {
    _merge = services.Resolve<IMergeService>();
}

// Can be called again with another board. The old frame watch is dropped before the early return,
// because its callback reads _data.GridModel and Definition without a check and must not run on a
// record that lacks them.
void MergeBoxSelectorViewModel::Set(const Data& data) {
    _data = data;
    _watch.Clear();
    if (!_data.GridModel || !_data.GridModel->Definition) return;

    // The board's objects change without a message for moves, so the count is looked at once a frame.
    auto lastCount = std::make_shared<std::size_t>(_data.GridModel->MergeObjects.size());
    // Written once here because the watch below reacts only to a count that differs from the
    // starting one.
    UpdateFill();
    FrameLoop::Current().On(FramePhase::Update).Subscribe(_watch, [this, lastCount] {
        // The count is enough to go by, since the fill depends on how many objects there are and
        // not on which. An object swapped for another within a frame changes neither.
        if (const std::size_t count = _data.GridModel->MergeObjects.size(); count != *lastCount) {
            *lastCount = count;
            UpdateFill();
        }
    });

    const MergeGridDefinition& definition = *_data.GridModel->Definition;
    Icon.Set(definition.Icon);
    IsSelected.Set(_data.SelectedGridIndex == definition.Index);
    // Indices start at 0 but the player sees numbers from 1, so index 2 shows as "3".
    BoxNumber.Set(std::to_string(definition.Index + 1));
    IsSocial.Set(definition.Type == MergeType::Social);
    NewItemsNotificationEnabled.Set(_data.NewItemsNotificationEnabled);

    int newItems = 0;
    if (_merge) {
        if (const auto model = _merge->GetMergeModel(); model.Response) {
            const auto& counts = model.Response->NewMergeObjectsInGrid;
            // The counts are looked up by board index, and a list too short for this board leaves
            // the badge at 0. std::ssize gives a signed size, so the comparison with the int index
            // is between signed values.
            if (definition.Index >= 0 && definition.Index < std::ssize(counts)) newItems = counts[definition.Index];
        }
    }
    NewItemsQuantityInMergeBox.Set(std::to_string(newItems));
}

void MergeBoxSelectorViewModel::UpdateFill() {
    const int cells = _data.GridModel->Definition->GetGridSize();
    // A share from 0 to 1 rather than a percentage: 12 objects on 48 cells give 0.25. A grid size
    // of 0 gives 0 and avoids the division.
    CapacityPercentage.Set(cells > 0 ? float(_data.GridModel->MergeObjects.size()) / float(cells) : 0.f);
}

void MergeBoxSelectorViewModel::OnSelect() {
    if (!_data.GridModel || !_data.GridModel->Definition) return;
    // Opening the board counts as having seen its new objects, so the badge goes out even if no
    // select action was given.
    NewItemsNotificationEnabled.Set(false);
    if (_data.OnGridSelectAction) _data.OnGridSelectAction(_data.GridModel->Definition->Index);
}

void MergeBoxSelectorViewModel::OnMergeItemDropped() {
    if (!_data.GridModel || !_data.GridModel->Definition) return;
    if (_data.OnItemDropAction)
        _data.OnItemDropAction(_data.GridModel->Definition->Index, _data.GridModel->Definition->Type);
}

void SplitButtonViewModel::Describe(Fields<SplitButtonViewModel>& fields) {
    fields.Base<UiViewModel>()
        .Property("SplitCost", &SplitButtonViewModel::SplitCost)
        .Property("IsFull", &SplitButtonViewModel::IsFull)
        .Property("CanAfford", &SplitButtonViewModel::CanAfford)
        .Property("IsActive", &SplitButtonViewModel::IsActive)
        .Property("ButtonState", &SplitButtonViewModel::ButtonState)
        .Command("ToolTipButtonClicked", &SplitButtonViewModel::ToolTipButtonClicked)
        .Command("CloseToolTip", &SplitButtonViewModel::CloseToolTip)
        .Command("PerformSplit", &SplitButtonViewModel::PerformSplit);
}

void SplitButtonViewModel::Register(ServiceContainer& services) {
    _merge = services.Resolve<IMergeService>();
    _rewards = services.Resolve<IRewardService>();
    // Objects coming or going can fill the board or free a cell while the button is on show.
    // Messages that arrive before the first Set are ignored, as there is no grid index to ask
    // about yet.
    MessageBroker::Default().Subscribe<MergeGridChangedEvent>(*this, [this](const MergeGridChangedEvent&) {
        if (!_data || !_merge) return;
        const auto grid = _merge->GetGrid(_data->GridIndex);
        IsFull.Set(grid.Response && grid.Response->IsFull());
        UpdateState();
    });
}

void SplitButtonViewModel::Set(const Data& data) {
    _data = data;
    RewardString cost;
    // A missing cell, object or definition leaves the cost empty, and the steps below then work
    // with that empty cost.
    if (data.Cell && data.Cell->Object() && _merge) {
        if (const auto definition = _merge->GetMergeObjectDefinition(data.Cell->Object()->DefinitionId))
            cost = definition->SplitCost;
    }
    CanAfford.Set(_rewards && _rewards->CanPerformRevokes(cost));
    IsFull.Set(_merge && _merge->GetGrid(data.GridIndex).Response &&
               _merge->GetGrid(data.GridIndex).Response->IsFull());
    // New data closes the tooltip. This has to come before UpdateState, which would otherwise show
    // the button as still selected.
    IsActive.Set(false);
    UpdateState();
    if (!cost.IsEmpty()) SplitCost.Set(fmt::format("-{}", cost.ToList().front().QuantityText()));
}

void SplitButtonViewModel::UpdateState() {
    // A full board wins over an open tooltip: with IsFull and IsActive both true the state is
    // Disabled. It is worked out from those two properties, so call this after changing either.
    ButtonState.Set(IsFull.Value() ? UIState::Disabled : IsActive.Value() ? UIState::Selected : UIState::Active);
}

void SplitButtonViewModel::ToolTipButtonClicked() {
    IsActive.Set(true);
    UpdateState();
}

void SplitButtonViewModel::CloseToolTip() {
    IsActive.Set(false);
    UpdateState();
}

void SplitButtonViewModel::PerformSplit() {
    // Affordability is the value worked out in the last Set. The callback gets the cell's
    // coordinates at the time of the press.
    if (!_data || !CanAfford.Value() || !_data->Cell || !_data->SplitMergeObject) return;
    _data->SplitMergeObject(_data->Cell->Coordinates(), _data->GridIndex);
}

void UnlockMergeRowViewModel::Describe(Fields<UnlockMergeRowViewModel>& fields) {
    fields.Base<UiViewModel>()
        .Property("IsEnabled", &UnlockMergeRowViewModel::IsEnabled)
        .Property("PlayerCanAffordUpgrade", &UnlockMergeRowViewModel::PlayerCanAffordUpgrade)
        .Property("GridUnlockItem", &UnlockMergeRowViewModel::GridUnlockItem)
        .Command("UnlockNextBackpackExpansion", &UnlockMergeRowViewModel::UnlockNextBackpackExpansion);
}

void UnlockMergeRowViewModel::Set(const Data& data) {
    // With nothing left to sell the control hides and the rest of the data is not taken over.
    if (data.AllRowsUnlocked || !data.MergeGridUnlockItem) {
        IsEnabled.Set(false);
        return;
    }
    _onClick = data.OnClickCallback;
    _gridIndex = data.GridIndex;
    IsEnabled.Set(true);
    GridUnlockItem.Set(data.MergeGridUnlockItem);
}

void UnlockMergeRowViewModel::UnlockNextBackpackExpansion() {
    // _gridIndex stays empty until Set has made an offer, so a press before then does nothing.
    if (_onClick && _gridIndex) _onClick(*_gridIndex);
}

void UnlockMergeRowViewModel::SetAffordState(double /*playerBalance*/) {
    if (GridUnlockItem.Value()) PlayerCanAffordUpgrade.Set(false);
}

} // namespace vallowyn

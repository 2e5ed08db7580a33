// The storage keeps objects off the board, with their charges and their history. There they count for nothing.

#include "merge/board/MergeService.h"

#include <algorithm>

#include "base/reactive/MessageBroker.h"
#include "contracts/economy/IRewardService.h"
#include "core/lookup/IFormulaService.h"
#include "core/rewards/RewardType.h"
#include "core/tags/TagEvent.h"
#include "core/telemetry/Telemetry.h"

namespace vallowyn {
namespace {

// Reads the storage as it is at the call, so callers change it first: storing a third item logs a
// count of 3, and withdrawing one of those logs 2.
TelemetryPayload StorageDetails(const MergeStorageModel& storage, const MergeObjectModel& item) {
    return {{"ItemId", item.DefinitionId},
            {"StorageItemCount", storage.Items.size()},
            {"StorageSize", storage.UnlockedCells}};
}

} // namespace

// This is the live list and not a copy. TryStoreItem and WithdrawItem change it, so a loop that
// calls them needs a copy of its own.
const MergeObjectList& MergeService::GetStorageItems() const {
    return _model->Storage->Items;
}

int MergeService::GetTotalUnlockedCellsInStorage() const {
    return _model->Storage->UnlockedCells;
}

// The price is worked out anew on each call from the cells unlocked so far, so it may change with
// a purchase.
Reward MergeService::GetCostToUnlock() const {
    const MergeStorageDefinition& terms = _catalog.Storage();
    const auto price =
        _formulas->EvaluateString(terms.CostFormula, {{"SlotsUnlocked", GetTotalUnlockedCellsInStorage()}});
    return {RewardAction::Revoke, RewardType::Resource, terms.ResourceId, price.Response};
}

ServiceResponse<bool> MergeService::UnlockStorage() {
    // The cost is fixed before the storage grows, because the formula reads the number of unlocked
    // cells. With 4 cells and 2 per purchase, the price is that for 4, while the telemetry below
    // reports a size of 6.
    const Reward cost = GetCostToUnlock();
    const RewardString payment = RewardString::FromReward(cost);
    // Too little to pay with is not an error, so callers must read the value of the response too.
    if (!_rewards->CanPerformRevokes(payment)) return Ok(false);

    _model->Storage->UnlockedCells += _catalog.Storage().SlotsPerPurchase;
    _rewards->ProcessRewardAction(RewardContext::UnlockStorage, payment);

    MessageBroker::Default().Publish(MergeStorageUnlockedEvent());
    _telemetry.LogTelemetry(TagEvent::StorageUnlocked,
                            {{"UnlockCost", cost.Quantity}, {"StorageSize", GetTotalUnlockedCellsInStorage()}});
    return Ok(true);
}

bool MergeService::TryStoreItem(MergeObjectPtr model) {
    MergeStorageModel& storage = *_model->Storage;
    const auto grid = GridHolding(model);
    // A null model gives no grid, and that test comes first, so the model is not touched in that
    // case.
    if (!grid || storage.IsFull() || model->IsClone.Value() || !model->IsMovable) return false;

    storage.Items.push_back(model);
    // TakeOffGrid is used instead of RemoveMergeObjectFromGrid, which would also remove the
    // spawner. The object stays findable by its guid.
    TakeOffGrid(*grid, model);
    _telemetry.LogTelemetry(TagEvent::StorageItemAdded, StorageDetails(storage, *model));
    return true;
}

ServiceResponse<MergeObjectPtr> MergeService::WithdrawItem(const std::string& guid, int gridIndex) {
    MergeStorageModel& storage = *_model->Storage;
    // The projection reads Guid through the pointer in each slot.
    const auto slot = std::ranges::find(storage.Items, guid, &MergeObjectModel::Guid);
    if (slot == storage.Items.end()) return Error(ErrorCodes::MergeObjectNotFound);
    const auto grid = FindGrid(gridIndex);
    if (!grid) return Error(ErrorCodes::GridIndexOutOfBounds);
    if (grid->IsFull()) return Error(ErrorCodes::GridOutOfSpace);

    // The pointer is copied before the erase, which invalidates slot. The checks above come first,
    // so a refused withdrawal leaves the item in storage.
    const MergeObjectPtr object = *slot;
    storage.Items.erase(slot);
    _telemetry.LogTelemetry(TagEvent::StorageItemRemoved, StorageDetails(storage, *object));
    // The same object returns, with its guid and spawner, and joins the end of the index by
    // definition.
    PutOnGrid(*grid, object, std::nullopt);
    return Ok(object);
}

} // namespace vallowyn

// Objects as a currency: counted, revoked and sold.

#include "merge/board/MergeService.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "contracts/economy/IRewardService.h"
#include "core/tags/TagEvent.h"
#include "core/telemetry/Telemetry.h"

namespace vallowyn {
namespace {

// Clones stand on a board without belonging to the player, so they neither add to a balance nor
// get revoked.
bool IsOwned(const MergeObjectPtr& object) {
    return !object->IsClone.Value();
}

} // namespace

int MergeService::GetMergeObjectBalance(const std::string& definitionId) const {
    // The index holds what is on the boards and not what is in storage, because TryStoreItem takes
    // the object out of it through TakeOffGrid.
    const MergeObjectList* objects = _objectsByDefinitionId.Find(definitionId);
    return objects ? static_cast<int>(std::ranges::count_if(*objects, IsOwned)) : 0;
}

bool MergeService::BalanceGreaterThanOrEqual(const std::string& definitionId, int amount) const {
    // An amount of zero or less is refused whatever the balance, which also makes
    // RevokeMergeObjects answer with an error for it.
    return amount >= 1 && GetMergeObjectBalance(definitionId) >= amount;
}

// Takes those that have been on the boards longest, the youngest of them first.
ServiceResponse<bool> MergeService::RevokeMergeObjects(const std::string& definitionId, int amount,
                                                       RewardContext context) {
    if (!BalanceGreaterThanOrEqual(definitionId, amount)) return Error(ErrorCodes::MergeObjectRevokeAmountOverCapacity);

    // A copy is needed, because each removal erases from the list in the index. Dropping the
    // clones from it leaves what the balance counted, so there are at least amount entries and
    // taken[index] stays in range.
    MergeObjectList taken = GetMergeObjectModelsByDefinitionId(definitionId);
    std::erase_if(taken, std::not_fn(IsOwned));
    // PutOnGrid appends, so the front is the oldest. With [a, b, c] and an amount of 2, b goes
    // first, then a, and c stays.
    for (int index = amount - 1; index >= 0; --index) RemoveMergeObjectFromGrid(taken[index]);

    _telemetry.LogTelemetry(TagEvent::MergeObjectsRevoked,
                            {{"id", definitionId}, {"amount", amount}, {"context", context}});
    return Ok(true);
}

ServiceResponse<bool> MergeService::SellMergeObject(GridCoordinates coords, int gridIndex) {
    const auto found = GetMergeObjectAtCoordinates(coords, gridIndex);
    if (found.HasError()) return Error(found.ErrorCode);
    const MergeObjectPtr& object = found.Response;
    // An empty cell comes back as Ok with a null object, so it needs a check apart from HasError.
    if (!object) return Error(ErrorCodes::GridCellEmpty);

    // The cell is freed before the reward is processed, so a reward that needs room would find it.
    // The pointer in found keeps the object alive for the lines below.
    RemoveMergeObjectFromGrid(object);
    if (const MergeObjectDefinitionPtr definition = _catalog.Find(object->DefinitionId)) {
        _rewards->ProcessRewardAction(RewardContext::MergeObjectSell, definition->SellReward,
                                      {.UseTapLocationAsAnimationStartingPoint = true});
    }
    Report(TagEvent::MergeObjectSold, object->DefinitionId);
    _telemetry.LogTelemetry(TagEvent::MergeObjectSold, {{"Id", object->DefinitionId}});
    return Ok(true);
}

ServiceResponse<bool> MergeService::SellAllItemsInGrid(int gridIndex) {
    const auto grid = FindGrid(gridIndex);
    if (!grid) return Error(ErrorCodes::GridIndexOutOfBounds);

    for (const MergeGridCellPtr& cell : grid->CellGrid.GetCells()) {
        // Selling empties a cell but leaves the list of cells alone, so the loop may go on. Each
        // object is rewarded and reported on its own.
        if (!cell->IsEmpty()) SellMergeObject(cell->Coordinates, gridIndex);
    }
    return Ok(true);
}

ServiceResponse<bool> MergeService::SellAllItemsInGrid(const std::string& gridId) {
    const auto grid = GetGrid(gridId);
    if (grid.HasError()) return Error(grid.ErrorCode);
    return SellAllItemsInGrid(grid.Response->Index);
}

// Only reads: prices are added up by the Id of the reward, and empty cells or ids unknown to the
// catalog are passed over.
ServiceResponse<OrderedMap<std::string, Reward>>
MergeService::GetTotalSellPriceInGrid(const std::string& gridId) const {
    const auto grid = GetGrid(gridId);
    if (grid.HasError()) return Error(grid.ErrorCode);

    OrderedMap<std::string, Reward> totals;
    for (const MergeGridCellPtr& cell : grid.Response->CellGrid.GetCells()) {
        const auto definition = cell->IsEmpty() ? nullptr : _catalog.Find(cell->AttachedModel.Value()->DefinitionId);
        if (!definition) continue;
        const Reward price = definition->SellReward.ToReward();
        // emplace leaves an existing entry as it is. Prices of 5 and then 7 with one Id first
        // store 5, and the second adds up to 12.
        const auto [total, isFirst] = totals.emplace(price.Id, price);
        if (!isFirst) total->second.Quantity += price.Quantity;
    }
    return Ok(std::move(totals));
}

} // namespace vallowyn

#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "base/collections/OrderedMap.h"
#include "contracts/backend/IPersistableService.h"
#include "contracts/merge/GridActionResult.h"
#include "contracts/merge/IMergeLookup.h"
#include "contracts/merge/MergeDefinitions.h"
#include "contracts/merge/MergeEvents.h"
#include "contracts/merge/MergeModel.h"
#include "core/ServiceResponse.h"
#include "core/rewards/RewardString.h"
#include "core/services/ServiceInterfaces.h"

namespace vallowyn {

struct RarityDefinition;

// Keeps objects aside, in slots of which more can be bought.
class IMergeStorageService {
public:
    virtual ~IMergeStorageService() = default;

    // The revoke that buys the next slots.
    virtual Reward GetCostToUnlock() const = 0;
    virtual int GetTotalUnlockedCellsInStorage() const = 0;
    virtual const MergeObjectList& GetStorageItems() const = 0;
    // Refuses a clone, an unmovable object, one that is not on a board, and anything once the storage is full.
    virtual bool TryStoreItem(MergeObjectPtr model) = 0;
    virtual ServiceResponse<MergeObjectPtr> WithdrawItem(const std::string& guid, int gridIndex) = 0;
    // Ok(false) when the player cannot pay.
    virtual ServiceResponse<bool> UnlockStorage() = 0;
};

// The merge boards and every rule that changes them. A refused operation changes nothing and costs nothing. What only
// reads the sheets and the counts is IMergeLookup, which needs no more than that header.
class IMergeService : public IPersistableService, public ITickable, public IMergeLookup, public IMergeStorageService {
public:
    VALLOWYN_NESTED_ENUM(ErrorCodes, GridAlreadyUnlocked, GridConditionsNotMet, GridCostNotMet, GridLocked,
                         GridIndexOutOfBounds, GridOutOfSpace, GridsOutOfSpace, GridCoordinateOutOfBounds,
                         GridCellEmpty, GridCellNotEmpty, MergeObjectDefinitionNotDefined,
                         MergeObjectAlreadyAtBottomOfChain, MergeObjectHasNoBecomes, MergeObjectSplitCostNotMet,
                         IncompatibleMergeTargets, MergeObjectRevokeAmountOverCapacity, MergeObjectRevokeFailed,
                         MergeObjectNotMovable, InvalidAmountForMergeObjectRevoke, MergeOverflowStackEmpty,
                         MergeSameCell, MergeObjectTypeIncompatibleWithGrid, GridTypesDontMatch, GridNotFound,
                         MergeObjectNotFound, MergeObjectNotWantedByTask, TaskContributionRefused);

    // Boards and the objects on them.

    virtual ServiceResponse<std::shared_ptr<MergeModel>> GetMergeModel() const = 0;
    virtual ServiceResponse<std::shared_ptr<MergeGridModel>> GetGrid(int gridIndex) const = 0;
    virtual ServiceResponse<std::shared_ptr<MergeGridModel>> GetGrid(const std::string& gridId) const = 0;
    // Finds any object since the last load, even one that has left the board.
    virtual ServiceResponse<MergeObjectPtr> GetByGuid(const std::string& guid) const = 0;
    // Ok(null) for an empty cell.
    virtual ServiceResponse<MergeObjectPtr> GetMergeObjectAtCoordinates(GridCoordinates coords,
                                                                        int gridIndex) const = 0;

    // Adding and moving.

    // Adds an object wherever it fits. One that finds no room joins the overflow stack, which GridsOutOfSpace reports.
    // A wildcard goes there unless wildCardToGrid is set, and answers Ok(null).
    virtual ServiceResponse<MergeObjectPtr> AddMergeObjectToGrid(const std::string& definitionId, RewardContext context,
                                                                 bool wildCardToGrid, bool fromOverflowStack) = 0;
    // Adds an object to the first empty cell of a board, or not at all.
    virtual ServiceResponse<MergeObjectPtr> AddMergeObjectToGrid(const std::string& definitionId, int gridIndex,
                                                                 RewardContext context) = 0;
    virtual ServiceResponse<MergeObjectPtr> AddMergeObjectToGridCoordinates(const std::string& definitionId,
                                                                            int gridIndex, GridCoordinates coords) = 0;
    // Adds all of GetAutoMergeResult and answers what reached the board, or GridsOutOfSpace if any of it overflowed.
    virtual ServiceResponse<OrderedMap<std::string, MergeObjectList>>
    AddMergeObjectWithAutoMerge(const std::string& definitionId, int quantity, RewardContext context) = 0;
    // Locks and movability are the screen's to respect.
    virtual ServiceResponse<MergeObjectPtr> MoveMergeObject(GridCoordinates coordsFrom, GridCoordinates coordsTo,
                                                            int gridIndex) = 0;
    // Moves an object to the first empty cell of a board, which may be its own.
    virtual ServiceResponse<MergeObjectPtr> MoveMergeObject(GridCoordinates coordsFrom, int fromGridIndex,
                                                            int toGridIndex) = 0;

    // Merging, splitting and tapping.

    virtual bool IsMergeable(const MergeObjectModel& first, const MergeObjectModel& second) const = 0;
    // Answers the new object, which stands at coordsTo.
    virtual ServiceResponse<MergeObjectPtr> MergeObjects(GridCoordinates coordsFrom, GridCoordinates coordsTo,
                                                         int gridIndex) = 0;
    // Replaces an object by the next level, for an equal one that the caller has taken from the overflow stack.
    virtual ServiceResponse<MergeObjectPtr> IncreaseMergeObjectLevel(MergeObjectPtr model) = 0;
    // The halves stand at the two ends of the result's one flight.
    virtual ServiceResponse<GridActionResult> SplitMergeObject(GridCoordinates coords, int gridIndex,
                                                               AdjacentType levelOfAdjacency) = 0;
    // A double tap: hands the object to a task that needs it, or else splits it or makes it spawn.
    virtual GridActionResult InteractMergeObjectbyGuid(const std::string& guid, AdjacentType levelOfAdjacency) = 0;
    // A drop on a task: pays the chain's active task with an object on the board, which then leaves the board. Refuses
    // an object that is gone or stored, a clone, one of another kind than the task asks for, and a task already paid.
    virtual ServiceResponse<bool> HandInMergeObject(const std::string& guid, const std::string& taskChainId) = 0;
    // Opens every locked cell that has a condition, if the player now meets it.
    virtual void UnlockCellsByPlayerCondition() = 0;

    // Taking objects away.

    virtual ServiceResponse<bool> RemoveMergeObjectFromGrid(MergeObjectPtr model) = 0;
    virtual ServiceResponse<bool> RevokeMergeObjects(const std::string& definitionId, int amount,
                                                     RewardContext context) = 0;
    virtual ServiceResponse<bool> SellMergeObject(GridCoordinates coords, int gridIndex) = 0;
    virtual ServiceResponse<bool> SellAllItemsInGrid(int gridIndex) = 0;
    virtual ServiceResponse<bool> SellAllItemsInGrid(const std::string& gridId) = 0;
    // By the id of what is paid.
    virtual ServiceResponse<OrderedMap<std::string, Reward>>
    GetTotalSellPriceInGrid(const std::string& gridId) const = 0;

    // The overflow stacks and the counts of new objects.

    // True unless a visible board of that kind has room.
    virtual bool AreGridsFull(MergeType type) const = 0;
    // Puts an id back at the head. Ok(false) for an unknown id.
    virtual ServiceResponse<bool> AddToFirstOverflowStack(const std::string& definitionId, RewardContext context) = 0;
    // Takes the head off. The caller must place it or put it back.
    virtual ServiceResponse<std::string> RemoveFirstOverflowStack(MergeType type) = 0;
    // Moves the head onto the board.
    virtual ServiceResponse<std::string> PopFirstFromOverflowStack(MergeType type) = 0;
    virtual bool DoesMergeGridHaveNewItems(int gridIndex) const = 0;
    virtual void ClearNewItemsNotificationsInMergeGrid(int gridIndex) = 0;

    // Timed clones.

    virtual RewardString GetClonedItemPurchaseCost(const std::string& definitionId) const = 0;
    // The seconds for which a new clone is on offer.
    virtual float GetMergeClonePurchaseDuration() const = 0;
    virtual bool TryPurchaseClonedObject(const std::string& guid) = 0;
    // Hands a clone over without its price. One that has meanwhile left the board is granted anew.
    virtual void ConvertClonedObjectToNormal(const std::string& guid) = 0;

    // Hints and tasks.

    // Two objects that can merge; the second may be OverflowStackCoordinates. Objects that a task needs take part only
    // when excludeTaskMergeObjects is set.
    virtual ServiceResponse<std::array<GridCoordinates, 2>>
    GetHintCoordinates(MergeType type, int gridIndex, bool excludeOverflow, bool excludeTaskMergeObjects) const = 0;
    // The idle seconds before a hint.
    virtual int GetHintTimeConfiguration() const = 0;
    // The cells of the first two objects of an id, the one to drag first.
    virtual ServiceResponse<std::array<int, 2>>
    GetCellIndexesForMatchingPairByID(const std::string& definitionId) const = 0;
    // Whether an active task needs a lower level of the id's chain.
    virtual bool IsHigherThanActiveTaskRequirement(const std::string& definitionId) const = 0;
    virtual ServiceResponse<MergeObjectDefinitionPtr>
    GetMergeObjectDefinitionForActiveTaskCost(const std::string& taskChainId) const = 0;
};

} // namespace vallowyn

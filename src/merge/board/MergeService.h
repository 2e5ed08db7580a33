/*
 * Declares the service that holds the merge boards at run time, with their objects, storage,
 * overflow stacks, clones and hints. Callers reach it through IMergeService, usually by board
 * index, cell coordinates, guid or definition id. The public actions rest on private steps such as
 * PutOnGrid and TakeOffGrid, which share the model, the list of boards and two object indexes.
 * Static data, the registered services and a loaded or new model have to be in place before play
 * begins, because the service pointers start out null and the model empty.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/async/Scope.h"
#include "contracts/merge/IMergeService.h"
#include "core/tags/TagEventType.h"
#include "merge/board/MergeCatalog.h"

namespace vallowyn {

class IFormulaService;
class IIDProvider;
class IPermissionService;
class IPlayerConditions;
class IRandomGenerator;
class IRewardService;
class ISpawnerService;
class IStoryMessageService;
class ITaskChainService;
class TelemetryAPI;

// The rules of the merge boards, in one file for each subject.
//
// Every rule checks all that it can before it changes anything. Its messages and rewards are delivered while it runs,
// and the story may answer them by granting or revoking objects, so no rule relies on a cell staying as it was.
class MergeService final : public Scope, public IMergeService {
public:
    // These four are bound as references for the whole life of the service, so they must be built
    // before it and outlive it.
    MergeService(TelemetryAPI& telemetry, IPlayerConditions& conditions, IRandomGenerator& random, IIDProvider& ids);
    // The pointers to formulas, rewards, permissions, tasks and spawners start out null, so no
    // rule that uses one may run before this call has supplied it.
    void RegisterDependencies(IFormulaService& formulas, IRewardService& rewards, IPermissionService& permissions,
                              ITaskChainService& tasks, IStoryMessageService& storyMessages, ISpawnerService& spawners);

    void LoadStaticData(const StaticDataContext& staticData) override;
    std::string GetPersistenceKey() const override { return "merge"; }
    // The text is taken by value, so the task can keep reading its own copy after the caller's
    // string has gone.
    Task<> LoadUserData(std::string userDataJson) override;
    Task<> CreateDefaultUserData() override;
    Task<> PostLoadUserData() override;
    std::string GetDataForPersistence() override;
    void Tick(float deltaTime) override;

    Reward GetCostToUnlock() const override;
    int GetTotalUnlockedCellsInStorage() const override;
    // Gives a reference and not a copy, so a caller that stores or withdraws items while looping
    // over the list should loop over a copy of its own.
    const MergeObjectList& GetStorageItems() const override;
    bool TryStoreItem(MergeObjectPtr model) override;
    ServiceResponse<MergeObjectPtr> WithdrawItem(const std::string& guid, int gridIndex) override;
    ServiceResponse<bool> UnlockStorage() override;

    ServiceResponse<std::shared_ptr<MergeModel>> GetMergeModel() const override;
    ServiceResponse<std::shared_ptr<MergeGridModel>> GetGrid(int gridIndex) const override;
    ServiceResponse<std::shared_ptr<MergeGridModel>> GetGrid(const std::string& gridId) const override;
    ServiceResponse<MergeObjectPtr> GetByGuid(const std::string& guid) const override;
    ServiceResponse<MergeObjectPtr> GetMergeObjectAtCoordinates(GridCoordinates coords, int gridIndex) const override;
    MergeObjectList GetMergeObjectModelsByDefinitionId(const std::string& definitionId) const override;
    const OrderedMap<std::string, MergeObjectList>& GetMergeObjectBalances() const override;
    int GetMergeObjectBalance(const std::string& definitionId) const override;
    bool BalanceGreaterThanOrEqual(const std::string& definitionId, int amount) const override;

    MergeObjectDefinitionPtr GetMergeObjectDefinition(const std::string& definitionId) const override;
    std::shared_ptr<RarityDefinition> GetMergeObjectRarity(const std::string& definitionId) const override;
    ServiceResponse<MergeObjectDefinitions> GetMergeObjectChain(const std::string& definitionId) const override;
    int GetMergeObjectLevel(const std::string& definitionId) const override;
    int GetMergeObjectChainMaxLevel(const std::string& definitionId) const override;
    bool ContainWildCard(const std::vector<std::string>& definitionIds) const override;
    MergeObjectDefinitionPtr GetPossibleMergeObjectByQuantity(const std::string& definitionId,
                                                              int quantity) const override;
    OrderedMap<std::string, int> GetAutoMergeResult(const std::string& definitionId, int quantity) const override;
    MergeObjectDefinitions GetHighestMergeObjectsInChains(const std::vector<std::string>& definitionIds) const override;
    MergeObjectDefinitions SortByRarity(const std::vector<std::string>& definitionIds, bool reverse) const override;
    // The result is an int, and any value but zero converts to true, so a sort predicate has to
    // compare it with zero and not return it as it is.
    int MergeItemRewardIndexComparison(const Reward& a, const Reward& b) const override;

    // Names no board, so the service has to find one from the definition and the context. The two
    // flags stand side by side and are both bool, so swapped arguments still compile.
    ServiceResponse<MergeObjectPtr> AddMergeObjectToGrid(const std::string& definitionId, RewardContext context,
                                                         bool wildCardToGrid, bool fromOverflowStack) override;
    ServiceResponse<MergeObjectPtr> AddMergeObjectToGrid(const std::string& definitionId, int gridIndex,
                                                         RewardContext context) override;
    // Here the caller picks both the board and the cell, and gives no reward context.
    ServiceResponse<MergeObjectPtr> AddMergeObjectToGridCoordinates(const std::string& definitionId, int gridIndex,
                                                                    GridCoordinates coords) override;
    ServiceResponse<OrderedMap<std::string, MergeObjectList>>
    AddMergeObjectWithAutoMerge(const std::string& definitionId, int quantity, RewardContext context) override;
    ServiceResponse<MergeObjectPtr> MoveMergeObject(GridCoordinates coordsFrom, GridCoordinates coordsTo,
                                                    int gridIndex) override;
    // Goes to another board by index and gives no target cell, so the place there is the service's
    // to choose.
    ServiceResponse<MergeObjectPtr> MoveMergeObject(GridCoordinates coordsFrom, int fromGridIndex,
                                                    int toGridIndex) override;

    bool IsMergeable(const MergeObjectModel& first, const MergeObjectModel& second) const override;
    ServiceResponse<MergeObjectPtr> MergeObjects(GridCoordinates coordsFrom, GridCoordinates coordsTo,
                                                 int gridIndex) override;
    ServiceResponse<MergeObjectPtr> IncreaseMergeObjectLevel(MergeObjectPtr model) override;
    ServiceResponse<GridActionResult> SplitMergeObject(GridCoordinates coords, int gridIndex,
                                                       AdjacentType levelOfAdjacency) override;
    // Returns its result without a ServiceResponse, unlike SplitMergeObject, so a tap that does
    // nothing has to be told from the GridActionResult itself.
    GridActionResult InteractMergeObjectbyGuid(const std::string& guid, AdjacentType levelOfAdjacency) override;
    ServiceResponse<bool> HandInMergeObject(const std::string& guid, const std::string& taskChainId) override;
    std::vector<std::string> GetSpawnerRewardIds(const std::string& spawnerId) const override;
    void UnlockCellsByPlayerCondition() override;

    ServiceResponse<bool> RemoveMergeObjectFromGrid(MergeObjectPtr model) override;
    ServiceResponse<bool> RevokeMergeObjects(const std::string& definitionId, int amount,
                                             RewardContext context) override;
    ServiceResponse<bool> SellMergeObject(GridCoordinates coords, int gridIndex) override;
    ServiceResponse<bool> SellAllItemsInGrid(int gridIndex) override;
    ServiceResponse<bool> SellAllItemsInGrid(const std::string& gridId) override;
    ServiceResponse<OrderedMap<std::string, Reward>> GetTotalSellPriceInGrid(const std::string& gridId) const override;

    bool AreGridsFull(MergeType type) const override;
    ServiceResponse<bool> AddToFirstOverflowStack(const std::string& definitionId, RewardContext context) override;
    ServiceResponse<std::string> RemoveFirstOverflowStack(MergeType type) override;
    ServiceResponse<std::string> PopFirstFromOverflowStack(MergeType type) override;
    bool DoesMergeGridHaveNewItems(int gridIndex) const override;
    int GetTotalNewItemsNotificationQuantity() const override;
    void ClearNewItemsNotificationsInMergeGrid(int gridIndex) override;

    RewardString GetClonedItemPurchaseCost(const std::string& definitionId) const override;
    float GetMergeClonePurchaseDuration() const override;
    bool TryPurchaseClonedObject(const std::string& guid) override;
    void ConvertClonedObjectToNormal(const std::string& guid) override;

    // Success yields exactly two cells; the ServiceResponse is what tells the caller that there is
    // no pair, since the array cannot be empty.
    ServiceResponse<std::array<GridCoordinates, 2>> GetHintCoordinates(MergeType type, int gridIndex,
                                                                       bool excludeOverflow,
                                                                       bool excludeTaskMergeObjects) const override;
    int GetHintTimeConfiguration() const override;
    ServiceResponse<std::array<int, 2>>
    GetCellIndexesForMatchingPairByID(const std::string& definitionId) const override;
    bool IsHigherThanActiveTaskRequirement(const std::string& definitionId) const override;
    ServiceResponse<MergeObjectDefinitionPtr>
    GetMergeObjectDefinitionForActiveTaskCost(const std::string& taskChainId) const override;

private:
    // Where objects come from and go to. These keep cells, lists and indexes in step.
    std::shared_ptr<MergeGridModel> FindGrid(int gridIndex) const;
    std::shared_ptr<MergeGridModel> GridHolding(const MergeObjectPtr& object) const;
    MergeObjectPtr NewObject(const std::string& definitionId, bool isMovable);
    void AssignSpawner(MergeObjectModel& object);
    // An empty coords leaves the cell open, while a value asks for that very cell. Cells and
    // indexes have to change together here, as a list that misses the object would give wrong
    // balances.
    void PutOnGrid(MergeGridModel& grid, const MergeObjectPtr& object, std::optional<GridCoordinates> coords);
    // The pointer comes by reference. If a caller passes an element of a list that this call
    // shrinks, the reference dies with the element, so pass a local copy of the pointer. The guid
    // can still be found in _objectsByGuid afterwards, which means that a hit there does not prove
    // that the object stands on a board.
    void TakeOffGrid(MergeGridModel& grid, const MergeObjectPtr& object);
    MergeObjectPtr CreateMergeObjectInGrid(const MergeObjectDefinition& definition, MergeGridModel& grid,
                                           std::optional<GridCoordinates> coords);
    void MakeRoomAt(MergeGridModel& grid, GridCoordinates coords);
    void Report(TagEvent event, const std::string& definitionId);

    // Loading, and locks.
    void BeginWith(std::shared_ptr<MergeModel> model);
    void RestoreObjects(const MergeGridModel& grid);
    void RestoreLocks(MergeGridModel& grid);
    void LayOut(MergeGridModel& grid);
    void TryUnlockAdjacentCells(MergeGridModel& grid, GridCoordinates origin);

    // Merging and tapping.
    std::string GetNextMergeableObjectId(const MergeObjectModel& first, const MergeObjectModel& second) const;
    bool IsSplittable(const std::string& definitionId) const;
    // An empty optional says that no task took the object, so the tap can go on to its other
    // outcomes; a value is the finished result.
    std::optional<GridActionResult> TrySendToActiveTask(const MergeObjectPtr& object,
                                                        const MergeObjectDefinition& definition);
    bool PayTask(const MergeObjectPtr& object, const std::string& taskChainId);
    GridActionResult TapToSplit(const MergeObjectModel& object, AdjacentType reach);
    GridActionResult TapToSpawn(MergeGridModel& grid, const MergeObjectPtr& spawner, AdjacentType reach);
    // The cell is passed as a value of its own, so it stays usable after the spawner has left the
    // board.
    void Exhaust(const MergeObjectPtr& spawner, const RewardString& depleteReward, GridCoordinates rewardCell);

    // The overflow stacks.
    void AddToOverflowStack(const MergeObjectDefinition& definition, RewardContext context);
    // The iterator is a position in this very stack, and it should be used before the stack
    // changes again, since a change may invalidate it.
    OverflowStack::const_iterator FindPlaceInStack(const OverflowStack& stack,
                                                   const MergeObjectDefinition& definition) const;

    // Clones.
    bool RollForClone(const MergeObjectDefinition& definition);
    bool TryCreateClonedObject(const MergeObjectDefinition& definition, MergeGridModel& grid, GridCoordinates origin);
    MergeObjectPtr FindClone(const std::string& guid) const;

    // Tasks.
    bool IsNeededByTask(const std::string& definitionId) const;
    // This flag has the opposite sense to excludeTaskMergeObjects in GetHintCoordinates: true
    // there corresponds to false here, so the value must be negated on the way.
    bool CanStartHint(const MergeGridModel& grid, const MergeObjectModel& object, bool includeTaskObjects) const;
    bool IsOnLockedCell(const MergeObjectPtr& object) const;

    TelemetryAPI& _telemetry;
    IPlayerConditions& _conditions;
    IRandomGenerator& _random;
    IIDProvider& _ids;
    IFormulaService* _formulas = nullptr;
    IRewardService* _rewards = nullptr;
    IPermissionService* _permissions = nullptr;
    ITaskChainService* _tasks = nullptr;
    ISpawnerService* _spawners = nullptr;

    MergeCatalog _catalog;
    // Shares its boards with _grids, so a change made to a board through either is seen in both.
    // When the model is replaced, _grids, the indexes and the clone list must be rebuilt with it;
    // otherwise their shared pointers would keep the old boards and objects alive and in use.
    std::shared_ptr<MergeModel> _model;
    // The model's boards that have a definition. A save may hold more, which are kept as they were read.
    std::vector<std::shared_ptr<MergeGridModel>> _grids;
    // What stands on the boards, in the order of arrival.
    OrderedMap<std::string, MergeObjectList> _objectsByDefinitionId;
    // Every object since the last load, so that a clone can still be bought after its time has run out.
    std::unordered_map<std::string, MergeObjectPtr> _objectsByGuid;
    // The clones whose timers run.
    MergeObjectList _clones;
    // The objects of a new game's layouts, which get their spawners once every section is loaded.
    MergeObjectList _laidOutSpawners;
};

} // namespace vallowyn

/*
 * Declares the store service, which holds the definitions from the static data next to the one
 * model that is saved. Definitions are loaded first, user data is matched against them, and
 * refreshes then change the model. Items and categories are handed out as shared pointers, so
 * callers work on the same objects as the service.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/async/Scope.h"
#include "contracts/economy/IStoreService.h"
#include "economy/store/PlayerNeedsOffers.h"

namespace vallowyn {

// These are held only by reference here, so declaring them is enough.
class IPermissionService;
class IPlayerConditions;
class IVIPService;
class TelemetryAPI;

// Keeps the store stocked from the static data and the player's needs, and sells from it.
class StoreService final : public Scope, public IStoreService {
public:
    // The services are kept by reference and have to outlive the store. Five of them go to
    // _playerNeeds, and of those only the reward service is also kept here.
    StoreService(TelemetryAPI& telemetry, IPlayerConditions& conditions, IRewardService& rewards,
                 IAnimalService& animals, ITaskChainService& taskChains, IMergeLookup& merge,
                 IContentDiscoveryService& discovery, IVIPService& vip, IPermissionService& permissions);

    std::string GetPersistenceKey() const override { return "store"; }
    void LoadStaticData(const StaticDataContext& staticData) override;
    Task<> LoadUserData(std::string userDataJson) override;
    Task<> CreateDefaultUserData() override;
    // Nothing is left to do at this stage, because LoadUserData has already attached the
    // definitions.
    Task<> PostLoadUserData() override { return CompletedTask(); }
    std::string GetDataForPersistence() override;

    // Passing true also drops the offers whose rows ask for a reset when day and night change.
    void RefreshStore(bool invalidateDayNightCycleItem) override;
    ServiceResponse<std::vector<std::shared_ptr<StoreCategoryModel>>> GetStoreCategories() override;
    ServiceResponse<bool> DoesStoreHaveNewItems() override;
    void ClearStoreNotifications() override;

    // Does not refresh, and returns null when no category holds the item.
    std::shared_ptr<StoreItemModel> GetStoreItemModel(const std::string& itemId) const override;
    // Also finds items that are in the static data but not on offer, so a result does not mean
    // that the item can be bought now.
    std::shared_ptr<StoreItemModel> GetDeliverableItem(const std::string& itemId) const override;
    std::shared_ptr<StoreItemThemeDefinition> GetStoreItemThemeDefinition(const std::string& themeId) const override;
    RewardString GetAdjustedItemCost(const std::string& categoryId, const std::string& itemId) const override;

    ServiceResponse<bool> PurchaseItem(const std::string& categoryId, const std::string& itemId,
                                       std::optional<RewardOptions> rewardOptions = std::nullopt) override;
    ServiceResponse<bool> GrantItem(const std::string& categoryId, const std::string& itemId,
                                    const RewardOptions& rewardOptions = {}) override;
    void FinalizePurchase(const std::string& itemId, const std::string& categoryId, StoreItemModel& storeItem,
                          const std::optional<BillingProduct>& productPurchased) override;
    bool WasTransactionDelivered(const std::string& transactionId) const override;
    void MarkTransactionDelivered(const std::string& transactionId) override;

    RewardString GetVipCost() override;
    bool TryPurchaseVip() override;

private:
    static bool IsHardCurrency(const Reward& cost);
    static double DiscountedQuantity(const Reward& cost, float discount);
    static bool IsOutOfSeason(std::int64_t startsAt, std::int64_t endsAt);

    // Const because it changes the category it is given, and none of the service's own members.
    void AttachDefinitions(StoreCategoryModel& category) const;
    void InitializeCategory(const std::shared_ptr<StoreCategoryDefinition>& definition);
    void InvalidateCategory(StoreCategoryModel& category, bool invalidateDayNightCycleItem) const;
    // Publishes an event at its end, so the store may have changed by the time it returns.
    void RefreshCategoryItems(StoreCategoryModel& category);
    void GenerateItemBasedOnPlayerNeeds(StoreCategoryModel& category, const StoreItemDefinition& slot);
    bool IsPriceAllowed(const StoreCategoryDefinition& category, const StoreItemDefinition& item) const;
    std::shared_ptr<StoreItemDefinition> FindItemDefinition(const std::string& categoryId,
                                                            const std::string& itemId) const;

    RewardString AdjustedCostOf(const StoreItemModel& item) const;
    void HandOver(StoreItemModel& item, const RewardOptions& options);
    std::shared_ptr<StoreItemModel> GetVipStoreModel();

    TelemetryAPI& _telemetry;
    IPlayerConditions& _conditions;
    IRewardService& _rewards;
    IVIPService& _vip;
    IPermissionService& _permissions;
    PlayerNeedsOffers _playerNeeds;

    // Both maps are keyed by category id: a category's rows are found under the category's own id.
    DefinitionMap<StoreCategoryDefinition> _categories;
    DefinitionMap<StoreItemsDefinition> _itemLists;
    DefinitionMap<StoreItemThemeDefinition> _themes;
    // The only state here that is saved. After loading, each category and item in it has a
    // definition, and code that refreshes the store relies on that without checking.
    StoreModel _model;
};

} // namespace vallowyn

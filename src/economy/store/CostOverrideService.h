/*
 * Declares the service that hands out a limited number of ad-paid actions per period and falls
 * back to the normal payment otherwise. Its public side is split between the load and save calls,
 * which keep the counts alive across runs, and GetCost and PayCost, which read and spend them.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/async/Scope.h"
#include "contracts/economy/CostOverrideModel.h"
#include "contracts/economy/IAdWatchService.h"
#include "contracts/economy/ICostOverrideService.h"

namespace vallowyn {

class IMergeService;
class IPermissionService;
class IPlantableService;
class IStoreService;

// Rations the actions that may be paid by watching an ad, and performs them either way.
class CostOverrideService final : public Scope, public ICostOverrideService {
public:
    CostOverrideService(IMergeService& merge, IPlantableService& plantables, IStoreService& store, IAdWatchService& ads,
                        IPermissionService& permissions);

    std::string GetPersistenceKey() const override { return "costOverride"; }
    void LoadStaticData(const StaticDataContext& staticData) override;
    Task<> LoadUserData(std::string userDataJson) override;
    Task<> CreateDefaultUserData() override;
    // The check for an expired period is already made in LoadUserData, so nothing is left for this
    // step.
    Task<> PostLoadUserData() override { return CompletedTask(); }
    std::string GetDataForPersistence() override;

    OverridableCost GetCost(CostType costType, const std::string& id) const override;
    ServiceResponse<bool> PayCost(CostType costType, const std::string& id,
                                  std::function<void()> onAdWatchCompleteCallback = {}) override;

private:
    using Callback = std::function<void()>;

    void ResetRemainingCount();
    RewardString NormalCostOf(CostType costType, const std::string& id) const;
    bool IsAvailable(CostType costType, const std::string& id) const;

    ServiceResponse<bool> PayForClone(const std::string& guid, Callback done);
    ServiceResponse<bool> PayForInstantYield(const std::string& guid, Callback done);
    ServiceResponse<bool> PayForStoreItem(CostType costType, const std::string& itemId, Callback done);
    // The three Pay methods end here when an ad is used; usedId is what IsAvailable later counts,
    // so it must be the same kind of id.
    ServiceResponse<bool> AfterAd(AdWatchType type, const std::string& usedId, Callback action, Callback done);

    // The services are held by reference and not owned, so they must outlive this object.
    IMergeService& _merge;
    IPlantableService& _plantables;
    IStoreService& _store;
    IAdWatchService& _ads;
    IPermissionService& _permissions;
    // Starts as a default definition, so reading a limit before LoadStaticData does not
    // dereference null.
    std::shared_ptr<CostOverrideDefinition> _limits = std::make_shared<CostOverrideDefinition>();
    CostOverrideModel _model;
};

} // namespace vallowyn

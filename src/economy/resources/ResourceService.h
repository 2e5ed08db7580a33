/*
 * Declares the service that keeps resource balances: it is given static data, then user data, and
 * after that grants, spends and queries work on the models it built. The services passed to it are
 * held by reference and must outlive it.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/async/Scope.h"
#include "contracts/economy/IResourceService.h"

namespace vallowyn {

class ILeaderboardService;
class IVIPService;
class TelemetryAPI;

// The only place where a balance changes.
class ResourceService final : public Scope, public IResourceService {
public:
    ResourceService(TelemetryAPI& telemetry, ILeaderboardService& leaderboards, IVIPService& vip);

    std::string GetPersistenceKey() const override { return "resources"; }
    bool IsContextualData() const override { return false; }
    void LoadStaticData(const StaticDataContext& staticData) override;
    Task<> LoadUserData(std::string userDataJson) override;
    Task<> CreateDefaultUserData() override;
    // Nothing is left to do here, as LoadUserData has already built the models.
    Task<> PostLoadUserData() override { return CompletedTask(); }
    std::string GetDataForPersistence() override;

    std::shared_ptr<ResourceModel> GetResource(const std::string& id) const override;
    std::shared_ptr<ResourceDefinition> GetResourceDefinition(const std::string& id) const override;
    std::vector<std::shared_ptr<ResourceModel>> GetResources() const override;
    std::vector<std::shared_ptr<ResourceModel>>
    GetResourceByTagExpression(const std::string& tagExpression) const override;
    ServiceResponse<std::vector<std::string>> GetAllResourceKeys() const override;
    ServiceResponse<double> GetResourceQuantity(const std::string& id) const override;
    ServiceResponse<bool> BalanceGreaterThanOrEqual(const std::string& id, double amount) const override;

    // What a grant comes to with the VIP bonus, before the maximum is applied.
    double RaisedGrant(const std::string& id, double amount, const RewardOptions& options) const override;
    // What the balance would gain, so it may be less than RaisedGrant answers.
    double GrantAdds(const std::string& id, double amount, const RewardOptions& options) const override;
    ServiceResponse<double> AddResource(const std::string& id, double amount, RewardContext context,
                                        const RewardOptions& options = {}) override;
    ServiceResponse<double> SpendResource(const std::string& id, double amount, RewardContext context) override;
    ServiceResponse<double> ClearResource(const std::string& id) override;

private:
    // Replaces the models, so it must run after LoadStaticData has filled the definitions.
    void RebuildModels(const std::vector<ResourceModel>& saved);
    double WithVipBonus(const ResourceDefinition& resource, double amount, const RewardOptions& options) const;

    TelemetryAPI& _telemetry;
    ILeaderboardService& _leaderboards;
    IVIPService& _vip;
    DefinitionMap<ResourceDefinition> _definitions;
    // Built from _definitions, one model for each id. The models are shared with callers, so a
    // balance set here shows in what they hold.
    OrderedMap<std::string, std::shared_ptr<ResourceModel>> _models;
};

} // namespace vallowyn

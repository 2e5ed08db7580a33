/*
 * Declares the service that stands between the game and the tree platform, as both the game's
 * source of tree data and a part of the saved game. Calls that return a Task may go to the
 * platform, while the plain queries about trees answer at once from the last inventory read. That
 * inventory and the signed-in user live only in memory; the model is what gets saved.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "contracts/backend/IPersistableService.h"
#include "contracts/impact/ITovrelService.h"
#include "impact/platform/TovrelEndpoints.h"

namespace vallowyn {

class IPushNotificationService;
class IRewardService;
class ISharedPlayerService;
class TelemetryAPI;

// Logs the player in to the tree platform, keeps their trees, and remembers which of them they have looked at.
class TovrelService final : public Scope, public ITovrelService, public IPersistableService {
public:
    // The first four references kept below are not owned, so those services must outlive this one.
    TovrelService(TelemetryAPI& telemetry, IServerAPI& server, ISharedPlayerService& player,
                  IPushNotificationService& push, IRewardService& rewards, IHttpClient& http);

    // Null until LoadStaticData has run.
    std::shared_ptr<const TovrelConfigurationDefinition> GetConfigurationDefinition() const override {
        return _configuration;
    }
    std::optional<std::string> GetUserId() const override;

    Task<ServiceResponse<std::shared_ptr<GlobalImpactModel>>> GetGlobalImpact() override;
    Task<ServiceResponse<std::shared_ptr<UserInventoryModel>>> GetInventory(bool flushCache) override;
    Task<ServiceResponse<std::shared_ptr<InventoryItemModel>>> GetTreeDetail(std::string inventoryItemId) override;
    Task<ServiceResponse<TreeList>> RequestTrees(int quantity, RewardContext context) override;

    // This and the three queries after it look only at the last inventory, so they are as fresh as
    // the latest successful GetInventory.
    bool TreeNeedsAcknowledgement(std::string_view treeId) const override;
    void UpdateLastUpdateAcknowledged(std::string_view treeId) override;
    int GetNewAndUpdatedTreesCount() const override;
    int GetTreeCount() const override;

    Task<ServiceResponse<ProjectList>> GetCustomerInventories() override;
    bool ParticipatedInAllocation(std::string_view customerInventoryId, int allocationIndex) const override;
    // The project may be null, in which case it is looked up by its id.
    Task<bool> IsRewardClaimed(std::string customerInventoryId, int allocationIndex,
                               std::shared_ptr<const CustomerInventoryModel> project) override;
    Task<bool> HasUnclaimedReward() override;
    Task<std::int64_t> GetRemainingClaimTime(std::string customerInventoryId, int allocationIndex) override;
    Task<ServiceResponse<RewardString>> ClaimAllocationReward(std::string customerInventoryId,
                                                              int allocationIndex) override;

    Task<ServiceResponse<std::shared_ptr<PartnerProfileModel>>> GetPartner(std::string partnerId) override;
    Task<ServiceResponse<std::shared_ptr<ProjectProfileModel>>> GetProject(std::string projectId) override;
    Task<ServiceResponse<std::shared_ptr<CustomerProfileModel>>> GetCustomer(std::string customerId) override;

    void LoadStaticData(const StaticDataContext& staticData) override;
    // Names this service's part of the save. Under another key, acknowledgements saved earlier
    // would not be found.
    std::string GetPersistenceKey() const override { return "rwi"; }
    Task<> LoadUserData(std::string userDataJson) override;
    Task<> CreateDefaultUserData() override;
    Task<> PostLoadUserData() override;
    std::string GetDataForPersistence() override;

private:
    Task<> LogIn();
    void TellOfFailedSignIn();
    // The order itself, which settles it unless it throws.
    Task<ServiceResponse<TreeList>> PlaceOrder(int orderId, int quantity, RewardContext context);
    // Every replacement of the last inventory goes through here, which keeps the push topics and
    // the announced count in step with it.
    void UpdateLastInventory(std::shared_ptr<UserInventoryModel> inventory);
    Task<std::shared_ptr<const CustomerInventoryModel>> FindProject(std::string customerInventoryId);

    TelemetryAPI& _telemetry;
    ISharedPlayerService& _player;
    IPushNotificationService& _push;
    IRewardService& _rewards;

    // Has to stay above the endpoint members: they are built from it, and members are initialized
    // in the order of their declaration.
    TovrelPlatform::TovrelPlatformAPI _platform;
    TovrelPlatform::GlobalImpactAPI _globalImpactAPI{_platform};
    // Also needs the game server, so the constructor initializes it instead of a default here.
    TovrelPlatform::InventoryAPI _inventoryAPI;
    TovrelPlatform::PartnerAPI _partnerAPI{_platform};
    TovrelPlatform::CustomerAPI _customerAPI{_platform};
    TovrelPlatform::ProjectAPI _projectAPI{_platform};

    std::shared_ptr<const TovrelConfigurationDefinition> _configuration;
    // The saved part, including the update time up to which each tree has been acknowledged.
    TovrelModel _model;
    std::shared_ptr<AuthenticatedUserModel> _user; // null until a login has succeeded
    // Starts as an empty inventory and not as null, so counts and checks work before the first
    // read and give zero or false.
    std::shared_ptr<UserInventoryModel> _lastInventory = std::make_shared<UserInventoryModel>();
    // Not saved, so ids are unique only within the life of this service.
    int _lastOrderId = 0;
};

} // namespace vallowyn

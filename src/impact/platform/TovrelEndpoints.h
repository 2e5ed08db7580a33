#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "base/text/Strings.h"
#include "contracts/impact/TreeModels.h"
#include "impact/platform/TovrelPlatformAPI.h"

namespace vallowyn {

class IServerAPI;

// The tree platform's endpoints, each with its cache. A cached model is the very one that callers are given.
namespace TovrelPlatform {

// What all players have achieved, kept for five minutes whoever asks.
class GlobalImpactAPI final : public Scope {
public:
    explicit GlobalImpactAPI(TovrelPlatformAPI& platform) : Scope(&platform), _platform(platform) {}

    Task<ServiceResponse<std::shared_ptr<GlobalImpactModel>>> GetGlobalImpact(std::string customerId,
                                                                              ImpactType impactType);

private:
    TovrelPlatformAPI& _platform;
    std::shared_ptr<GlobalImpactModel> _globalImpact = std::make_shared<GlobalImpactModel>();
};

// The player's trees and the customer's projects, each kept for five minutes.
class InventoryAPI final : public Scope {
public:
    InventoryAPI(TovrelPlatformAPI& platform, IServerAPI& server)
        : Scope(&platform), _platform(platform), _server(server) {}

    Task<ServiceResponse<std::shared_ptr<UserInventoryModel>>> GetInventory(std::string customerId,
                                                                            ImpactType impactType, bool flushCache);
    Task<ServiceResponse<std::shared_ptr<InventoryItemModel>>>
    GetInventoryDetail(std::string customerId, ImpactType impactType, std::string inventoryItemId);
    Task<ServiceResponse<ProjectList>> GetCustomerInventories(std::string customerId, ImpactType impactType);
    Task<ServiceResponse<CustomerInventoryRewardClaimModel>>
    ClaimInventoryAllocationReward(std::string customerInventoryId, int allocationIndex);

    // Orders trees, which only the game server may do.
    Task<ServiceResponse<TreeList>> RequestInventory(ImpactType impactType, int quantity);

private:
    struct CustomerInventories {
        ProjectList Inventories;
        std::int64_t LastUpdatedAt = 0;
    };

    TovrelPlatformAPI& _platform;
    IServerAPI& _server;
    OrderedMap<ImpactType, std::shared_ptr<UserInventoryModel>> _userInventories;
    std::map<std::pair<ImpactType, std::string>, CustomerInventories> _customerInventories;
};

// One kind of profile. Each is fetched once.
template <class Profile>
class ProfileAPI : public Scope {
public:
    using Result = ServiceResponse<std::shared_ptr<Profile>>;

protected:
    ProfileAPI(TovrelPlatformAPI& platform, std::string path, std::string emptyIdError)
        : Scope(&platform), _platform(platform), _path(std::move(path)), _emptyIdError(std::move(emptyIdError)) {}

    Task<Result> GetProfile(std::string id) {
        if (id.empty()) co_return Result::Error(_emptyIdError);
        if (const auto cached = _profiles.ValueOr(id)) co_return Result::Ok(cached);

        const Result reply = co_await _platform.Get<std::shared_ptr<Profile>>(_path + PercentEncode(id));
        if (reply.HasError()) co_return Result::Error(reply.ErrorCode);
        _profiles.insert_or_assign(id, reply.Response);
        co_return reply;
    }

private:
    TovrelPlatformAPI& _platform;
    std::string _path;
    std::string _emptyIdError;
    OrderedMap<std::string, std::shared_ptr<Profile>> _profiles;
};

// The players' profiles on the tree platform.
struct CustomerAPI final : ProfileAPI<CustomerProfileModel> {
    explicit CustomerAPI(TovrelPlatformAPI& platform)
        : ProfileAPI(platform, "customer/", "CustomerId must not be empty.") {}

    Task<Result> GetCustomerProfile(std::string customerId) { return GetProfile(std::move(customerId)); }
};

// The profiles of the partners who plant the trees.
struct PartnerAPI final : ProfileAPI<PartnerProfileModel> {
    explicit PartnerAPI(TovrelPlatformAPI& platform)
        : ProfileAPI(platform, "partner/", "PartnerId must not be empty.") {}

    Task<Result> GetPartnerProfile(std::string partnerId) { return GetProfile(std::move(partnerId)); }
};

// The profiles of the planting projects.
struct ProjectAPI final : ProfileAPI<ProjectProfileModel> {
    explicit ProjectAPI(TovrelPlatformAPI& platform)
        : ProfileAPI(platform, "project/", "ProjectId must not be empty.") {}

    Task<Result> GetProjectProfile(std::string projectId) { return GetProfile(std::move(projectId)); }
};

} // namespace TovrelPlatform

} // namespace vallowyn

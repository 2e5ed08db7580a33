/*
 * Answers requests for impact totals, trees, tree details and projects, from memory while a stored
 * reply is fresh and from the platform otherwise. Each getter passes a failed request on as an
 * error, and stamps and stores a successful one. The inventory cache ties several methods
 * together: details are written into its trees, and newly ordered trees are added to it. Since
 * callers share those objects, they see such changes too.
 */
#include "impact/platform/TovrelEndpoints.h"

#include <utility>

#include <fmt/format.h>

#include "contracts/backend/FailureAsError.h"
#include "contracts/backend/IServerAPI.h"
#include "impact/platform/TovrelTime.h"

namespace vallowyn {

namespace TovrelPlatform {
namespace {

// The limit is exclusive: a reply 299 seconds old is still served, one 300 seconds old is fetched
// again.
constexpr std::int64_t CacheTimeoutInSeconds = 300;

// A stamp of zero or less counts as never fetched, which is why CustomerInventories starts at 0.
bool IsFresh(std::int64_t fetchedAt) {
    return fetchedAt > 0 && TimeHelper::GetTimeElapsed(fetchedAt) < CacheTimeoutInSeconds;
}

// The id is encoded so that a slash in it cannot add a path segment. The impact type is sent as
// its number, so renumbering the enum would change the address asked for.
std::string CustomerPath(std::string_view root, std::string_view customerId, ImpactType impactType) {
    return fmt::format("{}/customer/{}/type/{}", root, PercentEncode(customerId), static_cast<int>(impactType));
}

// Of two trees with one id, the later stays.
void AddTrees(UserInventoryModel& inventory, const TreeList& trees) {
    // The list may hold null entries, which have no id to be filed under.
    for (const auto& tree : trees) {
        if (tree) inventory.InventoryItems.insert_or_assign(tree->Id, tree);
    }
}

} // namespace

Task<ServiceResponse<std::shared_ptr<GlobalImpactModel>>> GlobalImpactAPI::GetGlobalImpact(std::string customerId,
                                                                                           ImpactType impactType) {
    using Result = ServiceResponse<std::shared_ptr<GlobalImpactModel>>;
    if (IsFresh(_globalImpact->LastUpdatedAt)) co_return Result::Ok(_globalImpact);

    const auto reply = co_await _platform.Get<GlobalImpactModel>(CustomerPath("impact", customerId, impactType));
    if (reply.HasError()) co_return Result::Error(reply.ErrorCode);

    // A new object replaces the old one, so callers who hold the earlier totals keep them
    // unchanged. After an error the old model stays with its old stamp, and the next call tries
    // again.
    _globalImpact = std::make_shared<GlobalImpactModel>(reply.Response);
    _globalImpact->LastUpdatedAt = TimeHelper::CurrentUTCTimeInSeconds();
    co_return Result::Ok(_globalImpact);
}

Task<ServiceResponse<std::shared_ptr<UserInventoryModel>>>
InventoryAPI::GetInventory(std::string customerId, ImpactType impactType, bool flushCache) {
    using Result = ServiceResponse<std::shared_ptr<UserInventoryModel>>;
    const auto cached = _userInventories.ValueOr(impactType);
    if (cached && !flushCache && IsFresh(cached->LastUpdatedAt)) co_return Result::Ok(cached);
    // Dropped before the request, so after a failure there is no stale entry left to serve.
    _userInventories.erase(impactType);

    const auto reply = co_await _platform.Get<TreeList>(CustomerPath("inventory", customerId, impactType));
    if (reply.HasError()) co_return Result::Error(reply.ErrorCode);

    const auto inventory = std::make_shared<UserInventoryModel>();
    AddTrees(*inventory, reply.Response);
    inventory->LastUpdatedAt = TimeHelper::CurrentUTCTimeInSeconds();
    // Another call may have stored an inventory during the wait, in which case the later one to
    // finish replaces it.
    _userInventories.insert_or_assign(impactType, inventory);
    co_return Result::Ok(inventory);
}

Task<ServiceResponse<std::shared_ptr<InventoryItemModel>>>
InventoryAPI::GetInventoryDetail(std::string customerId, ImpactType impactType, std::string inventoryItemId) {
    using Result = ServiceResponse<std::shared_ptr<InventoryItemModel>>;
    if (inventoryItemId.empty()) co_return Result::Error("InventoryItemId must not be empty.");

    // The detail hangs on the cached tree. A failed refresh may have emptied the cache since the caller saw it.
    if (!_userInventories.contains(impactType)) {
        // A success has stored an entry for this type, which the lookup below relies on. After an
        // error there may be none, so the error has to be returned first.
        const auto inventory = co_await GetInventory(customerId, impactType, /*flushCache=*/false);
        if (inventory.HasError()) co_return Result::Error(inventory.ErrorCode);
    }
    // This pointer keeps the tree alive during the request below, even if its inventory leaves the
    // cache meanwhile.
    const auto tree = _userInventories.at(impactType)->InventoryItems.ValueOr(inventoryItemId);
    if (!tree) co_return Result::Error("InventoryItemNotFound", inventoryItemId);
    // The detail has a stamp of its own, so an inventory that is still fresh can hold a tree whose
    // detail must be fetched again.
    if (tree->HasDetail() && IsFresh(tree->DetailFetchedAt())) co_return Result::Ok(tree);

    const auto reply = co_await _platform.Get<InventoryItemDetailModel>(
        fmt::format("{}/item/{}", CustomerPath("inventory", customerId, impactType), PercentEncode(inventoryItemId)));
    if (reply.HasError()) co_return Result::Error(reply.ErrorCode);

    // Written into the shared tree, so whoever already holds it can read the detail without asking
    // for it.
    tree->SetDetail(reply.Response, TimeHelper::CurrentUTCTimeInSeconds());
    co_return Result::Ok(tree);
}

Task<ServiceResponse<ProjectList>> InventoryAPI::GetCustomerInventories(std::string customerId, ImpactType impactType) {
    using Result = ServiceResponse<ProjectList>;
    const std::pair key(impactType, customerId);
    const auto cached = _customerInventories.find(key);
    if (cached != _customerInventories.end() && IsFresh(cached->second.LastUpdatedAt)) {
        co_return Result::Ok(cached->second.Inventories);
    }
    _customerInventories.erase(key);

    // Customer 42 with type 1 gives "inventory/customer/42/type/1/active".
    Result reply = co_await _platform.Get<ProjectList>(CustomerPath("inventory", customerId, impactType) + "/active");
    if (reply.HasError()) co_return Result::Error(reply.ErrorCode);

    // Nulls go before the list is stored, so neither the cache nor the caller gets one.
    std::erase(reply.Response, nullptr);
    _customerInventories[key] = {reply.Response, TimeHelper::CurrentUTCTimeInSeconds()};
    co_return reply;
}

Task<ServiceResponse<CustomerInventoryRewardClaimModel>>
InventoryAPI::ClaimInventoryAllocationReward(std::string customerInventoryId, int allocationIndex) {
    // Hands on the task of Post without waiting for it. The cached inventory is left as it was, so
    // a caller who needs the state after the claim must call GetInventory with flushCache.
    return _platform.Post<CustomerInventoryRewardClaimModel>(
        fmt::format("user/claimReward/customerInventory/{}/allocationIndex/{}", PercentEncode(customerInventoryId),
                    allocationIndex));
}

Task<ServiceResponse<TreeList>> InventoryAPI::RequestInventory(ImpactType impactType, int quantity) {
    using Result = ServiceResponse<TreeList>;
    // The order carries only the quantity. The impact type merely picks the cached inventory that
    // the trees join.
    const auto order = co_await FailureAsError(*this, _server.RequestRealTrees(quantity));
    if (order.HasError()) co_return Result::Error(order.ErrorCode);

    TreeList trees;
    try {
        // A null reply is a success with no trees, not an error.
        if (!order.Response.IsNull()) trees = FromJsonValue<TreeList>(order.Response);
    } catch (const JsonError& error) {
        co_return Result::Error(EnumName(TovrelPlatformAPI::ErrorCodes::ApiError), error.what());
    }
    // Without a cached inventory none is created, since one holding just the new trees would pass
    // for the full list. The stamp is not renewed either, so the five minutes still run from the
    // last full fetch.
    if (const auto cached = _userInventories.ValueOr(impactType)) AddTrees(*cached, trees);
    co_return Result::Ok(trees);
}

} // namespace TovrelPlatform

} // namespace vallowyn

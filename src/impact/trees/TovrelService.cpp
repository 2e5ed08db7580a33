/*
 * Signs the player in to the tree platform and keeps two things from it: the user and the last
 * inventory read. PostLoadUserData starts the login, and until that has set _user, reads made for
 * a customer answer NotAuthenticated. Each successful inventory read goes through
 * UpdateLastInventory, and the synchronous questions about trees are answered from that copy
 * without a call. Orders are announced on the message broker under an id, which pairs each
 * announcement with its answer. Only _model is saved with the game; the user and the trees are
 * fetched anew after loading.
 */
#include "impact/trees/TovrelService.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "base/reactive/MessageBroker.h"
#include "contracts/backend/IPushNotificationService.h"
#include "contracts/economy/IRewardService.h"
#include "contracts/progression/ISharedPlayerService.h"
#include "contracts/ui/IToastSystem.h"
#include "core/json/JsonConverter.h"
#include "core/logging/Logger.h"
#include "core/lookup/ILocalizationService.h"
#include "core/services/ServiceLocator.h"
#include "core/staticdata/StaticDataContext.h"
#include "core/tags/TagEvent.h"
#include "core/telemetry/Telemetry.h"
#include "core/time/TimeHelper.h"

namespace vallowyn {
namespace {

constexpr Logger TovrelServiceLog("TovrelService");

// Every platform call here that takes an impact type is given this one.
constexpr ImpactType Trees = ImpactType::TreePlanting;
constexpr auto NotAuthenticated = TovrelPlatform::TovrelPlatformAPI::ErrorCodes::NotAuthenticated;
// Joined directly to a customer inventory id to name a push topic: the id "42" gives "tovrel42".
constexpr const char* TopicPrefix = "tovrel";

// Carries over either the error code or the payload, so the platform's own reply type stays inside
// this service.
template <class T>
ServiceResponse<T> FromPlatform(TovrelPlatform::ServiceResponse<T> reply) {
    if (reply.HasError()) return Error(reply.ErrorCode);
    return Ok(std::move(reply.Response));
}

} // namespace

TovrelService::TovrelService(TelemetryAPI& telemetry, IServerAPI& server, ISharedPlayerService& player,
                             IPushNotificationService& push, IRewardService& rewards, IHttpClient& http)
    : _telemetry(telemetry), _player(player), _push(push), _rewards(rewards), _platform(*this, http),
      _inventoryAPI(_platform, server) {}

std::optional<std::string> TovrelService::GetUserId() const {
    return _user ? std::optional(_user->Id) : std::nullopt;
}

Task<ServiceResponse<std::shared_ptr<GlobalImpactModel>>> TovrelService::GetGlobalImpact() {
    if (!_user) co_return Error(NotAuthenticated);
    co_return FromPlatform(co_await _globalImpactAPI.GetGlobalImpact(_user->CustomerId, Trees));
}

Task<ServiceResponse<std::shared_ptr<UserInventoryModel>>> TovrelService::GetInventory(bool flushCache) {
    if (!_user) co_return Error(NotAuthenticated);
    const auto inventory = FromPlatform(co_await _inventoryAPI.GetInventory(_user->CustomerId, Trees, flushCache));
    // A failed read skips this, so the trees known before stay available to the counts. On success
    // the caller and this service share the same inventory object.
    if (!inventory.HasError()) UpdateLastInventory(inventory.Response);
    co_return inventory;
}

Task<ServiceResponse<std::shared_ptr<InventoryItemModel>>> TovrelService::GetTreeDetail(std::string inventoryItemId) {
    if (!_user) co_return Error(NotAuthenticated);
    co_return FromPlatform(co_await _inventoryAPI.GetInventoryDetail(_user->CustomerId, Trees, inventoryItemId));
}

// Whatever ends the order, its announcement has exactly one answer, so that nothing waits on it for ever.
Task<ServiceResponse<TreeList>> TovrelService::RequestTrees(int quantity, RewardContext context) {
    MessageBroker& broker = MessageBroker::Default();
    // Incremented before use, so the first id is 1. Listeners such as TreeOrderCelebrations ignore
    // ids of zero or below.
    const int orderId = ++_lastOrderId;
    // Goes out before anything is sent, because the answer may follow at once, as it does without
    // a login. A listener must know the id before it can settle it.
    broker.Publish(RealTreeOrderPlaced{.OrderId = orderId, .Trees = quantity});
    std::exception_ptr thrown;
    try {
        co_return co_await PlaceOrder(orderId, quantity, context);
    } catch (...) {
        // Kept so that the failure can be published first and the caller still receives the same
        // exception.
        thrown = std::current_exception();
    }
    broker.Publish(RealTreeOrderFailed{.Trees = quantity, .OrderId = orderId});
    std::rethrow_exception(thrown);
}

// Publishes one answer on each path that returns: a failure without a login or when the request is
// refused, otherwise the number of trees ordered. A thrown exception is left to RequestTrees to
// answer.
Task<ServiceResponse<TreeList>> TovrelService::PlaceOrder(int orderId, int quantity, RewardContext context) {
    MessageBroker& broker = MessageBroker::Default();
    const RealTreeOrderFailed failed{.Trees = quantity, .OrderId = orderId};
    if (!_user) {
        broker.Publish(failed);
        co_return Error(NotAuthenticated);
    }
    const auto order = FromPlatform(co_await _inventoryAPI.RequestInventory(Trees, quantity));
    if (order.HasError()) {
        broker.Publish(failed);
        co_return order;
    }
    // Counts the trees the platform returned and not those asked for: an order for 3 that yields 2
    // announces 2.
    const UpdateRealTreeNotificationEvent ordered{.OrderedTrees = static_cast<int>(order.Response.size()),
                                                  .OrderId = orderId};

    // The order stands even if this fails; its trees then show up with the next inventory.
    const auto inventory = co_await GetInventory(/*flushCache=*/true);
    // Listeners hear of the ordered trees, while the caller gets the error of the inventory read.
    // The telemetry below is skipped in this case.
    if (inventory.HasError()) {
        broker.Publish(ordered);
        co_return Error(inventory.ErrorCode);
    }

    _telemetry.LogAttributionEvent(TelemetryEvent("af_tree_token", {{"af_param_1", context}}));
    _telemetry.LogTelemetry(TagEvent::RealTreeRequested, {{"length", order.Response.size()}, {"context", context}});
    // Comes after the inventory has been refreshed, so a listener that asks for tree counts finds
    // the new trees included.
    broker.Publish(ordered);
    co_return order;
}

// A tree needs a look if it was never acknowledged or has changed since. Acknowledged at 100 and
// updated at 150, it needs one; an id that is not in the last inventory does not.
bool TovrelService::TreeNeedsAcknowledgement(std::string_view treeId) const {
    const auto tree = _lastInventory->InventoryItems.ValueOr(treeId);
    const std::int64_t* acknowledged = _model.LastUpdateAcknowledgements.Find(treeId);
    return tree && (!acknowledged || *acknowledged < tree->LastUpdatedAt);
}

void TovrelService::UpdateLastUpdateAcknowledged(std::string_view treeId) {
    const auto tree = _lastInventory->InventoryItems.ValueOr(treeId);
    // Stores the tree's own update time and not the current time. The two are then equal, and only
    // a later update makes the tree count again.
    if (tree) _model.LastUpdateAcknowledgements[treeId] = tree->LastUpdatedAt;
}

int TovrelService::GetNewAndUpdatedTreesCount() const {
    const auto isNew = [this](const auto& entry) { return TreeNeedsAcknowledgement(entry.first); };
    return static_cast<int>(std::ranges::count_if(_lastInventory->InventoryItems, isNew));
}

int TovrelService::GetTreeCount() const {
    return static_cast<int>(_lastInventory->InventoryItems.size());
}

Task<ServiceResponse<ProjectList>> TovrelService::GetCustomerInventories() {
    if (!_user) co_return Error(NotAuthenticated);
    co_return FromPlatform(co_await _inventoryAPI.GetCustomerInventories(_user->CustomerId, Trees));
}

bool TovrelService::ParticipatedInAllocation(std::string_view customerInventoryId, int allocationIndex) const {
    // Both the project and the index must match on the same tree; one tree is enough.
    return std::ranges::any_of(_lastInventory->InventoryItems, [&](const auto& entry) {
        const InventoryItemModel& tree = *entry.second;
        return tree.CustomerInventoryId == customerInventoryId &&
               tree.CustomerInventoryAllocationIndex == allocationIndex;
    });
}

Task<bool> TovrelService::IsRewardClaimed(std::string customerInventoryId, int allocationIndex,
                                          std::shared_ptr<const CustomerInventoryModel> project) {
    if (!_user) co_return false;
    // A caller that already holds the project passes it in and saves a read of the whole project
    // list.
    if (!project) project = co_await FindProject(customerInventoryId);
    const auto* allocation = project ? project->FindAllocation(allocationIndex) : nullptr;
    if (!allocation) co_return false;

    const auto windowEnd = allocation->ClaimWindowEnd();
    // A closed window counts as claimed, since nothing is left to collect. An allocation without a
    // window end never expires and is judged by the recorded claim alone.
    if (windowEnd && TimeHelper::IsTimeInThePast(*windowEnd)) co_return true;
    co_return _user->Claims.ValueOr(customerInventoryId).ValueOr(allocationIndex).ClaimedAt > 0;
}

Task<bool> TovrelService::HasUnclaimedReward() {
    const auto projects = co_await GetCustomerInventories();
    for (const auto& project : projects.Response) {
        for (int index = 0; index < std::ssize(project->Allocations); ++index) {
            // An allocation without a completion reward has nothing to claim and must not count as
            // unclaimed.
            if (project->Allocations[index].CompletionReward.IsEmpty()) continue;
            // Handing over the project keeps each check from reading the list again. The first
            // unclaimed reward ends the search.
            if (!co_await IsRewardClaimed(project->Id, index, project)) co_return true;
        }
    }
    co_return false;
}

Task<std::int64_t> TovrelService::GetRemainingClaimTime(std::string customerInventoryId, int allocationIndex) {
    const auto project = co_await FindProject(customerInventoryId);
    const auto* allocation = project ? project->FindAllocation(allocationIndex) : nullptr;
    const auto windowEnd = allocation ? allocation->ClaimWindowEnd() : std::nullopt;
    // Zero also stands for an unknown project, an unknown allocation or one without a window end,
    // so it does not by itself mean that a window has run out.
    co_return windowEnd ? TimeHelper::GetTimeRemaining(*windowEnd) : 0;
}

// Whether a claim is due is for the platform to say.
Task<ServiceResponse<RewardString>> TovrelService::ClaimAllocationReward(std::string customerInventoryId,
                                                                         int allocationIndex) {
    const auto claim = co_await _inventoryAPI.ClaimInventoryAllocationReward(customerInventoryId, allocationIndex);
    if (claim.HasError()) co_return Error(claim.ErrorCode);

    // Reached only after the platform has accepted the claim, so a refused one grants nothing.
    const RewardString reward(claim.Response.Reward);
    _rewards.ProcessRewardAction(RewardContext::TovrelInventoryAllocationClaim, reward);
    _user->Claims[customerInventoryId].emplace(allocationIndex,
                                               {claim.Response.Reward, TimeHelper::CurrentUTCTimeInMilliseconds()});
    co_return Ok(reward);
}

Task<ServiceResponse<std::shared_ptr<PartnerProfileModel>>> TovrelService::GetPartner(std::string partnerId) {
    // Wraps the reply's payload in Ok without passing on its error code; GetProject and
    // GetCustomer work the same way.
    co_return Ok((co_await _partnerAPI.GetPartnerProfile(partnerId)).Response);
}

Task<ServiceResponse<std::shared_ptr<ProjectProfileModel>>> TovrelService::GetProject(std::string projectId) {
    co_return Ok((co_await _projectAPI.GetProjectProfile(projectId)).Response);
}

Task<ServiceResponse<std::shared_ptr<CustomerProfileModel>>> TovrelService::GetCustomer(std::string customerId) {
    co_return Ok((co_await _customerAPI.GetCustomerProfile(customerId)).Response);
}

void TovrelService::LoadStaticData(const StaticDataContext& staticData) {
    _configuration = staticData.GetDefinition<const TovrelConfigurationDefinition>();
}

Task<> TovrelService::LoadUserData(std::string userDataJson) {
    // Replaces the whole model, so nothing from an earlier load remains.
    _model = JsonConverter::Deserialize<TovrelModel>(userDataJson);
    co_return;
}

Task<> TovrelService::CreateDefaultUserData() {
    _model = {};
    co_return;
}

// Loading the game never waits for the platform.
Task<> TovrelService::PostLoadUserData() {
    // Detached, so this task completes at once and the login goes on in the background. Code that
    // runs soon after loading may therefore still find no user.
    LogIn().Detach();
    co_return;
}

std::string TovrelService::GetDataForPersistence() {
    return JsonConverter::Serialize(_model);
}

Task<> TovrelService::LogIn() {
    // The player is identified to the platform by the game's own user id.
    const auto login = co_await _platform.Authenticate(_player.GetPlayer()->UserId);
    if (login.HasError()) {
        TellOfFailedSignIn();
        co_return TovrelServiceLog.Error("Failed to authenticate user with Tovrel Platform: {}.", login.ErrorCode);
    }

    // Must be set before the read below, which is refused without a user.
    _user = login.Response;
    // Fills the last inventory right after the login, so tree counts do not depend on a screen
    // being opened first. If it fails, the player stays signed in.
    const auto inventory = co_await GetInventory(/*flushCache=*/false);
    if (inventory.HasError()) TovrelServiceLog.Error("Failed to get Tovrel inventory: {}", inventory.ErrorCode);
}

// The trees screens stay empty without the platform, so the player hears why.
void TovrelService::TellOfFailedSignIn() {
    auto* toasts = ServiceLocator::Get<IToastSystem>();
    auto* texts = ServiceLocator::Get<ILocalizationService>();
    // Both services are looked up only when needed, and if either is missing the toast is dropped.
    if (toasts && texts) toasts->ShowGenericToast(texts->Get("LOC_TOVREL_SIGNIN_FAILED"), ToastLocation::TopMiddle);
}

void TovrelService::UpdateLastInventory(std::shared_ptr<UserInventoryModel> inventory) {
    // Taken before the replacement, since GetTreeCount reads the inventory that is about to go.
    const int before = GetTreeCount();
    _lastInventory = std::move(inventory);
    for (const auto& tree : _lastInventory->InventoryItems.Values()) {
        // Lets push messages about the tree's project reach this player. The refresh does not wait
        // for the subscription.
        _push.SubscribeToTopic(TopicPrefix + tree->CustomerInventoryId).Detach();
    }
    // Announces only a change in number: going from 3 trees to 4 publishes 4, while news about the
    // same 3 trees stays silent.
    if (GetTreeCount() != before) MessageBroker::Default().Publish(RealTreesCounted{GetTreeCount()});
}

// Reads the full project list on each call and searches it by id; null means that no project
// matched. The shared pointer keeps the project alive once the list is gone, so callers must hold
// it while they use one of its allocations.
Task<std::shared_ptr<const CustomerInventoryModel>> TovrelService::FindProject(std::string customerInventoryId) {
    const auto projects = co_await GetCustomerInventories();
    const auto found = std::ranges::find(projects.Response, customerInventoryId, &CustomerInventoryModel::Id);
    co_return found == projects.Response.end() ? nullptr : *found;
}

} // namespace vallowyn

/*
 * Keeps a mirror of the player's inbox in step with the realtime database, sends changes of items
 * to the game server, and grants the rewards attached to them. Initialize starts the listener,
 * whose events add, update and remove mirrored items. Some arriving items are claimed at once and
 * interstitial ones are announced through the message broker. A claim passes through
 * ClaimAttachment, which admits one per key at a time, and then Claim, which has the server record
 * it before the reward is processed.
 */
#include "social/inbox/InboxService.h"

#include <algorithm>
#include <utility>

#include "base/async/Waits.h"
#include "base/reactive/MessageBroker.h"
#include "base/text/Strings.h"
#include "contracts/backend/FailureAsError.h"
#include "contracts/backend/IDeeplinkService.h"
#include "contracts/backend/IDynamicLinkAPI.h"
#include "contracts/backend/IGameContextManager.h"
#include "contracts/backend/IHttpDataSource.h"
#include "contracts/backend/IRealtimeDatabaseAPI.h"
#include "contracts/backend/IUserDataCache.h"
#include "contracts/economy/IRewardService.h"
#include "contracts/progression/ISharedPlayerService.h"
#include "core/logging/Logger.h"
#include "core/tags/TagEvent.h"
#include "core/telemetry/Telemetry.h"
#include "sdk/Device.h"
#include "sdk/Fetch.h"

namespace vallowyn {
namespace {

constexpr Logger InboxServiceLog("InboxService");

// The pause between two reads in ReadUntilAnswered, in milliseconds: 5 seconds.
constexpr int ReadAgainAfterMs = 5000;

// Grants and trades are collected without the player opening them, unless they are interstitial;
// an AdminGrant shown as an interstitial is published instead.
bool IsClaimedOnArrival(const InboxItemModel& item) {
    return item.Visibility != InboxItemVisibility::Interstitial &&
           (item.Category == InboxItemCategory::AdminGrant || item.Category == InboxItemCategory::Trade);
}

} // namespace

InboxService::InboxService(IGameContextManager& contexts, IDynamicLinkAPI& links, TelemetryAPI& telemetry,
                           ISharedPlayerService& player, IRealtimeDatabaseAPI& database, IHttpDataSource& server,
                           IRewardService& rewards, IDeeplinkService& deeplinks, IUserDataCache& saves,
                           IAddressOpener& addressOpener)
    : _contexts(contexts), _links(links), _telemetry(telemetry), _player(player), _database(database), _server(server),
      _rewards(rewards), _deeplinks(deeplinks), _saves(saves), _addressOpener(addressOpener) {}

Task<> InboxService::LoadUserData(std::string) {
    // A new model rather than an emptied one. The listener's callbacks reach _inbox through this,
    // so they work on whichever model is current.
    _inbox = std::make_shared<InboxModel>();
    co_return;
}

std::string InboxService::GetDataForPersistence() {
    InboxServiceLog.Error("This shouldn't be called. InboxService manages it's own data.");
    return {};
}

Task<> InboxService::Initialize() {
    // Drops the earlier subscription first; otherwise a second Initialize would leave two
    // listeners handling the same events.
    _listener.Clear();
    const RealtimeListeners<InboxItemModel> listeners{
        .OnAdded = [this](InboxItemModel item) { ReceivedInboxItem(std::move(item)); },
        .OnRemoved = [this](const InboxItemModel& item) { _inbox->InboxItems.Remove(FindItem(item.Id)); },
        .OnUpdated = [this](const InboxItemModel& item) { UpdateItem(item); }};
    _database.ListenChild(_listener, InboxPath(), listeners).Detach();
    co_return;
}

void InboxService::ReceivedInboxItem(InboxItemModel item) {
    // An item that is already held is ignored, so a repeated announcement neither shows it twice
    // nor starts another claim.
    if (item.State == InboxItemState::Deleted || FindItem(item.Id)) return;

    // One shared object serves the mirror and the published message, so later changes of state are
    // seen by both.
    const auto held = std::make_shared<InboxItemModel>(std::move(item));
    if (IsClaimedOnArrival(*held) && held->IsClaimable()) ClaimAttachment(held->Id, RewardContext::InboxClaim).Detach();
    if (held->Visibility == InboxItemVisibility::Interstitial)
        MessageBroker::Default().Publish(InterstitialInboxItemReceived{held});
    _inbox->InboxItems.Add(held);
}

void InboxService::UpdateItem(const InboxItemModel& item) {
    const auto held = FindItem(item.Id);
    if (!held) return;

    // State and visibility are the two fields taken over; title, message, reward and the others
    // stay as they were on arrival.
    held->State = item.State;
    held->Visibility = item.Visibility;
    if (item.State == InboxItemState::Deleted) _inbox->InboxItems.Remove(held);
}

std::vector<std::shared_ptr<InboxItemModel>> InboxService::GetUnreadInterstitialInBoxItems() const {
    // This is a copy of the list, so erasing from it leaves the mirror whole. The items themselves
    // are still shared with the mirror.
    auto unread = _inbox->InboxItems.Items();
    std::erase_if(unread, [](const auto& item) {
        return item->Visibility != InboxItemVisibility::Interstitial || item->State != InboxItemState::Unseen;
    });
    return unread;
}

Task<ServiceResponse<std::vector<InboxItemModel>>> InboxService::GetInboxItems() {
    // The reply goes to the caller alone and is not merged into the mirror.
    return FailureAsError(*this, _server.Get<std::vector<InboxItemModel>>("inbox"));
}

Task<ServiceResponse<bool>> InboxService::CreateInboxItem(InboxItemCategory category, InboxItemVisibility visibility,
                                                          std::string title, std::string message, RewardString reward) {
    // The item is sent without an id, and nothing is put into the mirror here: it appears there
    // once the database announces it.
    const InboxItemModel item{.Context = _contexts.CurrentContext(),
                              .Visibility = visibility,
                              .Category = category,
                              .Title = std::move(title),
                              .Message = std::move(message),
                              .Reward = std::move(reward)};
    const auto reply = co_await FailureAsError(*this, _server.Post<InboxItemModel>("inbox", ToJson(item)));
    // The error code is wrapped anew, because the reply carries an item while this method answers
    // with a bool.
    if (reply.HasError()) co_return Error(reply.ErrorCode);

    _telemetry.LogTelemetry(TagEvent::InboxItemCreated, {{"Category", category}, {"Visibility", visibility}});
    co_return Ok(true);
}

Task<ServiceResponse<bool>> InboxService::UpdateInboxItemState(std::string itemId, InboxItemState state) {
    const auto held = FindItem(itemId);
    if (!held) co_return Error(ErrorCodes::InboxItemNotFound);
    // States move forward only, and asking for the present one is refused too: an item that is
    // Claimed cannot be set to Claimed again.
    if (held->State >= state) co_return Error(ErrorCodes::InboxItemInvalidState);

    held->State = state;
    const auto stored = co_await StoreState(*held);
    if (stored.HasError()) co_return Error(stored.ErrorCode);
    // Taken out of the mirror after the server has accepted the deletion, not before.
    if (state == InboxItemState::Deleted) _inbox->InboxItems.Remove(held);
    co_return Ok(true);
}

// Answers the item as the server now has it.
Task<ServiceResponse<InboxItemModel>> InboxService::StoreState(InboxItemModel item) {
    const auto reply = co_await FailureAsError(*this, _server.Post<InboxItemModel>("inbox/updateItem", ToJson(item)));
    if (reply.HasError()) co_return reply;

    _telemetry.LogTelemetry(TagEvent::InboxItemUpdated, {{"Id", item.Id}, {"State", item.State}});
    co_return reply;
}

Task<bool> InboxService::ClaimAttachment(std::string key, RewardContext context) {
    // The insertion fails if the key is already there, so a second call for an item whose claim is
    // still running returns false at once and grants nothing.
    if (!_claimsUnderWay.insert(key).second) co_return false;
    const Task<bool> claim = Claim(key, context);
    // Waits for the end of the claim without reading its outcome. The key is released before
    // Result is called, so the release does not depend on what the outcome is.
    co_await claim.Settled();
    _claimsUnderWay.erase(key);
    co_return claim.Result();
}

// The server's record is what keeps a reward from being granted again at the next start, so it comes first. Both steps
// wait while saving is stopped: a grant in the middle of a change of context would be loaded over.
Task<bool> InboxService::Claim(std::string key, RewardContext context) {
    const auto isSaving = [this] { return !_saves.IsStopped(); };
    co_await WaitUntil(isSaving);
    // Read from the database rather than the mirror, which may lag behind a claim that has already
    // been recorded.
    auto item = co_await _database.Get<InboxItemModel>(InboxPath() + "/" + key);
    if (!item || !item->IsClaimable()) co_return false;

    // Only the database knows whether a request without a proper reply had arrived.
    item->State = InboxItemState::Claimed;
    InboxItemModel stored = (co_await StoreState(*item)).Response;
    // An error reply does not end the claim here. Unless the item in hand says Claimed, the
    // database is asked whether the request took effect after all.
    if (stored.State != InboxItemState::Claimed) stored = co_await ReadUntilAnswered(key);
    if (stored.State != InboxItemState::Claimed) co_return false;

    // Saving may have been stopped during the requests above, so the first wait does not cover the
    // grant.
    co_await WaitUntil(isSaving);
    // The maximum keeps a state beyond Claimed if the mirror got there during the waits. The item
    // may also have left the mirror, which does not stop the reward.
    if (const auto held = FindItem(key)) held->State = std::max(held->State, InboxItemState::Claimed);
    _rewards.ProcessRewardAction(context, item->Reward);
    // Forced right after the grant, so that the reward is handed to saving together with the claim
    // it belongs to.
    _saves.Persist({}, {}, /*force=*/true);
    co_return true;
}

Task<InboxItemModel> InboxService::ReadUntilAnswered(std::string key) {
    // There is no limit on the attempts: the loop ends with the first read that yields an item,
    // and until then the key stays in _claimsUnderWay.
    while (true) {
        if (const auto item = co_await _database.Get<InboxItemModel>(InboxPath() + "/" + key)) co_return *item;
        co_await Delay(ReadAgainAfterMs);
    }
}

void InboxService::HandleInterstitialAction(const InboxItemModel& inboxItem) {
    switch (inboxItem.ActionType) {
    case InboxAction::ExternalLink:
        if (IsWebAddress(inboxItem.Action)) {
            _addressOpener.Open(inboxItem.Action);
            return;
        }
        return InboxServiceLog.Warn("The link of item {} is not a web address.", inboxItem.Id);
    case InboxAction::DeepLink:
        // The link is handed over first, because the call after it takes no argument and works on
        // the active link.
        _links.HandleDynamicLink(inboxItem.Action);
        _deeplinks.ExecuteActiveDynamicLink();
        return;
    case InboxAction::None: return;
    }
}

std::string InboxService::InboxPath() const {
    return InboxModel::GetPlayerInboxPath(_player.GetPlayer()->UserId);
}

// Searches the list from the front and returns null for an unknown id, which callers have to
// expect after any wait.
std::shared_ptr<InboxItemModel> InboxService::FindItem(std::string_view id) const {
    const auto& items = _inbox->InboxItems.Items();
    const auto found = std::ranges::find(items, id, &InboxItemModel::Id);
    return found == items.end() ? nullptr : *found;
}

} // namespace vallowyn

/*
 * Follows the trades of the player's group in the realtime database, and sends the player's own
 * requests and donations to the game server. Two listeners open once the player appears among the
 * members: one fills _activeTrades, from which IsNeededInTrade answers without waiting, and the
 * other announces donations through the message broker. The other trade queries read the database
 * anew on each call. CreateTrade and AddTransaction note the player's records before they call the
 * server, so that after an error they can compare and tell a lost reply from a refusal.
 */
#include "social/trade/TradeService.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

#include "base/async/Waits.h"
#include "base/math/Rounding.h"
#include "base/reactive/MessageBroker.h"
#include "contracts/backend/FailureAsError.h"
#include "contracts/backend/IRealtimeDatabaseAPI.h"
#include "contracts/backend/IServerAPI.h"
#include "contracts/economy/RewardDefinitions.h"
#include "contracts/merge/IMergeService.h"
#include "contracts/progression/ISharedPlayerService.h"
#include "contracts/progression/ITaskChainService.h"
#include "contracts/social/IActivityLogService.h"
#include "contracts/social/IGroupService.h"
#include "core/rewards/RewardType.h"
#include "core/staticdata/ConfigurationDefinition.h"
#include "core/staticdata/StaticDataContext.h"
#include "core/time/TimeHelper.h"

namespace vallowyn {
namespace {

// Given to the queries that need all matches, where a smaller limit would cut the result short.
constexpr int NoLimit = std::numeric_limits<int>::max();
// The pause between two attempts to read back what became of a server call. The loops that use it
// go on until a read succeeds.
constexpr int ReadAgainAfterMs = 5000;

// An id comes out of another player's chat entry, and goes into a path.
bool IsValidTradeId(std::string_view id) {
    // An empty id, or one such as "a/b", would make the path lead to another place than a single
    // trade.
    return !id.empty() && id.find('/') == std::string_view::npos;
}

// Turns a failed read into an exception, for the methods whose result has no room for an error. A
// read that succeeded but found nothing passes through unchanged. CreateTrade and AddTransaction
// test the optional themselves and answer DatabaseUnavailable instead.
template <class T>
T OrThrow(std::optional<T> read) {
    if (!read) throw std::runtime_error("The group's trades could not be read.");
    return std::move(*read);
}

} // namespace

TradeService::TradeService(ITaskChainService& taskChains, IGroupService& groups, ISharedPlayerService& player,
                           IActivityLogService& activityLog, IMergeService& merge, IServerAPI& server,
                           IRealtimeDatabaseAPI& database)
    : _taskChains(taskChains), _groups(groups), _player(player), _activityLog(activityLog), _merge(merge),
      _server(server), _database(database) {}

void TradeService::LoadStaticData(const StaticDataContext& staticData) {
    const auto configuration = staticData.GetDefinition<const ConfigurationDefinition>();
    // With a duration of 0 the oldest live time is the present moment, so earlier trades count as
    // expired and the wait between two requests falls away.
    _tradeExpireDurationInSeconds = configuration ? configuration->TradeExpireDurationInSeconds : 0;
}

// Only members may read a group's trades, so following a group begins when the player shows up among them.
void TradeService::Initialize() {
    // Earlier listeners and subscriptions go first, so that a second call does not leave each
    // handler registered twice.
    StopFollowing();
    _groupChanges.Clear();

    const auto group = _groups.GetGroup();
    // The listeners' paths contain the group's id, so a new id makes them stale. They close here,
    // and the next report from Members opens them under the new id.
    group->Id.SubscribeToChanges(_groupChanges, [this] { StopFollowing(); });
    group->Members.Subscribe(_groupChanges, [this] {
        if (!_groups.GetLocalPlayerFromGroup()) return StopFollowing();
        // Members also reports when somebody else joins or leaves, and without the flag each such
        // change would open another pair of listeners.
        if (!_isFollowing) FollowGroup();
    });
}

// A listener first reports what is there already, which brings the trades that were made before.
void TradeService::FollowGroup() {
    _isFollowing = true;
    // Additions and updates share a handler because Hold decides by the status: an update can just
    // as well take a trade out of the map.
    const auto hold = [this](const std::shared_ptr<TradeModel>& trade) { Hold(trade); };
    const auto drop = [this](const std::shared_ptr<TradeModel>& trade) { _activeTrades.erase(trade->Id); };
    // Donations from before the listener opened are published too, so a receiver cannot take this
    // message to mean that the donation was made just now.
    const auto announce = [](const TradeTransactionHistory& donation) {
        MessageBroker::Default().Publish(TradeTransactionCreated{donation.TradeId, donation.PlayerId});
    };

    _database
        .ListenChild<std::shared_ptr<TradeModel>>(_listeners, GroupModel::GetTradePath(GroupId()),
                                                  {.OnAdded = hold, .OnRemoved = drop, .OnUpdated = hold})
        .Detach();
    _database
        .ListenChild<TradeTransactionHistory>(_listeners, GroupModel::GetTransactionHistoryPath(GroupId()),
                                              {.OnAdded = announce})
        .Detach();
}

// Forgets the trades along with the listeners, so IsNeededInTrade answers false until a group is
// followed again. Calling it when nothing is followed does no harm.
void TradeService::StopFollowing() {
    _isFollowing = false;
    _listeners.Clear();
    _activeTrades.clear();
}

void TradeService::Hold(const std::shared_ptr<TradeModel>& trade) {
    if (trade->StoredStatus == "Active") {
        // An update brings a new model under the same id, and a plain insert would keep the old
        // one.
        _activeTrades.insert_or_assign(trade->Id, trade);
    } else {
        _activeTrades.erase(trade->Id);
    }
}

// The type plays no part; the definition id alone is compared. The age is tested at the time of
// the question, because a trade can pass its lifetime while it sits in the map.
bool TradeService::IsNeededInTrade(RewardType, std::string_view definitionId) const {
    return std::ranges::any_of(_activeTrades, [&](const auto& entry) {
        const TradeModel& trade = *entry.second;
        return trade.RequestedItems.contains(definitionId) &&
               static_cast<double>(trade.CreatedAt) >= OldestLiveTimeMs();
    });
}

// The age limit is applied by the database, the status is not looked at: a trade that is no longer
// active is still returned while it is young enough.
Task<std::vector<std::shared_ptr<TradeModel>>> TradeService::GetTrades() {
    const std::string path = GroupModel::GetTradePath(GroupId());
    const auto trades = OrThrow(co_await _database.GetByTime<Trades>(path, "CreatedAt", OldestLiveTimeMs(), NoLimit));
    for (const auto& [id, trade] : trades) trade->BindProperties();
    co_return trades.Values();
}

// "status" is the last of a trade's keys, and so all that a read limited to one child brings.
Task<std::shared_ptr<TradeModel>> TradeService::GetTrade(std::string id) {
    // Tested before the path is built. The result cannot carry an error code, so a bad id is
    // thrown under the code's name.
    if (!IsValidTradeId(id)) throw std::runtime_error(EnumName(ErrorCodes::InvalidTradeId));

    const std::string path = TradeModel::GetTradePath(GroupId(), id);
    const auto trade = OrThrow(co_await _database.Get<std::shared_ptr<TradeModel>>(path, /*endAt=*/{}, /*limit=*/1));
    trade->BindProperties();
    co_return trade;
}

// Brings the donations of all players to this trade. The id is compared as a value and does not
// become part of the path, and the record keys are dropped from the result.
Task<std::vector<TradeTransactionHistory>> TradeService::GetTransactionHistoriesByTradeId(std::string tradeId) {
    using Donations = OrderedMap<std::string, TradeTransactionHistory>;
    const std::string path = GroupModel::GetTransactionHistoryPath(GroupId());
    co_return OrThrow(co_await _database.GetByValue<Donations>(path, "TradeId", tradeId, NoLimit)).Values();
}

Task<bool> TradeService::CanCreateTrade() {
    const auto elapsed = co_await MillisecondsSinceOwnLastTrade();
    // The player's last trade counts whatever its status, so one that was filled early still uses
    // up the turn. The comparison is strict: with a duration of 3600 seconds, 3,600,000 ms elapsed
    // is still too soon and 3,600,001 is enough.
    co_return !elapsed || _tradeExpireDurationInSeconds * 1000 < static_cast<double>(*elapsed);
}

Task<std::int64_t> TradeService::GetRemainingTimeInSecondsTillNextTradeRequest() {
    const auto elapsed = co_await MillisecondsSinceOwnLastTrade();
    if (!elapsed) co_return 0;

    const double remaining =
        _tradeExpireDurationInSeconds - static_cast<double>(TimeHelper::MillisecondsToSeconds(*elapsed));
    // With a duration of 3600 seconds and 600,000 ms elapsed, 3000 seconds remain. Halves go to
    // the even number, so 2.5 becomes 2 and 0.5 becomes 0, and a wait that is over gives 0 rather
    // than a negative number.
    co_return remaining > 0 ? ToInt64(RoundHalfEven(remaining)) : 0;
}

// Empty when the player has no trade yet; a failed read throws. A CreatedAt ahead of the local
// clock gives a negative time, which both callers treat as a turn that has not come.
Task<std::optional<std::int64_t>> TradeService::MillisecondsSinceOwnLastTrade() {
    const auto own = OrThrow(co_await OwnLastTrade());
    if (!own) co_return std::nullopt;
    co_return TimeHelper::CurrentUTCTimeInMilliseconds() - own->CreatedAt;
}

// Null when the player has asked for nothing yet, and nothing at all when the database could not be read.
Task<std::optional<std::shared_ptr<TradeModel>>> TradeService::OwnLastTrade() {
    const std::string path = GroupModel::GetTradePath(GroupId());
    // With a limit of one the map holds at most one trade, so its first entry is the whole result.
    const auto own = co_await _database.GetByValue<Trades>(path, "PlayerId", _player.GetPlayer()->UserId, 1);
    if (!own) co_return std::nullopt;
    co_return own->empty() ? nullptr : own->begin()->second;
}

TradeItems TradeService::GetRequestableMergeObject() const {
    TradeItems requestable;
    for (const auto& chain : _taskChains.GetActiveTaskChains()) {
        const auto task = chain->ActiveTask.Value();
        if (!task || task->CompleteCost.IsEmpty()) continue;
        for (const Reward& cost : task->CompleteCost.ToList()) {
            // A cost can also be something other than a merge object, which cannot be asked for in
            // a trade.
            if (cost.Action != RewardAction::Revoke || cost.Type != RewardType::MergeObject) continue;
            // When several tasks want the same object the largest need counts, not the sum: 3 for
            // one task and 5 for another make 5 requestable.
            requestable[cost.Id] = std::max(requestable.ValueOr(cost.Id), cost.Quantity);
        }
    }
    return requestable;
}

// Answers with the id of the new trade. The whole map goes to the server, while the chat entry
// describes its first item.
Task<ServiceResponse<std::string>> TradeService::CreateTrade(TradeItems requestedItems) {
    // The chat entry is worked out first: a trade that the chat cannot show would only use up the player's turn.
    if (requestedItems.empty()) co_return Error(ErrorCodes::InvalidItems);
    const std::string definitionId = requestedItems.begin()->first;
    const auto definition = _merge.GetMergeObjectDefinition(definitionId);
    const auto rarity = definition ? _merge.GetMergeObjectRarity(definitionId) : nullptr;
    // An unknown object has no definition and is therefore not asked for its rarity, so this one
    // test covers both lookups.
    if (!rarity) co_return Error(ErrorCodes::InvalidItems);

    // The server closes a trade once a stack is full or what was asked for has come, whichever is first, so that is
    // the total the chat shows.
    const int asked = SaturatingCast<int>(requestedItems.begin()->second);
    // With a stack size of 10, asking for 25 shows 10 and asking for 4 shows 4. A stack size of 0
    // sets no cap, so 25 stays 25.
    const int total = rarity->DonationStackSize > 0 ? std::min(rarity->DonationStackSize, asked) : asked;
    JsonObject parameters{{"TotalQuantityRequested", total},
                          {"DonationRewardQuantity", rarity->DonationReward},
                          {"ItemQuantityPerDonation", 1},
                          {"RequestedMergeObjectDefinitionId", definitionId},
                          {"RequestedMergeObjectIcon", definition->Icon},
                          {"RequestedMergeObjectLevel", _merge.GetMergeObjectLevel(definitionId)}};

    // Has to be read before the server is called, as afterwards an older trade could not be told
    // from the new one. If the read fails, nothing has been sent yet and the player's turn is
    // kept.
    const auto askedBefore = co_await OwnLastTrade();
    if (!askedBefore) co_return Error(ErrorCodes::DatabaseUnavailable);
    auto created = co_await FailureAsError(*this, _server.CreateTrade({std::move(requestedItems)}));
    if (created.HasError()) {
        // A request whose reply was lost may have made the trade all the same, which nobody could then see.
        std::optional<std::shared_ptr<TradeModel>> askedNow;
        while (!(askedNow = co_await OwnLastTrade())) co_await Delay(ReadAgainAfterMs);
        // The loop ends only with a read that succeeded, so both outer optionals hold a value
        // here. The pointers inside may still be null, meaning no trade.
        const auto& [before, now] = std::tie(*askedBefore, *askedNow);
        // If the last trade was A and still is, the server's error stands. If it was A or none and
        // is now B, the request did arrive, and B goes on as the created trade.
        if (!now || (before && before->Id == now->Id)) co_return created;
        created = Ok(now->Id);
    }

    // The id is known only now, from the reply or from the trade that was read back.
    parameters["TradeId"] = created.Response;
    co_await _activityLog.LogActivity(ActivityLogCategory::TradeRequest, _player.GetPlayer(), created.Response,
                                      std::move(parameters));
    co_return created;
}

// The objects stay on the boards until the server has answered, so a second donation meanwhile would give them twice.
Task<ServiceResponse<std::string>> TradeService::AddTransaction(std::string tradeId, TradeItems items) {
    if (!IsValidTradeId(tradeId)) co_return Error(ErrorCodes::InvalidTradeId);
    // A second donation is turned away rather than queued. Nothing between this test and Acquire
    // suspends, so no other coroutine on this thread can take the turn in between.
    if (!_donation.HasFreeTurn()) co_return Error(ErrorCodes::DonationInProgress);
    for (const auto& [definitionId, quantity] : items) {
        if (_merge.GetMergeObjectBalance(definitionId) < quantity)
            co_return Error(ErrorCodes::InsufficientMergeObjects);
    }

    // Held until the coroutine returns, and so through the server call, the repeated reads and the
    // revoking.
    const auto turn = co_await _donation.Acquire();
    const auto donatedBefore = co_await OwnDonationKeys(tradeId);
    if (!donatedBefore) co_return Error(ErrorCodes::DatabaseUnavailable);

    // Both arguments are passed without a move: the id is needed to read the records back, and the
    // items to take them off the boards.
    auto donated = co_await FailureAsError(*this, _server.AddTransaction({tradeId, items}));
    if (donated.HasError()) {
        // A request whose reply was lost may have been taken all the same, and only the records can tell.
        std::optional<std::vector<std::string>> donatedNow;
        while (!(donatedNow = co_await OwnDonationKeys(tradeId))) co_await Delay(ReadAgainAfterMs);
        const auto isNew = [&](const std::string& key) {
            return std::ranges::find(*donatedBefore, key) == donatedBefore->end();
        };
        const auto newRecord = std::ranges::find_if(*donatedNow, isNew);
        // If the keys were {k1} and are now {k1, k2}, k2 is this donation and the method goes on
        // as after a normal reply. Without a new key the error is returned and the boards keep
        // their objects.
        if (newRecord == donatedNow->end()) co_return donated;
        donated = Ok(*newRecord);
    }

    // Reached only when the donation is known to be recorded, by the reply or by its new key.
    for (const auto& [definitionId, quantity] : items) {
        _merge.RevokeMergeObjects(definitionId, ToInt(quantity), RewardContext::None);
    }
    co_return donated;
}

// The keys of the player's donation records of one trade.
Task<std::optional<std::vector<std::string>>> TradeService::OwnDonationKeys(std::string tradeId) {
    using Donations = OrderedMap<std::string, TradeTransactionHistory>;
    const std::string path = GroupModel::GetTransactionHistoryPath(GroupId());
    const auto donations = co_await _database.GetByValue<Donations>(path, "TradeId", tradeId, NoLimit);
    if (!donations) co_return std::nullopt;

    std::vector<std::string> keys;
    for (const auto& [key, donation] : *donations) {
        // The query matches a single field, the trade, so the other players' donations are sorted
        // out here.
        if (donation.PlayerId == _player.GetPlayer()->UserId) keys.push_back(key);
    }
    co_return keys;
}

// A reference into the group's model, not a copy. The coroutines build their path from it before
// they first suspend, so a change of group while they wait does not alter the path.
const std::string& TradeService::GroupId() const {
    return _groups.GetGroup()->Id.Value();
}

// The earliest CreatedAt that still counts as live. At a clock of 10,000,000 ms and a duration of
// 3600 seconds that is 6,400,000.
double TradeService::OldestLiveTimeMs() const {
    return static_cast<double>(TimeHelper::CurrentUTCTimeInMilliseconds()) - _tradeExpireDurationInSeconds * 1000;
}

} // namespace vallowyn

/*
 * Declares a trade service that combines direct reads of the database with a small live picture of
 * the group's active trades. LoadStaticData supplies the lifetime of a trade and Initialize starts
 * watching the group; until then the lifetime is 0 and no trade is held. A semaphore lets one
 * donation run at a time.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/async/Semaphore.h"
#include "contracts/social/ITradeService.h"
#include "core/services/ServiceInterfaces.h"

namespace vallowyn {

class IActivityLogService;
class IGroupService;
class IMergeService;
class IRealtimeDatabaseAPI;
class IServerAPI;
class ISharedPlayerService;
class ITaskChainService;

// The client's side of trading. The game server creates every trade and donation; this reads them from the realtime
// database, and takes what the player donates off the boards. The goods reach the requester through the inbox.
class TradeService final : public Scope, public ITradeService, public IStaticDataService {
public:
    TradeService(ITaskChainService& taskChains, IGroupService& groups, ISharedPlayerService& player,
                 IActivityLogService& activityLog, IMergeService& merge, IServerAPI& server,
                 IRealtimeDatabaseAPI& database);

    void LoadStaticData(const StaticDataContext& staticData) override;

    void Initialize() override;
    Task<std::vector<std::shared_ptr<TradeModel>>> GetTrades() override;
    Task<std::shared_ptr<TradeModel>> GetTrade(std::string id) override;
    Task<std::vector<TradeTransactionHistory>> GetTransactionHistoriesByTradeId(std::string tradeId) override;
    Task<bool> CanCreateTrade() override;
    Task<std::int64_t> GetRemainingTimeInSecondsTillNextTradeRequest() override;
    TradeItems GetRequestableMergeObject() const override;
    Task<ServiceResponse<std::string>> CreateTrade(TradeItems requestedItems) override;
    Task<ServiceResponse<std::string>> AddTransaction(std::string tradeId, TradeItems items) override;
    bool IsNeededInTrade(RewardType type, std::string_view definitionId) const override;

private:
    using Trades = OrderedMap<std::string, std::shared_ptr<TradeModel>>;

    const std::string& GroupId() const;
    double OldestLiveTimeMs() const;
    // Empty when there is no trade of the player's; throws when the read fails.
    Task<std::optional<std::int64_t>> MillisecondsSinceOwnLastTrade();
    Task<std::optional<std::shared_ptr<TradeModel>>> OwnLastTrade();
    // An empty optional means that the read failed, an empty vector that the player has not
    // donated. AddTransaction repeats its read only for the first.
    Task<std::optional<std::vector<std::string>>> OwnDonationKeys(std::string tradeId);

    void FollowGroup();
    void StopFollowing();
    void Hold(const std::shared_ptr<TradeModel>& trade);

    // The services are held by reference and not owned, so they must outlive this object.
    ITaskChainService& _taskChains;
    IGroupService& _groups;
    ISharedPlayerService& _player;
    IActivityLogService& _activityLog;
    IMergeService& _merge;
    IServerAPI& _server;
    IRealtimeDatabaseAPI& _database;

    // In seconds, while CreatedAt is in milliseconds, hence the factor of 1000 where they meet. It
    // is both a trade's lifetime and the wait between two requests.
    double _tradeExpireDurationInSeconds = 0;
    // Keyed by trade id. Holds trades stored as "Active", which may already be past their
    // lifetime, so a reader must check the age as well.
    Trades _activeTrades;
    bool _isFollowing = false;
    // Kept apart from _listeners, because leaving a group must close the database listeners and
    // yet go on watching for the next membership.
    SubscriptionGroup _groupChanges{*this};
    SubscriptionGroup _listeners{*this};
    Semaphore _donation{*this};
};

} // namespace vallowyn

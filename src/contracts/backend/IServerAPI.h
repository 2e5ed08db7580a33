#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/reactive/Property.h"
#include "base/reflect/Fields.h"
#include "contracts/backend/ActivityLogItemModel.h"
#include "contracts/backend/IHttpDataSource.h"
#include "contracts/backend/LeaderboardModels.h"
#include "contracts/backend/TradeModels.h"
#include "contracts/backend/UserDataResponse.h"

namespace vallowyn {

struct GetPlayerDataRequest {
    std::string GamePlayContext;
};

// How many players have completed a task.
struct GlobalTaskCompletionRateModel {
    std::int64_t PreviousCompletionRate = 0;
    std::int64_t TotalCompletionRate = 0;

    static void Describe(Fields<GlobalTaskCompletionRateModel>& fields);
};

// The operators have reset the player's downloads: whoever keeps content with these labels forgets it.
struct ClearContentCacheRequest {
    std::vector<std::string> Labels;
};

// Where the time that the player was away comes from.
class IOfflineAccumulationFunctions {
public:
    virtual ~IOfflineAccumulationFunctions() = default;

    // Seconds since the context was last saved.
    virtual Task<ServiceResponse<std::int64_t>> GetSavedTimeOffset(GetPlayerDataRequest request) = 0;
};

// The game server's endpoints. They fail in the ways that IHttpDataSource tells of.
class IServerAPI : public IHttpDataSource, public IOfflineAccumulationFunctions {
public:
    VALLOWYN_NESTED_ENUM(ErrorCodes, ServerException, ApiError, NotAuthenticated, TimedOut, EmptyReply, EmptyContextId);

    using LeaderboardPage = std::vector<LeaderboardEntryModel>;

    // True from an exchange that found no connection until the next that succeeds.
    virtual const ModelProperty<bool>& Disconnected() const = 0;

    // No save in an Ok reply means a new player.
    virtual Task<ServiceResponse<std::optional<UserDataResponse>>> GetUserData(GetPlayerDataRequest request) = 0;
    virtual Task<ServiceResponse<std::int64_t>> GetSavedTime(GetPlayerDataRequest request) = 0;

    // Ending the owner cancels the upload.
    virtual Task<ServiceResponse<std::string>> SavePlayerData(const Scope& owner, std::string userDataJson) = 0;

    virtual Task<ServiceResponse<bool>> ClearPlayerData() = 0;
    virtual Task<ServiceResponse<bool>> ClearPlayerDataWithContext(std::string contextId) = 0;

    virtual Task<ServiceResponse<bool>> SendCountMetric(std::string metricName, int count) = 0;
    virtual Task<ServiceResponse<std::string>> SendActivity(ActivityLogItemModel logItemModel) = 0;

    virtual Task<ServiceResponse<LeaderboardModel>> UpdateLeaderboard(UpdateLeaderboardRequest request) = 0;
    virtual Task<ServiceResponse<LeaderboardPage>> GetLeaderboardByUser(GetLeaderboardRequest request) = 0;
    virtual Task<ServiceResponse<LeaderboardPage>> GetLeaderboardByRank(GetLeaderboardRequest request) = 0;
    virtual Task<ServiceResponse<LeaderboardPage>> GetLeaderboardByUserIds(GetLeaderboardRequest request) = 0;

    // Answers the new trade's id.
    virtual Task<ServiceResponse<std::string>> CreateTrade(CreateTradeRequest request) = 0;
    virtual Task<ServiceResponse<bool>> CanCreateTrade() = 0;
    virtual Task<ServiceResponse<std::string>> AddTransaction(AddTradeTransactionRequest request) = 0;

    // Answers the array of new trees unread, because the tree-planting platform has JSON rules of its own.
    virtual Task<ServiceResponse<JsonValue>> RequestRealTrees(int quantity) = 0;

    virtual Task<ServiceResponse<GlobalTaskCompletionRateModel>>
    IncrementGlobalTaskCompletionRate(std::string taskChainId, std::string taskId) = 0;
    virtual Task<ServiceResponse<GlobalTaskCompletionRateModel>> GetGlobalTaskCompletionRate(std::string taskChainId,
                                                                                             std::string taskId) = 0;
};

} // namespace vallowyn

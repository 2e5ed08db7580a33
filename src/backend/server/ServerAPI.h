/*
 * Implements the server interface on top of one CallPolicy, which every call made here shares, and
 * with it one view of whether the server can be reached. Callers use the typed endpoint methods;
 * Call and CallScope are private, and serve the interface's own helpers. The HTTP client and the
 * settings come from outside and go to the policy.
 */
#pragma once

#include <memory>
#include <string>

#include "backend/server/CallPolicy.h"
#include "contracts/backend/IServerAPI.h"

namespace vallowyn {

// The client of the game server: every endpoint's verb, path and body.
class ServerAPI final : public Scope, public IServerAPI {
public:
    using TradesById = OrderedMap<std::string, std::shared_ptr<TradeModel>>;

    // A tool may do without the dialog.
    ServerAPI(IHttpClient& http, IStoredSettings& settings, IDialog* dialog) : _policy(http, settings, dialog) {}

    // This is the policy's own property, not a copy, so a reference to it must not outlive this
    // client.
    const ModelProperty<bool>& Disconnected() const override { return _policy.Disconnected(); }

    Task<ServiceResponse<std::optional<UserDataResponse>>> GetUserData(GetPlayerDataRequest request) override;
    Task<ServiceResponse<std::int64_t>> GetSavedTime(GetPlayerDataRequest request) override;
    Task<ServiceResponse<std::int64_t>> GetSavedTimeOffset(GetPlayerDataRequest request) override;
    // The owner, not this client, is the scope of the call.
    Task<ServiceResponse<std::string>> SavePlayerData(const Scope& owner, std::string userDataJson) override;
    Task<ServiceResponse<bool>> ClearPlayerData() override;
    // An empty id gives an EmptyContextId error without a request.
    Task<ServiceResponse<bool>> ClearPlayerDataWithContext(std::string contextId) override;

    Task<ServiceResponse<bool>> SendCountMetric(std::string metricName, int count) override;
    Task<ServiceResponse<std::string>> SendActivity(ActivityLogItemModel logItemModel) override;

    Task<ServiceResponse<LeaderboardModel>> UpdateLeaderboard(UpdateLeaderboardRequest request) override;
    Task<ServiceResponse<LeaderboardPage>> GetLeaderboardByUser(GetLeaderboardRequest request) override;
    Task<ServiceResponse<LeaderboardPage>> GetLeaderboardByRank(GetLeaderboardRequest request) override;
    Task<ServiceResponse<LeaderboardPage>> GetLeaderboardByUserIds(GetLeaderboardRequest request) override;

    Task<ServiceResponse<std::string>> CreateTrade(CreateTradeRequest request) override;
    Task<ServiceResponse<bool>> CanCreateTrade() override;
    Task<ServiceResponse<std::string>> AddTransaction(AddTradeTransactionRequest request) override;
    // Not part of IServerAPI, so a caller needs this class itself. The request is written to JSON
    // before the method returns, so it need not live as long as the task.
    Task<ServiceResponse<TradesById>> GetTradesByStatus(const GetTradesByStatusRequest& request);

    Task<ServiceResponse<JsonValue>> RequestRealTrees(int quantity) override;

    Task<ServiceResponse<GlobalTaskCompletionRateModel>> IncrementGlobalTaskCompletionRate(std::string taskChainId,
                                                                                           std::string taskId) override;
    Task<ServiceResponse<GlobalTaskCompletionRateModel>> GetGlobalTaskCompletionRate(std::string taskChainId,
                                                                                     std::string taskId) override;

private:
    // Hidden here, but still reachable through the interface, where it is virtual.
    Task<ServiceResponse<JsonValue>> Call(HttpMethod method, std::string uri, std::string body) override;
    const Scope& CallScope() const override { return *this; }

    // Its body is in the .cpp, so it can be used only from there. The route must end in a slash,
    // because the id is appended to it as it stands.
    template <class T>
    Task<ServiceResponse<T>> GetForContext(const std::string& route, const std::string& contextId,
                                           bool needsReply = false);

    CallPolicy _policy;
};

} // namespace vallowyn

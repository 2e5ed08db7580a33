/*
 * Turns typed calls into requests to the game server, and its replies into typed results. Ids are
 * percent-encoded into the path, models travel as JSON in the body, and a shared helper carries
 * out the exchange. Reads that depend on a context go through GetForContext, which refuses an
 * empty id. A save goes to the call policy directly, because it runs under its caller's scope and
 * not under this client's.
 */
#include "backend/server/ServerAPI.h"

#include <utility>
#include <vector>

#include "base/text/Strings.h"

namespace vallowyn {
namespace {

struct RealTreeRequest {
    int Quantity = 0;

    static void Describe(Fields<RealTreeRequest>& fields) { fields.Field("quantity", &RealTreeRequest::Quantity); }
};

// The common start of the three leaderboard reads. Both ids are encoded, so that a character such
// as '?' in one of them cannot end the path early.
std::string CohortPath(const GetLeaderboardRequest& request) {
    return fmt::format("leaderboards/leaderboard/{}/cohort/{}", PercentEncode(request.LeaderboardId),
                       PercentEncode(request.Cohort));
}

std::string TaskPath(const std::string& taskChainId, const std::string& taskId) {
    return fmt::format("taskChain/chain/{}/task/{}", PercentEncode(taskChainId), PercentEncode(taskId));
}

} // namespace

// The untyped way in: it gives the reply as plain JSON, and the policy runs the call under this
// client's scope.
Task<ServiceResponse<JsonValue>> ServerAPI::Call(HttpMethod method, std::string uri, std::string body) {
    return _policy.Call(*this, {.Method = method, .Uri = std::move(uri), .Body = std::move(body)});
}

// Without its id the path would name another route: "player/clear/" is all but the wipe of the whole save.
template <class T>
Task<ServiceResponse<T>> ServerAPI::GetForContext(const std::string& route, const std::string& contextId,
                                                  bool needsReply) {
    // The refusal is a task that has already finished, so the caller awaits it like any reply, and
    // no request goes out.
    if (contextId.empty()) return CompletedTask<ServiceResponse<T>>(Error(ErrorCodes::EmptyContextId));
    return ReadReply<T>(*this,
                        _policy.Call(*this, {.Uri = route + PercentEncode(contextId), .NeedsReply = needsReply}));
}

// The load of the save sets NeedsReply, as SavePlayerData does; the two reads of a time below
// leave it off.
Task<ServiceResponse<std::optional<UserDataResponse>>> ServerAPI::GetUserData(GetPlayerDataRequest request) {
    return GetForContext<std::optional<UserDataResponse>>("player/", request.GamePlayContext, /*needsReply=*/true);
}

Task<ServiceResponse<std::int64_t>> ServerAPI::GetSavedTime(GetPlayerDataRequest request) {
    return GetForContext<std::int64_t>("player/saveTime/", request.GamePlayContext);
}

Task<ServiceResponse<std::int64_t>> ServerAPI::GetSavedTimeOffset(GetPlayerDataRequest request) {
    return GetForContext<std::int64_t>("player/savedTimeOffset/", request.GamePlayContext);
}

// The exchange and the reading of its reply both belong to the given owner, so the owner has to
// live until the save is done.
Task<ServiceResponse<std::string>> ServerAPI::SavePlayerData(const Scope& owner, std::string userDataJson) {
    ServerCall call{.Method = HttpMethod::Post, .Uri = "player", .Body = std::move(userDataJson), .NeedsReply = true};
    return ReadReply<std::string>(owner, _policy.Call(owner, std::move(call)));
}

Task<ServiceResponse<bool>> ServerAPI::ClearPlayerData() {
    return Get<bool>("player/clear");
}

Task<ServiceResponse<bool>> ServerAPI::ClearPlayerDataWithContext(std::string contextId) {
    return GetForContext<bool>("player/clear/", contextId);
}

// The count travels in the path, and the body stays empty: a purchase of 5 ends in
// "bq_purchase/5".
Task<ServiceResponse<bool>> ServerAPI::SendCountMetric(std::string metricName, int count) {
    return Put<bool>(fmt::format("clientMetrics/{}/{}", PercentEncode(metricName), count), "");
}

Task<ServiceResponse<std::string>> ServerAPI::SendActivity(ActivityLogItemModel logItemModel) {
    return Post<std::string>("activity", ToJson(logItemModel));
}

Task<ServiceResponse<LeaderboardModel>> ServerAPI::UpdateLeaderboard(UpdateLeaderboardRequest request) {
    return Post<LeaderboardModel>("leaderboards/update", ToJson(request));
}

Task<ServiceResponse<IServerAPI::LeaderboardPage>> ServerAPI::GetLeaderboardByUser(GetLeaderboardRequest request) {
    return Get<LeaderboardPage>(fmt::format("{}/user/{}/count/{}/offset/{}", CohortPath(request),
                                            PercentEncode(request.UserId), request.PageSize, request.Offset));
}

// Here the page is placed by Rank, and UserId is not read. Rank 10, PageSize 5 and Offset 0 end
// the path in "/rank/10/count/5/offset/0".
Task<ServiceResponse<IServerAPI::LeaderboardPage>> ServerAPI::GetLeaderboardByRank(GetLeaderboardRequest request) {
    return Get<LeaderboardPage>(fmt::format("{}/rank/{}/count/{}/offset/{}", CohortPath(request), request.Rank,
                                            request.PageSize, request.Offset));
}

Task<ServiceResponse<IServerAPI::LeaderboardPage>> ServerAPI::GetLeaderboardByUserIds(GetLeaderboardRequest request) {
    // The request is this method's own copy, so its ids can be encoded in place. It has to happen
    // before the join: the ids "a,b" and "c" become "a%2Cb,c", where the one bare comma separates
    // two ids.
    for (std::string& userId : request.UserIds) userId = PercentEncode(userId);
    return Get<LeaderboardPage>(CohortPath(request) + "/users/" + Join(request.UserIds, ","));
}

Task<ServiceResponse<std::string>> ServerAPI::CreateTrade(CreateTradeRequest request) {
    return Post<std::string>("trade", ToJson(request));
}

Task<ServiceResponse<bool>> ServerAPI::CanCreateTrade() {
    return Get<bool>("trade/canCreate");
}

Task<ServiceResponse<std::string>> ServerAPI::AddTransaction(AddTradeTransactionRequest request) {
    return Post<std::string>("trade/transaction", ToJson(request));
}

Task<ServiceResponse<ServerAPI::TradesById>> ServerAPI::GetTradesByStatus(const GetTradesByStatusRequest& request) {
    return Post<TradesById>("trade/status", ToJson(request));
}

// Uses Call and not Post, since the caller gets the JSON as it came. A quantity of 3 is sent as an
// object whose "quantity" is 3.
Task<ServiceResponse<JsonValue>> ServerAPI::RequestRealTrees(int quantity) {
    return Call(HttpMethod::Post, "tovrel", ToJson(RealTreeRequest{quantity}));
}

// Shares its path with the read below and adds "/complete", so the two have to change together.
// The path says everything, hence the empty body.
Task<ServiceResponse<GlobalTaskCompletionRateModel>>
ServerAPI::IncrementGlobalTaskCompletionRate(std::string taskChainId, std::string taskId) {
    return Put<GlobalTaskCompletionRateModel>(TaskPath(taskChainId, taskId) + "/complete", "");
}

Task<ServiceResponse<GlobalTaskCompletionRateModel>> ServerAPI::GetGlobalTaskCompletionRate(std::string taskChainId,
                                                                                            std::string taskId) {
    return Get<GlobalTaskCompletionRateModel>(TaskPath(taskChainId, taskId));
}

} // namespace vallowyn

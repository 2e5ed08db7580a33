/*
 * Tracks the player's standing in an event's leaderboard, from the first score to the payout. A
 * score goes to the server, and its reply fills one shared model that the paging and reward
 * methods then read. Claiming combines the reward for rank, which needs a fresh page from the
 * server, with the milestone reward for the count, and then wipes the standing. User data must be
 * loaded before anything else touches the model, and initialization then links it to its event
 * again.
 */
#include "social/events/LeaderboardService.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "contracts/backend/FailureAsError.h"
#include "contracts/backend/IServerAPI.h"
#include "contracts/economy/IRewardService.h"
#include "contracts/economy/ITieredRewardService.h"
#include "contracts/progression/ISharedPlayerService.h"
#include "contracts/social/ILTEService.h"
#include "core/json/JsonConverter.h"
#include "core/staticdata/StaticDataContext.h"
#include "core/telemetry/Telemetry.h"

namespace vallowyn {
namespace {

bool Qualifies(const LeaderboardEntryModel& standing, const LeaderboardTierItem& tier) {
    // A tier asks either for a rank or for a share of the cohort. Rank 5 of 50 gives 0.1, so it
    // meets a band of 0.1 or more.
    if (tier.RankRequired >= 1) return standing.Rank <= tier.RankRequired;
    // With no cohort size there is no share to work out, and the division below would be by zero.
    if (standing.CohortSize == 0) return false;
    return static_cast<float>(standing.Rank) / static_cast<float>(standing.CohortSize) <= tier.BandPercentageRequired;
}

} // namespace

LeaderboardService::LeaderboardService(TelemetryAPI& telemetry, IServerAPI& server, IRewardService& rewards,
                                       ITieredRewardService& tieredRewards, ILTEService& events,
                                       ISharedPlayerService& player)
    : _telemetry(telemetry), _server(server), _rewards(rewards), _tieredRewards(tieredRewards), _events(events),
      _player(player) {}

Task<ServiceResponse<std::shared_ptr<LeaderboardModel>>> LeaderboardService::UpdateLeaderboard(std::string id,
                                                                                               double amountAdded) {
    const auto event = _events.GetActiveLTE();
    // A score for a board other than the active event's is not sent, and the caller gets the
    // standing unchanged.
    if (!event || event->LeaderboardResourceId != id) co_return Ok(_leaderboard);

    // The end time is part of the id, so a rerun of an event with another end gets a board of its
    // own.
    const UpdateLeaderboardRequest request{.LeaderboardId = fmt::format("{}_{}", event->Id, event->EndsAt),
                                           .Cohort = _leaderboard->Cohort,
                                           .CohortSize = event->LeaderboardCohortSize,
                                           .Amount = amountAdded,
                                           .Name = _player.GetPlayer()->Name.Value(),
                                           .Profile = 1};
    const auto reply = co_await FailureAsError(*this, _server.UpdateLeaderboard(request));
    // Nothing in the model has changed yet, so a failed update leaves the old standing whole.
    if (reply.HasError()) co_return Error(reply.ErrorCode);

    // An empty cohort marks the first accepted score, so this must be tested before the reply
    // fills it in.
    if (_leaderboard->Cohort.empty()) {
        _telemetry.LogAttributionEvent(TelemetryEvent("af_LTE_start", {{"af_param_1", event->Id}}));
    }
    _leaderboard->Cohort = reply.Response.Cohort;
    _leaderboard->LTEDefinitionId = event->Id;
    _leaderboard->LTEDefinition = event;
    _leaderboard->LeaderboardId = request.LeaderboardId;
    _leaderboard->RewardClaimed = false;
    _leaderboard->Count = reply.Response.Count;
    _leaderboard->Rank = reply.Response.Rank;
    // Raised after the last field is set, so listeners see a complete standing.
    _modelChanged.Raise();
    co_return Ok(_leaderboard);
}

Task<ILeaderboardService::Page> LeaderboardService::GetLeaderboard(std::string userId) {
    return ReadPage(&IServerAPI::GetLeaderboardByUser, {.UserId = std::move(userId)});
}

Task<ILeaderboardService::Page> LeaderboardService::GetLeaderboard(int rank) {
    return ReadPage(&IServerAPI::GetLeaderboardByRank, {.Rank = rank});
}

Task<ILeaderboardService::Page> LeaderboardService::GetLeaderboard(std::vector<std::string> userIds) {
    return ReadPage(&IServerAPI::GetLeaderboardByUserIds, {.UserIds = std::move(userIds)});
}

Task<ILeaderboardService::Page> LeaderboardService::ReadPage(PageCall call, GetLeaderboardRequest request) {
    const auto event = _leaderboard->LTEDefinition;
    // Without a cohort the player has not joined a board, so an empty page is returned without
    // asking the server.
    if (_leaderboard->Cohort.empty() || !event) co_return Page();

    request.LeaderboardId = _leaderboard->LeaderboardId;
    request.Cohort = _leaderboard->Cohort;
    request.PageSize = event->LeaderboardPageSize;
    request.Offset = event->LeaderboardPageOffset;
    co_return co_await FailureAsError(*this, (_server.*call)(std::move(request)));
}

RewardString LeaderboardService::GetMilestoneRewards() const {
    const auto& event = _leaderboard->LTEDefinition;
    if (!event) return {};
    // The milestone depends on the count alone, which the model already holds, so no request is
    // needed.
    return RewardString(
        _tieredRewards.GetRewards(event->LeaderboardMilestoneTieredRewardId, _leaderboard->Count).Response);
}

Task<RewardString> LeaderboardService::GetRankRewards() {
    const std::string userId = _player.GetPlayer()->UserId;
    const auto tiers = _definitions.ValueOr(_leaderboard->LTEDefinitionId);
    if (!tiers) throw std::runtime_error("The event has no leaderboard: " + _leaderboard->LTEDefinitionId);

    const Page page = co_await GetLeaderboard(userId);
    if (page.HasError()) throw std::runtime_error("The leaderboard could not be read: " + page.ErrorCode);
    const auto standing = std::ranges::find(page.Response, userId, &LeaderboardEntryModel::UserId);
    if (standing == page.Response.end()) throw std::runtime_error("The leaderboard does not list the player.");

    for (const auto& tier : tiers->Items) {
        // The first tier that fits wins, so their order matters: with tiers for rank 1 and then
        // rank 10, rank 4 gets the second.
        if (Qualifies(*standing, *tier)) co_return tier->Reward;
    }
    co_return RewardString();
}

Task<> LeaderboardService::ClaimRewards() {
    if (_leaderboard->RewardClaimed) co_return;
    // If this throws, nothing has been paid or marked as claimed, so the player can try again.
    const RewardString rankRewards = co_await GetRankRewards();

    // A second claim may have been started during the wait; only the first to get here pays.
    if (_leaderboard->RewardClaimed) co_return;
    std::vector<RewardString> earned{rankRewards, GetMilestoneRewards()};
    // Empty rewards are dropped, so a player who earned nothing causes no reward action.
    std::erase(earned, RewardString());
    // Copied now, because forgetting the standing clears the id that telemetry and the server
    // still need.
    const std::string eventId = _leaderboard->LTEDefinitionId;
    if (!earned.empty())
        _rewards.ProcessRewardAction(RewardContext::Leaderboards, RewardString::FromRewardStrings(earned));
    // No wait lies between the check above and this call, so another claim cannot slip in and pay
    // twice.
    ForgetStanding();

    _telemetry.LogAttributionEvent(TelemetryEvent("af_LTE_collect", {{"af_param_1", eventId}}));
    // Sent last, and its outcome is not examined: the rewards are already paid and the claim is
    // marked.
    co_await FailureAsError(*this, _server.ClearPlayerDataWithContext(eventId));
}

// The definition stays, for the screen that still shows the event.
void LeaderboardService::ForgetStanding() {
    *_leaderboard = {
        .LTEDefinition = _leaderboard->LTEDefinition, .CohortSize = _leaderboard->CohortSize, .RewardClaimed = true};
    _modelChanged.Raise();
}

void LeaderboardService::LoadStaticData(const StaticDataContext& staticData) {
    _definitions = staticData.GetDefinitions<const LeaderboardDefinition>();
}

Task<> LeaderboardService::LoadUserData(std::string userDataJson) {
    // This makes a new model, so anyone holding the earlier pointer keeps the old one, whereas
    // updates and claims change the shared object in place.
    _leaderboard = std::make_shared<LeaderboardModel>(JsonConverter::Deserialize<LeaderboardModel>(userDataJson));
    co_return;
}

std::string LeaderboardService::GetDataForPersistence() {
    return JsonConverter::Serialize(*_leaderboard);
}

Task<> LeaderboardService::Initialize() {
    // The saved id leads back to the definition, so the events' static data has to be loaded by
    // now. An empty id means there is no event to restore.
    if (!_leaderboard->LTEDefinitionId.empty())
        _leaderboard->LTEDefinition = _events.GetLTE(_leaderboard->LTEDefinitionId);
    co_return;
}

} // namespace vallowyn

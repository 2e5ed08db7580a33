#include "social/screens/WeeklyContentDetailsViewModel.h"

#include <vector>

#include "contracts/backend/IGameContextManager.h"
#include "contracts/economy/IRewardService.h"
#include "contracts/economy/ITieredRewardService.h"
#include "contracts/economy/TieredRewardDefinitions.h"
#include "contracts/progression/ISharedPlayerService.h"
#include "contracts/progression/SharedPlayerModel.h"
#include "contracts/social/GroupModel.h"
#include "contracts/social/IGroupService.h"
#include "contracts/social/IWeeklyRewardService.h"
#include "contracts/social/SocialDefinitions.h"
#include "core/lookup/ILocalizationService.h"
#include "core/staticdata/StaticDataContext.h"
#include "core/time/TimeHelper.h"

namespace vallowyn {

WeeklyContentDetailsViewModel::WeeklyContentDetailsViewModel()
    : _groups(Require<IGroupService>()), _contexts(Require<IGameContextManager>()),
      _player(Require<ISharedPlayerService>()), _tieredRewards(Require<ITieredRewardService>()),
      _rewards(Require<IRewardService>()), _localization(Require<ILocalizationService>()),
      _weeklyRewards(Require<IWeeklyRewardService>()) {}

void WeeklyContentDetailsViewModel::Describe(Fields<WeeklyContentDetailsViewModel>& fields) {
    fields.Base<UiViewModel>()
        .Property("TimeRemaining", &WeeklyContentDetailsViewModel::TimeRemaining)
        .Property("RewardView", &WeeklyContentDetailsViewModel::RewardView)
        .Property("ParticipationView", &WeeklyContentDetailsViewModel::ParticipationView)
        .Property("IsRewardClaimable", &WeeklyContentDetailsViewModel::IsRewardClaimable)
        .Property("MembersObservableList", &WeeklyContentDetailsViewModel::MembersObservableList)
        .Property("RewardList", &WeeklyContentDetailsViewModel::RewardList)
        .Property("RewardListProgressTuple", &WeeklyContentDetailsViewModel::RewardListProgressTuple)
        .Property("RewardListProgress", &WeeklyContentDetailsViewModel::RewardListProgress)
        .Command("RewardButtonClicked", &WeeklyContentDetailsViewModel::RewardButtonClicked)
        .Command("ParticipationButtonClicked", &WeeklyContentDetailsViewModel::ParticipationButtonClicked)
        .Command("ClaimRewardsClicked", &WeeklyContentDetailsViewModel::ClaimRewardsClicked);
}

void WeeklyContentDetailsViewModel::Initialize(const UserReadGuard&) {
    const bool ownCommunity = !CurrentState().Group;
    if (ownCommunity) TakeTheRunningWeek();
    RewardView.Set(true);
    if (const auto player = _player.GetPlayer()) _playerUserId = player->UserId;
    BuildMembers();
    BuildTiers();
    ShowClaim();
    if (ownCommunity) CloseTheLastWeek().Detach();

    const float seconds = CurrentState().TimeRemaining;
    TimeRemaining.Set(seconds > 0 ? "Claim Reward in " + TimeHelper::GetTimeRemainingStringHours(
                                                             static_cast<std::int64_t>(seconds), true)
                                  : std::string());
}

// Opened without a week, the screen shows the player's own community in the week that runs now, if any does.
void WeeklyContentDetailsViewModel::TakeTheRunningWeek() {
    State& state = CurrentState();
    state.Group = _groups.GetGroup();
    const auto keys = _groups.GetTotalWeeklyContent(WeeklyContent::Keys);
    state.Count = keys.HasError() ? 0 : keys.Response;
    const auto weeks = _contexts.GetCurrentContext().GetDefinitions<const SocialEventDefinition>();
    for (const auto& [id, week] : weeks) {
        if (!TimeHelper::IsInProgress(week->StartsAt, week->EndsAt)) continue;
        state.TierId = week->TieredRewardId;
        state.TimeRemaining = static_cast<float>(week->EndsAt - TimeHelper::CurrentUTCTimeInSeconds());
        return;
    }
}

// A week's gifts are owed once it has ended, so the last week to end is closed when the community's own week is shown;
// the screen then offers the tier it left.
Task<> WeeklyContentDetailsViewModel::CloseTheLastWeek() {
    std::shared_ptr<const SocialEventDefinition> last;
    const std::int64_t now = TimeHelper::CurrentUTCTimeInSeconds();
    for (const auto& [id, week] : _contexts.GetCurrentContext().GetDefinitions<const SocialEventDefinition>()) {
        if (week->EndsAt <= now && (!last || week->EndsAt > last->EndsAt)) last = week;
    }
    if (!last || !co_await _weeklyRewards.CloseWeek(last)) co_return;
    TakeTheRunningWeek();
    BuildMembers();
    BuildTiers();
    ShowClaim();
}

void WeeklyContentDetailsViewModel::ShowClaim() {
    const auto own = _groups.GetLocalPlayerFromGroup();
    IsRewardClaimable.Set(own && !own->UnclaimedWeeklyTierId.empty());
}

void WeeklyContentDetailsViewModel::RewardButtonClicked() {
    RewardView.Set(true);
    ParticipationView.Set(false);
}

void WeeklyContentDetailsViewModel::ParticipationButtonClicked() {
    RewardView.Set(false);
    ParticipationView.Set(true);
}

void WeeklyContentDetailsViewModel::BuildMembers() {
    std::vector<ParticipantListItemViewModel::Data> rows;
    if (const auto& group = CurrentState().Group) {
        for (const auto& [userId, member] : group->Members.Value())
            rows.push_back({.Count = member->WeeklyContent.ValueOr(WeeklyContent::Keys), .PlayerName = member->Name});
    }
    MembersObservableList.Set(RankByCount(std::move(rows)));
}

// The rows read as they do while the week still runs, as on opening, before the claim is known: a gift that an
// earlier week left, and that the claim offers, does not change them when a closed week has them built again.
void WeeklyContentDetailsViewModel::BuildTiers() {
    const auto table = _tieredRewards.GetTieredRewardTableDefinition(CurrentState().TierId);
    const CommunityTiers tiers =
        BuildCommunityTiers(table.get(), CurrentState().Count, /*isClaimable=*/false, _rewards, _localization);
    RewardListProgressTuple.Set(tiers.Progress.Tuple);
    RewardListProgress.Set(tiers.Progress.Fill);
    RewardList.Set(tiers.Rows);
}

void WeeklyContentDetailsViewModel::ClaimRewardsClicked() {
    if (!IsRewardClaimable.Value()) return;
    IsRewardClaimable.Set(false);
    Claim().Detach();
}

// The service clears the tier at the server and then grants it, whether or not this screen is still there.
Task<> WeeklyContentDetailsViewModel::Claim() {
    co_await _weeklyRewards.ClaimUnclaimedWeeklyTier().Settled();
    GoBack();
}

} // namespace vallowyn

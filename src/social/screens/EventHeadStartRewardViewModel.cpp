/*
 * Shows the reward tiers and member ranking for the active event, or else the next one, and lets
 * the player claim once its start has passed. Initialize picks the group, player and event, then
 * Load reads the contributions, builds both lists and starts a tick each second. The tick updates
 * the countdown and whether a claim is possible. A claim switches the button off, waits for the
 * service and then leaves the screen.
 */
#include "social/screens/EventHeadStartRewardViewModel.h"

#include <vector>

#include "base/async/FrameLoop.h"
#include "contracts/backend/IGameContextManager.h"
#include "contracts/economy/IRewardService.h"
#include "contracts/economy/ITieredRewardService.h"
#include "contracts/economy/TieredRewardDefinitions.h"
#include "contracts/progression/ISharedPlayerService.h"
#include "contracts/progression/SharedPlayerModel.h"
#include "contracts/social/IGroupService.h"
#include "contracts/social/IHeadStartRewardService.h"
#include "contracts/social/ILTEService.h"
#include "contracts/social/SocialDefinitions.h"
#include "core/lookup/ILocalizationService.h"
#include "core/time/TimeHelper.h"

namespace vallowyn {

EventHeadStartRewardViewModel::EventHeadStartRewardViewModel()
    : _groups(Require<IGroupService>()), _contexts(Require<IGameContextManager>()), _events(Require<ILTEService>()),
      _player(Require<ISharedPlayerService>()), _tieredRewards(Require<ITieredRewardService>()),
      _rewards(Require<IRewardService>()), _localization(Require<ILocalizationService>()),
      _headStarts(Require<IHeadStartRewardService>()) {}

void EventHeadStartRewardViewModel::Describe(Fields<EventHeadStartRewardViewModel>& fields) {
    fields.Base<UiViewModel>()
        .Property("TimeRemaining", &EventHeadStartRewardViewModel::TimeRemaining)
        .Property("ParticipationView", &EventHeadStartRewardViewModel::ParticipationView)
        .Property("RewardView", &EventHeadStartRewardViewModel::RewardView)
        .Property("IsRewardClaimable", &EventHeadStartRewardViewModel::IsRewardClaimable)
        .Property("MembersObservableList", &EventHeadStartRewardViewModel::MembersObservableList)
        .Property("RewardList", &EventHeadStartRewardViewModel::RewardList)
        .Property("RewardListProgressTuple", &EventHeadStartRewardViewModel::RewardListProgressTuple)
        .Property("RewardListProgress", &EventHeadStartRewardViewModel::RewardListProgress)
        .Command("RewardButtonClicked", &EventHeadStartRewardViewModel::RewardButtonClicked)
        .Command("ParticipationButtonClicked", &EventHeadStartRewardViewModel::ParticipationButtonClicked)
        .Command("ClaimRewardsClicked", &EventHeadStartRewardViewModel::ClaimRewardsClicked);
}

void EventHeadStartRewardViewModel::Initialize(const UserReadGuard&) {
    RewardView.Set(true);
    ParticipationView.Set(false);
    _group = _groups.GetGroup();
    if (const auto player = _player.GetPlayer()) _playerUserId = player->UserId;
    // An event that is already running comes before the next one. With neither, the definition
    // stays null.
    _definition = _events.GetActiveLTE();
    if (!_definition) _definition = _events.GetNextLTE();
    // Comes last because Load uses the group, player id and definition set above.
    Load().Detach();
}

void EventHeadStartRewardViewModel::RewardButtonClicked() {
    RewardView.Set(true);
    ParticipationView.Set(false);
}

void EventHeadStartRewardViewModel::ParticipationButtonClicked() {
    RewardView.Set(false);
    ParticipationView.Set(true);
}

// The lists are built once, from the contributions as they were when the screen opened.
Task<> EventHeadStartRewardViewModel::Load() {
    const auto progress = co_await _groups.GetCurrentHeadStartProgress(_contexts.CurrentContext());
    // A failed read is remembered, since it would otherwise look like an empty list of
    // contributions. The tiers are still built, with a total of 0, but no claim is possible.
    _hasContributions = !progress.HasError();
    _contributors = _hasContributions ? progress.Response : HeadStartProgress();
    // Everything below, the tick and the claim included, reads the definition without checking it
    // again. Stopping here means that neither list is built and the claim stays off.
    if (!_definition) co_return;

    // Must run before BuildTiers, which passes the claim state on to the tiers.
    UpdateClaimState(_definition->StartsAt - TimeHelper::CurrentUTCTimeInSeconds());
    BuildMembers();
    BuildTiers();
    Every(*this, 1, [this] { Tick(); });
}

void EventHeadStartRewardViewModel::Tick() {
    const std::int64_t remaining = _definition->StartsAt - TimeHelper::CurrentUTCTimeInSeconds();
    // The countdown is empty from the very second of the start, when remaining is 0.
    TimeRemaining.Set(remaining <= 0 ? std::string()
                                     : "Claim Reward in " + TimeHelper::GetTimeRemainingStringHours(remaining, true));
    UpdateClaimState(remaining);
}

void EventHeadStartRewardViewModel::UpdateClaimState(std::int64_t remaining) {
    const UserContribution* own = _contributors.Find(_playerUserId);
    // A player without a contribution can claim as well; only an entry marked as claimed rules it
    // out. The start must have passed: with a start at 1000, remaining is 0 at 1000 and the claim
    // is still off, and at 1001 it is -1 and the claim opens.
    IsRewardClaimable.Set(_hasContributions && !_isClaiming && (!own || !own->Claimed) && remaining < 0);
}

// Keys of players who have left the community still count.
int EventHeadStartRewardViewModel::KeyTotal() const {
    int total = 0;
    for (const auto& [userId, contribution] : _contributors) total += contribution.Amount;
    return total;
}

void EventHeadStartRewardViewModel::BuildMembers() {
    std::vector<ParticipantListItemViewModel::Data> rows;
    // Without a group the member list is empty, so no rows are made.
    const GroupMembers members = _group ? _group->Members.Value() : GroupMembers();
    for (const auto& [userId, contribution] : _contributors) {
        // Only current members get a row. With contributions of 5 and 3, where the second player
        // has left, the list shows one row of 5 while KeyTotal gives 8.
        if (const auto member = members.ValueOr(userId))
            rows.push_back({.Count = contribution.Amount, .PlayerName = member->Name});
    }
    MembersObservableList.Set(RankByCount(std::move(rows)));
}

void EventHeadStartRewardViewModel::BuildTiers() {
    const auto table = _tieredRewards.GetTieredRewardTableDefinition(_definition->HeadStartTieredReward);
    // The tiers depend on the whole community's total, not on the player's own contribution.
    const CommunityTiers tiers =
        BuildCommunityTiers(table.get(), KeyTotal(), IsRewardClaimable.Value(), _rewards, _localization);
    RewardListProgressTuple.Set(tiers.Progress.Tuple);
    RewardListProgress.Set(tiers.Progress.Fill);
    RewardList.Set(tiers.Rows);
}

void EventHeadStartRewardViewModel::ClaimRewardsClicked() {
    // Guards against a click that arrives when no claim is possible, such as a second one while
    // the first is under way.
    if (!IsRewardClaimable.Value()) return;
    Claim().Detach();
}

// The service grants once the server has accepted, whether or not this screen is still there.
Task<> EventHeadStartRewardViewModel::Claim() {
    // Keeps the tick, which goes on during the wait, from switching the button back on.
    _isClaiming = true;
    IsRewardClaimable.Set(false);
    // The contributions are set only in Load, so this is the same total that the tiers were built
    // from.
    co_await _headStarts
        .ClaimHeadStartReward(_contexts.CurrentContext(), _playerUserId, _definition->HeadStartTieredReward, KeyTotal())
        .Settled();
    // The outcome is not looked at here: the screen closes once the claim has settled.
    GoBack();
}

} // namespace vallowyn

/*
 * Fills the three tabs of an event's leaderboard and lets the player claim once the event is over.
 * Initialize takes the group, the player's id and the leaderboard model, starts a tick each second
 * and opens the cohort tab. The cohort and community tabs fetch their rows from the service
 * through ToRows, while the milestones are worked out on the spot from the model's score. Tick
 * alone opens the claim, and the flag _isClaiming keeps it shut while Claim waits for its answer.
 */
#include "social/screens/LeaderboardViewModel.h"

#include <cmath>
#include <vector>

#include <fmt/format.h>

#include "base/async/FrameLoop.h"
#include "contracts/backend/LeaderboardModels.h"
#include "contracts/economy/IRewardService.h"
#include "contracts/economy/ITieredRewardService.h"
#include "contracts/economy/TieredRewardDefinitions.h"
#include "contracts/progression/ISharedPlayerService.h"
#include "contracts/progression/SharedPlayerModel.h"
#include "contracts/social/IGroupService.h"
#include "contracts/social/ILeaderboardService.h"
#include "contracts/social/SocialDefinitions.h"
#include "core/logging/Logger.h"
#include "core/lookup/ILocalizationService.h"
#include "core/time/TimeHelper.h"
#include "social/screens/TieredRewardRows.h"

namespace vallowyn {
namespace {

constexpr Logger LeaderboardViewModelLog("LeaderboardViewModel");

// A whole score reads as its digits alone.
std::string PlainNumber(double value) {
    // The bound keeps the cast within the range of long long. So 1500.0 reads "1500", while 2.5, a
    // value of 1e15 or more, and one that is not finite are left to fmt.
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    return fmt::format("{}", value);
}

// Rows keep the order of the entries. ResourceIcon and Reward are not filled, so they stay empty.
// With no player loaded the id is empty too, and no entry with a real id is marked as the player's
// own.
std::vector<LeaderboardPlayerListItemViewModel::Data> ToRows(const std::vector<LeaderboardEntryModel>& entries,
                                                             const std::string& playerUserId, bool showReward) {
    std::vector<LeaderboardPlayerListItemViewModel::Data> rows;
    for (const auto& entry : entries) {
        rows.push_back({.IsCurrentPlayer = entry.UserId == playerUserId,
                        .Rank = entry.Rank,
                        .Count = entry.Score,
                        .PlayerName = entry.UserName,
                        .ShowReward = showReward});
    }
    return rows;
}

} // namespace

void LeaderboardPlayerListItemViewModel::Describe(Fields<LeaderboardPlayerListItemViewModel>& fields) {
    fields.Base<UiViewModel>()
        .Property("Rank", &LeaderboardPlayerListItemViewModel::Rank)
        .Property("Count", &LeaderboardPlayerListItemViewModel::Count)
        .Property("ResourceIcon", &LeaderboardPlayerListItemViewModel::ResourceIcon)
        .Property("PlayerName", &LeaderboardPlayerListItemViewModel::PlayerName)
        .Property("ShowReward", &LeaderboardPlayerListItemViewModel::ShowReward)
        .Property("IsCurrentPlayer", &LeaderboardPlayerListItemViewModel::IsCurrentPlayer);
}

// Rank and count become text here, so the bound properties hold strings while Data keeps the
// numbers.
void LeaderboardPlayerListItemViewModel::Set(const Data& data) {
    Rank.Set(std::to_string(data.Rank));
    Count.Set(PlainNumber(data.Count));
    ResourceIcon.Set(data.ResourceIcon);
    PlayerName.Set(data.PlayerName);
    ShowReward.Set(data.ShowReward);
    IsCurrentPlayer.Set(data.IsCurrentPlayer);
}

void LeaderboardMilestoneListItemViewModel::Describe(Fields<LeaderboardMilestoneListItemViewModel>& fields) {
    fields.Base<UiViewModel>()
        .Property("IconPath", &LeaderboardMilestoneListItemViewModel::IconPath)
        .Property("RewardName", &LeaderboardMilestoneListItemViewModel::RewardName)
        .Property("OtherRewards", &LeaderboardMilestoneListItemViewModel::OtherRewards)
        .Property("Description", &LeaderboardMilestoneListItemViewModel::Description)
        .Property("IsEarned", &LeaderboardMilestoneListItemViewModel::IsEarned)
        .Property("IsClaimed", &LeaderboardMilestoneListItemViewModel::IsClaimed);
}

void LeaderboardMilestoneListItemViewModel::Set(const Data& data) {
    IconPath.Set(data.IconPath);
    RewardName.Set(data.RewardName);
    OtherRewards.Set(data.OtherRewards);
    IsEarned.Set(data.IsEarned);
    // The description of a milestone is just the score it needs, so a RequiredAmount of 250 shows
    // "250".
    Description.Set(std::to_string(data.RequiredAmount));
}

LeaderboardViewModel::LeaderboardViewModel()
    : _groups(Require<IGroupService>()), _player(Require<ISharedPlayerService>()),
      _tieredRewards(Require<ITieredRewardService>()), _rewards(Require<IRewardService>()),
      _leaderboardService(Require<ILeaderboardService>()), _localization(Require<ILocalizationService>()) {}

void LeaderboardViewModel::Describe(Fields<LeaderboardViewModel>& fields) {
    fields.Base<UiViewModel>()
        .Property("TimeRemaining", &LeaderboardViewModel::TimeRemaining)
        .Property("LeaderboardView", &LeaderboardViewModel::LeaderboardView)
        .Property("FriendsView", &LeaderboardViewModel::FriendsView)
        .Property("MilestonesView", &LeaderboardViewModel::MilestonesView)
        .Property("LeaderboardObservableList", &LeaderboardViewModel::LeaderboardObservableList)
        .Property("FriendsObservableList", &LeaderboardViewModel::FriendsObservableList)
        .Property("IsRewardClaimable", &LeaderboardViewModel::IsRewardClaimable)
        .Property("MilestoneList", &LeaderboardViewModel::MilestoneList)
        .Property("MilestoneListProgress", &LeaderboardViewModel::MilestoneListProgress)
        .Property("MilestoneListProgressTuple", &LeaderboardViewModel::MilestoneListProgressTuple)
        .Command("LeaderboardButtonClicked", &LeaderboardViewModel::LeaderboardButtonClicked)
        .Command("FriendButtonClicked", &LeaderboardViewModel::FriendButtonClicked)
        .Command("MilestoneButtonClicked", &LeaderboardViewModel::MilestoneButtonClicked)
        .Command("ClaimAllRewards", &LeaderboardViewModel::ClaimAllRewards);
}

void LeaderboardViewModel::Initialize(const UserReadGuard&) {
    _group = _groups.GetGroup();
    // The id has to be in place before the cohort tab opens below, because ShowCohort asks for the
    // leaderboard by it.
    if (const auto player = _player.GetPlayer()) _playerUserId = player->UserId;
    _leaderboard = _leaderboardService.GetModel();
    // The definition is set only when there is a leaderboard, so a test of _definition covers both
    // pointers. Tick and BuildMilestones rely on this when they read _leaderboard without a test
    // of its own.
    if (_leaderboard) _definition = _leaderboard->LTEDefinition;
    Every(*this, 1, [this] { Tick(); });
    LeaderboardButtonClicked();
}

// The claim opens in the second after the end, so that "Event Ended" is never shown with a claim that fails for time.
void LeaderboardViewModel::Tick() {
    if (!_definition) return;
    // Take an end at 1000. At 1000 the remaining time is 0, so the text says the event has ended
    // but the claim stays shut; at 1001 it is -1 and the claim opens, unless it was made already
    // or is under way.
    const std::int64_t remaining = _definition->EndsAt - TimeHelper::CurrentUTCTimeInSeconds();
    TimeRemaining.Set(remaining <= 0 ? std::string("Event Ended")
                                     : "Event Ends: " + TimeHelper::GetTimeRemainingStringHours(remaining, true));
    IsRewardClaimable.Set(!_isClaiming && !_leaderboard->RewardClaimed && remaining < 0);
}

// The tab switches without waiting for the fetch, and shows the rows it had until the new ones
// arrive. Each press fetches again.
void LeaderboardViewModel::LeaderboardButtonClicked() {
    ShowCohort().Detach();
    LeaderboardView.Set(true);
    FriendsView.Set(false);
    MilestonesView.Set(false);
}

void LeaderboardViewModel::FriendButtonClicked() {
    ShowCommunity().Detach();
    LeaderboardView.Set(false);
    FriendsView.Set(true);
    MilestonesView.Set(false);
}

void LeaderboardViewModel::MilestoneButtonClicked() {
    BuildMilestones();
    LeaderboardView.Set(false);
    FriendsView.Set(false);
    MilestonesView.Set(true);
}

Task<> LeaderboardViewModel::ShowCohort() {
    const auto page = co_await _leaderboardService.GetLeaderboard(_playerUserId);
    // On an error the list is left as it was, so a failed refresh does not empty the tab.
    if (page.HasError()) co_return;
    LeaderboardObservableList.Set(ToRows(page.Response, _playerUserId, true));
}

Task<> LeaderboardViewModel::ShowCommunity() {
    std::vector<std::string> userIds;
    // A player without a group sends an empty list of ids.
    if (_group) userIds = _group->Members.Value().Keys();
    const auto page = co_await _leaderboardService.GetLeaderboard(std::move(userIds));
    if (page.HasError()) co_return;
    // The same rows as the cohort's, but with ShowReward off.
    FriendsObservableList.Set(ToRows(page.Response, _playerUserId, false));
}

void LeaderboardViewModel::BuildMilestones() {
    if (!_definition) return;
    const auto table = _tieredRewards.GetTieredRewardTableDefinition(_definition->LeaderboardMilestoneTieredRewardId);
    if (!table) {
        // Without a table the rows and the progress are cleared together, so that nothing from an
        // earlier build stays on show.
        MilestoneList.Set(std::vector<LeaderboardMilestoneListItemViewModel::Data>());
        MilestoneListProgressTuple.Set({0, 0});
        MilestoneListProgress.Set(0);
        return;
    }
    const int count = _leaderboard->Count;
    std::vector<LeaderboardMilestoneListItemViewModel::Data> rows;
    // Walks the table backwards, so its last tier becomes the first row. With tiers of 50, 100 and
    // 200 and a score of 100, the rows are 200 not earned, 100 earned and 50 earned, since an
    // equal score is enough.
    for (auto tier = table->Items.rbegin(); tier != table->Items.rend(); ++tier) {
        rows.push_back({.RewardName = TierRewardName(**tier, _rewards, _localization),
                        .IconPath = TierRewardIcon(**tier, _rewards),
                        .RequiredAmount = (*tier)->CountRequired,
                        .IsEarned = count >= (*tier)->CountRequired,
                        .OtherRewards = TierOtherRewards(**tier, _rewards)});
    }
    // The progress takes the claim state as it stands now. Tick does not rebuild the milestones,
    // so a later change shows at the next press of the tab.
    const TierProgress progress = ProgressOfTiers(table->GetCurrentTieredRewardIndex(count),
                                                  static_cast<int>(rows.size()), IsRewardClaimable.Value());
    MilestoneListProgressTuple.Set(progress.Tuple);
    MilestoneListProgress.Set(progress.Fill);
    MilestoneList.Set(rows);
}

void LeaderboardViewModel::ClaimAllRewards() {
    // Claim lowers this property as it starts, so a second press ends here.
    if (!IsRewardClaimable.Value()) return;
    Claim().Detach();
}

// The service pays even when this screen is closed during the wait. A claim that fails leaves the control to try again.
Task<> LeaderboardViewModel::Claim() {
    // The flag matters beside the property: Tick goes on running during the wait, and without the
    // flag it would open the claim again within a second.
    _isClaiming = true;
    IsRewardClaimable.Set(false);
    const Task<> claim = _leaderboardService.ClaimRewards();
    // Waits for the end of the claim whichever way it goes; the failure is then read from the
    // task, which is why the task is kept in a local.
    co_await claim.Settled();
    _isClaiming = false;
    if (const auto failure = claim.Failure()) {
        try {
            // Rethrown only to reach the message for the log.
            std::rethrow_exception(failure);
        } catch (const std::exception& error) {
            LeaderboardViewModelLog.Info("The rewards could not be claimed yet: {}", error.what());
        }
        // Brings the claim back at once instead of at the next second. It works only because
        // _isClaiming was lowered before.
        Tick();
        co_return;
    }
    // Reached on success alone; a failed claim keeps the screen open.
    GoBack();
}

} // namespace vallowyn

#pragma once

#include <memory>
#include <string>
#include <utility>

#include "base/async/Task.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class IGroupService;
class ILeaderboardService;
class ILocalizationService;
class IRewardService;
class ISharedPlayerService;
class ITieredRewardService;
struct GroupModel;
struct LTEDefinition;
struct LeaderboardModel;

// One player's standing in an event's leaderboard.
class LeaderboardPlayerListItemViewModel final : public UiViewModel {
public:
    struct Data {
        bool IsCurrentPlayer = false;
        int Rank = 0;
        double Count = 0;
        std::string ResourceIcon;
        std::string PlayerName;
        std::string Reward; // a reward string, which this screen leaves empty
        bool ShowReward = false;
    };

    static void Describe(Fields<LeaderboardPlayerListItemViewModel>& fields);

    void Set(const Data& data);

    StringProperty Rank;
    StringProperty Count;
    StringProperty ResourceIcon;
    StringProperty PlayerName;
    BoolProperty ShowReward;
    BoolProperty IsCurrentPlayer;
};

// One milestone of an event's score, and whether the player has reached it.
class LeaderboardMilestoneListItemViewModel final : public UiViewModel {
public:
    struct Data {
        std::string RewardName;
        std::string IconPath;
        int RequiredAmount = 0;
        bool IsEarned = false;
        std::string OtherRewards; // what the milestone pays beside the box that it names
    };

    static void Describe(Fields<LeaderboardMilestoneListItemViewModel>& fields);

    void Set(const Data& data);

    StringProperty IconPath;
    StringProperty RewardName;
    StringProperty OtherRewards;
    StringProperty Description;
    BoolProperty IsEarned;
    BoolProperty IsClaimed;
};

// The event's leaderboard in three tabs: the player's cohort, the player's community within it, and the milestones of
// the player's score. Once the event is over it claims the rewards, which the leaderboard service pays.
class LeaderboardViewModel final : public UiViewModel {
public:
    LeaderboardViewModel();

    static void Describe(Fields<LeaderboardViewModel>& fields);

    void LeaderboardButtonClicked();
    void FriendButtonClicked();
    void MilestoneButtonClicked();
    void ClaimAllRewards();

    StringProperty TimeRemaining;
    BoolProperty LeaderboardView;
    BoolProperty FriendsView;
    BoolProperty MilestonesView;
    ViewModelList<LeaderboardPlayerListItemViewModel> LeaderboardObservableList;
    ViewModelList<LeaderboardPlayerListItemViewModel> FriendsObservableList;
    BoolProperty IsRewardClaimable;
    ViewModelList<LeaderboardMilestoneListItemViewModel> MilestoneList;
    FloatProperty MilestoneListProgress;
    TupleProperty<int, int> MilestoneListProgressTuple;

private:
    void Initialize(const UserReadGuard& user) override;
    void Tick();
    Task<> ShowCohort();
    Task<> ShowCommunity();
    void BuildMilestones();
    Task<> Claim();

    IGroupService& _groups;
    ISharedPlayerService& _player;
    ITieredRewardService& _tieredRewards;
    IRewardService& _rewards;
    ILeaderboardService& _leaderboardService;
    ILocalizationService& _localization;

    std::string _playerUserId;
    std::shared_ptr<GroupModel> _group;
    std::shared_ptr<const LTEDefinition> _definition;
    std::shared_ptr<LeaderboardModel> _leaderboard;
    bool _isClaiming = false;
};

} // namespace vallowyn

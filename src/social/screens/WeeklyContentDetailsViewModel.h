#pragma once

#include <memory>
#include <string>

#include "base/async/Task.h"
#include "social/screens/TieredRewardRows.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class IGameContextManager;
class IGroupService;
class ILocalizationService;
class IRewardService;
class ISharedPlayerService;
class ITieredRewardService;
class IWeeklyRewardService;
struct GroupModel;

// What the weekly details are opened with: the community, and its keys towards a tiered reward. Without a community,
// the screen takes the player's own, in the week that runs now.
struct WeeklyContentDetailsState {
    std::shared_ptr<GroupModel> Group;
    float TimeRemaining = 0; // seconds until the weekly reward can be claimed
    std::string TierId;
    int Count = 0;
};

// A community's week: the members ranked by the keys they gathered, the tiers those keys reach, and the player's claim
// of the tier that last week left them. It shows what it was opened with, and does not refresh.
class WeeklyContentDetailsViewModel final : public UiViewModelWith<WeeklyContentDetailsState> {
public:
    using State = WeeklyContentDetailsState;

    WeeklyContentDetailsViewModel();

    static void Describe(Fields<WeeklyContentDetailsViewModel>& fields);

    void RewardButtonClicked();
    void ParticipationButtonClicked();
    void ClaimRewardsClicked();

    StringProperty TimeRemaining;
    BoolProperty RewardView;
    BoolProperty ParticipationView;
    BoolProperty IsRewardClaimable;
    ViewModelList<ParticipantListItemViewModel> MembersObservableList;
    ViewModelList<TieredRewardListItemViewModel> RewardList;
    TupleProperty<int, int> RewardListProgressTuple;
    FloatProperty RewardListProgress;

private:
    void Initialize(const UserReadGuard& user) override;
    void TakeTheRunningWeek();
    Task<> CloseTheLastWeek();
    void ShowClaim();
    void BuildMembers();
    void BuildTiers();
    Task<> Claim();

    IGroupService& _groups;
    IGameContextManager& _contexts;
    ISharedPlayerService& _player;
    ITieredRewardService& _tieredRewards;
    IRewardService& _rewards;
    ILocalizationService& _localization;
    IWeeklyRewardService& _weeklyRewards;

    std::string _playerUserId;
};

} // namespace vallowyn

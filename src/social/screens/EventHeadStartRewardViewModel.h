#pragma once

#include <memory>
#include <string>
#include <utility>

#include "base/async/Task.h"
#include "contracts/social/GroupModel.h"
#include "social/screens/TieredRewardRows.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class IGameContextManager;
class IGroupService;
class IHeadStartRewardService;
class ILTEService;
class ILocalizationService;
class IRewardService;
class ISharedPlayerService;
class ITieredRewardService;
struct LTEDefinition;

// The keys that the player's community gathered before an event began: the tiers they reach, the members ranked by
// what each brought, the time until the reward opens, and the player's one claim of it.
class EventHeadStartRewardViewModel final : public UiViewModel {
public:
    EventHeadStartRewardViewModel();

    static void Describe(Fields<EventHeadStartRewardViewModel>& fields);

    void RewardButtonClicked();
    void ParticipationButtonClicked();
    void ClaimRewardsClicked();

    StringProperty TimeRemaining;
    BoolProperty ParticipationView;
    BoolProperty RewardView;
    BoolProperty IsRewardClaimable;
    ViewModelList<ParticipantListItemViewModel> MembersObservableList;
    ViewModelList<TieredRewardListItemViewModel> RewardList;
    TupleProperty<int, int> RewardListProgressTuple;
    FloatProperty RewardListProgress;

private:
    void Initialize(const UserReadGuard& user) override;
    Task<> Load();
    void Tick();
    void UpdateClaimState(std::int64_t remaining);
    int KeyTotal() const;
    void BuildMembers();
    void BuildTiers();
    Task<> Claim();

    IGroupService& _groups;
    IGameContextManager& _contexts;
    ILTEService& _events;
    ISharedPlayerService& _player;
    ITieredRewardService& _tieredRewards;
    IRewardService& _rewards;
    ILocalizationService& _localization;
    IHeadStartRewardService& _headStarts;

    std::string _playerUserId;
    std::shared_ptr<GroupModel> _group;
    std::shared_ptr<const LTEDefinition> _definition;
    HeadStartProgress _contributors;
    // Without the server's record the claim could be spent on a total of nothing, so it waits for a good read.
    bool _hasContributions = false;
    bool _isClaiming = false;
};

} // namespace vallowyn

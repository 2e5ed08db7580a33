#pragma once

#include <memory>
#include <string>

#include "base/async/Task.h"
#include "contracts/social/GroupModel.h"
#include "social/screens/SocialGroupMemberListItemViewModel.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class IDialog;
class IForms;
class IGroupService;
class ISharedPlayerService;

// What the community's form is opened with: the community.
struct SocialGroupDetailState {
    std::shared_ptr<GroupModel> Group;
};

// The player's community: its name and slogan, how full it is, this week's totals and the members ranked by what
// they brought in. It stays current with the members while it is open.
class SocialGroupDetailViewModel final : public UiViewModelWith<SocialGroupDetailState> {
public:
    using State = SocialGroupDetailState;

    SocialGroupDetailViewModel();

    static void Describe(Fields<SocialGroupDetailViewModel>& fields);

    void LeaveButtonClicked();
    void InvitePlayerButtonClicked();

    StringProperty GroupName;
    StringProperty GroupSlogan;
    StringProperty GroupMembersCapacity;
    StringProperty TotalWeeklyResources;
    StringProperty TotalWeeklyTasks;
    BoolProperty IsMemberRoleOnly;
    ViewModelList<SocialGroupMemberListItemViewModel> MembersObservableList;

private:
    std::string MissingFromRecord() const override;
    void Initialize(const UserReadGuard& user) override;

    void ShowMembers(const GroupMembers& members);
    std::string WeeklyTotal(WeeklyContent content) const;
    PlayerRole LocalRole(const GroupMembers& members) const;
    Task<> LeaveGroup();

    IGroupService& _groups = Require<IGroupService>();
    ISharedPlayerService& _players = Require<ISharedPlayerService>();
    IForms& _forms = Require<IForms>();
    IDialog& _dialog = Require<IDialog>();

    std::string _localUserId;
};

} // namespace vallowyn

#pragma once

#include <memory>
#include <string>

#include "base/async/Task.h"
#include "contracts/social/GroupModel.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class IDialog;
class IGroupService;

// What the role form is opened with: the member, and the role of the player who opens it.
struct ManagePlayerRoleState {
    std::shared_ptr<vallowyn::GroupMemberModel> GroupMemberModel;
    std::string GroupMemberUserId;
    PlayerRole InitiatingMemberRole = PlayerRole::Undefined;
};

// Gives a member of the community another role: founder, manager or member.
class ManagePlayerRoleViewModel final : public UiViewModelWith<ManagePlayerRoleState> {
public:
    using State = ManagePlayerRoleState;

    ManagePlayerRoleViewModel();

    static void Describe(Fields<ManagePlayerRoleViewModel>& fields);

    void SelectFounderOption();
    void SelectManagerOption();
    void SelectMemberOption();
    void SaveChanges();

    StringProperty PlayerName;
    BoolProperty IsFounderSelected;
    BoolProperty IsManagerSelected;
    BoolProperty IsMemberSelected;
    BoolProperty IsFounderOptionEnabled;

    PlayerRole SelectedRole() const { return _selectedRole; }

private:
    std::string MissingFromRecord() const override;
    void Initialize(const UserReadGuard& user) override;

    void Select(PlayerRole role);
    void RefreshOptions();
    Task<> Save();

    IGroupService& _groups = Require<IGroupService>();
    IDialog& _dialog = Require<IDialog>();

    PlayerRole _selectedRole = PlayerRole::Undefined;
    bool _isSaving = false;
};

} // namespace vallowyn

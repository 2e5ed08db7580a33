/*
 * Lets a player pick another member's role and sends the choice to the group service. Initialize
 * starts from the member's present role, the three options change only _selectedRole and the
 * lights that follow from it, and nothing leaves the form until SaveChanges. An error keeps the
 * form open for another try, while success goes back and then reports it.
 */
#include "social/screens/ManagePlayerRoleViewModel.h"

#include "contracts/social/IGroupService.h"
#include "contracts/ui/IDialog.h"
#include "engine/text/Markup.h"
#include "social/screens/SocialGroupMemberListItemViewModel.h"

namespace vallowyn {

// Defined here, where the headers of the services that its member initialisers need are included.
ManagePlayerRoleViewModel::ManagePlayerRoleViewModel() = default;

void ManagePlayerRoleViewModel::Describe(Fields<ManagePlayerRoleViewModel>& fields) {
    using Self = ManagePlayerRoleViewModel;
    fields.Base<UiViewModel>()
        .Property("PlayerName", &Self::PlayerName)
        .Property("IsFounderSelected", &Self::IsFounderSelected)
        .Property("IsManagerSelected", &Self::IsManagerSelected)
        .Property("IsMemberSelected", &Self::IsMemberSelected)
        .Property("IsFounderOptionEnabled", &Self::IsFounderOptionEnabled)
        .Command("SelectFounderOption", &Self::SelectFounderOption)
        .Command("SelectManagerOption", &Self::SelectManagerOption)
        .Command("SelectMemberOption", &Self::SelectMemberOption)
        .Command("SaveChanges", &Self::SaveChanges);
}

std::string ManagePlayerRoleViewModel::MissingFromRecord() const {
    return MissingMember(CurrentState().GroupMemberModel, CurrentState().GroupMemberUserId, _groups);
}

void ManagePlayerRoleViewModel::Initialize(const UserReadGuard&) {
    // The state must carry a member model, as it is dereferenced here.
    const GroupMemberModel& member = *CurrentState().GroupMemberModel;
    _selectedRole = member.Role;
    PlayerName.Set(member.Name);
    // Decided by the role of the player who opened the form, not by the member's. It must be set
    // before RefreshOptions, which reads it.
    IsFounderOptionEnabled.Set(
        _groups.DoesRoleHavePermission(CurrentState().InitiatingMemberRole, GroupAction::PromoteToFounder));
    RefreshOptions();
}

void ManagePlayerRoleViewModel::SelectFounderOption() {
    // The option gives Founder. OriginalFounder enters _selectedRole only from the member's own
    // record.
    Select(PlayerRole::Founder);
}

// The manager of the screen is the role of a moderator.
void ManagePlayerRoleViewModel::SelectManagerOption() {
    Select(PlayerRole::Moderator);
}

void ManagePlayerRoleViewModel::SelectMemberOption() {
    Select(PlayerRole::Member);
}

void ManagePlayerRoleViewModel::Select(PlayerRole role) {
    if (role == _selectedRole) return;
    _selectedRole = role;
    RefreshOptions();
}

// Both founder roles light the founder option, and only while it may be chosen at all.
void ManagePlayerRoleViewModel::RefreshOptions() {
    if (IsFounderOptionEnabled.Value()) {
        IsFounderSelected.Set(_selectedRole == PlayerRole::OriginalFounder || _selectedRole == PlayerRole::Founder);
    }
    IsManagerSelected.Set(_selectedRole == PlayerRole::Moderator);
    IsMemberSelected.Set(_selectedRole == PlayerRole::Member);
}

void ManagePlayerRoleViewModel::SaveChanges() {
    // A press while a save is waiting is ignored.
    if (!_isSaving) Save().Detach();
}

// The unchanged role is sent too: the service answers that the member has it already.
Task<> ManagePlayerRoleViewModel::Save() {
    _isSaving = true;
    const auto changed = co_await _groups.ChangePlayerRole(CurrentState().GroupMemberUserId, _selectedRole);
    _isSaving = false;
    // Copied before GoBack, like the dialog reference below, so that the success message needs
    // nothing from a form that has been left.
    const std::string name = EscapeMarkup(PlayerName.Value());
    if (changed.HasError()) {
        _dialog.Show("Error", "Unable to change " + name + "'s role. \nError Code: " + changed.ErrorCode,
                     DialogButtons::Confirm, {}, true);
        co_return;
    }
    IDialog& dialog = _dialog;
    GoBack();
    dialog.Show("Success", "You have successfully changed " + name + "'s role!", DialogButtons::Confirm, {}, true);
}

} // namespace vallowyn

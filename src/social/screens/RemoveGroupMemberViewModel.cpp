/*
 * Shows who is about to be removed from the community and carries the removal out. The name comes
 * from the state the form was opened with; the command starts a coroutine that asks the group
 * service, then either reports the error or goes back.
 */
#include "social/screens/RemoveGroupMemberViewModel.h"

#include "contracts/social/IGroupService.h"
#include "contracts/ui/IDialog.h"
#include "engine/text/Markup.h"
#include "social/screens/SocialGroupMemberListItemViewModel.h"

namespace vallowyn {

RemoveGroupMemberViewModel::RemoveGroupMemberViewModel() = default;

void RemoveGroupMemberViewModel::Describe(Fields<RemoveGroupMemberViewModel>& fields) {
    fields.Base<UiViewModel>()
        .Property("PlayerName", &RemoveGroupMemberViewModel::PlayerName)
        .Command("RemoveGroupMember", &RemoveGroupMemberViewModel::RemoveGroupMember);
}

std::string RemoveGroupMemberViewModel::MissingFromRecord() const {
    return MissingMember(CurrentState().GroupMemberModel, CurrentState().GroupMemberUserId, _groups);
}

void RemoveGroupMemberViewModel::Initialize(const UserReadGuard&) {
    PlayerName.Set(CurrentState().GroupMemberModel->Name);
}

void RemoveGroupMemberViewModel::RemoveGroupMember() {
    if (!_isRemoving) Remove().Detach();
}

Task<> RemoveGroupMemberViewModel::Remove() {
    // The flag spans the whole wait, so a second press sends no second request. It is cleared
    // before the result is looked at, so the player can try again after a failure.
    _isRemoving = true;
    const auto removed = co_await _groups.KickGroupMember(CurrentState().GroupMemberUserId);
    _isRemoving = false;
    if (removed.HasError()) {
        _dialog.Show("Error",
                     "Unable to remove group member " + EscapeMarkup(CurrentState().GroupMemberModel->Name) +
                         ". \nError Code: " + removed.ErrorCode,
                     DialogButtons::Confirm, {}, true);
        co_return;
    }
    GoBack();
}

} // namespace vallowyn

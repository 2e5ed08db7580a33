#include "social/screens/LeaveSocialCommunityViewModel.h"

#include "contracts/social/GroupModel.h"

namespace vallowyn {

void LeaveSocialCommunityViewModel::Describe(Fields<LeaveSocialCommunityViewModel>& fields) {
    fields.Base<UiViewModel>()
        .Property("GroupName", &LeaveSocialCommunityViewModel::GroupName)
        .Command("LeaveButtonClicked", &LeaveSocialCommunityViewModel::LeaveButtonClicked);
}

void LeaveSocialCommunityViewModel::Initialize(const UserReadGuard&) {
    if (const auto& group = CurrentState().Group) GroupName.Set(group->Name.Value());
}

// The way back does not wait: the detail form below shows how the leaving went.
void LeaveSocialCommunityViewModel::LeaveButtonClicked() {
    if (const auto leave = CurrentState().LeaveGroupCallback) leave();
    GoBack();
}

} // namespace vallowyn

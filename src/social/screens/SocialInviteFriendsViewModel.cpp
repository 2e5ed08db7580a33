/*
 * Fetches an invitation link for the player's community, then copies and shares it.
 */
#include "social/screens/SocialInviteFriendsViewModel.h"

#include "contracts/social/IGroupService.h"
#include "contracts/ui/IDialog.h"
#include "social/screens/CommunityInvite.h"

namespace vallowyn {

SocialInviteFriendsViewModel::SocialInviteFriendsViewModel() = default;

void SocialInviteFriendsViewModel::Describe(Fields<SocialInviteFriendsViewModel>& fields) {
    fields.Base<UiViewModel>().Command("Invite", &SocialInviteFriendsViewModel::Invite);
}

void SocialInviteFriendsViewModel::Invite() {
    const std::string link = CommunityInvite(_groups, _dialog).Link();
    // An empty link ends it here, before the clipboard is touched or the share sheet opens.
    if (link.empty()) return;
    CommunityInvite::Copy(link);
    CommunityInvite::Share(link);
}

} // namespace vallowyn

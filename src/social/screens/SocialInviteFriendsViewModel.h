#pragma once

#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class IDialog;
class IGroupService;

// Invites friends into the player's community with a link, through the clipboard and the share sheet.
class SocialInviteFriendsViewModel final : public UiViewModel {
public:
    SocialInviteFriendsViewModel();

    static void Describe(Fields<SocialInviteFriendsViewModel>& fields);

    void Invite();

private:
    IGroupService& _groups = Require<IGroupService>();
    IDialog& _dialog = Require<IDialog>();
};

} // namespace vallowyn

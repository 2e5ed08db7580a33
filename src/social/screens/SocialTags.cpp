#include "social/screens/SocialTags.h"

#include "engine/templates/ComponentRegistry.h"
#include "social/screens/DevelopCommunitySettingsViewModel.h"
#include "social/screens/JoinCommunityViewModel.h"
#include "social/screens/LeaveSocialCommunityViewModel.h"
#include "social/screens/ManagePlayerRoleViewModel.h"
#include "social/screens/RemoveGroupMemberViewModel.h"
#include "social/screens/SocialGroupDetailViewModel.h"
#include "social/screens/SocialGroupMemberListItemViewModel.h"
#include "social/screens/SocialInviteFriendsViewModel.h"
#include "social/screens/SocialLayerViewModel.h"
#include "social/screens/SocialPlayerLabelViewModel.h"
#include "social/screens/StartSocialCommunityViewModel.h"
#include "ui/mvvm/View.h"

namespace vallowyn {

void RegisterSocialTags(ComponentRegistry& registry) {
    registry.Add<View<SocialLayerViewModel>>("SocialLayerView");
    registry.Add<View<StartSocialCommunityViewModel>>("StartSocialCommunityForm");
    registry.Add<View<JoinCommunityViewModel>>("JoinCommunityForm");
    registry.Add<View<SocialInviteFriendsViewModel>>("SocialInviteFriendsForm");
    registry.Add<View<DevelopCommunitySettingsViewModel>>("DevelopmentCommunitySettingsForm");
    registry.Add<View<SocialGroupDetailViewModel>>("SocialGroupDetailForm");
    registry.Add<View<SocialGroupMemberListItemViewModel>>("SocialGroupMemberListItemView");
    registry.Add<View<LeaveSocialCommunityViewModel>>("LeaveSocialCommunityForm");
    registry.Add<View<ManagePlayerRoleViewModel>>("ManagePlayerRoleForm");
    registry.Add<View<RemoveGroupMemberViewModel>>("RemoveGroupMemberForm");
    registry.Add<View<SocialPlayerLabelViewModel>>("SocialPlayerLabelView");
}

} // namespace vallowyn

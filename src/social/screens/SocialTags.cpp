/*
 * Binds names in the template language to the view models of the community, chat, trade and weekly
 * screens. RegisterSocialTags runs straight through its list on the registry it is handed and
 * keeps nothing itself. Screens and list rows are added wrapped in View, while the chat item
 * handler and the emote event are added as their own types. A template and its class meet only in
 * the string given here, so renaming a tag means changing the templates that use it too.
 */
#include "social/screens/SocialTags.h"

#include "engine/templates/ComponentRegistry.h"
#include "social/screens/ChatItemHandler.h"
#include "social/screens/ChatItems.h"
#include "social/screens/ChatTradeRequestViewModel.h"
#include "social/screens/DevelopCommunitySettingsViewModel.h"
#include "social/screens/EmoteEvents.h"
#include "social/screens/EventHeadStartRewardViewModel.h"
#include "social/screens/InterstitialMessageViewModel.h"
#include "social/screens/JoinCommunityViewModel.h"
#include "social/screens/LeaderboardViewModel.h"
#include "social/screens/LeaveSocialCommunityViewModel.h"
#include "social/screens/ManagePlayerRoleViewModel.h"
#include "social/screens/RemoveGroupMemberViewModel.h"
#include "social/screens/SocialChatViewModel.h"
#include "social/screens/SocialGroupDetailViewModel.h"
#include "social/screens/SocialGroupMemberListItemViewModel.h"
#include "social/screens/SocialInviteFriendsViewModel.h"
#include "social/screens/SocialLayerViewModel.h"
#include "social/screens/SocialPlayerLabelViewModel.h"
#include "social/screens/SocialTradeRequestViewModel.h"
#include "social/screens/StartSocialCommunityViewModel.h"
#include "social/screens/WeeklyContentDetailsViewModel.h"
#include "ui/mvvm/View.h"
#include "ui/widgets/BaseAnimalCardViewModel.h"

namespace vallowyn {

void RegisterSocialTags(ComponentRegistry& registry) {
    // The endings Form and View are part of the tag alone: both kinds go through the same View
    // wrapper, so the ending changes nothing in how a class is registered.
    registry.Add<View<SocialLayerViewModel>>("SocialLayerView");
    registry.Add<View<StartSocialCommunityViewModel>>("StartSocialCommunityForm");
    registry.Add<View<JoinCommunityViewModel>>("JoinCommunityForm");
    registry.Add<View<SocialInviteFriendsViewModel>>("SocialInviteFriendsForm");
    // The tag says Development where the class says Develop, so a tag cannot be worked out from
    // its class name by rule.
    registry.Add<View<DevelopCommunitySettingsViewModel>>("DevelopmentCommunitySettingsForm");
    registry.Add<View<SocialGroupDetailViewModel>>("SocialGroupDetailForm");
    registry.Add<View<SocialGroupMemberListItemViewModel>>("SocialGroupMemberListItemView");
    registry.Add<View<LeaveSocialCommunityViewModel>>("LeaveSocialCommunityForm");
    registry.Add<View<ManagePlayerRoleViewModel>>("ManagePlayerRoleForm");
    registry.Add<View<RemoveGroupMemberViewModel>>("RemoveGroupMemberForm");
    registry.Add<View<SocialPlayerLabelViewModel>>("SocialPlayerLabelView");
    registry.Add<View<SocialChatViewModel>>("SocialChatView");
    registry.Add<View<SocialEmoteButtonViewModel>>("SocialEmoteButtonView");
    registry.Add<View<ChatMessageViewModel>>("ChatMessageView");
    registry.Add<View<ChatEmoteViewModel>>("ChatEmoteView");
    registry.Add<View<ChatStatusViewModel>>("ChatStatusView");
    registry.Add<View<ChatTradeRequestViewModel>>("ChatTradeRequestView");
    registry.Add<View<SocialTradeRequestViewModel>>("SocialTradeRequestView");
    // The row's view model is declared in SocialTradeRequestViewModel.h, beside the form that
    // lists it, so no include bears its name.
    registry.Add<View<TradeRequestItemViewModel>>("TradeRequestItemView");
    registry.Add<ChatItemHandler>("ChatItemHandler");
    registry.Add<EmoteEvent>("EmoteEvent");

    registry.Add<View<LeaderboardViewModel>>("LeaderboardForm");
    registry.Add<View<EventHeadStartRewardViewModel>>("EventHeadStartRewardView");
    registry.Add<View<WeeklyContentDetailsViewModel>>("WeeklyContentDetailsForm");
    registry.Add<View<InterstitialMessageViewModel>>("InterstitialMessageView");
    registry.Add<View<BaseAnimalCardViewModel>>("InboxAnimalCardView");
}

} // namespace vallowyn

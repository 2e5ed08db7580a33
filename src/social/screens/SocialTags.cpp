#include "social/screens/SocialTags.h"

#include "engine/templates/ComponentRegistry.h"
#include "social/screens/ChatItemHandler.h"
#include "social/screens/ChatItems.h"
#include "social/screens/ChatTradeRequestViewModel.h"
#include "social/screens/EmoteEvents.h"
#include "social/screens/SocialChatViewModel.h"
#include "social/screens/SocialTradeRequestViewModel.h"
#include "ui/mvvm/View.h"

namespace vallowyn {

void RegisterSocialTags(ComponentRegistry& registry) {
    registry.Add<View<SocialChatViewModel>>("SocialChatView");
    registry.Add<View<SocialEmoteButtonViewModel>>("SocialEmoteButtonView");
    registry.Add<View<ChatMessageViewModel>>("ChatMessageView");
    registry.Add<View<ChatEmoteViewModel>>("ChatEmoteView");
    registry.Add<View<ChatStatusViewModel>>("ChatStatusView");
    registry.Add<View<ChatTradeRequestViewModel>>("ChatTradeRequestView");
    registry.Add<View<SocialTradeRequestViewModel>>("SocialTradeRequestView");
    registry.Add<View<TradeRequestItemViewModel>>("TradeRequestItemView");
    registry.Add<ChatItemHandler>("ChatItemHandler");
    registry.Add<EmoteEvent>("EmoteEvent");
}

} // namespace vallowyn

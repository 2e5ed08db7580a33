#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/reactive/ObservableList.h"
#include "base/reflect/Enum.h"
#include "core/rewards/RewardString.h"

namespace vallowyn {

template <class T>
class Fields;

// An item only ever moves forward through these, and may skip some.
VALLOWYN_ENUM(InboxItemState, Unseen, Seen, Read, Claimed, Deleted);
VALLOWYN_ENUM(InboxItemVisibility, None, Inbox, Interstitial);
VALLOWYN_ENUM(InboxItemCategory, None, Message, Trade, Gift, AdminGrant);
VALLOWYN_ENUM(InboxAction, None, DeepLink, ExternalLink);

// A message, a gift or the goods of a trade, addressed to the player.
struct InboxItemModel {
    std::string Id;
    std::string Context; // the game context in which it was made
    std::int64_t CreatedAt = 0;
    InboxItemState State = InboxItemState::Unseen;
    InboxItemVisibility Visibility = InboxItemVisibility::None;
    InboxItemCategory Category = InboxItemCategory::None;
    std::string ImageUrl;
    std::string Title;
    std::string Message;
    RewardString Reward;
    InboxAction ActionType = InboxAction::None;
    std::string Action; // a dynamic link or a web address

    bool IsClaimable() const { return State < InboxItemState::Claimed && !Reward.IsEmpty(); }

    static void Describe(Fields<InboxItemModel>& fields);
};

// The mirror of the player's inbox in the realtime database.
struct InboxModel {
    ObservableList<std::shared_ptr<InboxItemModel>> InboxItems; // in the order of arrival

    static std::string GetPlayerInboxPath(std::string_view userId);
};

// Published when an item arrives that is to be shown as a pop-up.
struct InterstitialInboxItemReceived {
    std::shared_ptr<InboxItemModel> InboxItem;
};

} // namespace vallowyn

/*
 * Maps inbox items to their stored keys and builds the path under which a player's items lie. An
 * item's reward and state are both stored, and IsClaimable works from these two.
 */
#include "contracts/social/InboxModel.h"

#include <fmt/format.h>

#include "base/reflect/Fields.h"

namespace vallowyn {

void InboxItemModel::Describe(Fields<InboxItemModel>& fields) {
    fields.Field("Id", &InboxItemModel::Id)
        .Field("Context", &InboxItemModel::Context)
        .Field("CreatedAt", &InboxItemModel::CreatedAt)
        .Field("State", &InboxItemModel::State)
        .Field("Visibility", &InboxItemModel::Visibility)
        .Field("Category", &InboxItemModel::Category)
        .Field("ImageUrl", &InboxItemModel::ImageUrl)
        .Field("Title", &InboxItemModel::Title)
        .Field("Message", &InboxItemModel::Message)
        .Field("Reward", &InboxItemModel::Reward)
        .Field("ActionType", &InboxItemModel::ActionType)
        .Field("Action", &InboxItemModel::Action);
}

// Starts with a slash, unlike the group paths: the user u1 gives /inboxes/u1/inboxItems. The id is
// inserted unchecked.
std::string InboxModel::GetPlayerInboxPath(std::string_view userId) {
    return fmt::format("/inboxes/{}/inboxItems", userId);
}

} // namespace vallowyn

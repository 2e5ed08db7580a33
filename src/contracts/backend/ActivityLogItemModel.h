#pragma once

#include <cstdint>
#include <string>

#include "base/json/Json.h"
#include "base/reflect/Enum.h"
#include "base/reflect/Fields.h"

namespace vallowyn {

VALLOWYN_ENUM(ActivityLogCategory, PlayerChat, TradeRequest, TradeFulfilment, TreePurchased, PlayerJoined, PlayerLeft,
              PlayerRemoved, PlayerRoleChanged, ChatEmote);

// One entry of a community's chat and activity feed.
struct ActivityLogItemModel {
    // Unix milliseconds, given by the server; also the entry's key in the log.
    std::int64_t Id = 0;
    std::string PlayerId;
    ActivityLogCategory Category = ActivityLogCategory::PlayerChat;
    std::string Content;

    // An object of extra values, or null when there are none.
    JsonValue Params;

    static void Describe(Fields<ActivityLogItemModel>& fields);
};

} // namespace vallowyn

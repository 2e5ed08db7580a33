#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/collections/OrderedMap.h"
#include "base/reactive/Property.h"
#include "base/reflect/Enum.h"

namespace vallowyn {

template <class T>
class Fields;
struct TradeModel;

VALLOWYN_ENUM(PlayerRole, Undefined, OriginalFounder, Founder, Moderator, Member);

VALLOWYN_ENUM(GroupAction, ChangeName, ChangeSlogan, ChangeIcon, PromoteToFounder, PromoteToModerator, DemoteModerator,
              DemoteFounder, KickFounder, KickModerator, KickMember);

// What each member's weekly counters count.
VALLOWYN_ENUM(WeeklyContent, Tasks, Resource, Keys);

// One member of a group, as the realtime database stores it.
struct GroupMemberModel {
    std::string UserId;
    std::string Name; // as it was on joining
    PlayerRole Role = PlayerRole::Undefined;
    std::int64_t JoinDate = 0; // Unix seconds
    OrderedMap<vallowyn::WeeklyContent, int> WeeklyContent;

    // The tiered reward that the member may still claim for last week, and the group's keys that earned it.
    std::string UnclaimedWeeklyTierId;
    int UnclaimedWeeklyTierCount = 0;

    bool HoldsFounderRole() const { return Role == PlayerRole::OriginalFounder || Role == PlayerRole::Founder; }
    void ResetWeeklyContent();

    static void Describe(Fields<GroupMemberModel>& fields);
};

// By user id.
using GroupMembers = OrderedMap<std::string, std::shared_ptr<GroupMemberModel>>;

// The mirror of the player's group in the realtime database. Only the id is saved.
//
// Every player is in exactly one group. One without a name is the player's solo group; naming it makes it a community.
struct GroupModel {
    ModelProperty<std::string> Id;
    ModelProperty<std::string> Name;
    ModelProperty<std::string> Slogan;
    ModelProperty<std::string> Icon;
    ModelProperty<GroupMembers> Members; // replaced as a whole by every update
    ModelProperty<OrderedMap<std::string, std::shared_ptr<TradeModel>>> Trades;
    ModelProperty<std::string> LastPlayerStatResetEventId;

    bool IsSoloGroup() const { return Name.Value().empty(); }

    static std::string GetBasePath(std::string_view groupId);
    static std::string GetNamePath(std::string_view groupId);
    static std::string GetSloganPath(std::string_view groupId);
    static std::string GetIconPath(std::string_view groupId);
    static std::string GetMembersPath(std::string_view groupId);
    static std::string GetTradePath(std::string_view groupId);
    static std::string GetTransactionHistoryPath(std::string_view groupId);
    static std::string GetActivityLogPath(std::string_view groupId);
    static std::string GetLastPlayerStatResetEventIdPath(std::string_view groupId);

    static void Describe(Fields<GroupModel>& fields);
};

// The keys that a member has given towards an event's head start.
struct UserContribution {
    int Amount = 0;
    bool Claimed = false;

    static void Describe(Fields<UserContribution>& fields);
};

// By user id.
using HeadStartProgress = OrderedMap<std::string, UserContribution>;

} // namespace vallowyn

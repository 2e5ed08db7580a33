/*
 * Builds the database paths of a group's parts, and maps group records to their stored keys. Every
 * path grows from GetBasePath, so a change there moves them all at once. The weekly counters of a
 * member are also reset here.
 */
#include "contracts/social/GroupModel.h"

#include <fmt/format.h>

#include "base/reflect/Fields.h"

namespace vallowyn {

// Leaves one entry of 0 for each kind of content, so a reader finds Tasks, Resource and Keys even
// before anything is counted. This changes only the object in memory; the unclaimed tier is left
// as it is.
void GroupMemberModel::ResetWeeklyContent() {
    WeeklyContent.clear();
    // The enum needs its namespace here, because the member of the same name hides it inside the
    // struct.
    for (const auto content : EnumValues<vallowyn::WeeklyContent>()) WeeklyContent[content] = 0;
}

void GroupMemberModel::Describe(Fields<GroupMemberModel>& fields) {
    fields.Field("UserId", &GroupMemberModel::UserId)
        .Field("Name", &GroupMemberModel::Name)
        .Field("Role", &GroupMemberModel::Role)
        .Field("JoinDate", &GroupMemberModel::JoinDate)
        .Field("WeeklyContent", &GroupMemberModel::WeeklyContent)
        .Field("UnclaimedWeeklyTierId", &GroupMemberModel::UnclaimedWeeklyTierId)
        .Field("UnclaimedWeeklyTierCount", &GroupMemberModel::UnclaimedWeeklyTierCount);
}

// Has no slash at either end, so the other getters start their suffix with one: for the id g1,
// GetMembersPath gives groups/g1/Members. The id is inserted as it is, and an empty one gives
// groups/.
std::string GroupModel::GetBasePath(std::string_view groupId) {
    return fmt::format("groups/{}", groupId);
}

std::string GroupModel::GetNamePath(std::string_view groupId) {
    return GetBasePath(groupId) + "/Name";
}

std::string GroupModel::GetSloganPath(std::string_view groupId) {
    return GetBasePath(groupId) + "/Slogan";
}

std::string GroupModel::GetIconPath(std::string_view groupId) {
    return GetBasePath(groupId) + "/Icon";
}

std::string GroupModel::GetMembersPath(std::string_view groupId) {
    return GetBasePath(groupId) + "/Members";
}

std::string GroupModel::GetTradePath(std::string_view groupId) {
    return GetBasePath(groupId) + "/Trades";
}

std::string GroupModel::GetTransactionHistoryPath(std::string_view groupId) {
    return GetBasePath(groupId) + "/TransactionHistories";
}

std::string GroupModel::GetActivityLogPath(std::string_view groupId) {
    return GetBasePath(groupId) + "/ActivityLog";
}

std::string GroupModel::GetLastPlayerStatResetEventIdPath(std::string_view groupId) {
    return GetBasePath(groupId) + "/LastPlayerStatResetEventId";
}

void GroupModel::Describe(Fields<GroupModel>& fields) {
    fields.Field("id", &GroupModel::Id);
}

void UserContribution::Describe(Fields<UserContribution>& fields) {
    fields.Field("amount", &UserContribution::Amount).Field("claimed", &UserContribution::Claimed);
}

} // namespace vallowyn

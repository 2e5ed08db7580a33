/*
 * Fills one row of the ranked member list and opens the forms that change a member's role or
 * remove them. The row is handed its data whole and derives its texts and button states from it;
 * the data is kept so that the buttons can pass the same member on. The check for a missing member
 * is a free function, used by the removal form as well.
 */
#include "social/screens/SocialGroupMemberListItemViewModel.h"

#include <fmt/format.h>

#include "contracts/social/IGroupService.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/IForms.h"
#include "social/screens/ManagePlayerRoleViewModel.h"
#include "social/screens/RemoveGroupMemberViewModel.h"

namespace vallowyn {

std::string MissingMember(const std::shared_ptr<GroupMemberModel>& member, const std::string& userId,
                          const IGroupService& groups) {
    // Both the model and the id are needed: the forms show the name from the model but address the
    // service by id.
    if (!member || userId.empty()) return "it was opened without a member of the community";
    const std::shared_ptr<GroupModel>& group = groups.GetGroup();
    // Looks the player up by id among the current members, so a member who has left fails even
    // though the form still holds their model.
    if (!group || !group->Members.Value().ValueOr(userId)) return "that player is no longer in the community";
    return {};
}

SocialGroupMemberListItemViewModel::SocialGroupMemberListItemViewModel() = default;

void SocialGroupMemberListItemViewModel::Describe(Fields<SocialGroupMemberListItemViewModel>& fields) {
    using Self = SocialGroupMemberListItemViewModel;
    fields.Base<UiViewModel>()
        .Property("PlayerName", &Self::PlayerName)
        .Property("PlayerRoleLabel", &Self::PlayerRoleLabel)
        .Property("Rank", &Self::Rank)
        .Property("WeeklyResources", &Self::WeeklyResources)
        .Property("IsMemberOnly", &Self::IsMemberOnly)
        .Property("IsPlayerOptionsTooltipOpen", &Self::IsPlayerOptionsTooltipOpen)
        .Property("EnableChangeRoleButton", &Self::EnableChangeRoleButton)
        .Property("EnableRemoveButton", &Self::EnableRemoveButton)
        .Property("IsResource", &Self::IsResource)
        .Command("TogglePlayerOptionsTooltip", &Self::TogglePlayerOptionsTooltip)
        .Command("ChangePlayerRoleButton", &Self::ChangePlayerRoleButton)
        .Command("RemoveGroupMemberButton", &Self::RemoveGroupMemberButton);
}

// For keys, 1 gives "1 Key" while 0 and 5 give "0 Keys" and "5 Keys"; a resource count of 250
// stays "250".
std::string SocialGroupMemberListItemViewModel::WeeklyCount(WeeklyContent content, int count) {
    const char* suffix = "";
    if (content == WeeklyContent::Keys) suffix = count == 1 ? " Key" : " Keys";
    return fmt::format("{}{}", count, suffix);
}

// Only the original founder is spelled out by hand; any other role shows the name of its enum
// value.
std::string SocialGroupMemberListItemViewModel::RoleLabel(PlayerRole role) {
    return role == PlayerRole::OriginalFounder ? "Original Founder" : std::string(EnumName(role));
}

// The service decides what a role may do; these flags only spare the player buttons that could never work.
void SocialGroupMemberListItemViewModel::Set(const Data& data) {
    _data = data;
    // The member is dereferenced unchecked, so the caller must not pass null; the detail form
    // leaves null members out before it builds its rows.
    const GroupMemberModel& member = *data.TargetGroupMemberModel;
    PlayerName.Set(member.Name);
    Rank.Set(std::to_string(data.RankNumber));
    WeeklyResources.Set(WeeklyCount(data.ContentType, member.WeeklyContent.ValueOr(data.ContentType, 0)));
    IsResource.Set(data.ContentType == WeeklyContent::Resource);
    IsMemberOnly.Set(member.Role == PlayerRole::Member);
    if (member.Role != PlayerRole::Member) PlayerRoleLabel.Set(RoleLabel(member.Role));
    // Any role but plain member may manage. A manager's own row thus offers a role change but no
    // removal, while the original founder's row, seen by a manager, offers removal but no role
    // change.
    const bool localMayManage = data.PlayerRole != PlayerRole::Member;
    EnableRemoveButton.Set(localMayManage && data.TargetGroupMemberUserId != data.PlayerUserId);
    EnableChangeRoleButton.Set(localMayManage && member.Role != PlayerRole::OriginalFounder);
}

void SocialGroupMemberListItemViewModel::TogglePlayerOptionsTooltip() {
    IsPlayerOptionsTooltipOpen.Set(!IsPlayerOptionsTooltipOpen.Value());
}

void SocialGroupMemberListItemViewModel::ChangePlayerRoleButton() {
    TogglePlayerOptionsTooltip();
    // The role passed along is that of the player looking at the list, not that of the member
    // whose role is to change.
    _forms.OpenWithPrevious(FormType::ManagePlayerRoleForm,
                            ManagePlayerRoleState{.GroupMemberModel = _data.TargetGroupMemberModel,
                                                  .GroupMemberUserId = _data.TargetGroupMemberUserId,
                                                  .InitiatingMemberRole = _data.PlayerRole});
}

// Only opens the question; the request to the service is sent from that form.
void SocialGroupMemberListItemViewModel::RemoveGroupMemberButton() {
    _forms.OpenWithPrevious(FormType::RemoveGroupMemberForm,
                            RemoveGroupMemberState{.GroupMemberModel = _data.TargetGroupMemberModel,
                                                   .GroupMemberUserId = _data.TargetGroupMemberUserId});
}

} // namespace vallowyn

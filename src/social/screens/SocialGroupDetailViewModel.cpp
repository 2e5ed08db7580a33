/*
 * Presents the player's own community and lets them invite others or leave. The name and slogan
 * are read once on opening, while the capacity, weekly totals and ranked rows are rebuilt together
 * from the member subscription. Each row is given its member, its place and the local player's
 * role, from which the row works out its own buttons. Leaving goes through a second form, whose
 * callback starts the request to the group service.
 */
#include "social/screens/SocialGroupDetailViewModel.h"

#include <algorithm>
#include <vector>

#include <fmt/format.h>

#include "base/reactive/MessageBroker.h"
#include "contracts/progression/ISharedPlayerService.h"
#include "contracts/progression/SharedPlayerModel.h"
#include "contracts/social/IGroupService.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/IDialog.h"
#include "contracts/ui/IForms.h"
#include "contracts/ui/ScreenMessages.h"
#include "social/screens/LeaveSocialCommunityViewModel.h"

namespace vallowyn {

SocialGroupDetailViewModel::SocialGroupDetailViewModel() = default;

void SocialGroupDetailViewModel::Describe(Fields<SocialGroupDetailViewModel>& fields) {
    using Self = SocialGroupDetailViewModel;
    fields.Base<UiViewModel>()
        .Property("GroupName", &Self::GroupName)
        .Property("GroupSlogan", &Self::GroupSlogan)
        .Property("GroupMembersCapacity", &Self::GroupMembersCapacity)
        .Property("TotalWeeklyResources", &Self::TotalWeeklyResources)
        .Property("TotalWeeklyTasks", &Self::TotalWeeklyTasks)
        .Property("IsMemberRoleOnly", &Self::IsMemberRoleOnly)
        .Property("MembersObservableList", &Self::MembersObservableList)
        .Command("LeaveButtonClicked", &Self::LeaveButtonClicked)
        .Command("InvitePlayerButtonClicked", &Self::InvitePlayerButtonClicked);
}

// A community that the player has left since is no longer theirs to show.
std::string SocialGroupDetailViewModel::MissingFromRecord() const {
    // Initialize dereferences the community without a check of its own, so the null case has to be
    // caught here, ahead of the comparison.
    if (!CurrentState().Group) return "it was opened without a community";
    // Compares the pointers, not names or ids: the state must hold the very model that the group
    // service holds now.
    if (CurrentState().Group != _groups.GetGroup()) return "the player is no longer in that community";
    return {};
}

void SocialGroupDetailViewModel::Initialize(const UserReadGuard&) {
    const GroupModel& group = *CurrentState().Group;
    GroupName.Set(group.Name.Value());
    GroupSlogan.Set(group.Slogan.Value());
    // Has to be set before the subscription below, because ShowMembers uses it to find the local
    // player's role and to fill each row.
    _localUserId = _players.GetPlayer()->UserId;
    const auto local = group.Members.Value().ValueOr(_localUserId);
    IsMemberRoleOnly.Set(local && local->Role == PlayerRole::Member);
    group.Members.Subscribe(*this, [this](const GroupMembers& members) { ShowMembers(members); });
}

// A player missing from the members (kicked a moment ago) is shown the list as a member would see it.
PlayerRole SocialGroupDetailViewModel::LocalRole(const GroupMembers& members) const {
    const auto local = members.ValueOr(_localUserId);
    return local ? local->Role : PlayerRole::Member;
}

// Rebuilds everything that depends on the members on each change, so the places and the button
// rights in the rows match the same set of members.
void SocialGroupDetailViewModel::ShowMembers(const GroupMembers& members) {
    const auto maxSize = _groups.GetMaxGroupSize();
    // With 12 members and a limit of 50 this reads "12/50"; if the limit cannot be had, just "12".
    GroupMembersCapacity.Set(maxSize.HasError() ? std::to_string(members.size())
                                                : fmt::format("{}/{}", members.size(), maxSize.Response));
    TotalWeeklyResources.Set(WeeklyTotal(WeeklyContent::Resource));
    TotalWeeklyTasks.Set(WeeklyTotal(WeeklyContent::Keys));

    std::vector<std::pair<std::string, std::shared_ptr<GroupMemberModel>>> ranked;
    for (const auto& [userId, member] : members) {
        if (member) ranked.emplace_back(userId, member);
    }
    // A member without a resource counter for the week ranks as if they had brought in 0.
    const auto resources = [](const auto& entry) {
        return entry.second->WeeklyContent.ValueOr(WeeklyContent::Resource, 0);
    };
    // Highest first: amounts of 30, 80 and 0 become 80, 30, 0 and get places 1, 2 and 3. Members
    // with equal amounts still get different places, since the place comes from the position in
    // the list.
    std::ranges::sort(ranked, std::ranges::greater(), resources);

    // Looked up once, as it is the viewer's role and the same for every row; the listed member's
    // own role is in their model.
    const PlayerRole localRole = LocalRole(members);
    std::vector<SocialGroupMemberListItemData> rows;
    for (std::size_t place = 0; place < ranked.size(); ++place) {
        rows.push_back({.TargetGroupMemberModel = ranked[place].second,
                        .RankNumber = static_cast<int>(place) + 1,
                        .TargetGroupMemberUserId = ranked[place].first,
                        .PlayerUserId = _localUserId,
                        .PlayerRole = localRole,
                        .ContentType = WeeklyContent::Resource});
    }
    MembersObservableList.Set(rows);
}

std::string SocialGroupDetailViewModel::WeeklyTotal(WeeklyContent content) const {
    const auto total = _groups.GetTotalWeeklyContent(content);
    // A failed total shows as "N/A", which keeps it apart from a real total of 0.
    return total.HasError() ? "N/A" : std::to_string(total.Response);
}

void SocialGroupDetailViewModel::LeaveButtonClicked() {
    // Nothing is left yet at this point: the request is sent only when the form opened here calls
    // the callback.
    _forms.OpenWithPrevious(FormType::LeaveSocialCommunityForm,
                            LeaveSocialCommunityState{.Group = CurrentState().Group,
                                                      .LeaveGroupCallback = Guard([this] { LeaveGroup().Detach(); })});
}

void SocialGroupDetailViewModel::InvitePlayerButtonClicked() {
    _forms.OpenWithPrevious(FormType::SocialInviteFriendsForm);
}

// On an error the player stays on this form and the chat's record is kept. Only a successful leave
// publishes the clearing event, which makes the chat forget the entries it has shown, and then
// goes back.
Task<> SocialGroupDetailViewModel::LeaveGroup() {
    const auto left = co_await _groups.LeaveGroup();
    if (left.HasError()) {
        _dialog.Show("Error", "Unable to leave group. \nError Code: " + left.ErrorCode, DialogButtons::Confirm, {},
                     true);
        co_return;
    }
    MessageBroker::Default().Publish(ClearChatLogEvent{});
    GoBack();
}

} // namespace vallowyn

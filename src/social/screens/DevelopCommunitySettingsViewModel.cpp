/*
 * Runs the community settings form: copying or sharing the invite link, joining another group by
 * its id, and leaving the current one. The commands for joining and leaving start detached tasks
 * that wait for the group service and then report in a dialog. A failure offers another try, which
 * goes through the same command again, and a success reloads the social layer once the player
 * presses OK.
 */
#include "social/screens/DevelopCommunitySettingsViewModel.h"

#include "base/reactive/MessageBroker.h"
#include "contracts/social/IGroupService.h"
#include "contracts/ui/IDialog.h"
#include "contracts/ui/ISceneFlow.h"
#include "contracts/ui/ScreenMessages.h"
#include "core/logging/Logger.h"
#include "engine/text/Markup.h"
#include "social/screens/CommunityInvite.h"

namespace vallowyn {
namespace {

constexpr Logger DevelopCommunitySettingsViewModelLog("CommunitySettings");

} // namespace

DevelopCommunitySettingsViewModel::DevelopCommunitySettingsViewModel() = default;

void DevelopCommunitySettingsViewModel::Describe(Fields<DevelopCommunitySettingsViewModel>& fields) {
    using Self = DevelopCommunitySettingsViewModel;
    fields.Base<UiViewModel>()
        .Property("CommunityName", &Self::CommunityName)
        .Property("JoinGroupId", &Self::JoinGroupId)
        .Command("CopyGroupId", &Self::CopyGroupId)
        .Command("SendInviteLink", &Self::SendInviteLink)
        .Command("JoinGroup", &Self::JoinGroup)
        .Command("LeaveGroup", &Self::LeaveGroup);
}

void DevelopCommunitySettingsViewModel::Initialize(const UserReadGuard&) {
    // Keeps the latest id from the form for JoinGroup, which reads this member rather than the
    // property.
    JoinGroupId.SubscribeToChanges(*this, [this](const std::string& id) { _groupIdToJoin = id; });
    _groups.GetGroup()->Name.Subscribe(*this, [this](const std::string& name) { CommunityName.Set(name); });
}

std::string DevelopCommunitySettingsViewModel::InviteLink() const {
    return CommunityInvite(_groups, _dialog).Link();
}

void DevelopCommunitySettingsViewModel::CopyGroupId() {
    const std::string link = InviteLink();
    // The player has already been told by Link, so an empty link only ends the command.
    if (link.empty()) return;
    CommunityInvite::Copy(link);
    // The dialog's text is markup, so the link is escaped for it, while the clipboard has received
    // it unchanged.
    _dialog.Show("Copied", "Copied an invite link to your clipboard. \n\n<i>" + EscapeMarkup(link) + "</i>\n\n",
                 DialogButtons::Ok, {}, true);
}

void DevelopCommunitySettingsViewModel::SendInviteLink() {
    const std::string link = InviteLink();
    if (link.empty()) return;
    // The link is copied as well as shared, so it can still be pasted if the share sheet is
    // dismissed.
    CommunityInvite::Copy(link);
    DevelopCommunitySettingsViewModelLog.Info("Sending invite link");
    CommunityInvite::Share(link);
}

void DevelopCommunitySettingsViewModel::JoinGroup() {
    // Covers a retry too, since that comes back through here and the field may have been emptied
    // meanwhile.
    if (_groupIdToJoin.empty()) {
        _dialog.Show("Error", "Group ID is invalid", DialogButtons::Ok, {}, true);
        return;
    }
    Join(_groupIdToJoin).Detach();
}

// Takes the id by value: the task outlives the call, and the member it came from changes as the
// player types.
Task<> DevelopCommunitySettingsViewModel::Join(std::string groupId) {
    const auto joined = co_await _groups.JoinGroup(groupId);
    const std::string shownId = EscapeMarkup(groupId);
    if (joined.HasError()) {
        _dialog.Show("Error", "Error Joining group \n<i>" + shownId + "</i>\n with code: " + joined.ErrorCode,
                     DialogButtons::Cancel | DialogButtons::TryAgain, Guard([this](DialogButtons button) {
                         // Tries whatever id the form holds by then, which need not be the one
                         // that failed.
                         if (button == DialogButtons::TryAgain) JoinGroup();
                     }),
                     true);
        co_return;
    }
    // The callback holds the scene flow service and not this view model, so pressing OK needs
    // nothing from the form.
    _dialog.Show(
        "Success!", "Joined group \n<i>" + shownId + "</i>\n! Press OK to reload social layer", DialogButtons::Ok,
        [&sceneFlow = _sceneFlow](DialogButtons) { sceneFlow.TransitTo(GameScene::SocialLayer); }, true);
}

void DevelopCommunitySettingsViewModel::LeaveGroup() {
    Leave().Detach();
}

Task<> DevelopCommunitySettingsViewModel::Leave() {
    const auto left = co_await _groups.LeaveGroup();
    // A failed leave returns from this branch, before the chat log is cleared, because the player
    // is still in the group.
    if (left.HasError()) {
        _dialog.Show("Error", "Error Leaving group with code: " + left.ErrorCode,
                     DialogButtons::Cancel | DialogButtons::TryAgain, Guard([this](DialogButtons button) {
                         if (button == DialogButtons::TryAgain) LeaveGroup();
                     }),
                     true);
        co_return;
    }
    _dialog.Show(
        "Success!", "Left the group, Reloading scene... Press Ok to continue", DialogButtons::Ok,
        [&sceneFlow = _sceneFlow](DialogButtons) { sceneFlow.TransitTo(GameScene::SocialLayer); }, true);
    // Sent as soon as the group is left, without waiting for the player to press OK.
    MessageBroker::Default().Publish(ClearChatLogEvent{});
}

} // namespace vallowyn

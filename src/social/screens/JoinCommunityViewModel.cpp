/*
 * Runs the form of a community invite, from showing the names to explaining the outcome.
 * Initialize copies the invite's name and the player's present group, and a press of the button
 * then starts JoinGroup, which waits for the group service. Success shows a dialog that leads to
 * the social scene; an error goes through ShowRefusal and then closes the form. Since the dialogs
 * can outlast the form, their callbacks hold services and copied values in place of the form
 * itself.
 */
#include "social/screens/JoinCommunityViewModel.h"

#include "contracts/backend/IDeeplinkService.h"
#include "contracts/social/IGroupService.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/IDialog.h"
#include "contracts/ui/IForms.h"
#include "contracts/ui/ISceneFlow.h"
#include "core/logging/Logger.h"
#include "core/lookup/ILocalizationService.h"
#include "engine/text/Markup.h"
#include "social/screens/StartSocialCommunityViewModel.h"

namespace vallowyn {
namespace {

constexpr Logger JoinCommunityViewModelLog("JoinCommunity");

using ErrorCodes = IGroupService::ErrorCodes;

} // namespace

// Defined here because it runs the header's Require initialisers, and the header only declares
// those service types, while their definitions are included above.
JoinCommunityViewModel::JoinCommunityViewModel() = default;

void JoinCommunityViewModel::Describe(Fields<JoinCommunityViewModel>& fields) {
    using Self = JoinCommunityViewModel;
    fields.Base<UiViewModel>()
        .Property("PlayerInSoloGroup", &Self::PlayerInSoloGroup)
        .Property("CommunityNameToJoin", &Self::CommunityNameToJoin)
        .Property("ActiveCommunityName", &Self::ActiveCommunityName)
        .Command("JoinGroupAction", &Self::JoinGroupAction);
}

void JoinCommunityViewModel::Initialize(const UserReadGuard&) {
    const std::string& name = CurrentState().CommunityName;
    // An invite that carries no name is shown under NewGroupName, so the text is not blank.
    CommunityNameToJoin.Set(name.empty() ? NewGroupName : name);
    const GroupModel& active = *_groups.GetGroup();
    _activeGroupId = active.Id.Value();
    _activeGroupName = active.Name.Value();
    PlayerInSoloGroup.Set(active.IsSoloGroup());
    ActiveCommunityName.Set(_activeGroupName);
}

void JoinCommunityViewModel::JoinGroupAction() {
    // A press during a running join is dropped. JoinGroup lowers the flag on success and on error
    // alike.
    if (!_isJoining) JoinGroup().Detach();
}

// The join itself belongs to the service: closing the form only drops the answer.
Task<> JoinCommunityViewModel::JoinGroup() {
    _isJoining = true;
    const auto joined = co_await _groups.JoinGroup(CurrentState().CommunityId);
    _isJoining = false;
    if (!joined.HasError()) {
        // The callback holds the scene service directly, so it does not reach through the form
        // when the player presses Ok.
        ISceneFlow& sceneFlow = _sceneFlow;
        _dialog.Show(
            "Success!", "You joined the group \n<i>" + EscapeMarkup(CurrentState().CommunityName) + "</i>\n!",
            DialogButtons::Ok, [&sceneFlow](DialogButtons) { sceneFlow.TransitTo(GameScene::SocialLayer); }, true);
        co_return;
    }
    // The refusal is shown before closing, while the state and the copied group names that it
    // reads are still there.
    ShowRefusal(joined.ErrorCode);
    Close();
}

// A code that names no error of the service is taken for the first one, that the player is in the group already.
void JoinCommunityViewModel::ShowRefusal(const std::string& errorCode) {
    const ErrorCodes code = ParseEnum<ErrorCodes>(errorCode).value_or(ErrorCodes::PlayerAlreadyInGroup);
    // The dialog text carries tags of its own, so the name is escaped to be read as plain text.
    const std::string name = EscapeMarkup(CurrentState().CommunityName);
    const auto answer = RefusalAnswer();
    switch (code) {
    case ErrorCodes::PlayerAlreadyInGroup:
        _dialog.Show("Error", "You are already in the group <b>" + name + "</b>", DialogButtons::Ok, {}, true);
        break;
    case ErrorCodes::GroupFull:
        _dialog.Show("Error",
                     "Unfortunately, the group <b>" + name +
                         "</b> is full and you cannot join. Do you want to start a new Community?",
                     DialogButtons::Cancel | DialogButtons::CreateNewGroup, answer, true);
        break;
    case ErrorCodes::GroupNotFound:
        _dialog.Show("Error",
                     "Unfortunately, the group <b>" + name + "</b> is inactive. Do you want to start a new Community?",
                     DialogButtons::Cancel | DialogButtons::CreateNewGroup, answer, true);
        break;
    // The only founder of a community must hand that role on before leaving it, and is told so.
    case ErrorCodes::CannotProceedWithoutAssigningNewFounder:
        _dialog.Show("Error",
                     _localization.Get("LOC_COMMUNITY_JOIN_ONLYFOUNDER", EscapeMarkup(_activeGroupName), errorCode),
                     DialogButtons::Ok, {}, true);
        break;
    // An error without a case of its own shows no dialog, and the form just closes.
    default: break;
    }
}

// The form has closed by the time the player answers, so the answer keeps what it needs by value.
std::function<void(DialogButtons)> JoinCommunityViewModel::RefusalAnswer() const {
    // The start state takes the id and name of the group the player was in when the form opened,
    // not those of the invite.
    return [&links = _links, &forms = _forms,
            start = StartSocialCommunityState{.OriginalGroupName = _activeGroupName, .GroupId = _activeGroupId}](
               DialogButtons button) {
        if (button == DialogButtons::Cancel) links.ClearActiveDynamicLink();
        if (button == DialogButtons::CreateNewGroup) forms.Open(FormType::StartSocialCommunityForm, start);
    };
}

// A refusal comes through here too, by way of Close, so the link is cleared whatever the player
// then answers in the dialog.
void JoinCommunityViewModel::IsClosing() {
    JoinCommunityViewModelLog.Info("Clearing active dynamic link");
    _links.ClearActiveDynamicLink();
}

} // namespace vallowyn

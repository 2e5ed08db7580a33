/*
 * Gives the player's current group the name typed into the form, which is how a community is
 * founded here. Each edit of the name refreshes the validity flag, and the confirm button checks
 * the name again before it starts SetGroupName. That task allows one request at a time, then logs
 * and reports the outcome to telemetry. A failure leaves the form open with an error, while a
 * success closes it and shows a message.
 */
#include "social/screens/StartSocialCommunityViewModel.h"

#include <utility>

#include "base/text/Utf.h"
#include "contracts/social/IGroupService.h"
#include "contracts/ui/IDialog.h"
#include "core/logging/Logger.h"
#include "core/tags/TagEvent.h"
#include "core/telemetry/Telemetry.h"
#include "engine/text/Markup.h"

namespace vallowyn {
namespace {

constexpr Logger StartSocialCommunityViewModelLog("StartSocialCommunity");

} // namespace

StartSocialCommunityViewModel::StartSocialCommunityViewModel() = default;

void StartSocialCommunityViewModel::Describe(Fields<StartSocialCommunityViewModel>& fields) {
    using Self = StartSocialCommunityViewModel;
    fields.Base<UiViewModel>()
        .Property("CommunityName", &Self::CommunityName)
        .Property("IsCommunityNameValid", &Self::IsCommunityNameValid)
        .Command("StartCommunityConfirmButtonClick", &Self::StartCommunityConfirmButtonClick);
}

bool StartSocialCommunityViewModel::IsValidCommunityName(const std::string& name) {
    // Both bounds are allowed, so 3 and 20 units pass. An emoji outside the basic plane counts as
    // two units: one alone is too short, and eleven are too long.
    const int length = Utf16Length(name);
    return length >= MinNameLength && length <= MaxNameLength;
}

void StartSocialCommunityViewModel::Initialize(const UserReadGuard&) {
    // Changes are only heard from here on, so the flag starts as false and stays so until the name
    // is first edited.
    IsCommunityNameValid.Set(false);
    CommunityName.SubscribeToChanges(
        *this, [this](const std::string& name) { IsCommunityNameValid.Set(IsValidCommunityName(name)); });
}

void StartSocialCommunityViewModel::StartCommunityConfirmButtonClick() {
    // The name is measured afresh, so the decision does not rest on what the bound flag happens to
    // hold.
    const bool isValid = IsValidCommunityName(CommunityName.Value());
    IsCommunityNameValid.Set(isValid);
    if (!isValid || _isSaving) return;
    SetGroupName(CommunityName.Value()).Detach();
}

// A second press while the first is on its way would only ask the service again for the same name.
Task<> StartSocialCommunityViewModel::SetGroupName(std::string name) {
    // Set before the wait, so that a press during it is turned away, and cleared for either
    // answer, so that a failed name can be sent again.
    _isSaving = true;
    const auto renamed = co_await _groups.SetGroupName(name);
    _isSaving = false;
    if (renamed.HasError()) {
        StartSocialCommunityViewModelLog.Error("Error in setting group name: {}", renamed.ErrorCode);
        ReportNameChange(name, renamed.ErrorCode);
        _dialog.Show("Error", "You have been unable to create a group. \nError Code: " + renamed.ErrorCode,
                     DialogButtons::Confirm, {}, true);
        co_return;
    }
    StartSocialCommunityViewModelLog.Info("Set group name to \"{}\"", name);
    // The report reads the old name and group id from the form's state, so it comes before Close.
    ReportNameChange(name, {});
    // The reference is taken out of the form first, so that nothing after Close reads a member.
    // The name is the task's own copy and lives as long as the task.
    IDialog& dialog = _dialog;
    Close();
    dialog.Show("Success",
                "You have successfully created the group: " + EscapeMarkup(name) +
                    "! \n Good luck planting trees and inviting friends!",
                DialogButtons::Confirm, {}, true);
}

void StartSocialCommunityViewModel::ReportNameChange(const std::string& name, const std::string& errorCode) const {
    TelemetryPayload payload{
        {"GroupID", CurrentState().GroupId}, {"PreviousName", CurrentState().OriginalGroupName}, {"NewName", name}};
    // The Error entry is there only for a failed change: success passes an empty code.
    if (!errorCode.empty()) payload.insert_or_assign("Error", errorCode);
    _telemetry.LogTelemetry(TagEvent::SocialCommunityNameChanged, std::move(payload));
}

} // namespace vallowyn

/*
 * Fetches the invite link of the player's current group and passes it to the device's clipboard or
 * share sheet. Link reports a missing link itself, so callers only have to stop on an empty
 * string.
 */
#include "social/screens/CommunityInvite.h"

#include "contracts/social/IGroupService.h"
#include "contracts/ui/IDialog.h"
#include "core/services/ServiceContainer.h"
#include "sdk/Device.h"
#include "sdk/ShareSheet.h"

namespace vallowyn {

CommunityInvite::CommunityInvite(const IGroupService& groups, IDialog& dialog) : _groups(groups), _dialog(dialog) {}

std::string CommunityInvite::Link() const {
    const auto& group = _groups.GetGroup();
    const auto link = _groups.GetGroupInviteLink(group->Id.Value(), group->Name.Value());
    if (link.Response.empty()) _dialog.Show("Error", "Group ID is invalid", DialogButtons::Ok, {}, true);
    return link.Response;
}

void CommunityInvite::Copy(const std::string& link) {
    if (auto* clipboard = Resolve<IClipboard>()) clipboard->SetText(link);
}

void CommunityInvite::Share(const std::string& link) {
    // ShareText ends with a blank line, which sets the link apart below the invitation.
    if (auto* sheet = Resolve<IShareSheet>()) sheet->Share({.Text = ShareText + link}).Detach();
}

} // namespace vallowyn

#pragma once

#include <string>

namespace vallowyn {

class IDialog;
class IGroupService;

// What the invite commands share: the current group's link, handed to the clipboard and the share sheet.
class CommunityInvite {
public:
    static constexpr const char* ShareText =
        "Click this link to be my friend and join my island in Vallowyn. Let's work together! \n\n";

    CommunityInvite(const IGroupService& groups, IDialog& dialog);

    // The link of the group that the player is in now, or empty after telling the player that there is none.
    std::string Link() const;

    // Copies the link to the clipboard, where the device has one.
    static void Copy(const std::string& link);

    // Opens the device's share sheet with the invitation. Sharing goes on after the screen that asked has closed.
    static void Share(const std::string& link);

private:
    const IGroupService& _groups;
    IDialog& _dialog;
};

} // namespace vallowyn

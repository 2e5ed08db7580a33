#pragma once

#include "base/async/Scope.h"
#include "sdk/ShareSheet.h"

namespace vallowyn {

class IClipboard;
class ISimulationSheet;
class Profile;

// Shares the way a desktop can: if the player agrees, the text goes to the clipboard and the picture into the profile.
class LocalShareSheet final : public Scope, public IShareSheet {
public:
    LocalShareSheet(Profile& profile, IClipboard& clipboard, ISimulationSheet& sheet)
        : _profile(profile), _clipboard(clipboard), _sheet(sheet) {}

    Task<ShareResult> Share(ShareRequest request) override;

private:
    Profile& _profile;
    IClipboard& _clipboard;
    ISimulationSheet& _sheet;
};

} // namespace vallowyn

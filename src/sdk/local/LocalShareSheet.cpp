/*
 * Asks the player on the simulation sheet and, once confirmed, saves the picture, if there is one,
 * and copies the text. The picture goes first, so that a failure to save it reports NotShared with
 * the clipboard untouched.
 */
#include "sdk/local/LocalShareSheet.h"

#include <filesystem>
#include <string>
#include <system_error>

#include <fmt/format.h>

#include "base/Log.h"
#include "sdk/Device.h"
#include "sdk/local/Profile.h"
#include "sdk/local/SimulationSheet.h"

namespace vallowyn {
namespace {

// Whatever the file is called, it can neither leave the profile nor replace one of its other files.
std::string NameInProfile(const SharedFile& file) {
    // Only the last part of the name is kept: "../a/cat.png" becomes "shared-cat.png".
    return "shared-" + std::filesystem::path(file.Name).filename().string();
}

SimulationPrompt SharePrompt(const ShareRequest& request, const Profile& profile) {
    std::string text = request.Text + "\n\nThis is a simulation: the text is copied to your clipboard";
    if (request.File) {
        // Built with the same function as the name that Share writes to, so the player is shown
        // the real place.
        text +=
            fmt::format(", and the picture is saved as {}", (profile.Folder() / NameInProfile(*request.File)).string());
    }
    return {SimulationKind::Share, request.Subject.empty() ? "Share" : request.Subject, text + ".", "Copy", "Cancel"};
}

} // namespace

// The request is taken by value because it is needed again after the wait for the player's answer.
Task<ShareResult> LocalShareSheet::Share(ShareRequest request) {
    if (!co_await IsConfirmed(*this, _sheet, SharePrompt(request, _profile))) co_return {ShareOutcome::NotShared, ""};

    try {
        if (request.File) _profile.Write(NameInProfile(*request.File), request.File->Bytes);
    } catch (const std::system_error&) {
        LogException("The picture to share could not be saved");
        co_return {ShareOutcome::NotShared, ""};
    }
    _clipboard.SetText(request.Text);
    co_return {ShareOutcome::Shared, "Clipboard"};
}

} // namespace vallowyn

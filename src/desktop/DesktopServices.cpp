#include "desktop/DesktopServices.h"

#include <algorithm>
#include <cstring>

#include <SDL.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/Log.h"
#include "base/text/Strings.h"
#include "desktop/SdlOwned.h"

namespace vallowyn {
namespace {

bool IsOpenableAddress(std::string_view url) {
    return (StartsWithIgnoreCase(url, "https://") || StartsWithIgnoreCase(url, "http://")) &&
           std::ranges::none_of(url, [](unsigned char byte) { return byte < ' '; });
}

} // namespace

std::string DesktopClipboard::GetText() const {
    const SdlOwned<char, SDL_free> text(SDL_GetClipboardText());
    return text ? text.get() : "";
}

void DesktopClipboard::SetText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0)
        LogWarning(fmt::format("The text could not be copied: {}", SDL_GetError()));
}

bool DesktopAddressOpener::Open(const std::string& url) {
    // An address may carry a token, so it stays out of the log.
    if (!IsOpenableAddress(url)) {
        LogWarning("Only http and https addresses are opened.");
        return false;
    }

    // The game never waits for a browser, so the ones that have finished meanwhile are collected here.
    std::erase_if(_started, [](pid_t process) { return waitpid(process, nullptr, WNOHANG) != 0; });

    std::string address = ReplaceAll(url, " ", "%20");
    char* const arguments[] = {_program.data(), address.data(), nullptr};
    pid_t process = 0;
    if (const int error = posix_spawnp(&process, _program.c_str(), nullptr, nullptr, arguments, environ)) {
        LogWarning(fmt::format("The page cannot be opened, as {} does not start: {}", _program, std::strerror(error)));
        return false;
    }
    _started.push_back(process);
    return true;
}

} // namespace vallowyn

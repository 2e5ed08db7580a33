#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "desktop/CurlHttpClient.h"
#include "desktop/DesktopServices.h"
#include "sdk/SaveStore.h"
#include "sdk/Sdk.h"
#include "sdk/local/LocalBackend.h"
#include "sdk/local/LocalServices.h"
#include "sdk/local/Profile.h"

namespace vallowyn {

namespace server {
class HttpHost;
class Server;
} // namespace server

// A choice on the command line that the game cannot follow, whatever the state of the profile. The message is fit to
// show to the player.
class BadChoice : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the player chose on the command line.
struct DesktopChoices {
    std::filesystem::path ProfileFolder; // Empty: the user's data folder.
    std::string ServerUrl;               // Empty: a server of the game's own, in this process.
    std::string Link;                    // Empty: the game was not opened from a link.
};

// Everything beyond the game on a desktop: the player's profile, the stand-ins that keep their files in it, and the
// server. Unless the player names another, the server runs in this process on a loopback port, with its database in
// the profile, so that the game needs nothing else on the machine.
class DesktopWorld {
public:
    // Takes the profile before anything else, and throws ProfileInUse if another game has it, or BadChoice for a
    // server that is not a web address. Points the game's configuration at the server.
    DesktopWorld(const DesktopChoices& choices, const std::filesystem::path& contentFolder);
    ~DesktopWorld();
    DesktopWorld(const DesktopWorld&) = delete;
    DesktopWorld& operator=(const DesktopWorld&) = delete;

    // Such as "http://127.0.0.1:41234".
    const std::string& ServerUrl() const { return _serverUrl; }
    Profile& Files() { return _profile; }
    LocalServices& StandIns() { return *_local; }

    Sdk Bundle();

private:
    // In this order, so that the server goes after everything that could call it, and the profile last of all.
    Profile _profile;
    std::unique_ptr<server::Server> _server;
    std::unique_ptr<server::HttpHost> _host;
    std::unique_ptr<ISaveStore> _saveStore;
    std::string _serverUrl;
    std::unique_ptr<CurlHttpClient> _http;
    std::unique_ptr<LocalBackend> _backend;
    DesktopClipboard _clipboard;
    DesktopAddressOpener _addressOpener;
    std::unique_ptr<LocalServices> _local;
};

} // namespace vallowyn

#pragma once

#include <filesystem>
#include <future>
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
    // server that is not a web address. The server of the game's own then reads its content and its database on a
    // thread of its own, so that the window can open meanwhile.
    DesktopWorld(const DesktopChoices& choices, const std::filesystem::path& contentFolder);
    ~DesktopWorld();
    DesktopWorld(const DesktopWorld&) = delete;
    DesktopWorld& operator=(const DesktopWorld&) = delete;

    // Waits for the server, points the game's configuration at it and makes the stand-ins; throws what stopped the
    // server from starting. Everything below but the profile asks for it first, and only the first call waits.
    void Open();

    // Such as "http://127.0.0.1:41234".
    const std::string& ServerUrl();
    Profile& Files() { return _profile; }
    LocalServices& StandIns();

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
    std::filesystem::path _contentFolder;
    std::string _link;
    // Fills _server and _host, which are read only once it is ready.
    std::shared_future<void> _starting;
};

} // namespace vallowyn

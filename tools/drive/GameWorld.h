#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "harness/InProcessHttp.h"
#include "sdk/Sdk.h"
#include "sdk/local/LocalBackend.h"
#include "sdk/local/LocalServices.h"
#include "sdk/local/Profile.h"
#include "server/Server.h"

namespace vallowyn::drive {

// The world outside the game as the desktop builds it, made repeatable: a profile of its own in a scratch folder, and
// the game's server in memory on the stepped clock, whose routes are called in this process and answer on the next
// frame. It outlasts the game's restarts, as a device and a server do.
class GameWorld {
public:
    // The server serves the data of `serverContent`, where a test pack may leave sheets out; the profile is made anew
    // in `scratchFolder`.
    GameWorld(const std::filesystem::path& serverContent, bool isTestPack, std::filesystem::path scratchFolder);
    // Another device on the same server: a profile of its own in `scratchFolder`, and the other's server.
    GameWorld(const GameWorld& neighbour, std::filesystem::path scratchFolder);
    ~GameWorld();
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    server::Server& GetServer() { return *_server; }

    // The first time that the game loads its save, the server holds this one for the player, as if they had played
    // it: the body of a save, "<context>/<key>" to the text of each section.
    void StoreSave(std::string body) { _storedSave = std::move(body); }

    // Sets one of the device's stored settings, as if the player had set it before: only while the game is closed.
    void StoreSetting(const std::string& key, int value);

    // From the next start on, this share of the game's requests goes wrong, drawn from the seed and the number of the
    // start, so that a run replays.
    void Disturb(std::uint64_t seed, double share) {
        _disturbanceSeed = seed;
        _disturbedShare = share;
    }

    // How the stand-ins' own questions, such as a simulated ad or payment, are answered without their sheet. At first
    // nothing is: the sheet shows them, and the script taps its buttons.
    std::optional<bool> ConfirmsStandIns;

    // What one launch of the program holds beyond the game; made inside that launch's process.
    class Launch {
    public:
        explicit Launch(GameWorld& world);
        Sdk Bundle() { return _local.Bundle(_http, _backend); }
        LocalServices& StandIns() { return _local; }

    private:
        void HandOverStoredSave(const HttpRequest& request);

        GameWorld& _world;
        InProcessHttp _http;
        LocalBackend _backend;
        LocalServices _local;
    };

private:
    std::filesystem::path _scratchFolder;
    std::shared_ptr<server::Server> _server;
    std::optional<Profile> _profile;
    std::optional<std::string> _storedSave;
    std::uint64_t _disturbanceSeed = 0;
    double _disturbedShare = 0;
    std::uint64_t _launches = 0;
};

} // namespace vallowyn::drive

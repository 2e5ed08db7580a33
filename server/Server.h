#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/ContentPack.h"

namespace vallowyn::server {

// No request body may be larger than this; only a save may come near it.
inline constexpr std::size_t MaxBodyBytes = std::size_t{4} << 20;

// One HTTP request, however it arrived.
struct Request {
    std::string Method = "GET";
    std::string Path; // As sent, such as "/game/health/time".
    std::vector<std::pair<std::string, std::string>> Headers;
    std::string Body;
    std::string Origin = "http://localhost"; // How the caller reaches this server; addresses in replies begin with it.
};

// The answer to a request.
struct Response {
    int Status = 200;
    std::string Body;
    std::string ContentType = "application/json";

    // Whether this answers a listener that has nothing to hear yet. A host holds such a request back, and asks
    // again when the tree's revision has moved.
    bool NothingNew() const { return Status == 204; }
};

// What a server is made from.
struct Settings {
    std::filesystem::path DataFolder;           // Where the database lies; empty keeps it in memory.
    std::shared_ptr<const ContentPack> Content; // Null is a pack without contexts.
    std::function<std::int64_t()> Clock;        // Unix milliseconds; the system's clock if empty.
    std::function<std::uint64_t()> Random;      // Makes ids, salts and tokens; a secure source if empty.
    int HashingRounds = 100'000;                // The cost of checking a password.
    std::chrono::seconds TokenLifetime = std::chrono::hours(24);
    bool Neighbours = true; // Whether simulated players keep a community and fill the leaderboards.
    std::function<void(const std::string&)> OnFailure; // Told why a request ended with status 500.
};

enum class Maintenance { Off, Soft, Hard };

// What the server did with its database when it was damaged, or held no save while a copy of it did.
struct StorageRepair {
    std::int64_t CopyMadeAt = 0;    // Unix milliseconds of the copy now in use; 0: none was whole, and it began empty.
    std::filesystem::path SetAside; // The folder where the files that it replaced now lie.
    bool ForSignIn = false;         // Put back because a sign-in asked for an account that only the copy holds.
};

// The game server, sign-in, realtime tree and tree-planting platform over one database. Any thread may call it.
class Server {
public:
    // Throws std::runtime_error if the database cannot be opened.
    explicit Server(Settings settings);
    ~Server();

    // Answers at once. A request changes everything it should, durably, or nothing.
    Response Handle(const Request& request);

    // Rises with every change to the realtime tree.
    std::uint64_t TreeRevision() const;

    // Sleeps until the tree's revision differs from `seen`. False if the deadline came first.
    bool WaitForTree(std::uint64_t seen, std::chrono::steady_clock::time_point deadline);

    // Moves the revision on, so that everyone who waits for it looks again.
    void WakeListeners();

    // What an operator may do, past every access rule. No route leads to these.

    // The JSON at a path of the tree: "null" if there is none.
    std::string ReadTree(std::string_view path);
    void WriteTree(std::string_view path, std::string_view json);

    // A player's whole save, by "<group>/<key>".
    std::map<std::string, std::string> ReadSave(const std::string& userId);

    // Puts an item, a JSON object of its fields, in the player's inbox, as the game's administrators send one.
    void SendToInbox(const std::string& userId, std::string_view itemJson);

    // Shuts out everybody but `allowedUserIds`: soft at the game's start, hard on every call as well.
    void SetMaintenance(Maintenance mode, const std::vector<std::string>& allowedUserIds = {});

    // Waits until the database's file holds every save answered so far, as it soon does on its own.
    void Settle();

    // What the server last did to keep its database whole, once.
    std::optional<StorageRepair> TakeStorageRepair();

    // Puts the newest whole copy that holds the account in place of a database that does not, which is set aside.
    // False, and nothing changed, when the database holds it or no copy does.
    bool PutBackCopyHolding(const std::string& userId);

    // For a section of a player's save that cannot be read ("<context>/<key>"): when the newest whole copy, no newer
    // than the database, that holds it otherwise was made (Unix milliseconds); none if no copy does.
    std::optional<std::int64_t> CopyReadingOtherwise(const std::string& userId, const std::string& section);

    // Puts the copy made at that time in place of the database, which is set aside. False if it could not.
    bool PutBackCopyMadeAt(std::int64_t madeAt);

    // Answers the player's next game call with an error code, such as "AdminReset:StaticData" or "Modified".
    void InterruptPlayer(const std::string& userId, std::string errorCode);

private:
    class Implementation;
    std::unique_ptr<Implementation> _implementation;
};

} // namespace vallowyn::server

/*
 * Runs a server inside the test's process and talks to it through Handle, without a socket. Get,
 * Post and Put build on Send for the request and on Payload for the reply, and Payload on Parsed;
 * a test that expects a refusal uses Send and looks at the reply itself. The clock, the content
 * pack and the random numbers belong to the fixture, so they carry on when Start replaces the
 * server.
 */
#pragma once

#include <cstdlib>
#include <random>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "server/Server.h"

namespace vallowyn::server {

using Json = nlohmann::json;

struct Account {
    std::string Id;
    std::string Token;
};

// A folder that is removed with the test.
struct ScratchFolder {
    ScratchFolder() {
        // mkdtemp writes the name it chose over the six X's, so it needs a string that it may
        // change.
        std::string name = std::filesystem::temp_directory_path() / "vallowyn-server-XXXXXX";
        Path = mkdtemp(name.data());
    }
    ~ScratchFolder() { std::filesystem::remove_all(Path); }

    std::filesystem::path Path;
};

inline Json MemberEntry(const Account& member, const char* role) {
    return {{"UserId", member.Id}, {"Name", "Somebody"}, {"Role", role}};
}

// A server on a clock of the test's own, with two players.
class ServerFixture : public testing::Test {
protected:
    // Both accounts belong to this first server; a test that calls Start with a folder signs up
    // its own players.
    ServerFixture() {
        Start();
        Ann = SignUp("ann");
        Bob = SignUp("bob");
    }

    void Start(const std::filesystem::path& folder = {}) {
        // The old server goes first, so that two never hold the same data folder at once.
        Local.reset();
        Local.emplace(Settings{.DataFolder = folder,
                               .Content = Pack,
                               .Clock = [this] { return Now; },
                               .Random = [this] { return _random(); },
                               .HashingRounds = 1,
                               .TokenLifetime = std::chrono::days(100),
                               .OnFailure = [](const std::string& reason) { ADD_FAILURE() << reason; }});
    }

    // Takes negative times too, which set the clock back.
    void Pass(std::chrono::milliseconds time) { Now += time.count(); }

    // A null body is sent as an empty one, and an account without a token sends an empty header.
    Response Send(const Account& who, std::string method, std::string path, const Json& body = {}) {
        return Local->Handle({.Method = std::move(method),
                              .Path = std::move(path),
                              .Headers = {{"X-Client-Auth", who.Token}},
                              .Body = body.is_null() ? "" : body.dump()});
    }

    // A wrong status is noted without stopping the test, but an error such as `InvalidAuth` is no
    // JSON, so parsing it throws.
    static Json Parsed(const Response& response) {
        EXPECT_EQ(response.Status, 200) << response.Body;
        return Json::parse(response.Body);
    }

    // The game's routes can report an error with status 200, so the envelope's own code is checked
    // as well.
    static Json Payload(const Response& response) {
        const Json envelope = Parsed(response);
        EXPECT_EQ(envelope.at("ResponseCode"), "Ok");
        return envelope.at("Response");
    }

    Json Get(const Account& who, const std::string& path) { return Payload(Send(who, "GET", "/game/" + path)); }

    Json Post(const Account& who, const std::string& path, const Json& body) {
        return Payload(Send(who, "POST", "/game/" + path, body));
    }

    Json Put(const Account& who, const std::string& path, const Json& body = {}) {
        return Payload(Send(who, "PUT", "/game/" + path, body));
    }

    // Throws if the name is already taken on this server.
    Account SignUp(const std::string& name) {
        const Json session =
            Parsed(Send({}, "POST", "/auth/create", {{"email", name + "@test"}, {"password", "secret"}}));
        return {session.at("userId"), session.at("idToken")};
    }

    Response Read(const Account& who, const std::string& path, Json query = {}) {
        query["path"] = path;
        return Send(who, "POST", "/db/read", query);
    }

    // Gives back the status alone, so that a refused write can be tested as well.
    int Write(const Account& who, const std::string& path, const Json& value) {
        return Send(who, "POST", "/db/write", {{"path", path}, {"value", value}}).Status;
    }

    void Join(const Account& who, const std::string& group, const char* role = "Member") {
        EXPECT_EQ(Write(who, "/players/" + who.Id + "/data/group/id", group), 200);
        EXPECT_EQ(Write(who, "groups/" + group + "/Members/" + who.Id, MemberEntry(who, role)), 200);
    }

    // Asks the server directly, without an account; an empty path gives the whole tree.
    Json Node(const std::string& path) { return Json::parse(Local->ReadTree(path)); }

    // In milliseconds; replies give seconds, so a test starts at 1'800'000'000. Declared before
    // Local, like Pack, so that both outlive the server using them.
    std::int64_t Now = 1'800'000'000'000;
    std::shared_ptr<ContentPack> Pack = std::make_shared<ContentPack>();
    std::optional<Server> Local;
    Account Ann;
    Account Bob;

private:
    // Never seeded, so each run draws the same numbers; as Start leaves it alone, a restarted
    // server does not draw the earlier ones again.
    std::mt19937_64 _random;
};

} // namespace vallowyn::server

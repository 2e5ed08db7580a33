/*
 * Tests the server behind real sockets, first with a host in the test's own process and finally
 * with the built program, which is killed and restarted. A Remote signs up when it is made, so its
 * host must already be running; after that, each call opens a connection of its own. Listen leaves
 * a request waiting on another thread, and its future is ready once the path changes, the host
 * stops or the client's time runs out. The tests combine such waiting requests with ordinary ones
 * to check privacy, limits and shutdown.
 */
#include "server/HttpHost.h"

#include <csignal>
#include <fstream>
#include <future>
#include <thread>
#include <vector>

#include <httplib.h>
#include <spawn.h>
#include <sys/wait.h>

#include "server/ServerFixture.h"
#include "support/BuiltProgram.h"

namespace vallowyn::server {
namespace {

using namespace std::chrono_literals;

// A player who talks to the server through a socket.
struct Remote : Account {
    // The token is still empty during the sign-up and is filled from the reply. A name already
    // taken, or a host that does not answer, makes this throw.
    Remote(std::string url, const std::string& name) : Url(std::move(url)) {
        const Json session = Value("/auth/create", {{"email", name + "@test"}, {"password", "secret"}});
        Id = session.at("userId");
        Token = session.at("idToken");
    }

    // A GET if there is no body. The status is 0 if no reply came.
    Response Send(const std::string& path, const Json& body = {}) const {
        // A client for each call lets several threads send through one Remote without sharing a
        // connection.
        httplib::Client client(Url);
        // A listen gets no reply until something changes, so the client must be patient; when the
        // time runs out, the caller sees status 0.
        client.set_read_timeout(30s);
        const httplib::Headers headers{{"x-client-auth", Token}};
        const auto reply =
            body.is_null() ? client.Get(path, headers) : client.Post(path, headers, body.dump(), "application/json");
        return reply ? Response{reply->status, reply->body} : Response{0};
    }

    // Does not look at the status, and throws if the body is no JSON, as when no reply came.
    Json Value(const std::string& path, const Json& body = {}) const { return Json::parse(Send(path, body).Body); }

    // Enters the player in the group `g` with two writes made under the player's own token; the
    // replies are not compared with anything.
    void Join(const char* role) const {
        Value("/db/write", {{"path", "players/" + Id + "/data/group/id"}, {"value", "g"}});
        Value("/db/write", {{"path", "groups/g/Members/" + Id}, {"value", MemberEntry(*this, role)}});
    }

    // Starts to wait for the next change at a path.
    std::future<Response> Listen(const std::string& path) const {
        // An empty version matches nothing, so this first call returns at once with the current
        // one. As it has finished before Listen returns, a change made afterwards is noticed even
        // if the second call has yet to connect.
        const Json seen = Value("/db/listen", {{"versions", {{path, ""}}}})[path]["version"];
        // The path and version are copied into the thread but the Remote is not, so it must
        // outlive the future. Destroying the future waits for the reply.
        return std::async(std::launch::async, [=, this] { return Send("/db/listen", {{"versions", {{path, seen}}}}); });
    }

    // Can be set anew, since a restarted program has another port while the account stays the
    // same.
    std::string Url;
};

// The program `vallowyn-server`, running.
class ServerProcess {
public:
    // Returns once the program has printed its first line, so that Url can be used at once. With
    // port 0 the system picks a free port.
    explicit ServerProcess(const std::filesystem::path& folder) {
        std::vector<std::string> words = BuiltProgram("vallowyn-server");
        words.insert(words.end(), {"--port=0", "--data=" + (folder / "kept").string(), "--content=" + folder.string()});
        std::vector<char*> arguments;
        // The pointers lead into the strings of `words`, which must stay unchanged until the
        // program is started; the list has to end in a null pointer.
        for (std::string& word : words) arguments.push_back(word.data());
        arguments.push_back(nullptr);
        const std::string& program = words.front();

        int output[2];
        // The program should inherit its standard output and neither end of the pipe itself:
        // close-on-exec closes both, but does not carry over to the copy made by adddup2.
        if (pipe2(output, O_CLOEXEC) != 0) throw std::runtime_error("No pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
        const int failure = posix_spawnp(&_process, program.c_str(), &actions, nullptr, arguments.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // While this process held the writing end, a program that died without printing a line
        // would leave the read below waiting forever.
        close(output[1]);

        // Its first line ends in its address.
        for (char letter = 0; read(output[0], &letter, 1) == 1 && letter != '\n';)
            Url = letter == ' ' ? "" : Url + letter;
        // A space empties Url and other letters are added to it, so a line `one two three` leaves
        // `three`.
        close(output[0]);
        // Thrown after the pipe is closed, so no descriptor is left open. The destructor does not
        // run for a constructor that throws, so nothing is killed by an unset process number.
        if (failure != 0) throw std::runtime_error("Cannot start " + program);
    }

    ~ServerProcess() { End(SIGKILL); }

    // Returns the status that it ended with.
    int End(int signal) {
        // This is the status as waitpid gives it: 0 for a normal exit with code 0, and not 0 for a
        // death by signal.
        int status = 0;
        // Calling kill with 0 would signal the test's whole process group, hence the check.
        // Waiting makes sure that the old program is gone before another opens the same folder.
        if (_process != 0 && kill(_process, signal) == 0) waitpid(_process, &status, 0);
        _process = 0;
        return status;
    }

    std::string Url;

private:
    // 0 once the program has been ended, which makes a further End, such as the destructor's, do
    // nothing.
    pid_t _process = 0;
};

TEST(HttpHost, TwoPlayersShareAGroupAndNothingElse) {
    // One hashing round keeps sign-ups quick. The server is declared before its host so that it is
    // destroyed after it.
    Server server({.HashingRounds = 1});
    const HttpHost host(server);
    const Remote ann(host.Url(), "ann");
    const Remote bob(host.Url(), "bob");

    ann.Value("/game/player", {{"Core/merge", "ann's"}});
    bob.Value("/game/player", {{"Core/merge", "bob's"}});
    EXPECT_EQ(ann.Value("/game/player/Core")["Response"]["data"]["Core"]["merge"], "ann's");
    // The token decides whose save is read: with Ann's id in the query, Bob still gets his own.
    EXPECT_EQ(bob.Value("/game/player/Core?userId=" + ann.Id)["Response"]["data"]["Core"]["merge"], "bob's");

    ann.Join("OriginalFounder");
    auto members = ann.Listen("groups/g/Members");
    // Ann joined before she began to listen, so her own entry is part of the version she has seen
    // and must not end the wait.
    EXPECT_EQ(members.wait_for(50ms), std::future_status::timeout);
    bob.Join("Member");
    EXPECT_EQ(Json::parse(members.get().Body)["groups/g/Members"]["value"][bob.Id]["Role"], "Member");

    auto chat = bob.Listen("groups/g/ActivityLog");
    ann.Value("/game/activity", {{"Content", "Welcome"}});
    EXPECT_EQ(Json::parse(chat.get().Body)["groups/g/ActivityLog"]["value"].front()["Content"], "Welcome");

    for (const auto& [owner, other] : {std::pair(ann, bob), std::pair(bob, ann)}) {
        server.SendToInbox(owner.Id, R"({"Title": "Private"})");
        const std::string inbox = "inboxes/" + owner.Id;
        EXPECT_EQ(other.Send("/db/read", {{"path", inbox}}).Status, 403);
        EXPECT_EQ(other.Send("/db/read", {{"path", "players/" + owner.Id}}).Status, 403);
        // A refused path shows by the lack of a value. The check also holds if the reply leaves
        // the path out, as looking it up then gives null.
        EXPECT_FALSE(other.Value("/db/listen", {{"versions", {{inbox, ""}}}})[inbox].contains("value"));
        EXPECT_EQ(owner.Value("/game/inbox")["Response"].size(), 1U);
    }
}

TEST(HttpHost, KeepsItsPortToItselfAndStopsWithoutWaitingForListeners) {
    Server server({.HashingRounds = 1});
    std::optional<HttpHost> host(std::in_place, server);
    // The port is what follows the last colon, since the scheme has a colon too. A second host on
    // it must fail rather than share the calls.
    EXPECT_THROW(HttpHost(server, std::stoi(host->Url().substr(host->Url().rfind(':') + 1))), std::runtime_error);

    // More listeners than a pool has threads must not keep a call from being answered.
    const Remote ann(host->Url(), "ann");
    std::vector<std::future<Response>> listeners;
    for (int count = 0; count < 40; ++count) listeners.push_back(ann.Listen("maintenance"));
    EXPECT_EQ(ann.Send("/game/health/time").Status, 200);

    const auto start = std::chrono::steady_clock::now();
    host.reset();
    // The bound lies below the 30 seconds after which a client gives up, so a host that waited for
    // its listeners to leave would fail here.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 20s);
}

TEST(HttpHost, RefusesConnectionsPastItsCapUntilOthersEnd) {
    Server server({.HashingRounds = 1});
    // Port 0 lets the system choose; 3 is the number of connections allowed at a time.
    const HttpHost host(server, 0, 3);
    const Remote ann(host.Url(), "ann");
    std::vector<std::future<Response>> listeners;
    for (int count = 0; count < 3; ++count) listeners.push_back(ann.Listen("maintenance"));
    // The listeners connect from threads of their own, which a busy machine can hold back well past a tenth of a
    // second; a request sent before the last has connected is answered, and one of them refused in its place.
    std::this_thread::sleep_for(1s);

    const Response refused = ann.Send("/game/health/time");
    EXPECT_EQ(refused.Status, 503);
    EXPECT_EQ(refused.Body, "TooManyConnections");

    // Changes the path that all three listen to, which answers them and frees their connections.
    server.SetMaintenance(Maintenance::Soft);
    for (auto& listener : listeners) EXPECT_EQ(listener.get().Status, 200);
    int status = 0;
    // A client can have its reply before the host has counted the connection as ended, so the
    // request is repeated for about a second, 100 times 10 milliseconds.
    for (int attempt = 0; attempt < 100 && status != 200; ++attempt) {
        status = ann.Send("/game/health/time").Status;
        if (status != 200) std::this_thread::sleep_for(10ms);
    }
    EXPECT_EQ(status, 200);
}

TEST(HttpHost, StopsReadingABodyThatNeverEnds) {
    Server server({.HashingRounds = 1});
    const HttpHost host(server);
    const Remote ann(host.Url(), "ann");

    const std::string chunk(65536, ' ');
    std::size_t sent = 0;
    // No length is announced, so the host has to count what arrives. Returning false ends the
    // request, which keeps the test finite even if the host reads on to 100 times the limit.
    const auto pour = [&](std::size_t, httplib::DataSink& sink) {
        sent += chunk.size();
        return sent < 100 * MaxBodyBytes && sink.write(chunk.data(), chunk.size());
    };
    httplib::Client(host.Url()).Post("/game/player", {{"x-client-auth", ann.Token}}, pour, "application/json");
    // The margin is wide because `sent` also counts what lies in the sockets' buffers, not just
    // what the host has read.
    EXPECT_LT(sent, 20 * MaxBodyBytes);
    EXPECT_EQ(ann.Value("/game/player/Core")["Response"], nullptr);
}

TEST(ServerProgram, KilledDuringSavesItRestartsWithAWholeSave) {
    // An ignored signal stays ignored in a program started from here, so neither this test,
    // writing to a killed server, nor the server, writing to the closed pipe, dies of it.
    std::signal(SIGPIPE, SIG_IGN);
    const ScratchFolder folder;
    std::filesystem::create_directory(folder.Path / "data");
    std::ofstream(folder.Path / "data/contexts.json") << "[]";

    // All 30 sections begin with the same number, so a save mixed from two shows as sections that
    // differ. The 1000 spaces make it some 30 kB to write, and stoi stops at them.
    const auto saveNumber = [](int number) {
        Json sections;
        for (int key = 0; key < 30; ++key)
            sections["Core/" + std::to_string(key)] = std::to_string(number) + std::string(1000, ' ');
        return sections;
    };
    std::optional<ServerProcess> process(std::in_place, folder.Path);
    Remote ann(process->Url, "ann");
    // The highest number whose save was answered with 200. While the saving thread runs, it alone
    // touches this.
    int confirmed = 0;

    // Each save takes a few milliseconds, most of them spent waiting for the disk, so a kill lands anywhere in one.
    const unsigned seed = std::random_device{}();
    // A failure prints the seed, so the same delays can be drawn again.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 chance(seed);
    for (int round = 0; round < 12; ++round) {
        ASSERT_EQ(ann.Send("/game/player", saveNumber(++confirmed)).Status, 200);
        std::thread saving([&] {
            while (ann.Send("/game/player", saveNumber(confirmed + 1)).Status == 200) ++confirmed;
        });
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution(0, 20'000)(chance)));
        // Kills the program with SIGKILL, which leaves it no chance to finish a save. The thread
        // then gets status 0 and ends.
        process.reset();
        // The thread uses both ann.Url and `confirmed`, so it must have ended before either is
        // used below.
        saving.join();

        ann.Url = process.emplace(folder.Path).Url;
        const Json sections = ann.Value("/game/player/Core")["Response"]["data"]["Core"];
        ASSERT_EQ(sections.size(), 30U);
        // If 7 was confirmed and the kill came during 8, then 7 or 8 may be found: 8 can be stored
        // before its reply is sent. A 6 would mean that a confirmed save was lost.
        EXPECT_THAT(std::stoi(sections["0"].get<std::string>()), testing::AnyOf(confirmed, confirmed + 1));
        for (const Json& section : sections) ASSERT_EQ(section, sections["0"]);
    }
    // Asked to stop by SIGTERM, the program has to exit by itself with code 0; being ended by the
    // signal would give another status.
    EXPECT_EQ(process->End(SIGTERM), 0);
}

} // namespace
} // namespace vallowyn::server

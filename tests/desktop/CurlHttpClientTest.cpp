/*
 * Runs CurlHttpClient over real sockets against a server in the same process. The fixture's Send
 * turns the client's callback into a task that Await can wait on, and LocalBackend uses the same
 * client for accounts and the realtime database. The tests cover large bodies, many requests at
 * once, failures, owners that end early, and listeners that outlive a restart of the host.
 */
#include "desktop/CurlHttpClient.h"

#include "desktop/SocketTest.h"
#include "sdk/local/LocalBackend.h"
#include "server/HttpHost.h"

namespace vallowyn {
namespace {

using testing::HasSubstr;

class OverRealHttp : public SocketTest {
protected:
    Task<HttpResponse> Send(HttpRequest request) {
        const TaskSource<HttpResponse> reply;
        // The callback holds its own copy of the source, which lets it complete the task after
        // this function has returned.
        Http.Send(Owner, std::move(request), [reply](HttpResponse response) { reply.SetResult(std::move(response)); });
        return reply.GetTask();
    }

    // The order of these members matters: the server is built from the pack, the host from the
    // server and the address from the host. Destruction runs the other way, so the client goes
    // before the host it talks to.
    std::shared_ptr<server::ContentPack> Pack = std::make_shared<server::ContentPack>();
    server::Server Server{{.Content = Pack, .HashingRounds = 1}};
    // Optional, so that a test can stop or replace the host while the server and its data live on.
    std::optional<server::HttpHost> Host{std::in_place, Server};
    const std::string Url = Host->Url();
    CurlHttpClient Http;
};

TEST_F(OverRealHttp, CarriesEveryMethodAndLargeBodiesBothWays) {
    LocalBackend backend(Http, Url);
    const std::string user = Await(backend.Auth().CreateUser("ann@test", "secret")).UserId;
    const decltype(HttpRequest::Headers) headers{{"x-client-auth", Await(backend.Auth().GetIdToken(false))},
                                                 {"Content-Type", "application/json"}};
    // The é takes more than one byte in UTF-8, so a length counted in characters would cut the
    // body short.
    const std::string section = std::string(2'000'000, 'x') + "é";
    EXPECT_EQ(Await(Send({HttpMethod::Post, Url + "/game/player", headers, "{\"Core/a\":\"" + section + "\"}"})).Error,
              "");
    // EXPECT_EQ would print both huge texts on a mismatch.
    EXPECT_TRUE(Server.ReadSave(user)["Core/a"] == section);
    EXPECT_EQ(Await(Send({HttpMethod::Put, Url + "/game/clientMetrics/m/1", headers, "{}"})).Status, 200);

    std::vector<float> progress;
    const HttpResponse loaded =
        Await(Send({.Url = Url + "/game/player/Core", .Headers = headers, .OnProgress = [&](float part) {
                        progress.push_back(part);
                    }}));
    EXPECT_NE(loaded.Body.find(section), std::string::npos);
    ASSERT_FALSE(progress.empty());
    // Progress is a fraction that may repeat but not fall, and its last report is exactly 1.
    EXPECT_TRUE(std::ranges::is_sorted(progress));
    EXPECT_EQ(progress.back(), 1);
}

TEST_F(OverRealHttp, FetchesAllSheetsAtOnce) {
    for (int sheet = 0; sheet < 150; ++sheet) Pack->SetSheet("Core", std::to_string(sheet), std::to_string(sheet));
    std::vector<Task<HttpResponse>> replies;
    // All requests are sent before the first reply is awaited. Each sheet holds its own number, so
    // a reply delivered to the wrong request would show.
    for (int sheet = 0; sheet < 150; ++sheet)
        replies.push_back(Send({.Url = Url + "/content/Core/" + std::to_string(sheet) + ".json"}));
    for (std::size_t sheet = 0; sheet < replies.size(); ++sheet)
        EXPECT_EQ(Await(replies[sheet]).Body, std::to_string(sheet));
}

TEST_F(OverRealHttp, WordsFailuresAndRefusesWhatIsUnsafe) {
    // A refusal by the server still brings its status and body, with Error filled in as well.
    const HttpResponse unauthorised = Await(Send({.Url = Url + "/game/inbox", .Headers = {{"x-client-auth", ""}}}));
    EXPECT_EQ(unauthorised.Status, 401);
    EXPECT_EQ(unauthorised.Body, "InvalidAuth");
    EXPECT_NE(unauthorised.Error, "");

    // A file address must fail with an empty body, or the client could be used to read local
    // files.
    const HttpResponse file = Await(Send({.Url = "file:///proc/self/status"}));
    EXPECT_TRUE(file.Failed());
    EXPECT_EQ(file.Body, "");
    // The line break in the value would otherwise start a second header, "c: d".
    EXPECT_TRUE(Await(Send({.Url = Url + "/game/health/time", .Headers = {{"a", "b\r\nc: d"}}})).Failed());

    Host.reset();
    EXPECT_THAT(Await(Send({.Url = Url + "/game/health/time"})).Error, HasSubstr("Cannot connect"));
}

TEST_F(OverRealHttp, AnEndedOwnerHearsNothing) {
    Scope leaving;
    Http.Send(leaving, {.Url = Url + "/game/health/time"}, [](const HttpResponse&) { ADD_FAILURE(); });
    // The owner ends after the request was sent but before the loop has run. The second request
    // and the extra frames give a stray reply time to show itself.
    leaving.EndScope();
    EXPECT_EQ(Await(Send({.Url = Url + "/game/health/time"})).Status, 200);
    RunFrames(20);
}

TEST_F(OverRealHttp, TwoPlayersSeeEachOtherJoinEvenAcrossARestartOfTheHost) {
    LocalBackend ann(Http, Url);
    LocalBackend bob(Http, Url);
    // Creates an account, then writes its entry into the group's member list. The doubled braces
    // stand for single ones in the formatted JSON.
    const auto join = [](LocalBackend& player, const std::string& name, const char* role) {
        const std::string id = Await(player.Auth().CreateUser(name + "@test", "secret")).UserId;
        Await(player.Database().Write("groups/g/Members/" + id,
                                      fmt::format(R"({{"UserId":"{}","Name":"{}","Role":"{}"}})", id, name, role)));
    };
    join(ann, "ann", "OriginalFounder");
    std::vector<std::string> members;
    ann.Database().Listen(Owner, "groups/g/Members",
                          {.ChildAdded = [&](const auto&, const std::string& json) { members.push_back(json); }});
    // The first member must have arrived before the restart, so that the second can only come over
    // a renewed connection.
    RunUntil([&] { return members.size() == 1; });

    // emplace destroys the old host before it builds the new one, which frees the port. The port
    // is read from behind the last colon of the address, because the clients go on using that
    // address.
    Host.emplace(Server, std::stoi(Url.substr(Url.rfind(':') + 1)));
    join(bob, "bob", "Member");
    RunUntil([&] { return members.size() == 2; });
    EXPECT_THAT(members.back(), HasSubstr("bob"));

    RealtimeValue name;
    bob.Database().Listen(Owner, "groups/g/Name", {.ValueChanged = [&](const RealtimeValue& node) { name = node; }});
    // Gives the listener time to be registered before the value is written.
    RunFrames(20);
    Await(ann.Database().Write("groups/g/Name", R"("Oaks")"));
    RunUntil([&] { return name == R"("Oaks")"; });
}

} // namespace
} // namespace vallowyn

/*
 * Runs several games in one test against one server. An OtherPlayer has a Process with its own
 * frame loop and random numbers, and makes it current for the length of an action before handing
 * back to the test's process. Ann's frame loop steps the others, so waiting in her process moves
 * everybody along.
 */
#include "social/CommunityTest.h"

#include <utility>

#include "app/Services.h"
#include "social/group/GroupService.h"

namespace vallowyn {
namespace {

// Runs this process's frames until the task is done.
template <class T>
T Finish(const Task<T>& task) {
    for (int frame = 0; frame < 1000 && task.IsPending(); ++frame) FrameLoop::Current().Step(0);
    return task.Result();
}

} // namespace

OtherPlayer::OtherPlayer(server::Server& server, const StaticDataMappings& sheets) {
    _home.MakeCurrent();
    // Read before the switch: the new process starts at the test's time, with a seed drawn from
    // the test's random numbers.
    const std::int64_t now = FrameLoop::Current().WallTimeMs();
    const std::uint64_t seed = Random::Shared().NextBits();

    _process.MakeCurrent();
    FrameLoop::Current().UseSteppedClock(now);
    Random::Shared().Seed(seed);

    _client = std::make_unique<TestClient>(server, sheets);
    Launch();
    _home.MakeCurrent();
}

void OtherPlayer::Launch() {
    Finish(_client->LogIn());
    _services = std::make_unique<Services>(_client->Outside);
    _client->Run().Adopt(*_services);
    _game = ServicesOf(*_services);
    Finish(_client->LoadContext());
}

void OtherPlayer::Restart() {
    // Services are rebuilt here, so references taken from Game() before a restart must be fetched
    // again.
    Do([this](GameServices&) {
        Finish(_client->Save());
        // The two end together, before either is freed: each holds references to the other.
        _client->Run().EndScope();
        _game.reset();
        _services.reset();
        _client->NewRun();
        Launch();
    });
}

OtherPlayer::~OtherPlayer() {
    _process.MakeCurrent();
    _client->EndScope();
    _game.reset();
    _services.reset();
    _client.reset();
    _home.MakeCurrent();
}

const std::string& OtherPlayer::Id() {
    return _services->SharedPlayer.GetPlayer()->UserId;
}

void OtherPlayer::Step(double seconds) {
    Do([seconds](GameServices&) { FrameLoop::Current().Step(seconds); });
}

CommunityTest::CommunityTest() {
    Sheet("MergeObjectDefinition", R"([{"id": "MO_Berry1", "icon": "berry", "rarity_id": "RR_Common"}])");
    // The others step once per frame of Ann's, by the same time, so Settle's 40 frames give them
    // 40 too.
    Loop().On(FramePhase::EndOfFrame).Subscribe(Owner, [this] {
        for (const auto& other : _others) other->Step(Loop().UnscaledDeltaTime());
    });
}

void CommunityTest::TearDown() {
    // The others' clients use the server, so they go before the base tears down.
    _others.clear();
    GameTest::TearDown();
}

void CommunityTest::FoundCommunity() {
    Start();
    Settle();
    ASSERT_FALSE(Await(Groups().SetGroupName("Hedgerow")).HasError());
    GroupId = Groups().GetGroup()->Id.Value();
}

OtherPlayer& CommunityTest::AddPlayer() {
    _others.push_back(std::make_unique<OtherPlayer>(Server, Sheets));
    Settle();
    return *_others.back();
}

OtherPlayer& CommunityTest::AddMember() {
    OtherPlayer& player = AddPlayer();
    EXPECT_EQ(As(player, [&](GameServices& game) { return game.Groups.JoinGroup(GroupId); }).ErrorCode, "");
    return player;
}

void CommunityTest::Refuse(InProcessHttp& http, int skip, std::string path) {
    for (const char* trace : {"Refused", "403", "Failed to set data"}) Logged.Allow(trace);
    // With a skip of 1, the first matching request passes and the second gets the 403.
    http.Inject({.Kind = HttpFaultKind::CannedReply,
                 .Path = std::move(path),
                 .Skip = skip,
                 .Reply = {.Status = 403, .Body = "Refused", .Error = "403"}});
}

} // namespace vallowyn

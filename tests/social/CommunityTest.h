#pragma once

#include <memory>
#include <string>
#include <vector>

#include "social/group/GroupService.h"
#include "support/game/GameTest.h"

namespace vallowyn {

// A second player on the same server, in a process of their own.
class OtherPlayer {
public:
    OtherPlayer(server::Server& server, const StaticDataMappings& sheets);
    ~OtherPlayer();

    // Runs the action in this player's process.
    template <class Action>
    auto Do(Action action) {
        Scope untilReturn;
        untilReturn.AtScopeEnd([&previous = Process::Current()] { previous.MakeCurrent(); });
        _process.MakeCurrent();
        return action(*_game);
    }

    void Step(double seconds);

    // Saves, and launches the game again with the same account.
    void Restart();

    GameServices& Game() { return *_game; }
    TestClient& Client() { return *_client; }
    const std::string& Id();

private:
    void Launch();

    Process& _home = Process::Current();
    Process _process;
    std::unique_ptr<TestClient> _client;
    std::unique_ptr<Services> _services;
    std::unique_ptr<GameServices> _game;
};

// The test's own player is Ann, who founds a community. Others join it, and their frames run along with hers.
class CommunityTest : public GameTest {
protected:
    CommunityTest();
    void TearDown() override;

    void FoundCommunity();
    OtherPlayer& AddPlayer();
    OtherPlayer& AddMember();
    void DropPlayers() { _others.clear(); }

    // Runs frames until whatever was under way has reached everybody.
    static void Settle() { RunFrames(40); }

    template <class Action>
    auto As(OtherPlayer& player, Action action) {
        auto result = Await(player.Do(action));
        Settle();
        return result;
    }

    GroupService& Groups() { return Game().Groups; }
    JsonValue Node(const std::string& path) { return JsonValue::Parse(Server.ReadTree(path)); }

    // Makes the server turn down one request of a client, after letting `skip` pass.
    void Refuse(InProcessHttp& http, int skip, std::string path = {});

    std::string GroupId;

private:
    std::vector<std::unique_ptr<OtherPlayer>> _others;
};

} // namespace vallowyn

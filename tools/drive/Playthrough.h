#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Application.h"

namespace vallowyn {
class Window;
}

namespace vallowyn::drive {

class Company;
class GameWorld;

// The real game on a stepped clock, for one scenario. It starts when it is first needed, so that a scenario's opening
// lines can still set it up. Whatever goes wrong is thrown as a Failure.
class Playthrough {
public:
    static constexpr double FrameSeconds = 1.0 / 60;

    // Says what still stands in the way, or nothing once all is well.
    using Obstacle = std::function<std::optional<std::string>()>;

    explicit Playthrough(std::filesystem::path contentPack);
    // A game on another device, against the server of `neighbour`, which plays the whole game: a profile, a clock and
    // numbers of its own, and the neighbour's content, settings and patience. Its folders take `name`.
    Playthrough(const Playthrough& neighbour, const std::string& name, std::uint64_t seedOffset);
    ~Playthrough();

    // How the game is started the next time; fails while it runs, when a change would do nothing.
    ApplicationOptions& Setup();
    // From the next start on, the game runs with its outside world, whose server serves the game's own content or a
    // test pack. Without it the game has none, and keeps to the title and to the scenes that a scenario names.
    void UseGameWorld(const std::optional<std::filesystem::path>& testPack);
    // Null until UseGameWorld.
    GameWorld* World() { return _world.get(); }
    // The games that run alongside this one, or null when it plays alone.
    Company* Fellows() const { return _company; }
    // From now on, and at every later start, the stand-ins for ads and payments are answered so, without their sheet.
    void AnswerStandIns(bool confirm);
    // Hands the running game a link of its own, as the system does when the player taps one somewhere else.
    void ReceiveLink(const std::string& link);
    bool IsRunning() const { return _launch != nullptr; }
    Engine& GetEngine();

    // Quits as closing the window does, and waits as long as the window would for the last save. The next thing that
    // needs the game starts it again.
    void Quit();
    // Whether the game asked to end, and was ended as the window would end it, since it last started.
    bool HasEndedItself() const { return _hasEndedItself; }
    void Resize(glm::ivec2 pixels);

    // A warning or an error in the log fails the frame that wrote it, unless it holds an allowed text.
    void Step(int frames = 1);
    void StepSeconds(double seconds);
    // Runs frames while an upload of the save waits for its answer, as the window does before it closes or sleeps.
    void FinishSave();
    // While the game is closed, the world's clock moves on by so much.
    void SpendTimeAway(double seconds);
    void AllowInLog(std::string text) { _allowedInLog.push_back(std::move(text)); }
    // The world's clock, in unix milliseconds, whether or not the game runs.
    std::int64_t WallTimeMs() const;

    // Runs frames until nothing is in the way, for at most PatienceSeconds of the game's time.
    void Await(const Obstacle& obstacle);

    // Only this starts OpenGL and rasterises anything.
    void SaveScreenshot(const std::filesystem::path& file);

    double PatienceSeconds = 10;
    // The game's time that a frame takes. Longer frames let a long playthrough run in less real time.
    double FrameLengthSeconds = FrameSeconds;
    // With a seed, each start of the game rolls the same numbers as in the last playthrough of that seed, and no two
    // starts roll the same. The game's world brings one, unless a seed is set.
    std::optional<std::uint64_t> Seed;
    // Where the scenario's screenshots go; without it they are not taken.
    std::optional<std::filesystem::path> ShotsFolder;
    // Where the scripted finger is, as a screen position, while it is down.
    std::optional<glm::vec2> HeldFinger;

private:
    friend class Company;
    struct Launch;

    // While other games share the server, the one that a line drives makes its own process the current one.
    void MakeCurrent();
    // A frame of a game that a line does not drive, as long as the driven one's.
    void StepAlongside(double seconds);

    void Start();
    void StepOnce();
    void End();
    void CheckLog();

    ApplicationOptions _options;
    glm::ivec2 _pixels{450, 974};
    std::int64_t _wallTimeMs;
    std::vector<std::string> _allowedInLog;
    std::vector<std::string> _complaints;
    std::unique_ptr<Window> _window;
    std::unique_ptr<GameWorld> _world;
    bool _hasEndedItself = false;
    int _starts = 0;
    std::unique_ptr<Launch> _launch;
    Company* _company = nullptr;
};

// The id of the player whom the running game has logged in, or nothing while it has not.
std::string LoggedInPlayer(const Playthrough& game);

// The games of one scenario: each on a device of its own against one server, all running their frames together.
// The lines of the scenario drive one of them at a time.
class Company {
public:
    explicit Company(std::unique_ptr<Playthrough> first);

    Playthrough& Driven() { return *_games[_driven].Game; }
    // The lines that follow drive the game of this name. The first name given is the first game's; a new name after
    // that starts another game, against the first one's server.
    void Drive(const std::string& name);
    // Runs the action in the process of the game of this name, which has to run, and fails when there is none.
    void Within(const std::string& name, const std::function<void(Playthrough&)>& action);

    // Every running game but the stepped one runs a frame as long.
    void StepOthers(const Playthrough& stepped, double seconds);
    // The latest wall time of the running games.
    std::int64_t LatestWallTimeMs() const;
    // Quits every game that still runs, the driven one last.
    void QuitAll();

private:
    struct Member {
        std::string Name;
        std::unique_ptr<Playthrough> Game;
    };
    std::vector<Member> _games;
    std::size_t _driven = 0;
};

} // namespace vallowyn::drive

/*
 * Runs the game without a player, frame by frame on a stepped clock, and turns complaints in its
 * log into failures. A Playthrough keeps what outlasts a start, such as options, world, seed and
 * time, while its Launch holds what each start makes anew and End throws away. GetEngine and Step
 * start the game on demand, and Step ends it when the game itself asks to quit. A Company holds
 * several playthroughs, drives one and steps the others along with it. Their process-wide state is
 * switched by MakeCurrent, so whoever turns to another game has to switch back.
 */
#include "drive/Playthrough.h"

#include <algorithm>

#include <fmt/format.h>
#include <unistd.h>

#include "base/Log.h"
#include "base/Process.h"
#include "base/async/FrameLoop.h"
#include "base/math/Random.h"
#include "base/math/Rounding.h"
#include "base/text/Strings.h"
#include "core/config/GameConfig.h"
#include "desktop/Pictures.h"
#include "desktop/Window.h"
#include "drive/GameWorld.h"
#include "drive/Script.h"

namespace vallowyn::drive {
namespace {

constexpr std::int64_t FirstStartMs = 1'767'614'400'000; // Monday 5 January 2026, noon UTC
// The game's rolls, such as what a satchel releases, come out the same on every run, so a scenario replays.
constexpr std::uint64_t WorldSeed = 7;
// How far apart the seeds of two starts of one playthrough lie.
constexpr std::uint64_t SeedsPerStart = 1'000;

} // namespace

// Everything that a real start of the program makes anew.
struct Playthrough::Launch {
    // Members are destroyed from last to first, so the game goes before the outside it uses, and
    // the process state goes last.
    Process OwnProcess;
    Scope Listeners;
    std::optional<GameWorld::Launch> Outside;
    std::optional<Application> Game;
};

Playthrough::Playthrough(std::filesystem::path contentPack)
    : _options{.Packs = {std::move(contentPack)}, .Decoder = std::make_shared<SdlPictureDecoder>()},
      _wallTimeMs(FirstStartMs) {}

Playthrough::Playthrough(const Playthrough& neighbour, const std::string& name, std::uint64_t seedOffset)
    : _options(neighbour._options), _pixels(neighbour._pixels), _wallTimeMs(neighbour.WallTimeMs()),
      _allowedInLog(neighbour._allowedInLog) {
    if (!neighbour._world) throw Failure("another game needs the whole game on the first: start that with \"game\"");
    // A neighbour without a seed counts as 7, so an offset of 1,000,000 gives 1,000,007.
    Seed = neighbour.Seed.value_or(WorldSeed) + seedOffset;
    ShotsFolder = neighbour.ShotsFolder;
    PatienceSeconds = neighbour.PatienceSeconds;
    FrameLengthSeconds = neighbour.FrameLengthSeconds;
    // The name is part of the folder, so that games of one process do not write over each other's
    // files.
    _world = std::make_unique<GameWorld>(*neighbour._world, std::filesystem::temp_directory_path() /
                                                                fmt::format("vallowyn-drive-{}-{}", ::getpid(), name));
    _world->ConfirmsStandIns = neighbour._world->ConfirmsStandIns;
}

Playthrough::~Playthrough() = default;

void Playthrough::MakeCurrent() {
    if (_launch) _launch->OwnProcess.MakeCurrent();
}

// Steps the frame loop directly rather than through StepOnce, which would have the company step
// the others again, without end.
void Playthrough::StepAlongside(double seconds) {
    if (!IsRunning()) return;
    MakeCurrent();
    FrameLoop::Current().Step(seconds);
    CheckLog();
}

void Playthrough::AnswerStandIns(bool confirm) {
    if (!_world) throw Failure("only the whole game has stand-ins; start it with \"game\"");
    // Kept in the world for later starts, and passed on to the sheets of a start that is already
    // running.
    _world->ConfirmsStandIns = confirm;
    if (_launch && _launch->Outside) _launch->Outside->StandIns().Sheets.SetUnattendedAnswer(confirm);
}

void Playthrough::ReceiveLink(const std::string& link) {
    // Called for its side effect: it starts the game if need be, so that _launch is set below.
    GetEngine();
    if (!_launch->Outside) throw Failure("only the whole game follows links; start it with \"game\"");
    if (!_launch->Outside->StandIns().Links.Receive(link)) throw Failure(link + " is not a link of the game");
}

ApplicationOptions& Playthrough::Setup() {
    if (IsRunning()) throw Failure("this has to come before the game starts, or after \"quit\"");
    return _options;
}

void Playthrough::UseGameWorld(const std::optional<std::filesystem::path>& testPack) {
    Setup();
    if (_world) throw Failure("the game already has its world");
    // A seed chosen earlier is kept. Without a world and without a seed, Start leaves the random
    // numbers unseeded.
    if (!Seed) Seed = WorldSeed;
    // The server dates its first start, and the events after it, by the scenario's clock rather than the real one.
    FrameLoop::Current().UseSteppedClock(_wallTimeMs);
    _world = std::make_unique<GameWorld>(testPack.value_or(_options.Packs.front()), testPack.has_value(),
                                         std::filesystem::temp_directory_path() /
                                             fmt::format("vallowyn-drive-{}", ::getpid()));
}

Engine& Playthrough::GetEngine() {
    if (!IsRunning()) Start();
    return _launch->Game->GetEngine();
}

void Playthrough::Start() {
    // A device that joins later finds the server's time where the others have brought it.
    if (_company) _wallTimeMs = std::max(_wallTimeMs, _company->LatestWallTimeMs());
    // Held locally until the game is built, so that an exception on the way leaves _launch as it
    // was.
    auto launch = std::make_unique<Launch>();
    FrameLoop::Current().UseSteppedClock(_wallTimeMs);
    // Complaints are only collected here. CheckLog throws them after the frame, and not from the
    // middle of the game code that logged them.
    LogWritten().Subscribe(launch->Listeners, [this](const LogEntry& entry) {
        if (entry.Severity != LogSeverity::Information) _complaints.push_back(entry.Text);
    });
    // A copy, because it is moved into the game below, while _options has to serve the next start
    // too.
    ApplicationOptions options = _options;
    if (_world) {
        GameConfig config = GameConfig::Read(_options.Packs.front() / "config");
        config.PointAtServer(InProcessHttp::ServerUrl);
        GameConfig::Use(std::move(config));
        launch->Outside.emplace(*_world);
    }
    // Each start rolls numbers of its own: the ids that a start draws would otherwise repeat those of the objects that
    // an earlier start saved, and a tap on one of those would reach the newer object of the same id.
    if (Seed) Random::Shared().Seed(*Seed + _starts * SeedsPerStart);
    // With seed 7 the first start is seeded with 7, the second with 1007 and the third with 2007.
    ++_starts;
    if (launch->Outside) options.Outside.emplace(launch->Outside->Bundle());
    launch->Game.emplace(std::move(options));
    launch->Game->GetEngine().GetScreen().Resize(_pixels);
    _launch = std::move(launch);
    _hasEndedItself = false;

    // Before the first scene is there, anything would count as hidden.
    Step();
}

void Playthrough::Quit() {
    GetEngine().Quitting.Raise();
    End();
}

void Playthrough::FinishSave() {
    // Uses StepOnce because Step would see a quit request and call End again from within End. When
    // the time runs out the game closes without an error, saved or not.
    for (double waited = 0; _launch->Game->IsSavingBeforeQuit() && waited < Application::LastSaveSeconds;
         waited += FrameLengthSeconds) {
        StepOnce();
    }
}

void Playthrough::End() {
    // The upload of the last save needs frames for its answer.
    FinishSave();
    // Read before the launch is destroyed, so that the next start goes on from the time this one
    // reached.
    _wallTimeMs = FrameLoop::Current().WallTimeMs();
    HeldFinger.reset();
    _launch.reset();
    // Checked once more, for what the game logs while it is being torn down.
    CheckLog();
}

void Playthrough::Resize(glm::ivec2 pixels) {
    // Remembered even when nothing runs, since Start gives the size to the new screen.
    _pixels = pixels;
    if (!IsRunning()) return;
    GetEngine().GetScreen().Resize(pixels);
    Step();
}

void Playthrough::Step(int frames) {
    if (!IsRunning()) Start();
    // A game that quits by itself ends the loop, and the frames left over are dropped rather than
    // spent on a new start.
    for (int frame = 0; frame < frames && IsRunning(); ++frame) {
        StepOnce();
        if (!_launch->Game->IsQuitRequested()) continue;
        _launch->Game->GetEngine().Quitting.Raise();
        End();
        _hasEndedItself = true;
    }
}

void Playthrough::StepOnce() {
    FrameLoop::Current().Step(FrameLengthSeconds);
    CheckLog();
    if (_company) _company->StepOthers(*this, FrameLengthSeconds);
}

void Playthrough::StepSeconds(double seconds) {
    // Rounded to whole frames: if a frame lasts 0.1 seconds, 0.34 seconds become 3 frames.
    Step(RoundToInt(seconds / FrameLengthSeconds));
}

void Playthrough::SpendTimeAway(double seconds) {
    if (IsRunning()) throw Failure("the game has to be closed to be away from it");
    _wallTimeMs += static_cast<std::int64_t>(seconds * 1000);
}

void Playthrough::Await(const Obstacle& obstacle) {
    // The obstacle is checked before any frame runs, so a condition already met costs no time. A
    // failure carries the problem as it stood at the last check.
    for (double waited = 0;; waited += FrameLengthSeconds) {
        const std::optional<std::string> problem = obstacle();
        if (!problem) return;
        if (waited >= PatienceSeconds) throw Failure(*problem);
        Step();
    }
}

void Playthrough::SaveScreenshot(const std::filesystem::path& file) {
    const DrawList& frame = GetEngine().Frame();
    // Made for the first screenshot and kept for later ones, so a run without screenshots opens no
    // window.
    if (!_window) _window = std::make_unique<Window>(Window::Kind::OffScreen);
    SavePng(_window->Capture(frame, _pixels), file);
}

void Playthrough::CheckLog() {
    // The list is emptied before the checks, so a complaint that throws is not reported again by
    // the next call.
    for (const std::string& complaint : std::exchange(_complaints, {})) {
        const auto isHeld = [&](const std::string& text) { return ContainsText(complaint, text); };
        if (std::ranges::none_of(_allowedInLog, isHeld)) throw Failure(fmt::format("the log says: {}", complaint));
    }
}

std::int64_t Playthrough::WallTimeMs() const {
    return IsRunning() ? FrameLoop::Current().WallTimeMs() : _wallTimeMs;
}

// Empty when no game runs, or when it has no run or backend yet.
std::string LoggedInPlayer(const Playthrough& game) {
    Run* run = game.IsRunning() && Application::Current() ? Application::Current()->CurrentRun() : nullptr;
    return run && run->Backend ? run->Backend->GetUserId() : std::string();
}

Company::Company(std::unique_ptr<Playthrough> first) {
    // The first game has no name until the first Drive gives it one.
    first->_company = this;
    _games.push_back({"", std::move(first)});
}

void Company::Drive(const std::string& name) {
    if (_games.front().Name.empty()) _games.front().Name = name;
    const auto found = std::ranges::find(_games, name, &Member::Name);
    if (found != _games.end()) {
        _driven = static_cast<std::size_t>(found - _games.begin());
    } else {
        // Games lie a million seeds apart and starts a thousand, so a game can start a thousand
        // times before it reaches the next one's seeds.
        auto game = std::make_unique<Playthrough>(*_games.front().Game, name, _games.size() * 1'000'000);
        game->_company = this;
        _games.push_back({name, std::move(game)});
        _driven = _games.size() - 1;
    }
    Driven().MakeCurrent();
}

void Company::Within(const std::string& name, const std::function<void(Playthrough&)>& action) {
    const auto found = std::ranges::find(_games, name, &Member::Name);
    if (found == _games.end()) throw Failure(fmt::format("no game is called {}", name));
    Playthrough& game = *found->Game;
    if (!game.IsRunning()) throw Failure(fmt::format("the game {} has not started", name));
    // Its frames run along with the driven game's, not on their own.
    Company* const fellows = std::exchange(game._company, nullptr);
    game.MakeCurrent();
    try {
        action(game);
    } catch (...) {
        game._company = fellows;
        Driven().MakeCurrent();
        throw;
    }
    game._company = fellows;
    Driven().MakeCurrent();
}

void Company::StepOthers(const Playthrough& stepped, double seconds) {
    if (_games.size() < 2) return;
    for (Member& member : _games) {
        if (member.Game.get() == &stepped) continue;
        try {
            member.Game->StepAlongside(seconds);
        } catch (const Failure& failure) {
            // The stepped game is made current before the error leaves, so that the handler finds
            // the right process state.
            const_cast<Playthrough&>(stepped).MakeCurrent();
            throw Failure(fmt::format("in the game {}: {}", member.Name, failure.what()));
        }
    }
    const_cast<Playthrough&>(stepped).MakeCurrent();
}

// Reading a clock makes its game current, so the last running one stays current afterwards. With
// none running the result is 0, which leaves the caller's own later time in force.
std::int64_t Company::LatestWallTimeMs() const {
    std::int64_t latest = 0;
    for (const Member& member : _games) {
        if (!member.Game->IsRunning()) continue;
        member.Game->MakeCurrent();
        latest = std::max(latest, FrameLoop::Current().WallTimeMs());
    }
    return latest;
}

void Company::QuitAll() {
    for (Member& member : _games) {
        // Games that are not running are passed over, because Quit would start them first. The
        // driven game is left for last.
        if (member.Game.get() == &Driven() || !member.Game->IsRunning()) continue;
        member.Game->MakeCurrent();
        member.Game->Quit();
    }
    Driven().MakeCurrent();
    if (Driven().IsRunning()) {
        Driven().Step();
        Driven().Quit();
    }
}

} // namespace vallowyn::drive

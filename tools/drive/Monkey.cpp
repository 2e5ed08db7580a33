#include "drive/Monkey.h"

#include <deque>

#include <fmt/format.h>

#include "app/Application.h"
#include "base/Log.h"
#include "base/async/FrameLoop.h"
#include "base/async/Scope.h"
#include "contracts/backend/IUserDataCache.h"
#include "core/services/ServiceContainer.h"
#include "core/services/ServiceLocator.h"
#include "drive/Commands.h"
#include "drive/GameWorld.h"
#include "drive/MonkeyPlay.h"
#include "drive/Playthrough.h"
#include "drive/Script.h"
#include "drive/Targets.h"
#include "ui/shell/UIQueue.h"

namespace vallowyn::drive {
namespace {

// Frames a little longer than a display's keep a long run quick; every timer still sees each second.
constexpr double MonkeyFrameSeconds = 1.0 / 30;
// A queue whose presentation the player cannot end, or a screen that takes no press, for so long is stuck, if the
// player has tried all that time: a presentation that waits for a button is no fault while nobody presses it.
constexpr double StuckAfterSeconds = 120;
constexpr int PressesBeforeStuck = 30;
// A sound network loads the save in seconds. Under faults a start may time out step by step, each after the game's
// own limit of thirty seconds, until it says to restart: only a game that has not loaded for half an hour is stuck.
constexpr double LoadPatienceSeconds = 120;
constexpr double DisturbedLoadPatienceSeconds = 1800;
constexpr double DisturbedShare = 0.15;
constexpr std::size_t StepsInReport = 20;
constexpr std::size_t LogLinesInReport = 30;

// Under faults the game rightly reports the requests that failed, wherever it made them: these are the words of such
// reports, from the transport, the server and the game's own time limits. Without faults nothing may be written beyond
// information, so a run without them is the one that catches an error that merely sounds like these.
const char* const AllowedWithFaults[] = {
    "Cannot connect",       // a refusal
    "The connection broke", // a reply lost on its way
    "HTTP status",          // an error status from the server or before it
    "TimedOut",             // an answer that never came, given up by the game's own time limit
    "canceled",             // the same, where the exchange was cancelled
    "ApiError",             // the tree platform's word for a failed call
    "Failed to",            // a service's report of the call that failed
    "failed:",              // the same, of a step of the start
    "Error in commands",    // a chain of steps that ends in the dialog that says to try again
    "APIInvalidAuth",       // a token that a lost or late reply left behind, which the game renews and retries
};

// Warnings that the game's own content causes on screens that the bot never opens.
const char* const AllowedAlways[] = {
    // The same as the bot: counters that the navigation bar shows only later in the game.
    "item SocialButton",
    "item RealTreeButton",
    // A return from an absence while the pop-up of the one before is still open: the queue drops the second, as its
    // rule has it, and warns of it, and the pop-up that is open pays what was gathered.
    "Duplicate events for OfflineAccumulation",
    // A box's odds for a rarity of which the player has no animal yet are nought, and its rule warns of it.
    "and so the odds of this rarity will be 0%",
    // When a box does roll such a rarity, or one whose every card is out of reach, that draw grants nothing, and its
    // rule warns of that too, as when a late-game player's chest rolls a rare card before either rare animal is there.
    "There were no valid reward pool items for",
    // A piece dropped on the selector of a board that has no free cell (its own board, when full) stays where it
    // was; the board's rule logs the refusal as an error and shakes the piece, as it should for the player.
    "Error moving merge object between grids - GridOutOfSpace",
};

// Counts how long the game has been in the way of a player who keeps trying.
class StuckClock {
public:
    explicit StuckClock(std::string what) : _what(std::move(what)) {}

    void Note(bool isInTheWay, double seconds, bool pressed) {
        if (!isInTheWay) {
            _seconds = 0;
            _presses = 0;
            return;
        }
        _seconds += seconds;
        _presses += pressed ? 1 : 0;
        if (_seconds >= StuckAfterSeconds && _presses >= PressesBeforeStuck)
            throw Failure(fmt::format("{} for {:.0f} seconds of play and {} presses", _what, _seconds, _presses));
    }

private:
    std::string _what;
    double _seconds = 0;
    int _presses = 0;
};

class Monkey {
public:
    explicit Monkey(const MonkeyOptions& options)
        : _options(options), _game(options.ContentPack), _random(options.Seed), _hands(_game, _random) {
        _game.UseGameWorld(std::nullopt);
        _game.Seed = options.Seed;
        _game.FrameLengthSeconds = MonkeyFrameSeconds;
        _game.PatienceSeconds = 30;
        for (std::string& text : ExplainedInLog(options.Faults)) _game.AllowInLog(std::move(text));
        if (options.Faults) _game.World()->Disturb(options.Seed, DisturbedShare);
        const bool late =
            options.Save == MonkeySave::LateGame || (options.Save == MonkeySave::BySeed && options.Seed % 2 == 0);
        if (late) Run(fmt::format("start save \"{}\"", LateGameSave(options.ContentPack).string()));
        LogWritten().Subscribe(_listening, [this](const LogEntry& entry) {
            _log.push_back(entry.Text);
            if (_log.size() > LogLinesInReport) _log.pop_front();
        });
    }

    MonkeyRun Play();

private:
    void Run(const std::string& line) {
        const Call call = ParseCall(line);
        call.Target->Run(_game, call.Words);
    }
    // The time that the frames of the last step took; none of the time that the game spent minimised or closed.
    double Played() const { return std::max(0.0, FrameLoop::Current().UnscaledTime() - _stepStartedAt); }
    void Note(const std::string& line);
    MonkeyStep Restart();
    void Watch(const MonkeyStep& step, double seconds);
    void CheckLoadedSave(double seconds, bool pressed);
    std::string Report(std::size_t step, const std::string& failure);

    const MonkeyOptions& _options;
    Playthrough _game;
    Random _random;
    MonkeyHands _hands;
    MonkeyRun _run;
    Scope _listening;
    std::deque<std::string> _log;
    double _stepStartedAt = 0;
    std::string _player;
    std::optional<SaveSections> _acknowledged;
    LoadClock _load{_options.Faults ? DisturbedLoadPatienceSeconds : LoadPatienceSeconds, PressesBeforeStuck};
    StuckClock _queue{"the UI queue has not cleared"};
    StuckClock _lock{"nothing on the screen takes a press"};
};

MonkeyRun Monkey::Play() {
    std::size_t step = 0;
    try {
        _game.Step();
        for (step = 1; step <= static_cast<std::size_t>(_options.Steps); ++step) {
            _stepStartedAt = _game.IsRunning() ? FrameLoop::Current().UnscaledTime() : 0;
            const MonkeyStep taken = _hands.WantsRestart() ? Restart() : _hands.TakeStep();
            Note(fmt::format("{:>7} {}", step, taken.Line));
            Watch(taken, _game.IsRunning() ? Played() : 0);
        }
        _game.Quit();
    } catch (const std::exception& failure) {
        _run.Failure = Report(step, failure.what());
    }
    return std::move(_run);
}

void Monkey::Note(const std::string& line) {
    _run.Steps.push_back(line);
    if (_options.Verbose) fmt::print("{}\n", line);
}

// Closes the game as the window does, which waits for its last save, and opens it again, now and then after a while.
MonkeyStep Monkey::Restart() {
    _player = LoggedInPlayer(_game);
    _game.Quit();
    std::string line = "restart";
    if (_random.Below(2) == 0) {
        const double away = _random.Between(1.0F, 48.0F) * 3600;
        _game.SpendTimeAway(away);
        line += fmt::format(" after {:.0f} seconds away", away);
    }
    // A load that is still awaited from an earlier restart keeps its clock: restarting does not make it any less late.
    if (!_acknowledged) _load.Restart();
    if (!_player.empty()) _acknowledged = _game.World()->GetServer().ReadSave(_player);
    _game.Step();
    return {line};
}

void Monkey::Watch(const MonkeyStep& step, double seconds) {
    if (!_game.IsRunning()) {
        // The game ended itself, say at the player's refusal of the terms; the next step opens it again.
        _run.Steps.back() += "  (the game ended itself)";
        if (_options.Verbose) fmt::print("        the game ended itself\n");
        return;
    }
    CheckLoadedSave(seconds, step.Pressed);
    const auto* queue = _game.GetEngine().GetScene().FindComponent<UIQueue>();
    _queue.Note(queue && queue->IsQueueInProgress(), seconds, step.Pressed);
    // While the game loads, the watch on the load is the one that counts.
    _lock.Note(IsIslandShown() && FindPressable(_game.GetEngine(), 1).empty(), seconds, !step.Pressed);
}

// Once the island is up after a restart, the game holds what it loaded: it has to be all that the server had.
void Monkey::CheckLoadedSave(double seconds, bool pressed) {
    if (!_acknowledged) return;
    if (!IsIslandShown()) {
        _load.Note(seconds, !FindPressable(_game.GetEngine(), 1).empty(), pressed);
        return;
    }
    auto* cache = ServiceLocator::Get<IUserDataCache>();
    if (!cache) return;
    const auto snapshot = cache->GetDataForPersistence(true);
    const SaveSections loaded(snapshot.Sections.begin(), snapshot.Sections.end());
    const std::optional<std::string> lost = CompareProgress(*std::exchange(_acknowledged, {}), loaded);
    if (lost) throw Failure("after the restart the game lost progress: " + *lost);
    std::string held;
    for (const auto& [name, value] : ProgressIn(loaded)) held += fmt::format(" {} {};", name, value);
    _run.Steps.back() += "  (loaded whole:" + held + ")";
    if (_options.Verbose) fmt::print("        loaded whole:{}\n", held);
}

std::string Monkey::Report(std::size_t step, const std::string& failure) {
    std::string report = fmt::format("monkey seed {} at step {}{}: {}\n", _options.Seed, step,
                                     _options.Faults ? " with faults" : "", failure);
    // The start is named too: the seed's parity picks it only when the run was given none.
    const char* start = _options.Save == MonkeySave::New        ? "new"
                        : _options.Save == MonkeySave::LateGame ? "late"
                                                                : "seed";
    report += fmt::format("Replay: vallowyn-drive --monkey {} --steps {} --start {}{} --verbose\nThe last steps:\n",
                          _options.Seed, step, start, _options.Faults ? " --faults" : "");
    const std::size_t from = _run.Steps.size() > StepsInReport ? _run.Steps.size() - StepsInReport : 0;
    for (std::size_t line = from; line < _run.Steps.size(); ++line) report += _run.Steps[line] + "\n";
    if (_run.Steps.size() < step) report += fmt::format("{:>7} {}  # failed\n", step, _hands.Attempt());
    if (_game.IsRunning()) {
        try {
            const auto shot = _options.FailuresFolder / fmt::format("monkey-{}-{}.png", _options.Seed, step);
            std::filesystem::create_directories(shot.parent_path());
            _game.SaveScreenshot(shot);
            report += "Screenshot: " + shot.string() + "\n";
            report += "The screen:\n" + DescribeScreen(_game.GetEngine());
            const std::vector<std::string> covered = FindCovered(_game.GetEngine());
            for (std::size_t line = 0; line < std::min<std::size_t>(covered.size(), 5); ++line)
                report += "  " + covered[line] + "\n";
        } catch (const std::exception& failure) {
            report += std::string("No screenshot: ") + failure.what() + "\n";
        }
    }
    report += "The log's tail:\n";
    for (const std::string& line : _log) report += "  " + line + "\n";
    return report;
}

} // namespace

void LoadClock::Restart() {
    _loading = 0;
    _asking = 0;
    _presses = 0;
}

void LoadClock::Note(double seconds, bool asking, bool pressed) {
    if (!asking) {
        _loading += seconds;
        if (_loading > _patienceSeconds)
            throw Failure(fmt::format("the save did not load within {:.0f} seconds of the restart", _loading));
        return;
    }
    _asking += seconds;
    _presses += pressed ? 1 : 0;
    if (_asking > _patienceSeconds && _presses >= _pressesBeforeStuck)
        throw Failure(fmt::format("the save did not load after the restart: the screen asked for {:.0f} seconds and "
                                  "{} presses",
                                  _asking, _presses));
}

std::vector<std::string> ExplainedInLog(bool faults) {
    std::vector<std::string> texts(std::begin(AllowedAlways), std::end(AllowedAlways));
    if (faults) texts.insert(texts.end(), std::begin(AllowedWithFaults), std::end(AllowedWithFaults));
    return texts;
}

std::filesystem::path LateGameSave(const std::filesystem::path& contentPack) {
    return contentPack.parent_path() / "tests" / "fixtures" / "saves" / "LateGame.json";
}

MonkeyRun PlayMonkey(const MonkeyOptions& options) {
    return Monkey(options).Play();
}

} // namespace vallowyn::drive

#include "drive/Bot.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/io/Files.h"
#include "base/json/Json.h"
#include "base/math/Random.h"
#include "contracts/animals/AnimalDefinitions.h"
#include "contracts/animals/IAnimalService.h"
#include "contracts/backend/IGameContextManager.h"
#include "contracts/economy/IResourceService.h"
#include "contracts/island/IZoneService.h"
#include "contracts/island/MapDefinitions.h"
#include "contracts/island/ZoneModel.h"
#include "contracts/progression/IContextualPlayerService.h"
#include "contracts/progression/ITaskChainService.h"
#include "contracts/ui/ISceneFlow.h"
#include "core/lookup/ILocalizationService.h"
#include "core/services/ServiceContainer.h"
#include "core/services/ServiceLocator.h"
#include "drive/BotPlay.h"
#include "drive/Commands.h"
#include "drive/GameWorld.h"
#include "drive/Playthrough.h"
#include "drive/Script.h"
#include "drive/Targets.h"

namespace vallowyn::drive {
namespace {

// Frames this long keep a day of play within minutes; the island's clock and every timer still see each second.
constexpr double BotFrameSeconds = 0.25;
// A player's pace: a tap, a merge or a hand-in every few seconds.
constexpr int SecondsPerMove = 3;
// So long a stretch of play without a finished task or a level means the game has nothing more to give: a trickle of
// XP from daily tasks does not count.
constexpr double StuckAfterPlayedSeconds = 2 * 3600;
constexpr int MostDays = 40;
constexpr double LoadPatienceSeconds = 120;

constexpr double Minute = 60;
constexpr double Hour = 3600;
constexpr double Day = 24 * Hour;

std::string Clock(double seconds) {
    const auto whole = static_cast<long>(seconds);
    return fmt::format("{}:{:02}:{:02}", whole / 3600, whole / 60 % 60, whole % 60);
}

// What the player holds: every currency of the island, and whatever else the player has earned, by its name.
std::string Balances() {
    const auto& texts = Require<ILocalizationService>();
    const auto& resources = Require<IResourceService>();
    std::string balances;
    for (const auto& resource : resources.GetResources()) {
        const auto definition = resources.GetResourceDefinition(resource->Id);
        const double balance = resource->Balance.Value();
        if (!definition || (definition->Context != "Core" && balance <= 0)) continue;
        balances += fmt::format("  {} {:.0f}", texts.Get(definition->Name), balance);
    }
    return balances;
}

// A day of play: when each sitting begins, in seconds after midnight, and how long it lasts.
struct Sitting {
    double StartsAt = 0;
    double Lasts = 0;
};

// A first day that begins at noon with a long look around; then four short sittings a day, morning to late evening.
std::vector<Sitting> SittingsOfDay(int day, Random& random) {
    const auto jitter = [&] { return random.Between(-20.0F, 20.0F) * Minute; };
    const auto length = [&] { return random.Between(8.0F, 20.0F) * Minute; };
    if (day == 0)
        return {{12 * Hour, 30 * Minute},
                {15 * Hour + jitter(), length()},
                {19 * Hour + jitter(), length()},
                {21.5 * Hour + jitter(), length()}};
    return {{8 * Hour + jitter(), length()},
            {12.5 * Hour + jitter(), length()},
            {18 * Hour + jitter(), length()},
            {21.5 * Hour + jitter(), length()}};
}

// What counts as getting somewhere: a level, or a finished task of a chain.
struct Standing {
    int Level = 0;
    int TasksDone = 0;

    bool operator==(const Standing&) const = default;

    static Standing Now() {
        const auto player = Require<IContextualPlayerService>().GetPlayer();
        Standing standing{.Level = player->Level.Value()};
        for (const auto& chain : Require<ITaskChainService>().GetActiveTaskChains())
            standing.TasksDone += chain->GetCompletedTaskCount();
        return standing;
    }
};

class BotRun {
public:
    explicit BotRun(const BotOptions& options) : _options(options), _game(options.ContentPack), _random(options.Seed) {
        _game.UseGameWorld(std::nullopt);
        _game.Seed = options.Seed;
        _game.FrameLengthSeconds = BotFrameSeconds;
        _game.PatienceSeconds = 30;
        // A pledge pays in the social currency, whose counter is the social button: the navigation bar shows none, as
        // the social screens are still to come. The game says so as its rule has it, and the icons have nowhere to go;
        // the currency itself is granted.
        _game.AllowInLog("item SocialButton");
        _firstStartMs = _game.WallTimeMs();
    }

    std::optional<std::string> Play();

private:
    // The seconds since the first start, which was at noon on the first day.
    double Calendar() const { return static_cast<double>(_game.WallTimeMs() - _firstStartMs) / 1000; }
    std::string CalendarText() const {
        const auto sinceMidnight = static_cast<long>(Calendar() + 12 * Hour);
        return fmt::format("on day {} at {:02}:{:02}", sinceMidnight / static_cast<long>(Day) + 1,
                           sinceMidnight / 3600 % 24, sinceMidnight / 60 % 60);
    }
    void StartSitting();
    // Answers whether the bot is done.
    bool PlaySitting(double seconds, bool stopsWhenDone);
    Move TakeMove();
    void NoteProgress(const Move& move);
    bool IsDone() const;
    std::string Summary() const;
    // What the player spent since the last line, when the bot spends.
    std::string Spent();
    void EndSitting();
    void KeepSave(const std::string& player);

    const BotOptions& _options;
    Playthrough _game;
    Random _random;
    std::int64_t _firstStartMs = 0;
    bool _hasAcceptedTerms = false;
    bool _isDone = false;
    double _played = 0;
    double _lastProgressAt = 0;
    std::optional<double> _firstMergeAt;
    int _tasksThisLevel = 0;
    Standing _standing;
    std::string _lastMove;
    BoardPlay _board{_random};
    WindowPlay _windows{_game};
    ProgressPlay _progress;
    IslandPlay _island;
    SpendPlay _spending;
};

std::optional<std::string> BotRun::Play() {
    try {
        for (int day = 0; day < MostDays; ++day) {
            const std::vector<Sitting> sittings = SittingsOfDay(day, _random);
            for (std::size_t index = 0; index < sittings.size(); ++index) {
                const Sitting& sitting = sittings[index];
                const double startsAt = day * Day + sitting.StartsAt - 12 * Hour; // the first start is at noon
                if (startsAt > Calendar()) _game.SpendTimeAway(startsAt - Calendar());
                StartSitting();
                const bool wasDone = _isDone;
                _isDone = PlaySitting(sitting.Lasts, _options.PlaysToDay == 0) || _isDone;
                if (_isDone && !wasDone) fmt::print("{}", Summary());
                const bool endsDay = index + 1 == sittings.size();
                if (endsDay && _options.PlaysToDay > 0)
                    fmt::print("day {:>2} ends after {} of play, at level {};{}{}\n", day + 1, Clock(_played),
                               _standing.Level, Balances(), Spent());
                const std::string player = LoggedInPlayer(_game);
                EndSitting();
                const bool isOver =
                    _isDone && (_options.PlaysToDay == 0 || (endsDay && day + 1 >= _options.PlaysToDay));
                if (isOver && !_options.SaveTo.empty()) KeepSave(player);
                if (isOver) return std::nullopt;
            }
        }
        return fmt::format("after {} days the bot has not reached level {}", MostDays, _options.TargetLevel);
    } catch (const std::exception& failure) {
        std::string report = failure.what();
        if (_game.IsRunning()) {
            try {
                report += "\n" + Summary() + "Last move: " + _lastMove + "\n";
                report += "Then " + _board.Describe() + "\n";
            } catch (const std::exception&) {
                // The failure came before the services were up: there is nothing more to tell.
            }
        }
        return report;
    }
}

// Opens the game as a player does, accepts the terms on the first start, and waits until the island is loaded.
void BotRun::StartSitting() {
    _game.Step();
    const auto isLoaded = [&] {
        const auto* scenes = Resolve<ISceneFlow>();
        auto* contexts = ServiceLocator::Get<IGameContextManager>();
        if (!scenes || !contexts || contexts->CurrentContext().empty()) return false;
        if (!contexts->GetCurrentContext().Definition()) return false;
        return scenes->IsActiveScene(contexts->GetCurrentContext().Definition()->Scene);
    };
    for (double waited = 0; !isLoaded(); waited += BotFrameSeconds) {
        if (waited > LoadPatienceSeconds) throw Failure("the game did not load its island");
        if (!_hasAcceptedTerms && !FindShown(_game.GetEngine(), "Accept").empty()) {
            const Call tap = ParseCall("tap Accept");
            tap.Target->Run(_game, tap.Words);
            _hasAcceptedTerms = true;
        }
        _game.Step();
    }
    _standing = Standing::Now();
    _spending.StartSitting();
}

std::string BotRun::Spent() {
    return _options.Spends ? ";  spent" + _spending.TakeSpent() : "";
}

bool BotRun::PlaySitting(double seconds, bool stopsWhenDone) {
    bool isDone = false;
    for (double sitting = 0; sitting < seconds; sitting += SecondsPerMove) {
        _game.StepSeconds(SecondsPerMove);
        _played += SecondsPerMove;
        NoteProgress(TakeMove());
        isDone = isDone || IsDone();
        if (isDone && stopsWhenDone) return true;
        // Once done, the game may well have no task left to give.
        if (!isDone && !_isDone && _played - _lastProgressAt > StuckAfterPlayedSeconds)
            throw Failure(fmt::format("stuck: no task has been finished and no level reached for {} of play",
                                      Clock(StuckAfterPlayedSeconds)));
    }
    return isDone;
}

Move BotRun::TakeMove() {
    if (Move move = _windows.TakeTurn()) return move;
    if (Move move = _progress.TakeTurn()) return move;
    if (_options.Spends)
        if (Move move = _spending.TakeTurn()) return move;
    if (Move move = _island.TakeTurn()) return move;
    return _board.TakeTurn();
}

void BotRun::NoteProgress(const Move& move) {
    if (move) _lastMove = *move;
    if (move && move->starts_with("completed ")) ++_tasksThisLevel;
    if (move && _options.Verbose) fmt::print("  {} {}\n", Clock(_played), *move);
    if (move && !_firstMergeAt && move->starts_with("merged")) {
        _firstMergeAt = _played;
        fmt::print("first merge after {} of play\n", Clock(_played));
    }
    const Standing now = Standing::Now();
    if (now == _standing) return;
    _lastProgressAt = _played;
    if (now.Level > _standing.Level) {
        fmt::print("level {:>2}  after {} of play, {}, {} tasks since the last;{}{}\n", now.Level, Clock(_played),
                   CalendarText(), _tasksThisLevel, Balances(), Spent());
        _tasksThisLevel = 0;
    }
    _standing = now;
}

bool BotRun::IsDone() const {
    if (_standing.Level < _options.TargetLevel) return false;
    if (!_options.OpensEverything) return true;
    StaticDataContext& context = Require<IGameContextManager>().GetCurrentContext();
    for (const auto& zone : context.GetDefinitionsList<ZoneDefinition>()) {
        const auto model = Require<IZoneService>().GetZone(zone->Id);
        if (!model || !model->Unlocked) return false;
    }
    return Require<IAnimalService>().GetCollectedAnimalIds().size() ==
           context.GetDefinitionsList<AnimalDefinition>().size();
}

std::string BotRun::Summary() const {
    StaticDataContext& context = Require<IGameContextManager>().GetCurrentContext();
    std::string opened, closed;
    for (const auto& zone : context.GetDefinitionsList<ZoneDefinition>()) {
        const auto model = Require<IZoneService>().GetZone(zone->Id);
        ((model && model->Unlocked) ? opened : closed) += " " + zone->Id;
    }
    const std::vector<std::string> collected = Require<IAnimalService>().GetCollectedAnimalIds();
    std::string animals, missing;
    for (const auto& animal : context.GetDefinitionsList<AnimalDefinition>())
        (std::ranges::find(collected, animal->Id) != collected.end() ? animals : missing) += " " + animal->Id;
    return fmt::format("played {} in all, {}\nzones opened:{}{}\nanimals collected:{}{}\n", Clock(_played),
                       CalendarText(), opened.empty() ? " none" : opened,
                       closed.empty() ? "" : "; still closed:" + closed, animals.empty() ? " none" : animals,
                       missing.empty() ? "" : "; still missing:" + missing);
}

void BotRun::KeepSave(const std::string& player) {
    JsonValue save = JsonObject();
    for (const auto& [section, text] : _game.World()->GetServer().ReadSave(player)) {
        std::optional<JsonValue> value = JsonValue::TryParse(text);
        save.Set(section, value ? std::move(*value) : JsonValue(text));
    }
    WriteFileAtomically(_options.SaveTo, save.Dump(JsonFormatting::Indented) + "\n");
    fmt::print("the save is in {}\n", _options.SaveTo.string());
}

void BotRun::EndSitting() {
    if (_options.Verbose) {
        const auto player = Require<IContextualPlayerService>().GetPlayer();
        fmt::print("sitting over {}: level {}, XP {} of {}; {}\n", CalendarText(), player->Level.Value(),
                   player->XP.Value(), player->GetRequiredXP(), _board.Describe());
    }
    _game.Quit();
}

} // namespace

std::optional<std::string> PlayBot(const BotOptions& options) {
    return BotRun(options).Play();
}

} // namespace vallowyn::drive

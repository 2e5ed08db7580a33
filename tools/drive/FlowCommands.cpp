/*
 * Controls the run of the game from outside: what it starts with, its window, its clock, and its
 * pause, end and restart. Commands meant for before the start fill in game.Setup() or choose the
 * game world, while the others act on the game or change how the driver steps it and waits for it.
 * Opening a link reuses the minimise handler, and a restart is a quit followed by a step.
 */
#include "base/async/FrameLoop.h"
#include "base/math/Rounding.h"
#include "drive/Commands.h"
#include "drive/Playthrough.h"
#include "drive/Script.h"

namespace vallowyn::drive {
namespace {

void AddPack(Playthrough& game, Arguments arguments) {
    // Checked here so that a wrong path fails at its own line of the scenario, not later at the
    // start.
    if (!std::filesystem::is_directory(arguments[0])) throw Failure("there is no such folder");
    game.Setup().Packs.emplace_back(arguments[0]);
}

// The game's own content, or the pack that a scenario lays over it, is what the server serves.
void StartGame(Playthrough& game, Arguments arguments) {
    if (arguments.empty()) {
        game.UseGameWorld(std::nullopt);
        return;
    }
    // AddPack goes first, so a missing folder fails before the world is chosen.
    AddPack(game, arguments);
    game.UseGameWorld(arguments[0]);
}

void ExpectEnded(Playthrough& game, Arguments) {
    // Without a game there is nothing to wait for, so this fails at once. A game that has already
    // ended itself passes.
    if (!game.IsRunning() && !game.HasEndedItself()) throw Failure("the game is not running");
    game.Await([&]() -> std::optional<std::string> {
        // An empty result ends the wait; a text says what is still outstanding.
        if (game.HasEndedItself()) return std::nullopt;
        return "the game goes on";
    });
}

void Resize(Playthrough& game, Arguments arguments) {
    const glm::ivec2 pixels(ToInt(ToNumber(arguments[0])), ToInt(ToNumber(arguments[1])));
    // Checked after the conversion to whole pixels, so it judges the size that is really passed
    // on.
    if (pixels.x < 1 || pixels.y < 1) throw Failure("a window has at least one pixel");
    game.Resize(pixels);
}

void Minimise(Playthrough& game, Arguments arguments) {
    Engine& engine = game.GetEngine();
    // Touches are let go before the pause, so that no press lasts across it. HeldFinger is the
    // driver's own record and is cleared along with the engine's pointers.
    engine.GetInput().CancelPointers();
    game.HeldFinger.reset();
    // Raising Paused starts the save, and FinishSave sees it through before the clock jumps. In
    // another order the time away could pass while the save is still under way.
    engine.Paused.Raise(true);
    game.FinishSave();
    // The time away is skipped, not played: 3600 moves the clock on by an hour without running an
    // hour of frames.
    FrameLoop::Current().SkipWallTime(ToNumber(arguments[0]));
    engine.Paused.Raise(false);
    game.Step();
}

// The player taps the link in another program, and the game comes back to the front to follow it.
void OpenLink(Playthrough& game, Arguments arguments) {
    // Handed over before the pause, so the link has already arrived when the game comes back to
    // the front.
    game.ReceiveLink(arguments[0]);
    game.Step(2);
    // Minimise reads its first argument as seconds, and 0 gives the pause and the return with no
    // time between them. The array has a name because Arguments is a view and does not own its
    // words.
    const std::string noTimeAway[] = {"0"};
    Minimise(game, noTimeAway);
}

void Restart(Playthrough& game, Arguments) {
    // The step needs a game, so after the quit it starts one again.
    game.Quit();
    game.Step();
}

} // namespace

std::vector<Command> FlowCommands() {
    return {
        {"pack", "FOLDER", "Lays a content pack over the game's own. Before the start.", AddPack},
        {"game", "[FOLDER]",
         "Starts the whole game on a new profile, with its server in process; the server serves the pack in FOLDER, "
         "which lies over the game's own, or else the game's own content. Before the start.",
         StartGame},
        {"scene", "NAME", "Starts in this scene. Before the start.",
         [](Playthrough& game, Arguments arguments) { game.Setup().FirstScene = arguments[0]; }},
        {"size", "WIDTH HEIGHT", "Resizes the window, which begins at 450 by 974 pixels.", Resize},
        {"wait", "SECONDS", "Lets the game run.",
         [](Playthrough& game, Arguments arguments) { game.StepSeconds(ToNumber(arguments[0])); }},
        {"patience", "SECONDS", "Sets how long a target or an expectation is waited for; at first 10.",
         [](Playthrough& game, Arguments arguments) { game.PatienceSeconds = ToNumber(arguments[0]); }},
        {"frame", "SECONDS", "Sets the game's time that each frame takes, as on a slow machine; at first a 60th.",
         [](Playthrough& game, Arguments arguments) { game.FrameLengthSeconds = ToNumber(arguments[0]); }},
        {"allow", "TEXT", "Accepts warnings and errors that hold this text. Any other fails the scenario.",
         [](Playthrough& game, Arguments arguments) { game.AllowInLog(arguments[0]); }},
        {"minimise", "SECONDS",
         "Minimises the window for so long. As on the desktop, the save that this starts ends before the game sleeps.",
         Minimise},
        {"link", "LINK", "Opens a link of the game, such as an invitation, from outside; the game comes to the front.",
         OpenLink},
        {"quit", "", "Closes the game. The next command that needs it starts it again.",
         [](Playthrough& game, Arguments) { game.Quit(); }},
        {"expect ended", "", "Waits until the game has ended itself, as the window then closes.", ExpectEnded},
        {"restart", "", "Closes the game and starts it again.", Restart},
    };
}

} // namespace vallowyn::drive

#include "base/async/FrameLoop.h"
#include "base/math/Rounding.h"
#include "drive/Commands.h"
#include "drive/Playthrough.h"
#include "drive/Script.h"

namespace vallowyn::drive {
namespace {

void AddPack(Playthrough& game, Arguments arguments) {
    if (!std::filesystem::is_directory(arguments[0])) throw Failure("there is no such folder");
    game.Setup().Packs.emplace_back(arguments[0]);
}

void Resize(Playthrough& game, Arguments arguments) {
    const glm::ivec2 pixels(ToInt(ToNumber(arguments[0])), ToInt(ToNumber(arguments[1])));
    if (pixels.x < 1 || pixels.y < 1) throw Failure("a window has at least one pixel");
    game.Resize(pixels);
}

void Minimise(Playthrough& game, Arguments arguments) {
    Engine& engine = game.GetEngine();
    engine.GetInput().CancelPointers();
    game.HeldFinger.reset();
    engine.Paused.Raise(true);
    FrameLoop::Current().SkipWallTime(ToNumber(arguments[0]));
    engine.Paused.Raise(false);
    game.Step();
}

void Restart(Playthrough& game, Arguments) {
    game.Quit();
    game.Step();
}

} // namespace

std::vector<Command> FlowCommands() {
    return {
        {"pack", "FOLDER", "Lays a content pack over the game's own. Before the start.", AddPack},
        {"scene", "NAME", "Starts in this scene. Before the start.",
         [](Playthrough& game, Arguments arguments) { game.Setup().FirstScene = arguments[0]; }},
        {"size", "WIDTH HEIGHT", "Resizes the window, which begins at 450 by 974 pixels.", Resize},
        {"wait", "SECONDS", "Lets the game run.",
         [](Playthrough& game, Arguments arguments) { game.StepSeconds(ToNumber(arguments[0])); }},
        {"patience", "SECONDS", "Sets how long a target or an expectation is waited for; at first 10.",
         [](Playthrough& game, Arguments arguments) { game.PatienceSeconds = ToNumber(arguments[0]); }},
        {"allow", "TEXT", "Accepts warnings and errors that hold this text. Any other fails the scenario.",
         [](Playthrough& game, Arguments arguments) { game.AllowInLog(arguments[0]); }},
        {"minimise", "SECONDS", "Minimises the window for so long.", Minimise},
        {"quit", "", "Closes the game. The next command that needs it starts it again.",
         [](Playthrough& game, Arguments) { game.Quit(); }},
        {"restart", "", "Closes the game and starts it again.", Restart},
    };
}

} // namespace vallowyn::drive

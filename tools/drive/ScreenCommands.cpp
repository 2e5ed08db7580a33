#include <fmt/format.h>

#include "base/text/Strings.h"
#include "drive/Commands.h"
#include "drive/Playthrough.h"
#include "drive/Script.h"
#include "drive/Targets.h"

namespace vallowyn::drive {
namespace {

using Problem = std::optional<std::string>;

void ExpectVisible(Playthrough& game, Arguments arguments) {
    game.Await([&]() -> Problem {
        if (!FindShown(game.GetEngine(), arguments[0]).empty()) return std::nullopt;
        return ExplainAbsence(game.GetEngine(), arguments[0]);
    });
}

void ExpectHidden(Playthrough& game, Arguments arguments) {
    game.Await([&]() -> Problem {
        const std::vector<GameObject*> shown = FindShown(game.GetEngine(), arguments[0]);
        return shown.empty() ? Problem() : fmt::format("{} is on screen", shown.front()->Path());
    });
}

void ExpectText(Playthrough& game, Arguments arguments) {
    game.Await([&]() -> Problem {
        const std::vector<GameObject*> shown = FindShown(game.GetEngine(), arguments[0]);
        if (shown.empty()) return ExplainAbsence(game.GetEngine(), arguments[0]);

        std::vector<std::string> texts;
        for (const GameObject* object : shown) std::ranges::move(ShownTexts(*object), std::back_inserter(texts));
        if (texts.empty()) texts.emplace_back();
        if (std::ranges::count(texts, arguments[1]) > 0) return std::nullopt;
        return fmt::format("it shows \"{}\"", Join(texts, "\", \""));
    });
}

void Screenshot(Playthrough& game, Arguments arguments) {
    // The frame runs either way, so that a scenario plays the same with screenshots as without.
    game.Step();
    if (game.ShotsFolder) game.SaveScreenshot(*game.ShotsFolder / (arguments[0] + ".png"));
}

} // namespace

std::vector<Command> ScreenCommands() {
    return {
        {"expect visible", "TARGET", "Waits until it is on screen, whether or not it is covered.", ExpectVisible},
        {"expect hidden", "TARGET", "Waits until it is not.", ExpectHidden},
        {"expect text", "TARGET TEXT", "Waits until it, or something in it, shows exactly this text.", ExpectText},
        {"screenshot", "NAME", "Writes NAME.png into the folder of --shots.", Screenshot},
        {"describe", "", "Prints what is on screen, which helps in writing a scenario.",
         [](Playthrough& game, Arguments) { fmt::print("{}", DescribeScreen(game.GetEngine())); }},
    };
}

} // namespace vallowyn::drive

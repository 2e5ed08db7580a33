#include <cstdio>
#include <cstdlib>

#include <CLI/CLI.hpp>

#include "app/Application.h"
#include "base/Heap.h"
#include "base/Process.h"
#include "core/config/GameConfig.h"
#include "desktop/ConsoleOverlay.h"
#include "desktop/ContentFolder.h"
#include "desktop/DesktopShell.h"
#include "desktop/DesktopWorld.h"
#include "desktop/Pictures.h"
#include "desktop/Window.h"
#include "devtools/console/DebugConsole.h"
#include "engine/content/DrawingCache.h"

using namespace vallowyn;

int main(int argc, char** argv) {
    // A painted raster is a block of megabytes that lives only until its texture has it, and is given back as it goes.
    TuneHeap();
    CLI::App commandLine("Vallowyn: merge, grow and bring an island back to life.", "vallowyn");
    DesktopChoices choices;
    bool showVersion = false;
    commandLine
        .add_option("--profile", choices.ProfileFolder,
                    "The folder of the player's progress and settings; by default vallowyn in the user's data folder")
        ->type_name("DIR");
    commandLine.add_option("--server", choices.ServerUrl, "Play on a server that others share, not on the game's own")
        ->type_name("URL");
    commandLine.add_option("--link", choices.Link, "Open the game with a link of the game, such as an invitation")
        ->type_name("URL");
    commandLine.add_flag("--version", showVersion, "Show the version and quit");
    CLI11_PARSE(commandLine, argc, argv);

    try {
        const std::filesystem::path content = FindContentFolder();
        if (showVersion) {
            std::printf("Vallowyn %s\n", GameConfig::Read(content / "config").ApplicationVersion.c_str());
            return EXIT_SUCCESS;
        }

        const Process process;
        DesktopWorld world(choices, content);
        // A returning player's driver reads the linked shaders back instead of waking its compiler, which it would
        // keep.
        Window window(Window::Kind::OnDesktop, world.Files().Folder() / "cache" / "shaders.program");
        // A returning player's loading screen shows its key art read back, not painted again.
        auto pictures = std::make_shared<DrawingCache>(std::make_shared<SdlPictureDecoder>(),
                                                       world.Files().Folder() / "cache" / "drawings");
        Application application({.Packs = {content}, .Decoder = std::move(pictures), .Outside = world.Bundle()});
        ConsoleOverlay console(window, application.GetEngine(), DebugConsole::Current(), world.Files().Folder());
        DesktopShell(window, application.GetEngine(), &application, &console).Run();
        if (const std::optional<std::string> problem = application.LastSaveProblem()) {
            std::fprintf(stderr, "The game ended without saving its last changes. %s\n", problem->c_str());
            return EXIT_FAILURE;
        }
        return EXIT_SUCCESS;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return EXIT_FAILURE;
    }
}

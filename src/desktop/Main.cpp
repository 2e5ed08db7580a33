#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "app/Application.h"
#include "base/Heap.h"
#include "base/Process.h"
#include "base/io/Files.h"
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

namespace {

// A player who started the game from a menu sees no terminal, so a start that fails says why in a window of its own
// too. Without a display there is only the terminal.
int FailToStart(const std::string& reason) {
    std::fprintf(stderr, "%s\n", reason.c_str());
    ShowMessageBox("Vallowyn cannot start", reason);
    return EXIT_FAILURE;
}

// What the player can do about a profile that the game cannot use.
std::string ProfileAdvice(const DesktopChoices& choices, const std::exception& failure) {
    const std::string other = choices.ProfileFolder.empty() ? "start the game with --profile and another folder"
                                                            : "give --profile another folder";
    if (dynamic_cast<const ProfileInUse*>(&failure))
        return fmt::format("{}\n\nClose the other game that plays on this profile first, or {}.", failure.what(),
                           other);
    return fmt::format("{}\n\nThe profile's folder may be damaged, or the game may not write to it. Check that you may "
                       "write to the folder and that the disk has room. To play as a new player instead, {}.",
                       failure.what(), other);
}

constexpr int IconPixels = 128;

void ShowIcon(Window& window, const std::filesystem::path& content) {
    const std::optional<std::string> text = ReadFile(content / "art/UI/Shell/Icon.svg");
    if (const std::optional<Bitmap> icon = text ? SdlPictureDecoder().DrawSvg(*text, IconPixels) : std::nullopt)
        window.SetIcon(*icon);
}

} // namespace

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
        std::optional<DesktopWorld> world;
        try {
            world.emplace(choices, content);
        } catch (const BadChoice& failure) {
            return FailToStart(failure.what());
        } catch (const std::exception& failure) {
            return FailToStart(ProfileAdvice(choices, failure));
        }
        // A returning player's driver reads the linked shaders back instead of waking its compiler, which it would
        // keep. The window opens while the server starts.
        Window window(Window::Kind::OnDesktop, world->Files().Folder() / "cache" / "shaders.program");
        ShowIcon(window, content);
        try {
            world->Open();
        } catch (const std::exception& failure) {
            return FailToStart(ProfileAdvice(choices, failure));
        }
        // A returning player's loading screen shows its key art read back, not painted again.
        auto pictures = std::make_shared<DrawingCache>(std::make_shared<SdlPictureDecoder>(),
                                                       world->Files().Folder() / "cache" / "drawings");
        Application application({.Packs = {content}, .Decoder = std::move(pictures), .Outside = world->Bundle()});
        // And its title's glyphs read back, not made again.
        application.GetEngine().GetFonts().KeepFieldsIn(world->Files().Folder() / "cache" / "glyphs");
        ConsoleOverlay console(window, application.GetEngine(), DebugConsole::Current(), world->Files().Folder());
        DesktopShell(window, application.GetEngine(), &application, &console).Run();
        if (const std::optional<std::string> problem = application.LastSaveProblem()) {
            std::fprintf(stderr, "The game ended without saving its last changes. %s\n", problem->c_str());
            return EXIT_FAILURE;
        }
        return EXIT_SUCCESS;
    } catch (const std::exception& failure) {
        return FailToStart(failure.what());
    }
}

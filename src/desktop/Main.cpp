#include <cstdio>
#include <cstdlib>

#include <CLI/CLI.hpp>

#include "app/Application.h"
#include "base/Process.h"
#include "desktop/ContentFolder.h"
#include "desktop/DesktopShell.h"
#include "desktop/Pictures.h"
#include "desktop/Window.h"

using namespace vallowyn;

int main(int argc, char** argv) {
    CLI::App commandLine("Vallowyn: merge, grow and bring an island back to life.");
    CLI11_PARSE(commandLine, argc, argv);

    try {
        const Process process;
        Window window(Window::Kind::OnDesktop);
        Application application({.Packs = {FindContentFolder()}, .Decoder = std::make_shared<SdlPictureDecoder>()});
        DesktopShell(window, application.GetEngine()).Run();
        return EXIT_SUCCESS;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return EXIT_FAILURE;
    }
}

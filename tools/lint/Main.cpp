/*
 * Runs the content checks from the command line on the folder given, or on the one that
 * FindContentFolder returns when none is. Findings go to standard output one per line, while their
 * count and any failure go to standard error. The exit code is success only with no findings; an
 * exception counts as a failure too.
 */
#include <cstdlib>
#include <exception>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "base/Log.h"
#include "desktop/ContentFolder.h"
#include "lint/Lint.h"

using namespace vallowyn;

int main(int argc, char** argv) {
    std::string folder;
    CLI::App commandLine("Checks a content pack against what the game relies on, without running the game. Each "
                         "finding names its file and place; any finding fails the run.");
    commandLine.add_option("CONTENT_DIR", folder, "The content folder; by default the game's own");
    // The macro returns from main by itself on a bad argument or a request for help, so nothing
    // below runs then.
    CLI11_PARSE(commandLine, argc, argv);

    try {
        EchoLogToConsole(false);
        const lint::Findings findings = lint::LintContent(
            folder.empty() ? FindContentFolder() : std::filesystem::path(folder), lint::CodeTextKeys());
        for (const lint::Finding& finding : findings.All()) fmt::print("{}\n", finding.ToString());
        if (findings.IsEmpty()) return EXIT_SUCCESS;
        fmt::print(stderr, "{} finding{}\n", findings.All().size(), findings.All().size() == 1 ? "" : "s");
    } catch (const std::exception& failure) {
        fmt::print(stderr, "vallowyn-lint: {}\n", failure.what());
    }
    return EXIT_FAILURE;
}

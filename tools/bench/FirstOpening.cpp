/*
 * Runs this same program again as a child process and reads its measurement from the one line that
 * it prints. ReportFirstOpenings is the child's side and MeasureFirstOpeningsApart the parent's,
 * so the printed text and the scanned pattern have to stay the same word for word.
 */
#include "bench/FirstOpening.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

#include <fmt/format.h>

namespace vallowyn::bench {

std::optional<FirstOpenings> MeasureFirstOpeningsApart() {
    // Read here: in the shell that runs the command, /proc/self/exe is the shell.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    const std::string command = fmt::format("'{}' {} 2>/dev/null", self.string(), FirstOpeningArgument);
    FILE* program = popen(command.c_str(), "r");
    if (!program) return std::nullopt;
    std::optional<FirstOpenings> first;
    char line[256];
    // Other output is skipped: a line counts only when all five numbers were read, and the last
    // such line wins.
    while (std::fgets(line, sizeof line, program)) {
        FirstOpenings read{.HasOpenedBoth = true};
        if (std::sscanf(line, "first opening: board %lf ms, store %lf ms, after the arrival %lf ms, faults %ld and %ld",
                        &read.BoardMilliseconds, &read.StoreMilliseconds, &read.ArrivalMilliseconds, &read.BoardFaults,
                        &read.StoreFaults) == 5)
            first = read;
    }
    // Closing also waits for the child, and a reading from one that ended with a failure is
    // dropped.
    return pclose(program) == 0 ? first : std::nullopt;
}

int ReportFirstOpenings() {
    try {
        const FirstOpenings first = MeasureFirstOpenings();
        // Nothing is printed in this case, which is why the parent may take HasOpenedBoth as true
        // for any line it reads.
        if (!first.HasOpenedBoth) return EXIT_FAILURE;
        fmt::print("first opening: board {} ms, store {} ms, after the arrival {} ms, faults {} and {}\n",
                   first.BoardMilliseconds, first.StoreMilliseconds, first.ArrivalMilliseconds, first.BoardFaults,
                   first.StoreFaults);
        return EXIT_SUCCESS;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return EXIT_FAILURE;
    }
}

} // namespace vallowyn::bench

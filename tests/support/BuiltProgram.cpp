/*
 * Builds the command line for a program in the bin folder next to the one that holds the running
 * test.
 */
#include "support/BuiltProgram.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace vallowyn {

std::vector<std::string> BuiltProgram(std::string_view name) {
    std::vector<std::string> words;
    const char* emulator = std::getenv("VALLOWYN_EMULATOR");
    std::istringstream emulatorWords(emulator ? emulator : "");
    for (std::string word; emulatorWords >> word;) words.push_back(word);
    // From /build/tests/unit this gives /build/bin/name; canonical resolves the link to the real
    // executable first.
    words.push_back(std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "bin" / name);
    return words;
}

} // namespace vallowyn

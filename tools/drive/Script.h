#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vallowyn::drive {

// A line of a scenario could not be carried out, or what it expects is not so.
class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One command of a scenario, as it was written.
struct ScriptLine {
    std::filesystem::path File;
    int Number = 0;
    std::string Text;
};

// The lines that are neither blank nor comments.
std::vector<ScriptLine> ReadScript(const std::filesystem::path& file);

// Splits at blanks, up to a word that begins with #. Double quotes keep blanks; inside them, \", \\ and \n are escapes.
std::vector<std::string> SplitWords(std::string_view line);

float ToNumber(std::string_view word);

} // namespace vallowyn::drive

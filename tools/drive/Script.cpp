/*
 * Turns a scenario file into commands and a command's text into words and numbers. ReadScript
 * keeps each command with its file and line number, SplitWords breaks such a text up, and ToNumber
 * parses a single word. All three report bad input by throwing Failure.
 */
#include "drive/Script.h"

#include <fstream>
#include <optional>

#include <fmt/format.h>

#include "base/text/Numbers.h"
#include "base/text/Strings.h"

namespace vallowyn::drive {

std::vector<ScriptLine> ReadScript(const std::filesystem::path& file) {
    std::ifstream stream(file);
    std::vector<ScriptLine> lines;
    std::string text;
    // Blank and comment lines are counted too, so Number is the line's place in the file.
    for (int number = 1; std::getline(stream, text); ++number)
        if (!IsBlank(text) && !TrimView(text).starts_with('#')) lines.push_back({file, number, Trim(text)});

    // An empty scenario would pass without having shown anything.
    if (lines.empty()) throw Failure(fmt::format("{} is missing or has no commands", file.string()));
    return lines;
}

std::vector<std::string> SplitWords(std::string_view line) {
    std::vector<std::string> words;
    bool isInWord = false;
    bool isQuoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char character = line[i];
        if (!isQuoted && (character == ' ' || character == '\t')) {
            isInWord = false;
            continue;
        }
        // A # inside a word, as in a#b, is kept.
        if (!isInWord && character == '#') break;
        // A quote starts a word as well, so "" gives an empty word, and a" b"c gives the one word
        // a bc.
        if (!std::exchange(isInWord, true)) words.emplace_back();

        if (character == '"')
            isQuoted = !isQuoted;
        else if (character == '\\' && isQuoted && i + 1 < line.size())
            words.back() += line[++i] == 'n' ? '\n' : line[i];
        else
            words.back() += character;
    }
    if (isQuoted) throw Failure("a quote is not closed");
    return words;
}

float ToNumber(std::string_view word) {
    const std::optional<float> number = ParseFloat(word);
    if (!number) throw Failure(fmt::format("\"{}\" is not a number", word));
    return *number;
}

} // namespace vallowyn::drive

/*
 * Holds the coverage document to the shipped content and to the scenarios on disk. ReadMap cuts
 * the document's tables into rows, and Quoted picks the names in backticks out of a cell. The
 * fixture reads the tables of features and findings once for each test; one test then looks up the
 * named content rows and scenarios, and the other looks for each form of the game. Paths are
 * relative, so the tests must run from the folder that holds docs.
 */
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "base/io/Files.h"
#include "contracts/ContentPack.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/IForms.h"

namespace vallowyn {
namespace {

// One row of the coverage map: a feature, the shipped rows that bring a player to it, and the scenarios that show it.
struct CoverageRow {
    // Counted from 1, so that a failure can point to the place in the document.
    int Line = 0;
    std::string Feature;
    // Holds row ids in backticks, or begins with the phrase of NothingReaches.
    std::string MetBy;
    std::string ShownBy;
};

const std::filesystem::path Map = "docs/coverage.md";
const std::string NothingReaches = "Nothing reaches it";

// Starts after the leading bar and closes a cell at each further one, so text behind the last bar
// is dropped. "| A | B |" gives A and B without the spaces around them, and a blank cell gives an
// empty text. A bar inside backticks splits the cell as well.
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> cells;
    std::string cell;
    for (size_t i = 1; i < line.size(); ++i) {
        if (line[i] != '|') {
            cell += line[i];
            continue;
        }
        const size_t first = cell.find_first_not_of(' ');
        cells.push_back(first == std::string::npos ? std::string()
                                                   : cell.substr(first, cell.find_last_not_of(' ') - first + 1));
        cell.clear();
    }
    return cells;
}

// The rows of the map's tables, whose header begins with "Feature"; the findings' table is read apart.
std::vector<CoverageRow> ReadMap(const std::string& text, const std::string& header) {
    std::vector<CoverageRow> rows;
    bool inTable = false;
    int number = 0;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // A last line without a line break is still read, and the start then moves to the end of
        // the text to finish the loop.
        start = end == std::string::npos ? text.size() : end + 1;
        ++number;
        // Any line that does not begin with a bar ends the table, so rows after it need a header
        // of their own.
        if (!line.starts_with('|')) {
            inTable = false;
            continue;
        }
        const std::vector<std::string> cells = Split(line);
        if (cells.size() < 3) continue;
        if (cells[0] == header) {
            inTable = true;
            continue;
        }
        // Skips tables under another header, and the line of dashes below the header.
        if (!inTable || cells[0].starts_with("---")) continue;
        rows.push_back({number, cells[0], cells[1], cells[2]});
    }
    return rows;
}

// Returns the names without their backticks, in the order of the cell; text outside backticks is
// ignored.
std::vector<std::string> Quoted(const std::string& cell) {
    std::vector<std::string> names;
    static const std::regex quoted("`([^`]+)`");
    for (auto match = std::sregex_iterator(cell.begin(), cell.end(), quoted); match != std::sregex_iterator(); ++match)
        names.push_back((*match)[1]);
    return names;
}

// A scenario on the game's own content starts the whole game with no test pack laid over it.
bool PlaysTheShippedPack(const std::filesystem::path& scenario) {
    const std::string text = ReadFile(scenario).value_or(std::string());
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? text.size() : end + 1;
        if (line.empty() || line.starts_with('#')) continue;
        // The first line that begins with "game" decides, and anything after that word makes the
        // answer false. A pack line met earlier also gives false, as does a file that cannot be
        // read.
        if (line.starts_with("game")) return line == "game";
        if (line.starts_with("pack ")) return false;
    }
    return false;
}

class TheCoverageMap : public TheContentPack {
protected:
    // Looks through each sheet of each context, so a row that exists in one context alone is
    // enough.
    bool IsRowOfThePack(const std::string& id) const {
        for (const LoadedContext& context : Contexts) {
            for (const auto& [type, table] : context.Sheets->GetDefinitions())
                if (table && table->contains(id)) return true;
        }
        return false;
    }

    // Must stay above Rows and Findings: members are initialised in the order of their
    // declaration, and both are parsed from this text.
    const std::string Text = ReadFile(Map).value_or(std::string());
    const std::vector<CoverageRow> Rows = ReadMap(Text, "Feature");
    const std::vector<CoverageRow> Findings = ReadMap(Text, "Finding");
};

TEST_F(TheCoverageMap, NamesShippedRowsAndScenariosOfTheGamesOwnContentForEveryFeature) {
    ASSERT_FALSE(Rows.empty()) << Map << " has no table of features";
    for (const CoverageRow& row : Rows) {
        SCOPED_TRACE(Map.string() + ":" + std::to_string(row.Line) + " " + row.Feature);
        // A reason may follow the phrase, since just the beginning is compared.
        if (row.MetBy.starts_with(NothingReaches)) {
            EXPECT_TRUE(Quoted(row.ShownBy).empty()) << "a feature that nothing reaches has no scenario";
            continue;
        }
        const std::vector<std::string> content = Quoted(row.MetBy);
        const std::vector<std::string> scenarios = Quoted(row.ShownBy);
        EXPECT_FALSE(content.empty()) << "no shipped row meets it: mend it, or move it to the findings";
        EXPECT_FALSE(scenarios.empty()) << "no scenario shows it: mend it, or move it to the findings";
        for (const std::string& id : content) EXPECT_TRUE(IsRowOfThePack(id)) << id << " is no row of the pack";
        for (const std::string& scenario : scenarios) {
            // Reported apart, because a missing file would otherwise be blamed for playing a test
            // pack.
            if (!std::filesystem::exists(scenario)) {
                ADD_FAILURE() << scenario << " does not exist";
                continue;
            }
            EXPECT_TRUE(PlaysTheShippedPack(scenario)) << scenario << " plays a test pack, not the game's own";
        }
    }
}

TEST_F(TheCoverageMap, ListsEveryFormOfTheGame) {
    std::set<std::string> named;
    // A form counts as listed in either table, as long as its exact name stands in backticks in
    // the first column.
    for (const auto& rows : {Rows, Findings}) {
        for (const CoverageRow& row : rows)
            for (const std::string& name : Quoted(row.Feature)) named.insert(name);
    }
    for (const FormType form : EnumValues<FormType>()) {
        if (form == FormType::None) continue;
        EXPECT_TRUE(named.contains(EnumName(form))) << "the map does not list the form " << EnumName(form);
    }
}

} // namespace
} // namespace vallowyn

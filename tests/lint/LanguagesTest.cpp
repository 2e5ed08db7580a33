/*
 * Checks what the content lint says about translated texts and translated loading tips, by
 * spoiling a valid French translation in one way at a time. The fixture builds a pack in the
 * temporary directory, derives the French files from the English ones and deletes the directory at
 * the end. One test expects no finding from that pack. The other keeps a spare copy, and for each
 * case puts the pack back, applies one edit on disk and looks for a finding by its start and a
 * part of its text. The fixture pack is found by a relative path, so the working directory has to
 * be the one that holds tests/fixtures.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <fmt/format.h>
#include <unistd.h>

#include "base/json/Json.h"
#include "lint/Lint.h"

namespace vallowyn::lint {
namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;
using testing::StartsWith;

// Relative to the pack, so that a path can be joined to its directory and can also stand at the
// start of an expected finding.
constexpr const char* Original = "data/Core/LocalizationDefinition.json";
constexpr const char* French = "data/Core/LocalizationDefinition.fr_FR.json";
constexpr const char* FrenchContexts = "data/contexts.fr_FR.json";

// A file that cannot be opened reads as an empty string here, and that is what the parser then
// gets.
JsonValue Read(const fs::path& file) {
    std::ifstream in(file);
    return JsonValue::Parse(std::string(std::istreambuf_iterator<char>(in), {}));
}

// The unnamed stream is closed at the end of the statement, so the whole text is on disk before
// the lint reads it.
void Write(const fs::path& file, const JsonValue& json) {
    std::ofstream(file) << json.Dump(JsonFormatting::Indented);
}

// Gives a reference into the sheet, so a Set on it changes the sheet itself. The row has to exist.
// A French sheet keeps its rows under "English" too.
JsonValue& Text(JsonValue& sheet, std::size_t row) {
    return sheet.Find("English")->AsArray()[row];
}

// A copy of the good pack with a text that has a place, markup and a line break, and a French sheet of every text.
class Languages : public testing::Test {
protected:
    // The process id keeps two test processes apart. Tests of one process share the path and so
    // have to run one after another.
    Languages() : Pack(fs::temp_directory_path() / ("lint-languages-" + std::to_string(::getpid()))) {
        fs::remove_all(Pack);
        fs::copy("tests/fixtures/lint/good", Pack, fs::copy_options::recursive);
        JsonValue english = Read(Pack / Original);
        // Appended last, so that it is found at Size() - 1 in the English and in the French sheet.
        english.Find("English")->Append(JsonObject{{"Id", "LOC_COUNT"}, {"Content", "{0} <b>leaves</b>\nin all"}});
        Write(Pack / Original, english);
        JsonValue french = english;
        // A prefix leaves the places and markup of a text as they are. The added text gets its own
        // translation below.
        for (JsonValue& row : french.Find("English")->AsArray())
            if (row["Id"].AsString() != "LOC_COUNT") row.Set("Content", "Fr " + row["Content"].AsString());
        // Has the same parts as the original, but {0} moves from the front to behind the markup,
        // which has to pass.
        Text(french, french.Find("English")->Size() - 1).Set("Content", "<b>Feuilles</b> : {0}\nen tout");
        Write(Pack / French, french);
        // The loading tips, which the game shows before any text has loaded, in French too.
        JsonValue contexts = Read(Pack / "data/contexts.json");
        // One row for each context, in the same order, with a made-up tip such as "Fr Core" for
        // Core.
        JsonValue tips = JsonArray{};
        for (JsonValue& context : contexts.AsArray())
            tips.Append(
                JsonObject{{"Id", context["Id"]}, {"LoadingTips", JsonArray{"Fr " + context["Id"].AsString()}}});
        Write(Pack / FrenchContexts, tips);
    }
    ~Languages() override { fs::remove_all(Pack); }

    // Lints what is on disk at the time of the call, so it has to come after the edit.
    std::vector<std::string> Findings() {
        const lint::Findings findings = LintContent(Pack);
        std::vector<std::string> lines;
        for (const Finding& finding : findings.All()) lines.push_back(finding.ToString());
        return lines;
    }

    const fs::path Pack;
};

TEST_F(Languages, ACompleteTranslationPassesWithItsPlacesInAnotherOrder) {
    EXPECT_THAT(Findings(), testing::IsEmpty());
}

TEST_F(Languages, NameTheRowOfEachTextThatALanguageLacksOrChanges) {
    struct Breakage {
        const char* Name;
        // Works on the directory rather than on parsed JSON, because some cases rename or delete a
        // file or write text that cannot be parsed.
        std::function<void(const fs::path&)> Edit; // of the pack
        std::string Where;
        const char* Message;
    };
    // Turns an edit of the French sheet into an edit of the pack. The inner function holds its own
    // copy of the edit, since it is called long after this one has returned.
    const auto editFrench = [](std::function<void(JsonValue&)> edit) {
        return [edit](const fs::path& pack) {
            JsonValue french = Read(pack / French);
            edit(french);
            Write(pack / French, french);
        };
    };
    const auto count = [](JsonValue& french) -> JsonValue& { return Text(french, french.Find("English")->Size() - 1); };
    // The row of that last text, after every row of the good pack, and of a row added after it.
    const std::size_t last = Read(Pack / French).Find("English")->Size() - 1;
    // With 8 rows in the sheet, last is 7: this gives "English"[7].Content, and a row added later
    // is "English"[8].
    const std::string countContent = fmt::format("{}: \"English\"[{}].Content:", French, last);
    const std::string addedRow = fmt::format("{}: \"English\"[{}]:", French, last + 1);
    const auto editTips = [](std::function<void(JsonValue&)> edit) {
        return [edit](const fs::path& pack) {
            JsonValue tips = Read(pack / FrenchContexts);
            edit(tips);
            Write(pack / FrenchContexts, tips);
        };
    };
    const Breakage cases[] = {
        {"a text left out", editFrench([](JsonValue& french) {
             // The French rows keep the English order, so index 2 is LOC_STORY_HELLO, the text
             // that the finding has to name.
             french.Find("English")->AsArray().erase(french.Find("English")->AsArray().begin() + 2);
         }),
         "data/Core/LocalizationDefinition.fr_FR.json: \"English\":", "\"LOC_STORY_HELLO\" has no fr_FR text"},
        {"a text that nothing shows", editFrench([](JsonValue& french) {
             french.Find("English")->Append(JsonObject{{"Id", "LOC_STORY_GOODBYE"}, {"Content", "Au revoir"}});
         }),
         addedRow, "is in no row of "},
        {"a place left out", editFrench([&](JsonValue& french) { count(french).Set("Content", "<b>Feuilles</b>\n"); }),
         countContent, "lacks {0} of the original"},
        {"a place renumbered",
         editFrench([&](JsonValue& french) { count(french).Set("Content", "<b>Feuilles</b> : {1}\nen tout"); }),
         countContent, "lacks {0} and adds {1}"},
        {"markup left out",
         editFrench([&](JsonValue& french) { count(french).Set("Content", "Feuilles : {0}\nen tout"); }), countContent,
         "lacks </b> <b>"},
        {"a line break left out",
         editFrench([&](JsonValue& french) { count(french).Set("Content", "<b>Feuilles</b> : {0} en tout"); }),
         countContent, "lacks \\n"},
        {"a text that is no text", editFrench([&](JsonValue& french) { count(french).Set("Content", 5); }),
         countContent, "has no text"},
        {"a row that the game cannot read",
         editFrench([&](JsonValue& french) { count(french).Set("Content", JsonObject{{"Text", "Feuilles"}}); }),
         "data/Core/LocalizationDefinition.fr_FR.json:", "players of fr_FR lose the whole table"},
        {"no JSON", [](const fs::path& pack) { std::ofstream(pack / French) << "{\"English\": ["; },
         "data/Core/LocalizationDefinition.fr_FR.json:", "is no JSON"},
        {"a language that the game never asks for",
         [](const fs::path& pack) { fs::rename(pack / French, pack / "data/Core/LocalizationDefinition.fr.json"); },
         "data/Core/LocalizationDefinition.fr.json:", "\"fr\" is no language that the game asks for"},
        {"the sheets' own language",
         [](const fs::path& pack) { fs::rename(pack / French, pack / "data/Core/LocalizationDefinition.en_US.json"); },
         "data/Core/LocalizationDefinition.en_US.json:", "the language that the sheets themselves are written in"},
        {"a sheet that the context does not hold",
         [](const fs::path& pack) {
             // The content stays as it was, so the finding has to come from the folder alone.
             fs::rename(pack / French, pack / "data/Shared/LocalizationDefinition.fr_FR.json");
         },
         "data/Shared/LocalizationDefinition.fr_FR.json:", "has no LocalizationDefinition of its own"},
        {"a context's loading tips left out",
         editTips([](JsonValue& tips) { tips.AsArray()[1].Set("LoadingTips", JsonArray{}); }),
         "data/contexts.fr_FR.json: \"Core\":", "has no fr_FR loading tips"},
        {"a tip that is no text", editTips([](JsonValue& tips) { tips.AsArray()[1].Set("LoadingTips", JsonArray{5}); }),
         "data/contexts.fr_FR.json: \"Core\":", "has no fr_FR loading tips"},
        {"tips for no context", editTips([](JsonValue& tips) {
             tips.Append(JsonObject{{"Id", "Elsewhere"}, {"LoadingTips", JsonArray{"Ailleurs"}}});
         }),
         "data/contexts.fr_FR.json: [", "names no context"},
        {"the tips' list is no JSON", [](const fs::path& pack) { std::ofstream(pack / FrenchContexts) << "[{"; },
         "data/contexts.fr_FR.json:", "read every loading tip untranslated"},
        {"a language that the form offers without its texts", [](const fs::path& pack) { fs::remove(pack / French); },
         "data/Core/LocalizationDefinition.fr_FR.json:", "the language form offers fr_FR"},
        {"a language of texts without its tips", [](const fs::path& pack) { fs::remove(pack / FrenchContexts); },
         "data/contexts.fr_FR.json:", "is missing"},
    };
    // The edits change Pack in place, so an unspoilt copy has to be kept beside it.
    const fs::path good = Pack.string() + "-good";
    fs::remove_all(good);
    fs::copy(Pack, good, fs::copy_options::recursive);
    for (const Breakage& breakage : cases) {
        // Copying over the spoilt pack would not do: a renamed file would stay behind, and
        // fs::copy without an overwrite option fails on files that exist.
        fs::remove_all(Pack);
        fs::copy(good, Pack, fs::copy_options::recursive);
        breakage.Edit(Pack);
        // One line has to match both parts. Further findings from the same edit do no harm.
        EXPECT_THAT(Findings(), Contains(AllOf(StartsWith(breakage.Where), HasSubstr(breakage.Message))))
            << breakage.Name;
    }
    // The destructor removes Pack and knows nothing of this directory.
    fs::remove_all(good);
}

} // namespace
} // namespace vallowyn::lint

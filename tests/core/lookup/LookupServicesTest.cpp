/*
 * Checks the services that look up texts, art names, tags and formulas in static data. Each test
 * parses small sheets into a shared context and passes it to a service's LoadStaticData, after
 * which lookups answer from the loaded tables. Unknown ids and unusable formulas come back as the
 * key itself or as an error code, usually with a log entry, and not as exceptions. Formula
 * evaluation from text needs no load.
 */
#include <numbers>

#include "core/lookup/ContentResolutionService.h"
#include "core/lookup/FormulaService.h"
#include "core/lookup/LocalizationService.h"
#include "core/lookup/TagService.h"
#include "core/staticdata/StaticDataContext.h"
#include "core/staticdata/StaticDataMappings.h"
#include "sdk/local/LocalSettings.h"
#include "support/LoopTest.h"
#include "support/RecordingTelemetry.h"

namespace vallowyn {
namespace {

// Holds one set of services per test. Settings refers to Files, and Texts to Telemetry and
// Settings, so the members must stay declared in this order.
class LookupServices : public LoopTest {
protected:
    LookupServices() {
        RegisterCoreSheets(Mappings);
        Mappings.AddIdMapped<FormulaDefinition>();
        Mappings.AddIdMapped<GeneratorFormulaDefinition>();
    }

    // Parses the sheet with the reader registered for its type and adds it to the shared context.
    // The type must be registered in the constructor, as the result of Find is used unchecked.
    // Sheets of other types added earlier stay in the context.
    const StaticDataContext& With(const std::string& type, std::string_view sheet) {
        Context.Add(type, Mappings.Find(type)->ReadSheet(JsonValue::Parse(sheet)));
        return Context;
    }

    StaticDataMappings Mappings;
    StaticDataContext Context{nullptr};
    Profile Files;
    LocalSettings Settings{Files};
    RecordingTelemetry Telemetry;
    LocalizationService Texts{&Telemetry, Settings};
    FormulaService Formulas;
};

TEST_F(LookupServices, LoadedTextsReplaceTheBuiltInOnesAndTheFirstOfAKeyWins) {
    EXPECT_EQ(Texts.Get("LOC_DIALOGBUTTON_OK"), "Okay");
    // Tab "Z" stands before "A" in the text and its entry wins, so the order of the document
    // decides, not that of the names.
    Texts.LoadStaticData(With("LocalizationDefinition", R"({
        "Z": [{"id": "LOC_A", "content": "{1} of {0} {{sic}}"}], "A": [{"id": "LOC_A", "content": "second"}]})"));
    EXPECT_TRUE(Logged.Saw("Found duplicate loc key LOC_A."));

    // Loading drops the built-in texts, and a key without a text is returned as it is.
    EXPECT_EQ(Texts.Get("LOC_DIALOGBUTTON_OK"), "LOC_DIALOGBUTTON_OK");
    // Without arguments the text is not formatted, so doubled braces stay doubled. With arguments
    // {{ becomes { and {1} takes the second argument.
    EXPECT_EQ(Texts.Get("LOC_A"), "{1} of {0} {{sic}}");
    EXPECT_EQ(Texts.Get("LOC_A", 5, "3"), "3 of 5 {sic}");
    EXPECT_EQ(Texts.Get("LOC_A", std::vector<std::string>{"5", "3"}), "3 of 5 {sic}");
    EXPECT_EQ(Texts.Get("{0} is no key", 1), "{0} is no key");

    // One argument cannot fill {1}. The raw text is returned and the mismatch logged, so a bad
    // translation does not interrupt the caller.
    EXPECT_EQ(Texts.Get("LOC_A", "too few"), "{1} of {0} {{sic}}");
    EXPECT_TRUE(Logged.Saw("The text of LOC_A does not fit"));
}

TEST_F(LookupServices, ANewLanguageIsStoredAtOnceAndShowsWithTheNextLoad) {
    EXPECT_EQ(LocalizationService::GetLanguagePreference(Settings), "en_US");
    Texts.LoadStaticData(With("LocalizationDefinition", R"({"Tab": [{"id": "LOC_A", "content": "Acorn"}]})"));

    Texts.SetLanguagePreference(Language::Debug);
    // A second LocalSettings over the same files sees the change, which shows that it was stored
    // and not just held in memory.
    EXPECT_EQ(LocalizationService::GetLanguagePreference(LocalSettings(Files)), "Debug");
    EXPECT_EQ(Telemetry.Events.at(0).Payload.at("language").Text(), "Debug");
    EXPECT_EQ(Texts.Get("LOC_A"), "Acorn");

    // The same context loaded again in the Debug language shows keys in place of texts.
    Texts.LoadStaticData(Context);
    EXPECT_EQ(Texts.Get("LOC_A"), "LOC_A");
}

TEST_F(LookupServices, ArtNamesAndTagsAreRebuiltWithEveryLoad) {
    ContentResolutionService art;
    art.LoadStaticData(With("ContentResolutionDefinition", R"({"T": [{"id": "Oak", "content": "A"}, {"id": "Elm"}]})"));
    art.LoadStaticData(With("ContentResolutionDefinition", R"({"T": [{"id": "Oak", "content": "B"}]})"));
    EXPECT_EQ(art.Get("Oak"), "B");
    // A name without art resolves to itself.
    EXPECT_EQ(art.Get("Elm"), "Elm");

    TagService tags;
    // Before any load a lookup reports TagNotFound rather than throwing.
    EXPECT_TRUE(tags.GetTagDefinition("Tree").HasError(ITagService::ErrorCodes::TagNotFound));
    tags.LoadStaticData(With("TagDefinition", R"([{"id": "Tree", "icon": "oak"}])"));
    EXPECT_EQ(tags.GetTagDefinition("Tree").Response->Icon, "oak");
}

TEST_F(LookupServices, FormulasFollowTheDocumentedGrammar) {
    // With Level 3 and Share 0.5, the third formula is 1 + (8 * 0.5) = 5, so ^ binds tighter than
    // *. In the fifth, round(2.5) gives 2, halves going to even: 1 - 1 + 2 = 2.
    const std::pair<const char*, double> cases[] = {
        {"Level * 2", 6},
        {"Level / 2", 1.5},
        {"1 + 2 ^ Level * Share", 5},
        {"max(1, min(Level, 2)) + pow(Level, 2)", 11},
        {"ceil(Share) + floor(-Share) + round(2.5)", 2},
        {"Level > 2 && Share < 1 ? sqrt(16) : 0", 4},
        {"abs(ln(exp(2)) - log10(1000))", 1},
    };
    for (const auto& [formula, expected] : cases) {
        EXPECT_NEAR(Formulas.EvaluateString(formula, {{"Level", 3}, {"Share", 0.5}}).Response, expected, 1e-12)
            << formula;
    }
}

// The game's numbers are its behaviour: a formula rounds each step as this code does, on every processor, and a
// fused multiply-add gives another last digit for these counts of trees.
TEST_F(LookupServices, AFormulaRoundsEachStepAsTheGameDoes) {
    for (const double trees : {5, 20, 24, 33}) {
        // Compared exactly, without a tolerance. The right-hand side must also round the product
        // before the sum, so this file must not be built with fused multiply-add either.
        EXPECT_EQ(Formulas.EvaluateString("0.1 + 0.01 * Trees", {{"Trees", trees}}).Response, 0.1 + 0.01 * trees)
            << trees;
    }
}

TEST_F(LookupServices, AFormulaThatFailsIsAnErrorAndIsLogged) {
    // Besides syntax errors and unknown names, results that are not finite numbers count as
    // failures: 1 / 0, and the root of -3. Assignment and text are refused as well.
    for (const char* formula : {"", "2 *", "Missing + 1", "1,5", "1 / 0", "sqrt(-Level)", "Level = 4", "\"text\""}) {
        const auto result = Formulas.EvaluateString(formula, {{"Level", 3}});
        EXPECT_EQ(result.ErrorCode, "InvalidExpressionOrMissingParameters") << formula;
        EXPECT_EQ(result.Response, 0);
        EXPECT_TRUE(Logged.Saw(fmt::format("[ERROR] FormulaService - The formula \"{}\"", formula)));
    }
}

TEST_F(LookupServices, AFormulaSeesOnlyItsOwnParametersWhateverCameBefore) {
    // The same formula runs with changing values and with an extra parameter, then with the first
    // value again. Anything kept between calls for a formula must not carry over old values.
    for (const double level : {3, 5, 3}) {
        EXPECT_EQ(Formulas.EvaluateString("Level + 1", {{"Level", level}}).Response, level + 1);
        EXPECT_EQ(Formulas.EvaluateString("Level + 1", {{"Level", level}, {"Share", 1}}).Response, level + 1);
    }
    // Level was supplied in earlier calls, but without it here the formula has to fail.
    EXPECT_EQ(Formulas.EvaluateString("Level + 1", {}).ErrorCode, "InvalidExpressionOrMissingParameters");
    EXPECT_EQ(Formulas.EvaluateString("2 *", {{"Level", 3}}).ErrorCode, "InvalidExpressionOrMissingParameters");
    EXPECT_TRUE(Logged.Saw("The formula \"Level + 1\" cannot be evaluated"));
    EXPECT_TRUE(Logged.Saw("The formula \"2 *\" cannot be evaluated"));
    // _pi is available without being passed as a parameter.
    EXPECT_NEAR(Formulas.EvaluateString("_pi * Share", {{"Share", 2}}).Response, 2 * std::numbers::pi, 1e-9);
}

TEST_F(LookupServices, FormulasByIdComeFromBothTables) {
    // The returned context is not needed here: the next line adds the second table to the same
    // one, and a single load reads both.
    With("FormulaDefinition", R"([{"id": "Twice", "formula": "2 * N"}])");
    Formulas.LoadStaticData(With("GeneratorFormulaDefinition", R"([{"id": "Oak", "formula": "N + 1"}])"));
    EXPECT_EQ(Formulas.EvaluateFormulaById("Oak", {{"N", 4}}).Response, 5);
    EXPECT_EQ(Formulas.GetFormulaDefinitionsByIds({"Oak", "Twice"}).Response.at(1)->Formula, "2 * N");
    // One unknown id fails the whole request, even though "Oak" exists.
    EXPECT_EQ(Formulas.GetFormulaDefinitionsByIds({"Oak", "Elm"}).ErrorCode, "DefinitionNotFound");
    EXPECT_EQ(Formulas.EvaluateFormulaById("Elm", {}).ErrorCode, "DefinitionNotFound");

    // "Twice" is still in the context from FormulaDefinition, so both tables now hold the id, and
    // the load refuses that.
    EXPECT_THROW(Formulas.LoadStaticData(With("GeneratorFormulaDefinition", R"([{"id": "Twice"}])")),
                 std::runtime_error);
}

} // namespace
} // namespace vallowyn

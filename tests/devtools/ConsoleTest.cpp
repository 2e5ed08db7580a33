/*
 * Tests the debug console: tabs of options, the log, the entry code and the bug report sheet. Some
 * tests work a SampleTab by itself, setting values as text and pressing buttons by name, while
 * others go through the current DebugConsole. Reports need a host for the screenshot and the
 * folder, which FakeHost supplies. The console is handed a plain pointer to that host, a local of
 * the test, so a test that sets one takes it back before it ends.
 */
#include <fstream>
#include <sstream>

#include "devtools/console/DebugConsole.h"
#include "devtools/reports/CobbetBugReportHandler.h"
#include "support/LoopTest.h"
#include "support/ScratchFolder.h"

namespace vallowyn {
namespace {

// The macro makes the values known by name, so that a field can take the text Rainy and refuse
// Foggy.
VALLOWYN_ENUM(Weather, Sunny, Rainy);

// A tab with one of each kind of option, and a door that the test opens and shuts.
class SampleTab final : public OptionContainerOf<SampleTab> {
public:
    std::string_view Title() const override { return "Sample"; }
    bool IsAllowed() const override { return IsOpen; }

    static void DescribeOptions(OptionFields<SampleTab>& options) {
        // The order matters, since the first test finds options by index. A category holds for the
        // options after it until the next one, and the empty name ends Counting. Range belongs to
        // the value just before it, here Step, and Shown takes a getter, which makes Total
        // read-only.
        options.Category("Counting")
            .Button("Count", &SampleTab::Count)
            .Value("Step", &SampleTab::Step)
            .Range(1, 10)
            .Shown("Total", &SampleTab::GetTotal)
            .Category("")
            .Value("Sky", &SampleTab::Sky)
            .Value("Label", &SampleTab::Label)
            .Button("Fail", &SampleTab::Fail);
    }
    static void Describe(Fields<SampleTab>& fields) { OptionFields<SampleTab>::Describe(fields); }

    // Adds Step rather than one, so that the total also shows which step was in force.
    void Count() { Total += Step; }
    void Fail() { throw std::runtime_error("the sample broke"); }
    int GetTotal() const { return Total; }

    int Step = 1;
    int Total = 0;
    Weather Sky = Weather::Sunny;
    std::string Label;
    bool IsOpen = true;
};

// The shell's part: a folder of the player's, and a screenshot that is a file of a few bytes.
class FakeHost final : public IConsoleHost {
public:
    class Shot final : public IScreenshot {
    public:
        bool SaveAs(const std::filesystem::path& file) const override {
            // The stream turns false when the file cannot be opened. It makes no folders, so
            // whoever saves the screenshot has to create the reports folder first.
            return static_cast<bool>(std::ofstream(file) << "png");
        }
    };

    std::unique_ptr<IScreenshot> TakeScreenshot() override {
        ++Shots;
        return std::make_unique<Shot>();
    }
    std::filesystem::path ProfileFolder() const override { return Folder.Path(); }
    FrameTimings LatestFrameTimings() const override { return {.CpuFrameTime = 4}; }

    ScratchFolder Folder;
    int Shots = 0;
};

// A missing file reads as an empty string, so it shows up as a failed text match and not as an
// exception.
std::string ReadAll(const std::filesystem::path& file) {
    std::ostringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}

class Console : public LoopTest {
protected:
    DebugConsole& TheConsole() { return DebugConsole::Current(); }
};

TEST_F(Console, ATabShowsItsCommandsAsButtonsAndItsValuesAsFieldsByCategory) {
    SampleTab tab;
    const OptionLayout& options = tab.Options();
    // An assertion that ends the test, because the lines below index into the list.
    ASSERT_EQ(options.size(), 6U);
    EXPECT_TRUE(options[0].IsButton);
    EXPECT_EQ(options[0].Category, "Counting");
    EXPECT_FALSE(options[1].IsButton);
    EXPECT_EQ(options[1].Range->Maximum, 10);
    EXPECT_TRUE(options[2].IsReadOnly);
    EXPECT_EQ(options[3].Category, "");
    EXPECT_EQ(tab.ValueType("Sky")->Kind, TypeKind::Enum);

    // Step becomes 4 and one press adds it to a total of 0, so the total reads 4.
    EXPECT_TRUE(tab.SetValueText("Step", "4"));
    EXPECT_TRUE(tab.Press("Count"));
    EXPECT_EQ(tab.ValueText("Total"), "4");
    EXPECT_TRUE(tab.SetValueText("Sky", "Rainy"));
    EXPECT_EQ(tab.Sky, Weather::Rainy);
}

TEST_F(Console, FieldsKeepTheirRangeAndRefuseWhatTheyCannotHold) {
    SampleTab tab;
    const struct {
        const char* Name;
        const char* Text;
        bool IsTaken;
        // The text that the field shows afterwards, or null where there is no value to show at
        // all.
        const char* Then;
    } cases[] = {
        {"Step", "250", true, "10"}, // brought within the range
        {"Step", "-3", true, "1"},        {"Step", "lots", false, "1"},   {"Total", "99", false, "0"}, // read-only
        {"Sky", "Foggy", false, "Sunny"}, {"Count", "1", false, nullptr}, // a button holds no value
        {"Nothing", "1", false, nullptr},
    };
    // The cases share one tab and run in order: -3 is brought up to 1, so the refused word after
    // it must leave 1.
    for (const auto& test : cases) {
        SCOPED_TRACE(std::string(test.Name) + " = " + test.Text);
        EXPECT_EQ(tab.SetValueText(test.Name, test.Text), test.IsTaken);
        EXPECT_EQ(tab.ValueText(test.Name), test.Then ? std::optional<std::string>(test.Then) : std::nullopt);
    }
}

TEST_F(Console, AClosedTabIsNotListedAndNeitherRunsNorChanges) {
    auto& registry = TheConsole().Options();
    // The registry owns the tab from here on, and the reference is good only until Remove.
    auto& tab = static_cast<SampleTab&>(registry.Add(std::make_unique<SampleTab>()));
    tab.IsOpen = false;
    EXPECT_TRUE(registry.Allowed().empty());
    EXPECT_FALSE(tab.Press("Count"));
    EXPECT_FALSE(tab.SetValueText("Step", "5"));
    // Step still holds 1, but a closed tab does not even show its values.
    EXPECT_EQ(tab.ValueText("Step"), std::nullopt);
    EXPECT_EQ(tab.Total, 0);

    tab.IsOpen = true;
    EXPECT_EQ(registry.Allowed(), std::vector<OptionContainer*>{&tab});
    registry.Remove("Sample");
    EXPECT_EQ(registry.Count(), 0U);
}

TEST_F(Console, AFailingCommandIsLoggedAndTheConsoleGoesOn) {
    SampleTab tab;
    // Press answers that the command was found and run, not that it succeeded: the exception is
    // caught and logged.
    EXPECT_TRUE(tab.Press("Fail"));
    EXPECT_TRUE(Logged.Saw("the sample broke"));
    EXPECT_TRUE(tab.Press("Count"));
    EXPECT_EQ(tab.Total, 1);
}

TEST_F(Console, TheLogKeepsTheNewestLinesAndFiltersByLevel) {
    Logged.Allow("careful");
    ConsoleLog& log = TheConsole().Log();
    // Lines logged while the fixture was set up would otherwise be counted below.
    log.Clear();
    LogInfo("hello");
    LogWarning("careful");
    EXPECT_EQ(log.Lines().size(), 2U);
    ASSERT_EQ(log.Lines(LogSeverity::Warning).size(), 1U);
    EXPECT_EQ(log.Lines(LogSeverity::Warning)[0]->Text, "careful");

    // As many new lines as the log can hold push out both earlier ones. The count of warnings then
    // falls to 0, as it follows the lines kept and not all that were ever logged.
    for (std::size_t line = 0; line < ConsoleLog::MostLines; ++line) LogInfo("more");
    EXPECT_EQ(log.Lines().size(), ConsoleLog::MostLines);
    EXPECT_EQ(log.Count(LogSeverity::Warning), 0U);
}

TEST_F(Console, TheEntryCodeGuardsThePanel) {
    DebugConsole& console = TheConsole();
    console.ShowPanel();
    EXPECT_TRUE(console.IsPanelShown());
    // The panel is shut again, or the check after the code is set would find it still open.
    console.HidePanel();

    console.SetEntryCode("1234");
    console.ShowPanel();
    EXPECT_FALSE(console.IsPanelShown());
    EXPECT_TRUE(console.IsAskingForEntryCode());
    // A wrong code leaves the question open, so the right one can follow without showing the panel
    // again.
    EXPECT_FALSE(console.EnterCode("0000"));
    EXPECT_TRUE(console.EnterCode("1234"));
    EXPECT_TRUE(console.IsPanelShown());
}

// Before sign-in there is neither a backend nor telemetry, and the report is still kept, with its stamp.
TEST_F(Console, TheReportSheetKeepsItsTextAndScreenshotInTheProfileFolderBeforeTheBackendExists) {
    FakeHost host;
    DebugConsole& console = TheConsole();
    console.SetHost(&host);
    console.SetBugReportHandler(std::make_unique<CobbetBugReportHandler>());

    console.ShowReportSheet("");
    // The screenshot is taken as the sheet opens, before the report is sent.
    EXPECT_EQ(host.Shots, 1);
    console.ReportSheet()->UserDescription = "The board froze";
    console.SubmitReport();
    EXPECT_EQ(console.ReportSheet(), nullptr);

    const auto folder = host.Folder.Path() / "reports";
    // The file name carries a time down to the millisecond. It can be written out here because the
    // test's clock stands at a known time.
    ASSERT_TRUE(std::filesystem::exists(folder / "report_2026-01-05_12-00-00-000.txt")) << console.LastSubmission();
    EXPECT_TRUE(std::filesystem::exists(folder / "report_2026-01-05_12-00-00-000.png"));
    const std::string text = ReadAll(folder / "report_2026-01-05_12-00-00-000.txt");
    EXPECT_THAT(text, testing::HasSubstr("Application: BrannochVersion:Local:"));
    // With no backend there are no diagnostics to name, and the report says so instead of failing.
    EXPECT_THAT(text, testing::HasSubstr("The board froze\n\nDiagnostics: DiagnosticsUnavailable"));
    EXPECT_THAT(console.LastSubmission(), testing::StartsWith("Kept in "));
    // The host is destroyed at the end of this test, so the console must let go of it first.
    console.SetHost(nullptr);
}

// The game's own form shows the sheet in place of the console, and hands it the player's words.
TEST_F(Console, ASheetThatTheGameShowsIsNotDrawnByTheConsoleAndIsKeptWithThePlayersWords) {
    FakeHost host;
    DebugConsole& console = TheConsole();
    console.SetHost(&host);
    console.ShowReportSheet("");
    ASSERT_NE(console.ReportSheet(), nullptr);
    console.ShowReportSheetInGame();
    // ReportSheet gives only a sheet that the console itself should draw, so it is null here
    // although the sheet is still open. HasReportSheet tells of both kinds.
    EXPECT_EQ(console.ReportSheet(), nullptr);
    EXPECT_TRUE(console.HasReportSheet());

    std::vector<std::string> outcomes;
    // The answer comes before SubmitReport returns, as no frame runs before the outcomes are
    // checked. For a kept report the message is the path of its file.
    console.SubmitReport("The board froze", [&](bool isKept, const std::string& message) {
        outcomes.push_back((isKept ? "kept " : "lost ") + message);
    });
    EXPECT_FALSE(console.HasReportSheet());
    const auto file = host.Folder.Path() / "reports" / "report_2026-01-05_12-00-00-000.txt";
    ASSERT_THAT(outcomes, testing::ElementsAre("kept " + file.string()));
    EXPECT_THAT(ReadAll(file), testing::HasSubstr("The board froze"));

    // A second send has nothing left to keep, and a new sheet is the console's to draw again.
    console.SubmitReport("again",
                         [&](bool isKept, const std::string&) { outcomes.push_back(isKept ? "kept" : "none"); });
    EXPECT_EQ(outcomes.back(), "none");
    console.ShowReportSheet("");
    EXPECT_NE(console.ReportSheet(), nullptr);
    // The sheet was opened only to see who draws it, and is closed before the host goes.
    console.CancelReport();
    console.SetHost(nullptr);
}

TEST_F(Console, AReportWithNowhereToGoSaysSo) {
    DebugConsole& console = TheConsole();
    console.ShowReportSheet("lost");
    // Without a host there is nobody to take a screenshot and no folder to write to. The sheet
    // opens all the same, and the failure is told only on sending.
    EXPECT_EQ(console.ReportSheet()->Screenshot, nullptr);
    console.SubmitReport();
    EXPECT_THAT(console.LastSubmission(), testing::StartsWith("Not kept"));
}

} // namespace
} // namespace vallowyn

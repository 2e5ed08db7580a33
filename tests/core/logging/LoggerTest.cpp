/*
 * Checks which log entries pass the global level, how a line is laid out, and how an entry is
 * turned into one console line. Loggers are fetched by type or name from one manager, whose level
 * applies to all of them, even to a logger constructed directly. The tests read back what was
 * captured, so they see both the severity and the finished text.
 */
#include "core/logging/Logger.h"

#include <stdexcept>

#include "support/LoopTest.h"

namespace vallowyn {
namespace {

using testing::EndsWith;
using Logging = LoopTest;

struct Orchard {};

TEST_F(Logging, TheLevelDecidesForEveryLogger) {
    Logged.Allow("Early");
    // Each letter stands for one entry that got through, in call order. Debug and Info share the
    // severity "i", and Error and Fatal share "e", so "iwee" under INFO means that only Debug was
    // held back.
    const std::pair<const char*, std::string> cases[] = {{"ALL", "iiwee"}, {"DEBUG", "iiwee"}, {"INFO", "iwee"},
                                                         {"WARN", "wee"},  {"ERROR", "ee"},    {"FATAL", "e"},
                                                         {"OFF", ""}};
    constexpr Logger LoggerTestLog("Early");
    for (const auto& [level, expected] : cases) {
        BrannochLogManager::SetLogLevel(level);
        // The announcement appears even when the new level is OFF, so it does not depend on the
        // level it sets.
        EXPECT_EQ(Logged.Entries().back().Text, fmt::format("[BrannochLogManager] Logging level set to {}.", level));

        // Counted after the announcement, so that entry does not add a letter.
        const std::size_t before = Logged.Entries().size();
        LoggerTestLog.Debug("d");
        LoggerTestLog.Info("{}", 1);
        LoggerTestLog.Warn("w");
        LoggerTestLog.Error("e", std::runtime_error("why"));
        LoggerTestLog.Fatal("f");
        std::string severities;
        for (const LogEntry& entry : std::span(Logged.Entries()).subspan(before)) {
            // The index relies on the severities being numbered information, warning, error from
            // 0.
            severities += "iwe"[static_cast<int>(entry.Severity)];
        }
        EXPECT_EQ(severities, expected) << level;
    }

    // Level names are case-sensitive. An unknown one is reported and sets INFO rather than keeping
    // the OFF left by the loop.
    BrannochLogManager::SetLogLevel("warn");
    EXPECT_TRUE(Logged.Saw("\"warn\" is no logging level"));
    EXPECT_EQ(BrannochLogManager::Level(), LogLevel::INFO);
}

TEST_F(Logging, ALineHasTheTimeTheLevelAndTheName) {
    const Logger& log = BrannochLogManager::GetLogger<Orchard>();
    EXPECT_EQ(&log, &BrannochLogManager::GetLogger("Orchard"));

    log.Info("{1} of {0}", 5, 3);
    EXPECT_THAT(Logged.Entries().back().Text,
                testing::MatchesRegex(R"(2026-01-0[56] [0-9]{2}:[0-9]{2}:00\.000 \[INFO\] Orchard - 3 of 5)"));
    // A lone std::string is written as it is, so braces in it are not taken for placeholders.
    log.Info(std::string("{as it is}"));
    EXPECT_THAT(Logged.Entries().back().Text, EndsWith("- {as it is}"));
    log.Debug("boom", std::make_exception_ptr(std::runtime_error("why")));
    EXPECT_THAT(Logged.Entries().back().Text, EndsWith("[DEBUG] Orchard - boom Exception:why"));
}

// Standard error holds one line per entry: a named logger's line as it is, any other with the time and level added.
TEST_F(Logging, StandardErrorShowsEachEntryOnOneLineWithItsTimeAndLevel) {
    Logged.Allow("DiskFull");
    BrannochLogManager::GetLogger<Orchard>().Warn("HTTP status 507\nDiskFull");
    const std::string stamped = Logged.Entries().back().Text;
    // A named logger's line already begins with its time and level, so only the line break is
    // replaced.
    EXPECT_EQ(ConsoleLineOf(Logged.Entries().back()), stamped.substr(0, stamped.find('\n')) + " | DiskFull\n");

    // ConsoleLineOf adds the time when it is called, so the comparisons below need a clock that
    // stands still in the test.
    const std::string time = LogTimeNow();
    EXPECT_THAT(time, testing::MatchesRegex(R"(2026-01-0[56] [0-9]{2}:[0-9]{2}:00\.000)"));
    // "\r\n" counts as one break, a lone "\r" also as one, and a break at the end is dropped.
    // Empty text still produces a line.
    const std::pair<LogEntry, std::string> cases[] = {
        {{LogSeverity::Error, "PersistUserData failed: HTTP status 507\nDiskFull\n"},
         " [ERROR] PersistUserData failed: HTTP status 507 | DiskFull\n"},
        {{LogSeverity::Warning, "a\r\nb\rc"}, " [WARN] a | b | c\n"},
        {{LogSeverity::Information, ""}, " [INFO] \n"},
    };
    for (const auto& [entry, expected] : cases) EXPECT_EQ(ConsoleLineOf(entry), time + expected) << entry.Text;
}

} // namespace
} // namespace vallowyn

/*
 * Steps the frame loop by hand for tests and judges the log when a test ends. Time passes only as
 * frames are run, so waiting depends on the loop's clock.
 */
#include "support/LoopTest.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace vallowyn {
namespace {

bool IsProblemWith(const LogEntry& entry, std::string_view text) {
    return entry.Severity != LogSeverity::Information && entry.Text.find(text) != std::string::npos;
}

} // namespace

LogWatcher::LogWatcher() {
    EchoLogToConsole(std::getenv("VALLOWYN_TEST_LOG") != nullptr);
    LogWritten().Subscribe(*this, [this](const LogEntry& entry) { _entries.push_back(entry); });
}

// The fixture declares its watcher first, so it is destroyed after the other members and still
// hears what they log on their way out.
LogWatcher::~LogWatcher() {
    EndScope();
    for (const LogEntry& entry : _entries) {
        if (entry.Severity == LogSeverity::Information) continue;
        const auto explains = [&](const std::string& text) { return IsProblemWith(entry, text); };
        if (std::ranges::none_of(_allowed, explains)) ADD_FAILURE() << "Unexpected in the log: " << entry.Text;
    }
}

bool LogWatcher::Saw(std::string_view text) {
    // Allowed even when the answer is no, so a matching line written later passes too.
    Allow(std::string(text));
    return std::ranges::any_of(_entries, [&](const LogEntry& entry) { return IsProblemWith(entry, text); });
}

void LoopTest::RunFrames(int count) {
    for (int frame = 0; frame < count; ++frame) Loop().Step(FrameSeconds);
}

void LoopTest::RunSeconds(double seconds, double frameSeconds) {
    // A part of a frame counts as a whole one. The small allowance keeps a quotient just above 6,
    // due to rounding, from becoming 7 frames.
    const auto frames = std::llround(std::ceil(seconds / frameSeconds - 1e-6));
    for (long long frame = 0; frame < frames; ++frame) Loop().Step(frameSeconds);
}

void LoopTest::RunUntil(const std::function<bool()>& condition, double limitSeconds) {
    const double deadline = Loop().UnscaledTime() + limitSeconds;
    while (!condition()) {
        if (Loop().UnscaledTime() > deadline) throw std::runtime_error("What the test waits for never happened");
        RunFrames();
    }
}

} // namespace vallowyn

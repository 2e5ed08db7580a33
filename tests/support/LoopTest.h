#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>

#include "base/Log.h"
#include "base/Process.h"
#include "base/async/FrameLoop.h"
#include "base/async/Task.h"
#include "base/math/Random.h"

namespace vallowyn {

// Watches the log for as long as it lives, and fails the test for each warning or error that it was not told of.
class LogWatcher : private Scope {
public:
    LogWatcher();
    ~LogWatcher() override;

    // Whether a warning or error holding `text` has been written. All such lines count as expected from now on.
    bool Saw(std::string_view text);

    // Accepts warnings and errors that hold `text`, whether or not there are any.
    void Allow(std::string text) { _allowed.push_back(std::move(text)); }

    // Every line so far, of any severity. With VALLOWYN_TEST_LOG set they are printed as well.
    const std::vector<LogEntry>& Entries() const { return _entries; }

private:
    std::vector<LogEntry> _entries;
    std::vector<std::string> _allowed;
};

// The base of fixtures: a process of its own with a stepped clock, and a log that must stay clean.
class LoopTest : public testing::Test {
protected:
    static constexpr double FrameSeconds = 1.0 / 60;
    static constexpr std::int64_t StartTimeMs = 1'767'614'400'000; // Monday 5 January 2026, noon UTC

    LoopTest() {
        Loop().UseSteppedClock(StartTimeMs);
        Random::Shared().Seed(1);
    }
    void TearDown() override { Owner.EndScope(); }

    static FrameLoop& Loop() { return FrameLoop::Current(); }
    static void RunFrames(int count = 1);
    static void RunSeconds(double seconds, double frameSeconds = FrameSeconds);

    // Runs frames until the condition holds, and throws if it never does.
    static void RunUntil(const std::function<bool()>& condition, double limitSeconds = 300);

    template <class T>
    static T Await(const Task<T>& task) {
        RunUntil([&] { return !task.IsPending(); });
        return task.Result();
    }

    LogWatcher Logged;
    Process OwnProcess;
    Scope Owner; // for the test's own subscriptions and coroutines
};

} // namespace vallowyn

#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "base/async/Subscription.h"

namespace vallowyn {

// Actions that are due at some count of a clock, be it of microseconds or of frames.
class Schedule {
public:
    Schedule() = default;
    ~Schedule();

    std::int64_t Now() const { return _now; }
    void Advance(std::int64_t ticks) { _now += ticks; }

    // An action is never due before the clock has moved on. A repeating one runs once for each `ticks` that pass.
    Subscription Add(const Scope& owner, std::int64_t ticks, bool repeats, std::function<void()> action);

    // Runs what is due, the earliest first, and among equals in the order of adding.
    void RunDue();

private:
    class Entry;

    std::multimap<std::int64_t, std::shared_ptr<Entry>> _entries;
    std::int64_t _now = 0;
};

} // namespace vallowyn

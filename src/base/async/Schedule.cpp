#include "base/async/Schedule.h"

#include <algorithm>

#include "base/Log.h"

namespace vallowyn {

// One action's place in its schedule and in its owner's scope.
class Schedule::Entry final : public CancellableWork {
public:
    using Entries = decltype(Schedule::_entries);

    Entry(Entries& entries, std::int64_t period, std::function<void()> action)
        : Period(period), Action(std::move(action)), _entries(entries) {}

    const std::int64_t Period; // 0 for an action that runs once
    const std::function<void()> Action;
    Entries::iterator Place;

private:
    void Release() override {
        // The action is destroyed only once the map is whole again: what it captured may cancel other entries.
        const auto self = std::move(Place->second);
        _entries.erase(Place);
    }

    Entries& _entries;
};

Schedule::~Schedule() {
    while (!_entries.empty()) std::shared_ptr(_entries.begin()->second)->Cancel();
}

Subscription Schedule::Add(const Scope& owner, std::int64_t ticks, bool repeats, std::function<void()> action) {
    ticks = std::max<std::int64_t>(ticks, 1);
    auto entry = std::make_shared<Entry>(_entries, repeats ? ticks : 0, std::move(action));
    if (!entry->JoinScope(owner)) return {};
    entry->Place = _entries.emplace(_now + ticks, entry);
    return Subscription(entry);
}

void Schedule::RunDue() {
    while (!_entries.empty() && _entries.begin()->first <= _now) {
        const std::shared_ptr<Entry> entry = _entries.begin()->second;
        if (entry->Period > 0) {
            auto node = _entries.extract(entry->Place);
            node.key() += entry->Period;
            entry->Place = _entries.insert(std::move(node));
        } else {
            entry->Cancel();
        }

        try {
            entry->Action();
        } catch (...) {
            LogException("A timer failed");
        }
    }
}

} // namespace vallowyn

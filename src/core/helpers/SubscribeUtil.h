#pragma once

#include <functional>
#include <utility>

#include "base/async/Subscription.h"

namespace vallowyn {

// Calls one refresh action whenever any of several events, properties or streams has a value.
class SubscribeUtil : public Scope {
public:
    // The subscriptions end with the owner, or at Dispose.
    SubscribeUtil(const Scope& owner, std::function<void()> onRefresh)
        : Scope(&owner), _onRefresh(std::move(onRefresh)) {}

    template <class Source>
    Subscription Enable(const Source& source) {
        return source.Subscribe(*this, [this] { Refresh(); });
    }

    // Only the values that the filter accepts count.
    template <class Source, class Filter>
    Subscription Enable(const Source& source, Filter filter) {
        return source.Subscribe(*this, [this, filter = std::move(filter)](const auto&... values) -> void {
            if (filter(values...)) Refresh();
        });
    }

    void Dispose() {
        EndScope();
        _onRefresh = nullptr;
    }

private:
    // Calls a copy, since the action may dispose of this object.
    void Refresh() const {
        if (const auto refresh = _onRefresh) refresh();
    }

    std::function<void()> _onRefresh;
};

} // namespace vallowyn

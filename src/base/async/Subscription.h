#pragma once

#include <memory>
#include <utility>

#include "base/async/Scope.h"

namespace vallowyn {

// Work that can also be ended on its own, before its scope is.
class CancellableWork : public ScopeMember {
public:
    void Cancel() {
        if (IsStopped()) return;
        Stop();
        LeaveScope();
        Release();
    }
};

// A handle on a subscription or a timer. Dropping the handle changes nothing: the work ends with its scope.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::weak_ptr<CancellableWork> work) : _work(std::move(work)) {}

    bool IsActive() const {
        const auto work = _work.lock();
        return work && !work->IsStopped();
    }

    void Cancel() const {
        if (const auto work = _work.lock()) work->Cancel();
    }

private:
    std::weak_ptr<CancellableWork> _work;
};

} // namespace vallowyn

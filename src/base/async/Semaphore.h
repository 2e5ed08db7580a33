#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>

#include "base/async/Task.h"

namespace vallowyn {

// Lets only so many tasks do something at a time, in the order in which they asked.
class Semaphore final : public Scope {
public:
    // A turn, given back when this is destroyed, so a task that is cancelled or throws never keeps it.
    class Permit {
    public:
        Permit() = default;
        Permit(Permit&&) = default;
        Permit& operator=(Permit&&) = default;

        // False when the wait timed out.
        explicit operator bool() const { return _share != nullptr; }

    private:
        friend class Semaphore;
        explicit Permit(std::shared_ptr<const int> share) : _share(std::move(share)) {}

        std::shared_ptr<const int> _share;
    };

    explicit Semaphore(const Scope& owner, int turns = 1) : Scope(&owner), _turns(std::make_shared<const int>(turns)) {}

    // `const auto permit = co_await semaphore.Acquire(30);` A free turn is given without waiting for a frame.
    Task<Permit> Acquire(std::optional<double> timeoutSeconds = std::nullopt);

    bool HasFreeTurn() const { return _turns.use_count() <= *_turns; }

private:
    std::shared_ptr<const int> _turns; // shared with every permit, which is how they are counted
    std::deque<std::uint64_t> _queue;
    std::uint64_t _nextTicket = 0;
};

} // namespace vallowyn

/*
 * Serves callers in the order of their tickets, each polling until its own is in front and a turn
 * is free.
 */
#include "base/async/Semaphore.h"

#include "base/async/Waits.h"

namespace vallowyn {

Task<Semaphore::Permit> Semaphore::Acquire(std::optional<double> timeoutSeconds) {
    const std::uint64_t ticket = _nextTicket++;
    _queue.push_back(ticket);

    const bool isGranted =
        co_await WaitUntil([&] { return _queue.front() == ticket && HasFreeTurn(); }, timeoutSeconds);
    // After a timeout the ticket may still stand behind others, so it is erased by value.
    std::erase(_queue, ticket);
    co_return isGranted ? Permit(_turns) : Permit();
}

} // namespace vallowyn

/*
 * Counts attempts per key and sets the time before which the next is turned away.
 */
#include "server/support/Throttle.h"

#include <algorithm>

namespace vallowyn::server {

bool Throttle::Admit(const std::string& key, std::int64_t now) {
    std::erase_if(_streaks, [&](const auto& entry) { return now - entry.second.Last >= Memory.count(); });
    Streak& streak = _streaks[key];
    if (now < streak.NextAllowed) return false;

    streak.Last = now;
    const int excess = ++streak.Attempts - FreeAttempts;
    if (excess >= 0) {
        // The fifth attempt in a row sets a wait of 1 second, the sixth 2, the thirteenth 256, and
        // later ones 300. Capping the shift keeps it from overflowing.
        const std::int64_t wait = FirstWait.count() << std::min(excess, 20);
        streak.NextAllowed = now + std::min(wait, static_cast<std::int64_t>(LongestWait.count()));
    }
    return true;
}

} // namespace vallowyn::server

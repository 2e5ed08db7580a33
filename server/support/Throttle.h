#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <string>

namespace vallowyn::server {

// Spaces out the attempts on one key, such as the sign-ins to an account, once several have failed in a row: each
// further failure doubles the wait before the next attempt may be made, up to a ceiling. An attempt counts as failed
// until it is known to have succeeded, so that attempts made side by side are spaced out as well. Kept in memory only.
class Throttle {
public:
    static constexpr int FreeAttempts = 5;
    static constexpr std::chrono::milliseconds FirstWait = std::chrono::seconds(1);
    static constexpr std::chrono::milliseconds LongestWait = std::chrono::minutes(5);
    static constexpr std::chrono::milliseconds Memory = std::chrono::hours(1); // How long a quiet streak is kept.

    // Whether an attempt may be made now, at Unix milliseconds `now`. If so, it is counted.
    bool Admit(const std::string& key, std::int64_t now);

    // The attempt succeeded: the key's streak is over.
    void Succeeded(const std::string& key) { _streaks.erase(key); }

private:
    struct Streak {
        int Attempts = 0;
        std::int64_t Last = 0; // When the last attempt was made.
        std::int64_t NextAllowed = 0;
    };

    std::map<std::string, Streak> _streaks;
};

} // namespace vallowyn::server

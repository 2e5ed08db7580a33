#pragma once

#include <chrono>

namespace vallowyn {

// Holds the one exclusive lock on the player's models. Code that runs under a guard takes it as a parameter; opening
// a second one on the same thread works, but is warned about.
class [[nodiscard]] UserReadGuard {
public:
    static constexpr std::chrono::milliseconds LockTimeout = std::chrono::seconds(20);

    // Throws std::runtime_error when another thread keeps the lock for longer than the time-out.
    explicit UserReadGuard(std::chrono::milliseconds timeout = LockTimeout);
    ~UserReadGuard();
    UserReadGuard(const UserReadGuard&) = delete;
    UserReadGuard& operator=(const UserReadGuard&) = delete;

private:
    bool _isNested;
};

// Says that its holder changes the models. It takes the same lock: there is no shared reading.
class [[nodiscard]] UserWriteGuard : public UserReadGuard {
public:
    using UserReadGuard::UserReadGuard;
};

// The way to the player's models.
namespace AppModel {

UserReadGuard ReadUser();
UserWriteGuard WriteUser();

bool IsLocked();

} // namespace AppModel

} // namespace vallowyn

#pragma once

#include <stdexcept>
#include <string>

namespace vallowyn {

// The stored setting that remembers the account that the profile plays, so that a store which has lost it is never
// taken for a new player's.
inline constexpr const char* PlayedAccountKey = "PlayedAccount";

// The store of the save does not know the account that this profile has played: it was damaged or replaced. Nothing
// has been made in its place.
class LostSaveException : public std::runtime_error {
public:
    explicit LostSaveException(std::string userId)
        : std::runtime_error("The save of the account " + userId + " that this profile plays is not in its store"),
          UserId(std::move(userId)) {}

    std::string UserId;
};

// A section of the save that the server holds cannot be read. The message names it.
class UnreadableSaveException : public std::runtime_error {
public:
    explicit UnreadableSaveException(const std::string& message, std::string section = {})
        : std::runtime_error(message), Section(std::move(section)) {}

    std::string Section; // "<context>/<key>", as the save names it
};

} // namespace vallowyn

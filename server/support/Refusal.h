#pragma once

#include <stdexcept>
#include <string>

namespace vallowyn::server {

// The statuses of a refusal. 400 is not among them: the game takes it for a sign of maintenance.
enum class Refused {
    Unauthorized = 401,
    Forbidden = 403,
    NotFound = 404,
    Conflict = 409,
    TooLarge = 413,
    Malformed = 422,
    TooSoon = 429
};

// Ends a request with a status and a bare code as the body, and undoes whatever the request had changed.
//
// A route never refuses with an error envelope, because that stops the game from saving until it is restarted.
struct Refusal : std::runtime_error {
    Refusal(Refused status, const std::string& code) : std::runtime_error(code), Status(status) {}

    Refused Status;
};

inline void Require(bool condition, Refused status, const char* code) {
    if (!condition) throw Refusal(status, code);
}

inline void RequireWellFormed(bool condition) {
    Require(condition, Refused::Malformed, "MalformedRequest");
}

inline void RequirePermission(bool condition) {
    Require(condition, Refused::Forbidden, "PermissionDenied");
}

} // namespace vallowyn::server

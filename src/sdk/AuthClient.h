#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "base/async/Task.h"

namespace vallowyn {

class Scope;

struct AuthUser {
    std::string UserId;
    std::string Email;
};

// Proof of an existing account. For the provider "password", Account is the e-mail address and Secret the password.
struct AuthCredential {
    std::string Provider;
    std::string Account;
    std::string Secret;
};

enum class AuthErrorCode {
    Failure,
    NetworkRequestFailed,
    UserNotFound,
    WrongPassword,
    InvalidEmail,
    EmailAlreadyInUse
};

class AuthException : public std::runtime_error {
public:
    AuthException(AuthErrorCode code, const std::string& message) : std::runtime_error(message), Code(code) {}

    AuthErrorCode Code;
};

// The hosted backend's accounts. Every task fails with an AuthException.
class IAuthClient {
public:
    virtual ~IAuthClient() = default;

    virtual std::optional<AuthUser> CurrentUser() const = 0;

    virtual Task<AuthUser> SignIn(std::string email, std::string password) = 0;
    virtual Task<AuthUser> SignInWithCredential(AuthCredential credential) = 0;

    // Also signs the new account in.
    virtual Task<AuthUser> CreateUser(std::string email, std::string password) = 0;

    // The current user's token; a forced refresh always asks the backend for a new one.
    virtual Task<std::string> GetIdToken(bool forceRefresh) = 0;

    // Calls the handler after every sign-in and every new token, until the owner ends. If somebody is signed in
    // already, it is called for that on the next frame.
    virtual void OnIdTokenChanged(Scope& owner, std::function<void()> handler) = 0;
};

} // namespace vallowyn

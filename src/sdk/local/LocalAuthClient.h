#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "base/async/Scope.h"
#include "base/reactive/Event.h"
#include "sdk/AuthClient.h"

namespace vallowyn {

class IHttpClient;
class JsonValue;

// Signs in at the local server. The user stays signed in across restarts of the game, but no token is ever stored, so
// a new process signs in anew.
class LocalAuthClient final : public IAuthClient, public Scope {
public:
    LocalAuthClient(IHttpClient& http, std::string baseUrl) : _http(http), _baseUrl(std::move(baseUrl)) {}

    std::optional<AuthUser> CurrentUser() const override;
    Task<AuthUser> SignIn(std::string email, std::string password) override;
    Task<AuthUser> SignInWithCredential(AuthCredential credential) override;
    Task<AuthUser> CreateUser(std::string email, std::string password) override;
    Task<std::string> GetIdToken(bool forceRefresh) override;
    void OnIdTokenChanged(Scope& owner, std::function<void()> handler) override;

private:
    struct Session {
        AuthUser User;
        std::string IdToken;
        std::string RefreshToken;
    };

    Task<AuthUser> OpenSession(std::string route, std::string email, std::string password);
    Task<Session> Ask(std::string route, JsonValue body, std::string email);

    IHttpClient& _http;
    std::string _baseUrl;
    std::optional<Session> _session;
    Event<> _tokenChanged;
};

} // namespace vallowyn

/*
 * Keeps one session in memory and obtains it from the server by posting JSON to a route under the
 * base address. Signing in and creating an account both go through OpenSession, which stores the
 * session and then tells the listeners, while GetIdToken renews the tokens of the session it
 * finds. All of them send through Ask, which turns a refusal or an unreadable reply into an
 * AuthException.
 */
#include "sdk/local/LocalAuthClient.h"

#include "base/async/FrameLoop.h"
#include "sdk/local/PostJson.h"

namespace vallowyn {
namespace {

AuthErrorCode ErrorCodeOf(const HttpResponse& refusal) {
    if (refusal.Body == "UserNotFound") return AuthErrorCode::UserNotFound;
    if (refusal.Body == "WrongPassword") return AuthErrorCode::WrongPassword;
    if (refusal.Body == "InvalidEmail") return AuthErrorCode::InvalidEmail;
    if (refusal.Body == "EmailAlreadyInUse") return AuthErrorCode::EmailAlreadyInUse;
    // After repeated wrong passwords, the account lets the next try in only after a wait.
    const bool isWorthRetrying = refusal.Status == 0 || refusal.Status >= 500 || refusal.Body == "TooManyAttempts";
    // A reply of 503 thus counts as NetworkRequestFailed, while a 400 with a body not named above
    // is a plain Failure.
    return isWorthRetrying ? AuthErrorCode::NetworkRequestFailed : AuthErrorCode::Failure;
}

} // namespace

std::optional<AuthUser> LocalAuthClient::CurrentUser() const {
    return _session ? std::optional(_session->User) : std::nullopt;
}

Task<AuthUser> LocalAuthClient::SignIn(std::string email, std::string password) {
    return OpenSession("signIn", std::move(email), std::move(password));
}

Task<AuthUser> LocalAuthClient::SignInWithCredential(AuthCredential credential) {
    if (credential.Provider != "password")
        throw AuthException(AuthErrorCode::Failure, "Unknown sign-in provider " + credential.Provider);
    co_return co_await SignIn(credential.Account, credential.Secret);
}

Task<AuthUser> LocalAuthClient::CreateUser(std::string email, std::string password) {
    // When the reply to an earlier try was lost, the account is there already, and the password proves whose it is.
    try {
        // Both are copied, not moved, because the sign-in below needs them again.
        co_return co_await OpenSession("create", email, password);
    } catch (const AuthException& failure) {
        if (failure.Code != AuthErrorCode::EmailAlreadyInUse) throw;
    }
    try {
        co_return co_await SignIn(email, password);
    } catch (const AuthException& failure) {
        // A wrong password means that the account is someone else's, which is reported below as an
        // address in use. Other failures, such as a lost connection, go to the caller unchanged.
        if (failure.Code != AuthErrorCode::WrongPassword) throw;
    }
    throw AuthException(AuthErrorCode::EmailAlreadyInUse, "The e-mail address belongs to another account");
}

Task<std::string> LocalAuthClient::GetIdToken(bool forceRefresh) {
    if (!_session) throw AuthException(AuthErrorCode::Failure, "Nobody is signed in");
    if (!forceRefresh) co_return _session->IdToken;

    // The reply is not read for an e-mail address, so the present one is handed to Ask for the
    // renewed session.
    const Session renewed =
        co_await Ask("refresh", JsonObject{{"refreshToken", _session->RefreshToken}}, _session->User.Email);

    // Somebody else may have signed in meanwhile.
    if (renewed.User.UserId == _session->User.UserId) {
        _session = renewed;
        _tokenChanged.Raise();
    }
    // If A asked and B signed in during the wait, A's renewed tokens are dropped and this answers
    // B's token. The session can be replaced but is never emptied here, so there is still one to
    // read.
    co_return _session->IdToken;
}

void LocalAuthClient::OnIdTokenChanged(Scope& owner, std::function<void()> handler) {
    // A listener that comes after the sign-in hears of it on the next frame, not within this call.
    // The handler is copied because the next line moves it away.
    if (_session) OnNextFrame(owner, handler);
    _tokenChanged.Subscribe(owner, std::move(handler));
}

Task<AuthUser> LocalAuthClient::OpenSession(std::string route, std::string email, std::string password) {
    // Ask throws before anything is assigned, so a failed attempt leaves the earlier session as it
    // was.
    const Session opened = co_await Ask(route, JsonObject{{"email", email}, {"password", password}}, email);
    // Stored before the event, so that a handler that asks for the user or the token gets the new
    // one.
    _session = opened;
    _tokenChanged.Raise();
    co_return opened.User;
}

Task<LocalAuthClient::Session> LocalAuthClient::Ask(std::string route, JsonValue body, std::string email) {
    const HttpResponse response = co_await PostJson(*this, _http, _baseUrl + route, body);
    if (response.Failed()) throw AuthException(ErrorCodeOf(response), response.Message());
    try {
        const JsonValue reply = JsonValue::Parse(response.Body);
        co_return Session{
            {reply["userId"].AsString(), email}, reply["idToken"].AsString(), reply["refreshToken"].AsString()};
    } catch (const JsonError&) {
        // The reader's own message may quote the reply, tokens and all.
        throw AuthException(AuthErrorCode::NetworkRequestFailed, "The reply to the sign-in is incomplete");
    }
}

} // namespace vallowyn

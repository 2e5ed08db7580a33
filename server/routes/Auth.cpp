#include "server/routes/Routes.h"
#include "server/support/Secrets.h"

namespace vallowyn::server {
namespace {

using std::chrono::milliseconds;

constexpr milliseconds RefreshLifetime = std::chrono::years(1);
constexpr std::size_t MinPasswordLength = 6;

std::string Issue(World& world, std::string_view kind, const std::string& user, milliseconds lifetime) {
    std::string token = world.NewId() + world.NewId();
    world.Db.Run("INSERT INTO tokens VALUES(?, ?, ?, ?)", {Digest(token), kind, user, world.Now + lifetime.count()});
    return token;
}

std::optional<std::string> Holder(World& world, std::string_view kind, std::string_view token) {
    const auto row = world.Db.First("SELECT user FROM tokens WHERE digest = ? AND kind = ? AND expires_at > ?",
                                    {Digest(token), kind, world.Now});
    return row ? std::optional(row->Text(0)) : std::nullopt;
}

Response Session(World& world, const std::string& user, const std::string& refreshToken) {
    world.Db.Run("DELETE FROM tokens WHERE expires_at <= ?", {world.Now});
    return Bare({{"userId", user},
                 {"idToken", Issue(world, "id", user, world.Setup.TokenLifetime)},
                 {"refreshToken", refreshToken}});
}

std::string Address(const Call& call) {
    std::string email = Text(call.Body, "email");
    const std::size_t at = email.find('@');
    Require(at != 0 && at != std::string::npos && at + 1 < email.size(), Refused::Malformed, "InvalidEmail");
    return email;
}

std::string Folded(std::string text) {
    for (char& letter : text)
        if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
    return text;
}

// Addresses are matched whatever their letter case, and kept by the digest of their folded form. An account that was
// made before, under the digest of the address as typed, is found by that spelling first, so that two accounts whose
// addresses differ in case alone both stay open; at its next sign-in, such an account moves to the folded digest if
// that is free. A device account's password follows from its address, so the address is a secret too.
struct Account {
    std::string Key; // The digest that the account is kept under.
    std::string User;
    std::string Salt;
    int Rounds = 0;
    std::string Password;
};

std::optional<Account> FindAccount(World& world, const std::string& email) {
    for (const std::string& key : {Digest(email), Digest(Folded(email))}) {
        const auto row = world.Db.First("SELECT user, salt, rounds, password FROM accounts WHERE email = ?", {key});
        if (row) return Account{key, row->Text(0), row->Text(1), static_cast<int>(row->Integer(2)), row->Text(3)};
    }
    return std::nullopt;
}

Preparation HashNewPassword(Call& call) {
    const std::string email = Address(call);
    std::string password = Text(call.Body, "password");
    Require(password.size() >= MinPasswordLength, Refused::Malformed, "WeakPassword");
    Require(!FindAccount(call, email), Refused::Conflict, "EmailAlreadyInUse");
    return [password = std::move(password), salt = call.NewId(), rounds = call.Setup.HashingRounds] {
        return Json{{"salt", salt}, {"rounds", rounds}, {"hash", HashPassword(password, salt, rounds)}};
    };
}

Response CreateAccount(Call& call) {
    const std::string email = Address(call);
    Require(!FindAccount(call, email), Refused::Conflict, "EmailAlreadyInUse");
    const std::string user = call.NewId();
    call.Db.Run("INSERT INTO accounts VALUES(?, ?, ?, ?, ?)",
                {Digest(Folded(email)), user, Text(call.Prepared, "salt"), Integer(call.Prepared, "rounds"),
                 Text(call.Prepared, "hash")});
    return Session(call, user, Issue(call, "refresh", user, RefreshLifetime));
}

// Repeated wrong passwords make the account wait longer before each next try; while it waits, nothing is checked.
Preparation HashGivenPassword(Call& call) {
    const auto account = FindAccount(call, Address(call));
    if (!account) throw Refusal(Refused::NotFound, "UserNotFound");
    Require(call.SignIns.Admit(account->Key, call.Now), Refused::TooSoon, "TooManyAttempts");
    return [password = Text(call.Body, "password"), salt = account->Salt, rounds = account->Rounds] {
        return Json(HashPassword(password, salt, rounds));
    };
}

Response SignIn(Call& call) {
    const std::string email = Address(call);
    const auto account = FindAccount(call, email);
    if (!account) throw Refusal(Refused::NotFound, "UserNotFound");
    Require(call.Prepared.is_string() && SameSecret(call.Prepared.get<std::string>(), account->Password),
            Refused::Unauthorized, "WrongPassword");
    call.SignIns.Succeeded(account->Key);

    const std::string folded = Digest(Folded(email));
    if (account->Key != folded && !call.Db.First("SELECT 1 FROM accounts WHERE email = ?", {folded}))
        call.Db.Run("UPDATE accounts SET email = ? WHERE email = ?", {folded, account->Key});
    return Session(call, account->User, Issue(call, "refresh", account->User, RefreshLifetime));
}

// The refresh token stays the same, and lives longer with each use: a lost reply must not lock the player out.
Response Refresh(Call& call) {
    const std::string token = Text(call.Body, "refreshToken");
    const auto user = Holder(call, "refresh", token);
    if (!user) throw Refusal(Refused::Unauthorized, "InvalidRefreshToken");
    call.Db.Run("UPDATE tokens SET expires_at = ? WHERE digest = ?",
                {call.Now + RefreshLifetime.count(), Digest(token)});
    return Session(call, *user, token);
}

} // namespace

std::optional<std::string> UserOfToken(World& world, std::string_view token) {
    return Holder(world, "id", token);
}

void AddAuthRoutes(Routes& routes) {
    routes.push_back({.Method = "POST",
                      .Path = "/auth/create",
                      .Callers = Access::Anyone,
                      .Answer = CreateAccount,
                      .Prepare = HashNewPassword});
    routes.push_back({.Method = "POST",
                      .Path = "/auth/signIn",
                      .Callers = Access::Anyone,
                      .Answer = SignIn,
                      .Prepare = HashGivenPassword});
    routes.push_back({"POST", "/auth/refresh", Access::Anyone, Refresh});
}

} // namespace vallowyn::server

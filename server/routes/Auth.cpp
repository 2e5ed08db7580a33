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

// A device account's password follows from its address, so the address is a secret too.
std::string AddressDigest(const Call& call) {
    const std::string email = Text(call.Body, "email");
    const std::size_t at = email.find('@');
    Require(at != 0 && at != std::string::npos && at + 1 < email.size(), Refused::Malformed, "InvalidEmail");
    return Digest(email);
}

Response CreateAccount(Call& call) {
    const std::string address = AddressDigest(call);
    const std::string password = Text(call.Body, "password");
    Require(password.size() >= MinPasswordLength, Refused::Malformed, "WeakPassword");

    const std::string user = call.NewId();
    const std::string salt = call.NewId();
    const int rounds = call.Setup.HashingRounds;
    const int added = call.Db.Run("INSERT OR IGNORE INTO accounts VALUES(?, ?, ?, ?, ?)",
                                  {address, user, salt, rounds, HashPassword(password, salt, rounds)});
    Require(added == 1, Refused::Conflict, "EmailAlreadyInUse");
    return Session(call, user, Issue(call, "refresh", user, RefreshLifetime));
}

Response SignIn(Call& call) {
    const auto account =
        call.Db.First("SELECT user, salt, rounds, password FROM accounts WHERE email = ?", {AddressDigest(call)});
    if (!account) throw Refusal(Refused::NotFound, "UserNotFound");

    const auto rounds = static_cast<int>(account->Integer(2));
    const std::string hash = HashPassword(Text(call.Body, "password"), account->Text(1), rounds);
    Require(SameSecret(hash, account->Text(3)), Refused::Unauthorized, "WrongPassword");
    return Session(call, account->Text(0), Issue(call, "refresh", account->Text(0), RefreshLifetime));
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
    routes.push_back({"POST", "/auth/create", Access::Anyone, CreateAccount});
    routes.push_back({"POST", "/auth/signIn", Access::Anyone, SignIn});
    routes.push_back({"POST", "/auth/refresh", Access::Anyone, Refresh});
}

} // namespace vallowyn::server

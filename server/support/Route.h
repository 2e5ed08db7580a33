#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "server/support/Json.h"
#include "server/support/Refusal.h"
#include "server/support/World.h"

namespace vallowyn::server {

// One request, as its route sees it.
struct Call : World {
    std::string User;                   // Whom the token belongs to: the only source of the actor.
    std::vector<std::string> Arguments; // What stands in the place of each "*" of the route's path.
    Json Body;
    std::string Origin;
    Json Prepared; // What the route's preparation worked out, if it has one.

    // An argument that must be a whole number.
    std::int32_t IntegerArgument(std::size_t index) const;
};

// Who may call a route.
enum class Access {
    Anyone,
    SignedIn, // Needs a token.
    Player,   // Needs a token, and is subject to maintenance and to an operator's interruption.
    Planter,  // Needs a login to the tree-planting platform.
};

// Work too slow to keep every other request waiting, such as hashing a password. It runs outside the transactions.
using Preparation = std::function<Json()>;

// A method and a path, and the function that answers them.
struct Route {
    std::string_view Method;
    std::string_view Path;
    Access Callers;
    Response (*Answer)(Call&);
    std::size_t MaxBody = std::size_t{64} << 10;

    // Looks at the world in a transaction of its own, and returns the work whose result `Answer` then finds in
    // `Call::Prepared`. The world may have changed in between.
    Preparation (*Prepare)(Call&) = nullptr;
};

using Routes = std::vector<Route>;

// A value as the whole body.
Response Bare(const Json& value);

// A value in the envelope of the game server and of the tree-planting platform.
Response Ok(Json value);

// The pieces between separators, empty ones included.
std::vector<std::string> Split(std::string_view text, char separator);

} // namespace vallowyn::server

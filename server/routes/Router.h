#pragma once

#include <string>
#include <vector>

#include "server/support/Route.h"

namespace vallowyn::server {

// The route that a request is for, with the arguments that its path holds.
struct Match {
    const Route& Target;
    std::vector<std::string> Arguments;
};

// The first route with the request's method and path. Refuses the request if there is none.
Match FindRoute(const Request& request);

} // namespace vallowyn::server

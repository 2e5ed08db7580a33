#pragma once

#include <stdexcept>
#include <utility>

#include "sdk/HttpClient.h"

namespace vallowyn {

// An exchange that brought no reply, or one with an error status.
class HttpFailure : public std::runtime_error {
public:
    explicit HttpFailure(HttpResponse response)
        : std::runtime_error(response.Message()), Response(std::move(response)) {}

    HttpResponse Response;
};

} // namespace vallowyn

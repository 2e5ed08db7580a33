#pragma once

#include <exception>

#include "base/Log.h"
#include "base/async/Task.h"
#include "core/ServiceResponse.h"

namespace vallowyn {

// A call to the game server can fail its task as well as answer an error. This makes both an answer, whose code is the
// failure's message, for callers that must finish their work either way.
template <class T>
Task<ServiceResponse<T>> FailureAsError(const Scope&, Task<ServiceResponse<T>> call) {
    try {
        co_return co_await call;
    } catch (const std::exception& failure) {
        co_return Error(failure.what());
    }
}

} // namespace vallowyn

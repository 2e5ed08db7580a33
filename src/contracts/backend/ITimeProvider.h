#pragma once

#include "base/async/Task.h"

namespace vallowyn {

// Keeps the game's clock in line with the server's.
class ITimeProvider {
public:
    virtual ~ITimeProvider() = default;

    // Measures the skew once. Fails, and leaves the clock as it is, when the server does not tell its time.
    virtual Task<> UpdateTime() = 0;
};

} // namespace vallowyn

#pragma once

#include "base/Log.h"

namespace vallowyn {

// Runs a component's code so that an exception ends that call, is logged, and lets the frame go on.
template <class Action>
void Guarded(Action&& action) {
    try {
        action();
    } catch (...) {
        LogException("A component failed");
    }
}

} // namespace vallowyn

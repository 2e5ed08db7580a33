#pragma once

namespace vallowyn {

// The game has been minimised, or restored.
struct AppFocusChangedEvent {
    bool Focused = false;
};

struct AppQuitEvent {};

} // namespace vallowyn

#pragma once

#include "base/reactive/Event.h"

namespace vallowyn {

// The run is being torn down: whoever holds assets, sound or the screen lets go of them.
struct ForceRestartEvent {};

// The one way to end a run from within.
class ServerContext {
public:
    static ServerContext& Instance();

    // Tears the run down without saving, then starts again from the loading scene or quits.
    void ForceDisconnect(bool reloadOnly);

    // The last step, which is the application's to take. Both may be raised from deep inside the run that they end.
    Event<> ReloadRequested;
    Event<> QuitRequested;
};

} // namespace vallowyn

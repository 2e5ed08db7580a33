#pragma once

#include <functional>
#include <string>

#include "contracts/backend/IUserDataCache.h"

// What the backend does when the game cannot go on.
namespace vallowyn {

class IDialog;

// Does nothing before there is a save cache.
void StopSaving(PersistStoppedBy reason);

// Shows a notice that quits the game however it is closed, after `beforeQuitting` if that is given. A tool has no
// dialog: it gets a line in the log, and goes on.
void TellPlayerAndQuit(IDialog* dialog, const std::string& title, const std::string& text,
                       std::function<void()> beforeQuitting = {});

} // namespace vallowyn

/*
 * Stops saving and sends the player out of the game, as two separate steps that callers combine.
 */
#include "backend/server/EndOfRun.h"

#include <utility>

#include "base/Log.h"
#include "contracts/backend/ServerContext.h"
#include "contracts/ui/IDialog.h"

namespace vallowyn {

// Does not wait for the cache to finish stopping.
void StopSaving(PersistStoppedBy reason) {
    if (auto* cache = ServiceLocator::Get<IUserDataCache>()) cache->DisablePersistence(reason).Detach();
}

// Without a dialog the text is only logged, and neither beforeQuitting nor the disconnect runs.
void TellPlayerAndQuit(IDialog* dialog, const std::string& title, const std::string& text,
                       std::function<void()> beforeQuitting) {
    if (!dialog) return LogWarning(title + ": " + text);

    const auto quit = [beforeQuitting = std::move(beforeQuitting)](DialogButtons) {
        if (beforeQuitting) beforeQuitting();
        ServerContext::Instance().ForceDisconnect(/*reloadOnly=*/false);
    };
    dialog->Show(title, text, DialogButtons::Ok, quit, /*canBeClosed=*/true);
}

} // namespace vallowyn

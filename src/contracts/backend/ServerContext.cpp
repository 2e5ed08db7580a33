#include "contracts/backend/ServerContext.h"

#include "base/Process.h"
#include "base/reactive/MessageBroker.h"
#include "contracts/backend/IBackendManager.h"
#include "contracts/backend/IDebugConsole.h"
#include "contracts/backend/IUserDataCache.h"
#include "core/services/ServiceLocator.h"

namespace vallowyn {

ServerContext& ServerContext::Instance() {
    return Process::Get<ServerContext>();
}

void ServerContext::ForceDisconnect(bool reloadOnly) {
    // A run can end at any stage of its start-up, so none of these need be there yet.
    if (auto* console = ServiceLocator::Get<IDebugConsole>()) console->HidePanel();
    if (auto* cache = ServiceLocator::Get<IUserDataCache>()) cache->UnloadPlayerData();
    if (auto* backend = ServiceLocator::Get<IBackendManager>()) backend->Unload();

    MessageBroker::Default().Publish(ForceRestartEvent());
    (reloadOnly ? ReloadRequested : QuitRequested).Raise();
}

} // namespace vallowyn

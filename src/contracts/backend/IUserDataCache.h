#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "base/async/Task.h"
#include "base/collections/OrderedMap.h"
#include "base/reflect/Enum.h"
#include "contracts/backend/IPersistableService.h"
#include "contracts/backend/UserDataResponse.h"
#include "core/services/ServiceInterfaces.h"
#include "core/services/ServiceLocator.h"

namespace vallowyn {

// The reasons for which saving stops. The last three are never cleared: they end with the run.
VALLOWYN_FLAGS(PersistStoppedBy, None = 0, Internal = 1, Narrative = 2, ContextLoader = 4, DebugPanel = 8,
               PlayerReset = 16, Maintenance = 32, TimeOut = 64);

// The state of the save at one moment. Both maps are keyed by section name: the group, a slash and the section's key.
struct SaveSnapshot {
    // Of every section, whether it is to be sent or not.
    OrderedMap<std::string, std::string> Hashes;
    OrderedMap<std::string, std::string> Sections;
};

// The client's side of the player's save: it hands each service its section, and uploads those that have changed.
class IUserDataCache {
public:
    // The stored setting whose text replaces the next download of the save, outside production.
    static constexpr const char* DebugOverwriteUserDataKey = "overwrite_userdata";

    virtual ~IUserDataCache() = default;

    // Adds a service's section to the save, and puts the service into the locator under the given interface.
    template <class Interface, class Service>
    Service& AddService(Service& service) {
        AddSection(service);
        ServiceLocator::Register<Interface>(service);
        if constexpr (std::derived_from<Service, IInitializable>) AddInitializableService(service);
        return service;
    }

    // Sections are loaded and saved in the order of adding. Throws when the key is taken.
    virtual void AddSection(IPersistableService& service) = 0;

    // These are initialised after every load, in the order of adding.
    virtual void AddInitializableService(IInitializable& initializable) = 0;

    // Nothing is uploaded from here on until LoadPlayerData has loaded that context's sections.
    virtual void SetCurrentGameContext(const std::string& context) = 0;

    // No save means a new player, whose defaults are uploaded at once.
    virtual Task<bool> LoadPlayerData(std::optional<UserDataResponse> playerData) = 0;

    // Forgets every service and stops all automatic saves, without saving.
    virtual void UnloadPlayerData() = 0;

    // Starts an upload; either callback may be empty, and one that touches its giver must be guarded by it.
    //
    // While saving is stopped or under way, an ordinary save is skipped and counts as ok. A forced one ignores the
    // reasons, and waits for its turn.
    virtual void Persist(std::function<void()> onOk = {}, std::function<void(const std::string&)> onError = {},
                         bool force = false) = 0;

    // An ordinary save that is not skipped while another is under way, but waits for it: what changes while the game
    // is put away or closed may otherwise never be saved.
    virtual void PersistAfterUploads() = 0;

    // Adds the reason at once, then waits for the uploads under way; it is cancelled if they last over ten seconds.
    virtual Task<> DisablePersistence(PersistStoppedBy caller) = 0;
    virtual void EnablePersistence(PersistStoppedBy caller) = 0;

    virtual SaveSnapshot GetDataForPersistence(bool includeUnchanged) = 0;

    // Saves this text as the service's section in the current context, whatever the service holds, until the section
    // is released. A story that lends the island's services to another map holds their sections, so that the save
    // keeps the island. Other contexts save their own data; coming back to this one loads the held text, which then
    // is the service's own again and no longer held.
    virtual void HoldSection(const IPersistableService& service, std::string text) = 0;
    virtual void ReleaseSection(const IPersistableService& service) = 0;
    virtual bool IsHeld(const IPersistableService& service) const = 0;

    virtual bool IsStopped() const = 0;
    virtual bool IsFlushing() const = 0;

    // Whether an upload is running or waiting for its turn. An application that quits waits for this to end.
    virtual bool IsPersisting() const = 0;

    // Whether the services hold the player's data, and no change of context is about to replace it.
    virtual bool IsPlayerDataLoaded() const = 0;

    // Whether the player is loaded, and an ordinary save would start now.
    virtual bool CanPersist() const = 0;

    // Why the last upload that ended did not land, in the player's words; none when it landed, or before the first.
    virtual std::optional<std::string> LastSaveProblem() const = 0;

    // Unix seconds.
    virtual std::int64_t PlayerCreatedAt() const = 0;
    virtual std::int64_t LastPersistedAt() const = 0;

    // For developers: delete the whole save, or replace it at the next start. Both quit the game.
    virtual void DebugClearData() = 0;
    virtual void DebugOverwriteState(const std::string& playerData) = 0;
};

} // namespace vallowyn

#pragma once

#include <string>

#include "base/async/Task.h"
#include "core/services/ServiceInterfaces.h"

namespace vallowyn {

// A service with a section of its own in the player's save.
//
// On every change of context each service loads its section, or creates the defaults where there is none; then each
// runs its post-load step. A task that fails here fails the whole change, and nothing is saved.
class IPersistableService : public virtual IStaticDataService {
public:
    // True for a service that keeps its data on the backend by itself: its section is loaded, but never uploaded.
    virtual bool ManagedData() const { return false; }

    virtual std::string GetPersistenceKey() const = 0;

    // False for a section that all contexts share.
    virtual bool IsContextualData() const { return true; }

    virtual Task<> LoadUserData(std::string userDataJson) = 0;
    virtual Task<> CreateDefaultUserData() = 0;
    virtual Task<> PostLoadUserData() = 0;

    // Asked every few seconds. The same state must give the same text, or the section is uploaded each time.
    virtual std::string GetDataForPersistence() = 0;
};

} // namespace vallowyn

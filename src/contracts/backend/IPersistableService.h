#pragma once

#include <map>
#include <optional>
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

    // For a shared section that a save still holds in its contexts instead, as older saves do: the text to load in
    // its place, made from each context's text (by context); none, for the defaults. Throws if a text cannot be read.
    virtual std::optional<std::string> FoldContextSections(const std::map<std::string, std::string>& byContext) const {
        (void)byContext;
        return std::nullopt;
    }

    virtual Task<> LoadUserData(std::string userDataJson) = 0;
    virtual Task<> CreateDefaultUserData() = 0;
    virtual Task<> PostLoadUserData() = 0;

    // Asked every few seconds. The same state must give the same text, or the section is uploaded each time.
    virtual std::string GetDataForPersistence() = 0;
};

} // namespace vallowyn

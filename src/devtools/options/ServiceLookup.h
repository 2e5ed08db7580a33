#pragma once

#include <string_view>

#include "core/logging/Logger.h"
#include "core/services/ServiceLocator.h"

namespace vallowyn {

// The developer tab's log.
inline constexpr Logger DevLog("DeveloperOptionsTab");

// The game's service of that interface, from the locator or else the application's container; null before the
// start-up has made it.
template <class Service>
Service* FindService() {
    if (auto* found = ServiceLocator::Get<Service>()) return found;
    return ServiceContainer::Application().Resolve<Service>();
}

// The same, and a warning such as "Reward Service isn't active yet." when it is missing.
template <class Service>
Service* RequireService(std::string_view serviceName) {
    Service* found = FindService<Service>();
    if (!found) DevLog.Warn("{} isn't active yet.", serviceName);
    return found;
}

} // namespace vallowyn

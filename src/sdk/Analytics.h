#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "base/async/Task.h"

namespace vallowyn {

struct AnalyticsParameter {
    std::string Name;

    // The first alternative is a text parameter without a value.
    std::variant<std::monostate, std::int64_t, double, std::string> Value;

    bool operator==(const AnalyticsParameter&) const = default;
};

// Records what players do.
class IAnalytics {
public:
    virtual ~IAnalytics() = default;

    virtual void SetCollectionEnabled(bool enabled) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    virtual Task<std::string> GetInstanceId() = 0;
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
};

using AttributionValues = std::vector<std::pair<std::string, std::string>>;

// Records the few events that tell which advertising brought a player. The keys that name the app to the service are
// settings of the implementation.
class IAttribution {
public:
    virtual ~IAttribution() = default;

    virtual void Start(const std::string& customerUserId) = 0;
    virtual void SendEvent(const std::string& name, const AttributionValues& values) = 0;
    virtual void SetUninstallToken(const std::string& token) = 0;
};

} // namespace vallowyn

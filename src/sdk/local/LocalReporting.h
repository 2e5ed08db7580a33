#pragma once

#include <string>
#include <vector>

#include "sdk/Analytics.h"
#include "sdk/CrashReporter.h"
#include "sdk/local/Journal.h"

namespace vallowyn {

// Keeps analytics events in the profile, and sends them nowhere.
class LocalAnalytics final : public IAnalytics {
public:
    explicit LocalAnalytics(Profile& profile);

    void SetCollectionEnabled(bool enabled) override { _isEnabled = enabled; }
    void SetUserId(const std::string& userId) override { _userId = userId; }
    Task<std::string> GetInstanceId() override { return CompletedTask(_instanceId); }
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;

    const Journal& Records() const { return _journal; }

private:
    Journal _journal;
    std::string _instanceId;
    std::string _userId;
    bool _isEnabled = true;
};

// Keeps attribution events in the profile, and sends them nowhere.
class LocalAttribution final : public IAttribution {
public:
    explicit LocalAttribution(Profile& profile) : _journal(profile, "attribution") {}

    void Start(const std::string& customerUserId) override { _userId = customerUserId; }
    void SendEvent(const std::string& name, const AttributionValues& values) override;
    void SetUninstallToken(const std::string& token) override;

    const Journal& Records() const { return _journal; }

private:
    Journal _journal;
    std::string _userId;
};

// Keeps error reports in the profile, where a player can find them for a bug report.
class LocalCrashReporter final : public ICrashReporter {
public:
    explicit LocalCrashReporter(Profile& profile) : _journal(profile, "errors") {}

    void SetUserId(const std::string& userId) override { _userId = userId; }
    void SetCustomKey(const std::string& key, const std::string& value) override { _keys[key] = value; }
    void RecordNonFatal(const std::string& message, const std::string& stackTrace) override;

    const Journal& Records() const { return _journal; }

private:
    Journal _journal;
    std::string _userId;
    JsonObject _keys;
};

} // namespace vallowyn

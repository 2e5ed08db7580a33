#pragma once

#include <string>

#include "base/async/Task.h"
#include "core/telemetry/Telemetry.h"

namespace vallowyn {

class IAnalytics;
class IAttribution;

// Passes one sign-in's events on to analytics and attribution, under a session id that ties them together.
class TelemetrySender final : public Scope, public TelemetryAPI {
public:
    TelemetrySender(IAnalytics& analytics, IAttribution& attribution, const std::string& userId);

    using TelemetryAPI::LogTelemetry;
    void LogTelemetry(const TelemetryEvent& telemetry) override;
    void LogAttributionEvent(const TelemetryEvent& telemetry) override;

private:
    Task<> LogInstanceId();

    IAnalytics& _analytics;
    IAttribution& _attribution;
    std::string _sessionId;
};

} // namespace vallowyn

/*
 * Forwards each event to one of two services: LogTelemetry sends analytics the whole payload plus
 * the session id made at construction, while LogAttributionEvent sends attribution the payload
 * alone, as text and without its null values.
 */
#include "backend/telemetry/TelemetrySender.h"

#include <vector>

#include "backend/server/GuidProvider.h"
#include "core/logging/Logger.h"
#include "sdk/Analytics.h"

namespace vallowyn {
namespace {

constexpr Logger TelemetrySenderLog("TelemetryAPI");

} // namespace

TelemetrySender::TelemetrySender(IAnalytics& analytics, IAttribution& attribution, const std::string& userId)
    : _analytics(analytics), _attribution(attribution), _sessionId(GuidProvider().GetNext()) {
    _attribution.Start(userId);
    LogAttributionEvent(TelemetryEvent("af_session"));
    _analytics.SetUserId(userId);
    LogInstanceId().Detach();
}

Task<> TelemetrySender::LogInstanceId() {
    const Task<std::string> request = _analytics.GetInstanceId();
    // Waiting for the request to settle, rather than for its result, lets a failure be tested on
    // the next line; a failed request then just logs no id.
    co_await request.Settled();
    if (!request.Failure()) TelemetrySenderLog.Debug("AnalyticsInstanceId: {}", request.Result());
}

void TelemetrySender::LogTelemetry(const TelemetryEvent& telemetry) {
    // The session id goes first, so an event with an empty payload still carries one parameter.
    std::vector<AnalyticsParameter> parameters{{"bq_session", _sessionId}};
    for (const auto& [name, value] : telemetry.Payload) parameters.push_back({name, value.Value()});
    _analytics.LogEvent(telemetry.Name, parameters);
}

void TelemetrySender::LogAttributionEvent(const TelemetryEvent& telemetry) {
    AttributionValues values;
    for (const auto& [name, value] : telemetry.Payload) {
        if (!value.IsNull()) values.emplace_back(name, value.Text());
    }
    _attribution.SendEvent(telemetry.Name, values);
}

} // namespace vallowyn

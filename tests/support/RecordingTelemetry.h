/*
 * Records telemetry in two separate lists, ordinary events and attribution events, each in the
 * order of arrival.
 */
#pragma once

#include <string>
#include <vector>

#include "core/telemetry/Telemetry.h"

namespace vallowyn {

// Keeps the events that it is sent.
struct RecordingTelemetry final : TelemetryAPI {
    using TelemetryAPI::LogTelemetry;
    void LogTelemetry(const TelemetryEvent& telemetry) override { Events.push_back(telemetry); }
    void LogAttributionEvent(const TelemetryEvent& telemetry) override { AttributionEvents.push_back(telemetry); }

    // Covers the ordinary events alone; a name sent twice appears twice, so tests can check order
    // and repeats.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const TelemetryEvent& event : Events) names.push_back(event.Name);
        return names;
    }

    std::vector<TelemetryEvent> Events;
    std::vector<TelemetryEvent> AttributionEvents;
};

} // namespace vallowyn

#pragma once

#include <cstdint>
#include <utility>

#include "core/services/ServiceLocator.h"
#include "core/telemetry/Telemetry.h"
#include "core/time/TimeHelper.h"

namespace vallowyn {

// Sends an event through the present telemetry sender. Before the first sign-in there is none, and nothing is sent.
inline void ReportIfSignedIn(TagEvent event, TelemetryPayload payload = {}) {
    if (auto* telemetry = ServiceLocator::Get<TelemetryAPI>()) telemetry->LogTelemetry(event, std::move(payload));
}

// Measures the "Elapsed" of a telemetry event.
class ElapsedTime {
public:
    std::int64_t Milliseconds() const { return TimeHelper::CurrentUTCTimeInMilliseconds() - _startedAt; }

private:
    std::int64_t _startedAt = TimeHelper::CurrentUTCTimeInMilliseconds();
};

} // namespace vallowyn

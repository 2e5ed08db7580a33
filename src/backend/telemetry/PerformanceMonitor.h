#pragma once

#include <functional>

#include "base/async/Scope.h"

namespace vallowyn {

class IDevice;
class TelemetryAPI;

// Reports the frame rate, the memory in use and the frame's timing every ten seconds.
class PerformanceMonitor final : public Scope {
public:
    // The quality level is the one in the player's settings, and is asked for with each report.
    PerformanceMonitor(TelemetryAPI& telemetry, const IDevice& device, std::function<int()> qualityLevel);

private:
    static constexpr float SnapshotRateInSeconds = 10;

    void CountFrame(float seconds);
    void SendSnapshot();

    TelemetryAPI& _telemetry;
    const IDevice& _device;
    std::function<int()> _qualityLevel;
    int _fpsDataPointCount = 0;
    float _fpsSum = 0;
    float _snapshotTimeRemaining = SnapshotRateInSeconds;
};

} // namespace vallowyn

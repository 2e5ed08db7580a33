/*
 * Samples every frame and sends an averaged snapshot to telemetry at a fixed interval. The
 * constructor hooks CountFrame to the frame loop's update; it adds up rates until the time has run
 * out, has SendSnapshot read the sums, and then starts over. Memory, frame timing and quality
 * level are read only at the moment of sending.
 */
#include "backend/telemetry/PerformanceMonitor.h"

#include <cstdint>
#include <utility>

#include "base/async/FrameLoop.h"
#include "core/tags/TagEvent.h"
#include "core/telemetry/Telemetry.h"
#include "sdk/Device.h"

namespace vallowyn {
namespace {

// Rounds down: 1,572,864 bytes, one and a half megabytes, give 1.
std::int64_t WholeMegabytes(std::int64_t bytes) {
    return bytes / 1024 / 1024;
}

} // namespace

PerformanceMonitor::PerformanceMonitor(TelemetryAPI& telemetry, const IDevice& device,
                                       std::function<int()> qualityLevel)
    : _telemetry(telemetry), _device(device), _qualityLevel(std::move(qualityLevel)) {
    FrameLoop::Current().On(FramePhase::Update).Subscribe(*this, [this] {
        CountFrame(FrameLoop::Current().DeltaTime());
    });
}

void PerformanceMonitor::CountFrame(float seconds) {
    // A frame of no length has no rate.
    if (seconds <= 0) return;

    // This averages rates, not time: frames of 0.01 and 0.03 seconds count as 100 and 33.3, which
    // makes 66.7 and not 50.
    _fpsSum += 1 / seconds;
    ++_fpsDataPointCount;
    _snapshotTimeRemaining -= seconds;
    if (_snapshotTimeRemaining > 0) return;

    // Must come before the reset, since it reads the sums. At least this frame has been counted,
    // so the average never divides by zero.
    SendSnapshot();
    _fpsSum = 0;
    _fpsDataPointCount = 0;
    _snapshotTimeRemaining = SnapshotRateInSeconds;
}

void PerformanceMonitor::SendSnapshot() {
    const MemoryUsage memory = _device.Memory();
    const FrameTiming timing = _device.LatestFrameTiming();
    _telemetry.LogTelemetry(TagEvent::DeviceMetrics, {{"FPS", _fpsSum / static_cast<float>(_fpsDataPointCount)},
                                                      {"ManagedHeapCurrentMb", WholeMegabytes(memory.HeapUsedBytes)},
                                                      {"ManagedHeapMaxMb", WholeMegabytes(memory.HeapSizeBytes)},
                                                      {"MemoryCurrentMb", WholeMegabytes(memory.AllocatedBytes)},
                                                      {"MemoryMaxMb", WholeMegabytes(memory.ReservedBytes)},
                                                      {"QualityLevel", _qualityLevel()},
                                                      {"CpuFrameTime", timing.CpuMilliseconds},
                                                      {"GpuFrameTime", timing.GpuMilliseconds}});
}

} // namespace vallowyn

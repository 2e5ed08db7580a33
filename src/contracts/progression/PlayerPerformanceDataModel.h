#pragma once

#include <optional>
#include <vector>

namespace vallowyn {

template <class T>
class Fields;

// The frames of one sample period. Times are in milliseconds.
struct FrameDataModel {
    float BestFPS = 0;
    float AverageFPS = 0;
    float WorstFPS = 0;
    float BestMS = 0;
    float AverageMS = 0;
    float WorstMS = 0;
    double CpuFrameTime = 0;
    float CpuFrameComplete = 0;
    float CpuPresentCalled = 0;
    double GpuFrameTime = 0;

    static void Describe(Fields<FrameDataModel>& fields);
};

// The summary of a frame capture, which a developer saves with the player.
struct PlayerPerformanceDataModel {
    float AverageFPS = 0;
    float BestFPS = 0;
    float WorstFPS = 0;
    double AverageCPUTiming = 0;
    double BestCPUTiming = 0;
    double WorstCPUTiming = 0;
    double AverageGPUTiming = 0;
    double BestGPUTiming = 0;
    double WorstGPUTiming = 0;
    std::optional<std::vector<FrameDataModel>> SessionsFrames;

    static void Describe(Fields<PlayerPerformanceDataModel>& fields);
};

} // namespace vallowyn

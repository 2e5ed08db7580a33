/*
 * Binds the figures of a frame capture to the keys they are saved under. The summary holds its
 * sample periods as a list of FrameDataModel, so the two descriptions together give the shape of
 * the saved data. The keys are spelled like the members, but they are separate strings: renaming a
 * member leaves the saved form as it is, while changing a key stops it from matching data saved
 * earlier.
 */
#include "contracts/progression/PlayerPerformanceDataModel.h"

#include "base/reflect/Fields.h"

namespace vallowyn {

void FrameDataModel::Describe(Fields<FrameDataModel>& fields) {
    fields.Field("BestFPS", &FrameDataModel::BestFPS)
        .Field("AverageFPS", &FrameDataModel::AverageFPS)
        .Field("WorstFPS", &FrameDataModel::WorstFPS)
        .Field("BestMS", &FrameDataModel::BestMS)
        .Field("AverageMS", &FrameDataModel::AverageMS)
        .Field("WorstMS", &FrameDataModel::WorstMS)
        .Field("CpuFrameTime", &FrameDataModel::CpuFrameTime)
        .Field("CpuFrameComplete", &FrameDataModel::CpuFrameComplete)
        .Field("CpuPresentCalled", &FrameDataModel::CpuPresentCalled)
        .Field("GpuFrameTime", &FrameDataModel::GpuFrameTime);
}

// SessionsFrames is optional, so a summary without frames differs from one with an empty list.
void PlayerPerformanceDataModel::Describe(Fields<PlayerPerformanceDataModel>& fields) {
    fields.Field("AverageFPS", &PlayerPerformanceDataModel::AverageFPS)
        .Field("BestFPS", &PlayerPerformanceDataModel::BestFPS)
        .Field("WorstFPS", &PlayerPerformanceDataModel::WorstFPS)
        .Field("AverageCPUTiming", &PlayerPerformanceDataModel::AverageCPUTiming)
        .Field("BestCPUTiming", &PlayerPerformanceDataModel::BestCPUTiming)
        .Field("WorstCPUTiming", &PlayerPerformanceDataModel::WorstCPUTiming)
        .Field("AverageGPUTiming", &PlayerPerformanceDataModel::AverageGPUTiming)
        .Field("BestGPUTiming", &PlayerPerformanceDataModel::BestGPUTiming)
        .Field("WorstGPUTiming", &PlayerPerformanceDataModel::WorstGPUTiming)
        .Field("SessionsFrames", &PlayerPerformanceDataModel::SessionsFrames);
}

} // namespace vallowyn

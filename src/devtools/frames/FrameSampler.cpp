/*
 * Turns frame durations into sample periods, and the periods into one summary for the player's
 * record. AddFrame gathers running figures until the period is long enough, then stores a record
 * and starts again. Summarize works over those records rather than over single frames, and
 * ReportAllFrameData puts its result into the player model before asking for a save.
 */
#include "devtools/frames/FrameSampler.h"

#include <algorithm>

#include "base/text/Numbers.h"
#include "contracts/backend/IUserDataCache.h"
#include "contracts/progression/ISharedPlayerService.h"
#include "contracts/progression/SharedPlayerModel.h"
#include "core/logging/Logger.h"

namespace vallowyn {
namespace {

constexpr Logger FrameSamplerLog("FrameCaptureProfileTool");

std::string Figure(const std::optional<double>& milliseconds) {
    return milliseconds ? NumberText(*milliseconds, "00.00") : "unavailable";
}

// The periods must not be empty here or in the two below; Summarize checks that before it calls
// them.
template <class Value>
double Mean(const std::vector<FrameDataModel>& periods, Value FrameDataModel::* field) {
    double sum = 0;
    for (const FrameDataModel& period : periods) sum += double(period.*field);
    return sum / double(periods.size());
}

template <class Value>
Value Least(const std::vector<FrameDataModel>& periods, Value FrameDataModel::* field) {
    return std::ranges::min(periods, {}, field).*field;
}

template <class Value>
Value Most(const std::vector<FrameDataModel>& periods, Value FrameDataModel::* field) {
    return std::ranges::max(periods, {}, field).*field;
}

} // namespace

// The rate text changes with every frame, the detail text when a period closes.
bool FrameSampler::AddFrame(float seconds, const FrameTimings& latest) {
    _rateText = "Current FPS: " + NumberText(1.0 / double(seconds), "00");
    ++_frames;
    _duration += seconds;
    _bestDuration = std::min(_bestDuration, seconds);
    _worstDuration = std::max(_worstDuration, seconds);
    // The frame that reaches the limit counts whole in the period it closes, so a period may run
    // longer than the sample duration. The averages therefore divide by the time really gathered.
    if (_duration < _sampleDuration) return false;

    // The shortest frame gives the best rate and the longest the worst. With a one-second period,
    // frames of 0.25, 0.25 and 0.5 seconds give a best of 4 FPS, an average of 3 and a worst of 2,
    // or 250, about 333 and 500 ms. The CPU and GPU times are those passed with the closing frame,
    // not averages, and a missing one is stored as 0.
    const FrameDataModel period{
        .BestFPS = 1 / _bestDuration,
        .AverageFPS = float(_frames) / _duration,
        .WorstFPS = 1 / _worstDuration,
        .BestMS = _bestDuration * 1000,
        .AverageMS = _duration * 1000 / float(_frames),
        .WorstMS = _worstDuration * 1000,
        .CpuFrameTime = latest.CpuFrameTime.value_or(0),
        .GpuFrameTime = latest.GpuFrameTime.value_or(0),
    };
    _detailText = "FPS\nBest: " + NumberText(period.BestFPS, "00") +
                  "\nAverage: " + NumberText(period.AverageFPS, "00") +
                  "\nWorst: " + NumberText(period.WorstFPS, "00") + "\n\nMS\nBest: " + NumberText(period.BestMS, "00") +
                  "\nAverage: " + NumberText(period.AverageMS, "00") + "\nWorst: " + NumberText(period.WorstMS, "00");
    _periods.push_back(period);

    _frames = 0;
    _duration = 0;
    _worstDuration = 0;
    // Starts at the largest float so that the next frame's duration replaces it; from 0 the
    // minimum would never move.
    _bestDuration = std::numeric_limits<float>::max();
    return true;
}

std::string TimingText(const FrameTimings& timings) {
    return "Frame timings of this shell" + ("\nCPU: " + Figure(timings.CpuFrameTime)) +
           "\nCPU time frame complete: " + Figure(timings.CpuFrameComplete) +
           "\nCPU time present called: " + Figure(timings.CpuPresentCalled) + "\nGPU: " + Figure(timings.GpuFrameTime);
}

// Every period weighs the same, however many frames it had: averages of 60 and 30 FPS give 45. For
// rates the best is the highest value, for timings the lowest.
std::optional<PlayerPerformanceDataModel> Summarize(const std::vector<FrameDataModel>& periods) {
    if (periods.empty()) return std::nullopt;
    return PlayerPerformanceDataModel{
        .AverageFPS = float(Mean(periods, &FrameDataModel::AverageFPS)),
        .BestFPS = Most(periods, &FrameDataModel::BestFPS),
        .WorstFPS = Least(periods, &FrameDataModel::WorstFPS),
        .AverageCPUTiming = Mean(periods, &FrameDataModel::CpuFrameTime),
        .BestCPUTiming = Least(periods, &FrameDataModel::CpuFrameTime),
        .WorstCPUTiming = Most(periods, &FrameDataModel::CpuFrameTime),
        .AverageGPUTiming = Mean(periods, &FrameDataModel::GpuFrameTime),
        .BestGPUTiming = Least(periods, &FrameDataModel::GpuFrameTime),
        .WorstGPUTiming = Most(periods, &FrameDataModel::GpuFrameTime),
        .SessionsFrames = std::nullopt,
    };
}

bool ReportAllFrameData(const std::vector<FrameDataModel>& periods, ISharedPlayerService& players,
                        IUserDataCache& saves) {
    const std::optional<PlayerPerformanceDataModel> summary = Summarize(periods);
    const auto player = players.GetPlayer();
    if (!summary || !player) return false;
    // Set before Persist, so that the forced save finds the summary already in the model.
    player->LastSessionPerformance = summary;
    saves.Persist({}, {}, /*force=*/true);
    FrameSamplerLog.Info("Persisted to player: " + player->UserId);
    return true;
}

} // namespace vallowyn

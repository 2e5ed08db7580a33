#pragma once

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "contracts/progression/PlayerPerformanceDataModel.h"
#include "devtools/console/ConsoleHost.h"

namespace vallowyn {

class ISharedPlayerService;
class IUserDataCache;

// Counts frames into sample periods, and keeps one record per period. It grows by one small record per period.
class FrameSampler {
public:
    explicit FrameSampler(float sampleDuration = 1) : _sampleDuration(sampleDuration) {}

    // Answers whether the frame closed a period.
    bool AddFrame(float seconds, const FrameTimings& latest);

    // "Current FPS: 60"
    const std::string& RateText() const { return _rateText; }
    // The best, average and worst of the last closed period; empty before the first.
    const std::string& DetailText() const { return _detailText; }
    const std::vector<FrameDataModel>& Periods() const { return _periods; }

private:
    float _sampleDuration;
    int _frames = 0;
    float _duration = 0;
    float _bestDuration = std::numeric_limits<float>::max();
    float _worstDuration = 0;
    std::string _rateText;
    std::string _detailText;
    std::vector<FrameDataModel> _periods;
};

// The shell's timings, with "unavailable" for each that it cannot measure.
std::string TimingText(const FrameTimings& timings);

// Nothing before the first period has closed.
std::optional<PlayerPerformanceDataModel> Summarize(const std::vector<FrameDataModel>& periods);

// Writes the summary into the shared player record and saves at once. Answers false, and writes nothing, when there is
// no summary yet or no player.
bool ReportAllFrameData(const std::vector<FrameDataModel>& periods, ISharedPlayerService& players,
                        IUserDataCache& saves);

} // namespace vallowyn

/*
 * Each update feeds the unscaled frame time to the sampler, together with the timings that the
 * last late update fetched from the console. The console is given a pointer to the stats, held
 * from enabling to disabling. The sample duration must be set before creation, when the sampler is
 * built from it.
 */
#include "devtools/screens/FrameCaptureProfileTool.h"

#include "base/async/FrameLoop.h"
#include "contracts/backend/IUserDataCache.h"
#include "contracts/progression/ISharedPlayerService.h"
#include "core/services/ServiceContainer.h"
#include "core/services/ServiceLocator.h"
#include "devtools/console/DebugConsole.h"

namespace vallowyn {

void FrameCaptureProfileTool::Describe(Fields<FrameCaptureProfileTool>& fields) {
    fields.Field("sampleDuration", &FrameCaptureProfileTool::_sampleDuration);
}

void FrameCaptureProfileTool::OnCreated() {
    _sampler = FrameSampler(_sampleDuration);
}

void FrameCaptureProfileTool::OnEnabled() {
    DebugConsole::Current().SetFrameStats(&_stats);
}

void FrameCaptureProfileTool::OnDisabled() {
    DebugConsole& console = DebugConsole::Current();
    // Another tool may have registered its stats since, and those must stay.
    if (console.GetFrameStats() == &_stats) console.SetFrameStats(nullptr);
}

// The frame as it really lasted, whatever the game's time scale.
void FrameCaptureProfileTool::OnUpdate(float) {
    _sampler.AddFrame(FrameLoop::Current().UnscaledDeltaTime(), _latest);
    _stats.Rate = _sampler.RateText();
    _stats.Detail = _sampler.DetailText();
}

void FrameCaptureProfileTool::OnLateUpdate(float) {
    _latest = DebugConsole::Current().LatestFrameTimings();
    _stats.Timing = TimingText(_latest);
}

bool FrameCaptureProfileTool::ReportAllFrameData() {
    auto* players = ServiceContainer::Application().Resolve<ISharedPlayerService>();
    auto* saves = ServiceLocator::Get<IUserDataCache>();
    // The qualified name picks the free function; unqualified, the call would find this method
    // instead.
    return players && saves && vallowyn::ReportAllFrameData(_sampler.Periods(), *players, *saves);
}

} // namespace vallowyn

#pragma once

#include "devtools/options/FrameCaptureControl.h"
#include "devtools/screens/FrameCaptureProfileTool.h"
#include "engine/scene/Handle.h"

namespace vallowyn {

// Makes and removes the frame tracker, an object of the template "Prefabs/FrameTracker" that carries the frame-capture
// tool. It outlives scene loads; a restart, which clears the scene, ends it too.
class FrameTracker final : public IFrameCaptureControl {
public:
    static constexpr const char* TemplatePath = "Prefabs/FrameTracker";

    bool IsRunning() const override { return static_cast<bool>(_tool); }
    void Start() override;
    void Stop() override;
    bool ReportAllFrameData() override;

    FrameCaptureProfileTool* Tool() const { return _tool.Get(); }

private:
    Handle<FrameCaptureProfileTool> _tool;
};

} // namespace vallowyn

#pragma once

#include "devtools/frames/FrameSampler.h"
#include "engine/scene/Component.h"

namespace vallowyn {

// An overlay of the frame rate and frame times while the game runs. It keeps one record per sample period from its
// creation on, and on request writes their summary into the shared player record, which travels in the save.
class FrameCaptureProfileTool final : public Component {
public:
    static void Describe(Fields<FrameCaptureProfileTool>& fields);

    bool ReportAllFrameData();
    const FrameSampler& Sampler() const { return _sampler; }

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate(float deltaTime) override;
    void OnLateUpdate(float deltaTime) override;

    float _sampleDuration = 1;
    FrameSampler _sampler;
    FrameTimings _latest;
    FrameStats _stats;
};

} // namespace vallowyn

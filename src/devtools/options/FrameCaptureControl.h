#pragma once

namespace vallowyn {

// The frame-capture overlay, as the developer tab starts, stops and reads it. The scene keeps the tool itself.
class IFrameCaptureControl {
public:
    virtual ~IFrameCaptureControl() = default;

    virtual bool IsRunning() const = 0;
    virtual void Start() = 0;
    virtual void Stop() = 0;
    // Writes the running tool's summary into the player record; false when there is none yet.
    virtual bool ReportAllFrameData() = 0;
};

} // namespace vallowyn

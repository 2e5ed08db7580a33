#pragma once

namespace vallowyn {

class SoundSystem;

// Feeds a sound system to the speakers for as long as it lives. Without a device it says so once and does nothing.
class SoundOutput {
public:
    explicit SoundOutput(SoundSystem& sounds);
    ~SoundOutput();
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    bool HasDevice() const { return _device != 0; }
    void SetPaused(bool isPaused);

private:
    bool _hasDriver;
    unsigned _device = 0;
};

} // namespace vallowyn

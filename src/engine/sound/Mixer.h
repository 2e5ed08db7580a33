#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/sound/Score.h"

namespace vallowyn {

// The settings of one sound instance. Only the game's thread writes them, and only through the mixer.
struct MixerChannel {
    std::shared_ptr<const Score> Source;
    std::vector<float> Values; // of the score's parameters
    float Volume = 1;
};

// What is sounding now. It is the one thing that the game's thread and the sound device's share, and locks itself.
class Mixer {
public:
    void Start(const std::shared_ptr<MixerChannel>& channel);
    void FadeOut(const MixerChannel& channel, float seconds);
    bool IsPlaying(const MixerChannel& channel) const;
    void SetVolume(MixerChannel& channel, float volume);
    void SetValue(MixerChannel& channel, size_t parameter, float value);

    void SetBus(std::string_view name, float level);
    std::optional<float> Bus(std::string_view name) const;

    void Mix(std::span<float> samples);
    void PassSilently(double seconds);

private:
    struct Voice {
        std::shared_ptr<const MixerChannel> Channel;
        double Time = 0;
        float Gain = -1; // as last heard; below 0 before the first sample
        float Fade = 1;
        float FadePerSecond = 0;
    };

    float TargetGain(const MixerChannel& channel) const;
    void MixVoice(Voice& voice, std::span<float> samples);
    void Advance(double seconds);

    mutable std::mutex _mutex;
    std::vector<Voice> _voices;
    std::map<std::string, float, std::less<>> _buses;
    std::vector<float> _scratch;
    bool _isHeard = false;
};

} // namespace vallowyn

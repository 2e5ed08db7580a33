/*
 * Mixes the sounding voices into the device's buffer, one sample per time step. The game's thread
 * starts, fades and adjusts channels while Mix reads them, so each public method takes the mutex
 * and the private ones rely on it being held. Mix renders each voice from its current time and
 * only then lets Advance move the clocks and drop voices that have ended.
 */
#include "engine/sound/Mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/sound/SoundSystem.h"

namespace vallowyn {
namespace {

constexpr double SampleSeconds = 1.0 / SoundSystem::SampleRate;
constexpr float LoudestBus = 10;

// Cutting a sound off, or changing its volume at a stroke, would click.
constexpr float QuickestFade = 0.005f;
// Closes 0.2% of the gap per sample, so about 37% of a volume jump is left after 500 samples.
constexpr float GainFollowing = 0.002f; // per sample

float Factor(const MixerChannel& channel, bool ofPitch) {
    // Values and the score's parameters are matched by index. With no parameter of the asked kind
    // the factor stays 1.
    float factor = 1;
    for (size_t i = 0; i < channel.Values.size(); ++i) {
        const ScoreParameter& parameter = channel.Source->Parameters[i];
        if (parameter.DrivesPitch == ofPitch) factor *= parameter.FactorAt(channel.Values[i]);
    }
    return factor;
}

} // namespace

void Mixer::Start(const std::shared_ptr<MixerChannel>& channel) {
    // A restart fades the channel's old voices instead of cutting them. It must come before the
    // lock, because FadeOut takes the same mutex, which is not recursive.
    FadeOut(*channel, 0);
    const std::lock_guard lock(_mutex);
    _voices.push_back({channel});
}

void Mixer::FadeOut(const MixerChannel& channel, float seconds) {
    const std::lock_guard lock(_mutex);
    // A voice with a gain below 0 has not been heard yet, so it can go at once without a click.
    std::erase_if(_voices, [&](const Voice& voice) { return voice.Channel.get() == &channel && voice.Gain < 0; });
    for (Voice& voice : _voices)
        if (voice.Channel.get() == &channel)
            voice.FadePerSecond = std::max(voice.FadePerSecond, 1 / std::max(seconds, QuickestFade));
}

bool Mixer::IsPlaying(const MixerChannel& channel) const {
    const std::lock_guard lock(_mutex);
    // A voice that is fading out no longer counts as playing, though it may still be heard.
    return std::ranges::any_of(
        _voices, [&](const Voice& voice) { return voice.Channel.get() == &channel && voice.FadePerSecond == 0; });
}

void Mixer::SetVolume(MixerChannel& channel, float volume) {
    const std::lock_guard lock(_mutex);
    channel.Volume = volume;
}

void Mixer::SetValue(MixerChannel& channel, size_t parameter, float value) {
    const std::lock_guard lock(_mutex);
    channel.Values[parameter] = value;
}

void Mixer::SetBus(std::string_view name, float level) {
    const std::lock_guard lock(_mutex);
    _buses[std::string(name)] = level;
}

std::optional<float> Mixer::Bus(std::string_view name) const {
    const std::lock_guard lock(_mutex);
    const auto bus = _buses.find(name);
    return bus == _buses.end() ? std::nullopt : std::optional(bus->second);
}

void Mixer::Mix(std::span<float> samples) {
    const std::lock_guard lock(_mutex);
    _isHeard = true;
    std::ranges::fill(samples, 0.f);
    for (Voice& voice : _voices) MixVoice(voice, samples);
    Advance(double(samples.size()) * SampleSeconds);

    // Many sounds at once are squeezed gently instead of clipped.
    for (float& sample : samples) sample = std::tanh(sample);
}

void Mixer::PassSilently(double seconds) {
    const std::lock_guard lock(_mutex);
    // Keeps time until the first Mix, so that sounds still end. From then on Mix moves the clocks,
    // and doing both would run them twice.
    if (!_isHeard) Advance(seconds);
}

float Mixer::TargetGain(const MixerChannel& channel) const {
    const auto bus = _buses.find(channel.Source->Bus);
    // An unknown bus plays at full level. A bus at 5 of 10 gives 0.5, which squared below is a
    // quarter of the full gain.
    const float level = bus == _buses.end() ? 1 : std::clamp(bus->second / LoudestBus, 0.f, 1.f);

    // Squared, the steps of a volume slider sound about even.
    return std::max(0.f, level * level * channel.Volume * Factor(channel, false));
}

void Mixer::MixVoice(Voice& voice, std::span<float> samples) {
    const float target = TargetGain(*voice.Channel);
    const bool hasSettled = std::abs(voice.Gain - target) < 1e-4f;
    // A new voice starts right at its target, so its attack is not softened by the gain's slow
    // approach.
    if (voice.Gain < 0 || hasSettled) voice.Gain = target;
    // A silent voice skips rendering, but Advance still moves its time on.
    if (voice.Gain == 0 && target == 0) return;

    _scratch.assign(samples.size(), 0);
    voice.Channel->Source->Render(voice.Time, SampleSeconds * Factor(*voice.Channel, true), _scratch);
    for (size_t i = 0; i < samples.size(); ++i) {
        voice.Gain += (target - voice.Gain) * GainFollowing;
        // Fades within the block without changing the voice. Advance then takes off the whole
        // block's share, so the next block continues where this one stopped.
        const float fade = std::max(0.f, voice.Fade - voice.FadePerSecond * float(double(i) * SampleSeconds));
        samples[i] += _scratch[i] * voice.Gain * fade;
    }
}

void Mixer::Advance(double seconds) {
    for (Voice& voice : _voices) {
        // Time runs in the score's seconds: at a pitch factor of 2 a sound is over in half its
        // length.
        voice.Time += seconds * Factor(*voice.Channel, true);
        voice.Fade -= voice.FadePerSecond * float(seconds);
    }
    std::erase_if(_voices, [](const Voice& voice) {
        const Score& score = *voice.Channel->Source;
        return voice.Fade <= 0 || (!score.Loops && voice.Time >= score.Length);
    });
}

} // namespace vallowyn

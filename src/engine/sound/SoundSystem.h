#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vallowyn {

class ContentCatalog;
class Mixer;
struct MixerChannel;
struct Score;

// The identity of a sound event. All zero stands for none.
struct SoundGuid {
    std::array<uint32_t, 4> Parts{};

    // The GUID of the event with that key, the same in every run; none for the empty key.
    static SoundGuid Of(std::string_view key);

    bool IsEmpty() const { return *this == SoundGuid{}; }
    auto operator<=>(const SoundGuid&) const = default;
};

// A sound of the content pack, named by its key.
struct SoundEvent {
    std::string Name;
    SoundGuid Guid;
    std::shared_ptr<const Score> Source;
};

enum class SoundStop { AllowFadeOut, Immediate };

// One playback of an event, which can be started again and again. Once released, or empty, it ignores every call.
class SoundInstance {
public:
    SoundInstance() = default;
    SoundInstance(SoundInstance&&) = default;
    SoundInstance& operator=(SoundInstance&& other);
    ~SoundInstance() { Release(); }

    bool IsValid() const { return _channel != nullptr; }

    // True from Start until the sound ends or is stopped.
    bool IsPlaying() const;

    // Plays from the beginning, also when it is playing already.
    void Start();
    void Stop(SoundStop mode = SoundStop::AllowFadeOut);

    // What is playing goes on to its end, except that a loop, which nobody could stop any more, fades out.
    void Release();

    float Volume() const;
    void SetVolume(float volume);

    // A parameter that the event does not have is ignored, and reads as nothing.
    std::optional<float> Parameter(std::string_view name) const;
    void SetParameter(std::string_view name, float value);

private:
    friend class SoundSystem;

    std::shared_ptr<Mixer> _mixer;
    std::shared_ptr<MixerChannel> _channel;
};

// Plays the sounds of the content pack. It makes samples for whoever asks, so without a device the game is only silent.
class SoundSystem {
public:
    static constexpr int SampleRate = 44100;

    // Throws for a broken sound file, with its name and line.
    explicit SoundSystem(const ContentCatalog& content);

    // Sorted by name.
    const std::vector<SoundEvent>& Events() const { return _events; }

    // Throws for a GUID that no event has.
    SoundInstance CreateInstance(SoundGuid event);

    // Global parameters are the loudness of the buses, from 0 to 10. A bus that was never set plays at 10.
    void SetGlobalParameter(std::string_view name, float value);
    std::optional<float> GlobalParameter(std::string_view name) const;

    // Fills `samples` with the next stretch of mono sound. This alone may be called from another thread.
    void Mix(std::span<float> samples);

    // Lets time pass unheard, so that sounds end when nobody is mixing. It does nothing once somebody has.
    void PassSilently(double seconds);

private:
    std::vector<SoundEvent> _events;
    std::shared_ptr<Mixer> _mixer;
};

} // namespace vallowyn

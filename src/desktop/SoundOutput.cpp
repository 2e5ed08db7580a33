/*
 * Opens SDL's default audio device for mono float samples and lets SDL pull them from the sound
 * system through a callback on SDL's own audio thread. The sound system must therefore outlive the
 * output.
 */
#include "desktop/SoundOutput.h"

#include <SDL.h>
#include <fmt/format.h>

#include "base/Log.h"
#include "engine/sound/SoundSystem.h"

namespace vallowyn {
namespace {

// About 23 ms: short enough for a tap to feel immediate.
constexpr Uint16 SamplesPerCall = 1024;

void Feed(void* sounds, Uint8* bytes, int length) {
    static_cast<SoundSystem*>(sounds)->Mix({reinterpret_cast<float*>(bytes), size_t(length) / sizeof(float)});
}

} // namespace

SoundOutput::SoundOutput(SoundSystem& sounds) : _hasDriver(SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    const SDL_AudioSpec format{.freq = SoundSystem::SampleRate,
                               .format = AUDIO_F32SYS,
                               .channels = 1,
                               .samples = SamplesPerCall,
                               .callback = Feed,
                               .userdata = &sounds};
    // As no obtained format is asked for, SDL converts to whatever the device takes, and Feed can
    // count on mono floats.
    if (_hasDriver) _device = SDL_OpenAudioDevice(nullptr, SDL_FALSE, &format, nullptr, 0);
    if (!HasDevice()) LogInfo(fmt::format("There is no sound device, so the game is silent: {}", SDL_GetError()));
    // SDL opens a device paused, so nothing is heard until this.
    SetPaused(false);
}

SoundOutput::~SoundOutput() {
    // Closing waits for a running callback, so none reaches the sound system afterwards.
    if (HasDevice()) SDL_CloseAudioDevice(_device);
    if (_hasDriver) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundOutput::SetPaused(bool isPaused) {
    if (HasDevice()) SDL_PauseAudioDevice(_device, isPaused);
}

} // namespace vallowyn

#pragma once

#include <string>
#include <string_view>

#include "engine/sound/SoundSystem.h"

namespace vallowyn {

// The one way in which the game makes sounds. Each event has one instance, so starting it again restarts it. An event
// that is unknown, ignored or released takes no notice of any call.
class IAudioProducer {
public:
    virtual ~IAudioProducer() = default;

    virtual bool Initialize() = 0;
    virtual bool IsInitialized() const = 0;

    // Every sound is loaded at the start and stays, so the first has nothing to do and the second throws.
    virtual void LoadAudioSource(std::string_view bundleId) = 0;
    virtual void UnloadAudioSource(std::string_view bundleId) = 0;

    virtual void PlayAudioEventByGuid(SoundGuid eventGuid) = 0;
    virtual void PlayAudioEventByGuid(SoundGuid eventGuid, std::string_view paramName, int paramValue) = 0;
    virtual void PlayAudioEventByName(std::string_view eventName) = 0;
    virtual void PlayAudioEventByName(std::string_view eventName, std::string_view paramName, int paramValue) = 0;
    virtual void UpdateParamForGuid(SoundGuid eventGuid, std::string_view paramName, float paramValue) = 0;
    virtual void SetVolumeOfAudioTrack(std::string_view eventName, float volume) = 0;

    // Empty for an unknown name.
    virtual SoundGuid GetGuidFromAudioEventName(std::string_view eventName) const = 0;

    // Lets the sound fade out.
    virtual void StopAudioEventByGuid(SoundGuid eventGuid) = 0;
    // The event is silent from then on.
    virtual void ReleaseAudioEventByGuid(SoundGuid eventGuid) = 0;
    virtual void ForceStopAllAudio(bool release) = 0;

    // From 0 to 10.
    virtual void SetSfxVolume(int value) = 0;
    virtual void SetMusicVolume(int value) = 0;
    virtual void SetSpeechVolume(int value) = 0;
    virtual int GetSfxVolume() const = 0;
    virtual int GetMusicVolume() const = 0;
    virtual int GetSpeechVolume() const = 0;

    virtual void AddAudioEventToIgnoreList(std::string_view eventName) = 0;
    virtual void RemoveAudioEventFromIgnoreList(std::string_view eventName) = 0;
    virtual void ClearIgnoreList() = 0;
};

// A sound as a template names it: by its key in the content pack. It may be empty.
struct AudioEvent {
    static AudioEvent FromText(std::string_view name) { return {std::string(name), SoundGuid::Of(name)}; }
    std::string ToText() const { return Name; }

    std::string Name;
    SoundGuid Guid;
};

// Plays through the application's producer. Without one, as before start-up and during a restart, there is silence.
void PlaySound(std::string_view eventName);
void PlaySound(const AudioEvent& event);

} // namespace vallowyn

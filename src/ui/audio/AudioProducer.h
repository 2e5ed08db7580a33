/*
 * Declares the producer behind PlaySound, which keeps its sounds in one map by guid and finds them
 * by name through a second. Calls by name and by guid therefore end at the same instance, and the
 * ignore list, also kept by guid, holds for both. The volumes are not kept here but read from and
 * written to the engine's global parameters.
 */
#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/scene/Component.h"
#include "ui/audio/IAudioProducer.h"

namespace vallowyn {

// Holds one instance of every sound in the content pack. A restart silences it and destroys its object.
class AudioProducer final : public Component, public IAudioProducer {
public:
    bool Initialize() override;
    // False until Initialize has run, and again when creating an instance fails during loading.
    bool IsInitialized() const override { return _isAudioEnabled; }
    void LoadAudioSource(std::string_view /*bundleId*/) override {}
    void UnloadAudioSource(std::string_view bundleId) override;

    void PlayAudioEventByGuid(SoundGuid eventGuid) override;
    void PlayAudioEventByGuid(SoundGuid eventGuid, std::string_view paramName, int paramValue) override;
    void PlayAudioEventByName(std::string_view eventName) override;
    void PlayAudioEventByName(std::string_view eventName, std::string_view paramName, int paramValue) override;
    void UpdateParamForGuid(SoundGuid eventGuid, std::string_view paramName, float paramValue) override;
    void SetVolumeOfAudioTrack(std::string_view eventName, float volume) override;
    SoundGuid GetGuidFromAudioEventName(std::string_view eventName) const override;

    void StopAudioEventByGuid(SoundGuid eventGuid) override;
    void ReleaseAudioEventByGuid(SoundGuid eventGuid) override;
    void ForceStopAllAudio(bool release) override;

    void SetSfxVolume(int value) override { SetParameter(SfxParam, value); }
    void SetMusicVolume(int value) override { SetParameter(MusicParam, value); }
    void SetSpeechVolume(int value) override { SetParameter(SpeechParam, value); }
    int GetSfxVolume() const override { return GetParameter(SfxParam); }
    int GetMusicVolume() const override { return GetParameter(MusicParam); }
    int GetSpeechVolume() const override { return GetParameter(SpeechParam); }

    void AddAudioEventToIgnoreList(std::string_view eventName) override;
    void RemoveAudioEventFromIgnoreList(std::string_view eventName) override;
    void ClearIgnoreList() override { _audioIgnoreList.clear(); }

    // Stops everything and ignores every event but this one, until the ignore list is cleared.
    void FocusAudioEvent(std::string_view eventName);

    // Meant for looking only: neither this nor TrackVolume starts or changes a sound, and an
    // unknown event gives false or 0.
    bool IsPlaying(std::string_view eventName) const;
    // The volume of the event's track; 0 when it has never played.
    float TrackVolume(std::string_view eventName) const;

private:
    // These names have to match the global parameters of the sound content; a name that is not
    // found there reads back as volume 0.
    static constexpr std::string_view SfxParam = "SFXVolume";
    static constexpr std::string_view MusicParam = "MUSVolume";
    static constexpr std::string_view SpeechParam = "DIAVolume";

    void OnDestroyed() override;

    void LoadAudioEvents();
    SoundGuid GuidOf(std::string_view eventName) const;
    // Null for an unknown or ignored event. The pointer leads into the map below and is valid only
    // as long as its entry is.
    SoundInstance* UsableInstance(SoundGuid eventGuid);
    void SetParameter(std::string_view param, int value);
    int GetParameter(std::string_view param) const;

    // Holds the instances by value. Map entries do not move when others are added, so pointers to
    // them survive further inserts.
    std::map<SoundGuid, SoundInstance> _audioEvents;
    // The transparent comparison lets a string_view be looked up without building a string for
    // each call.
    std::map<std::string, SoundGuid, std::less<>> _audioGuidsByName;
    // Ignoring an event does not stop it: a sound that is already playing goes on, and calls to
    // stop it are ignored too.
    std::set<SoundGuid> _audioIgnoreList;
    bool _isAudioEnabled = false;
};

} // namespace vallowyn

/*
 * Stands in for the audio device and writes down what it is asked to do, as readable names.
 * Callers that play by handle first ask for the handle by name, and that request is what lets a
 * later play, stop or parameter change be turned back into the name. Volumes are merely stored,
 * and the remaining calls do nothing.
 */
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/audio/IAudioProducer.h"

namespace vallowyn {

// Hears which sounds the screens ask for; the device itself stays silent.
class HeardAudio final : public IAudioProducer {
public:
    bool Initialize() override { return true; }
    bool IsInitialized() const override { return true; }
    void LoadAudioSource(std::string_view) override {}
    void UnloadAudioSource(std::string_view) override {}
    void PlayAudioEventByGuid(SoundGuid guid) override { Note(Played, guid); }
    void PlayAudioEventByGuid(SoundGuid guid, std::string_view, int) override { Note(Played, guid); }
    void PlayAudioEventByName(std::string_view name) override { Played.emplace_back(name); }
    void PlayAudioEventByName(std::string_view name, std::string_view, int) override { Played.emplace_back(name); }
    // Written as "name param=value" with the fraction cut off, so 2.9 is recorded as 2.
    void UpdateParamForGuid(SoundGuid guid, std::string_view param, float value) override {
        Params.push_back(NameOf(guid) + " " + std::string(param) + "=" + std::to_string(static_cast<int>(value)));
    }
    void SetVolumeOfAudioTrack(std::string_view, float) override {}
    SoundGuid GetGuidFromAudioEventName(std::string_view name) const override {
        // Remembers the pair even though the method is const, which is why the list is mutable.
        // Asking twice adds the pair twice, which does no harm as the searches stop at the first
        // match.
        _names.emplace_back(SoundGuid::Of(name), std::string(name));
        return SoundGuid::Of(name);
    }
    void StopAudioEventByGuid(SoundGuid guid) override { Note(Stopped, guid); }
    void ReleaseAudioEventByGuid(SoundGuid) override {}
    void ForceStopAllAudio(bool) override {}
    void SetSfxVolume(int value) override { SfxVolume = value; }
    void SetMusicVolume(int value) override { MusicVolume = value; }
    void SetSpeechVolume(int value) override { SpeechVolume = value; }
    int GetSfxVolume() const override { return SfxVolume; }
    int GetMusicVolume() const override { return MusicVolume; }
    int GetSpeechVolume() const override { return SpeechVolume; }
    void AddAudioEventToIgnoreList(std::string_view) override {}
    void RemoveAudioEventFromIgnoreList(std::string_view) override {}
    void ClearIgnoreList() override {}

    // What was played since the last call.
    std::vector<std::string> TakePlayed() { return std::exchange(Played, {}); }

    std::vector<std::string> Played;
    int SfxVolume = 10;
    int MusicVolume = 10;
    int SpeechVolume = 10;
    std::vector<std::string> Stopped;
    std::vector<std::string> Params;

private:
    // A sound played by a handle that was never asked for by name is not one that a test can expect.
    void Note(std::vector<std::string>& list, SoundGuid guid) const {
        // Returns at the first match, so one call adds one entry at most, and an unknown handle
        // adds none.
        for (const auto& [known, name] : _names)
            if (known == guid) return list.push_back(name);
    }

    std::string NameOf(SoundGuid guid) const {
        for (const auto& [known, name] : _names)
            if (known == guid) return name;
        // Unlike a play or stop, a parameter change for an unknown handle is still recorded, under
        // this mark.
        return "?";
    }

    mutable std::vector<std::pair<SoundGuid, std::string>> _names;
};

} // namespace vallowyn

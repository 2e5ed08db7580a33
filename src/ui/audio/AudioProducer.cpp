/*
 * Creates an instance of each sound event up front and routes every later request to it by guid.
 * Calls by name are first translated by GuidOf, and playing, stopping, releasing and changing a
 * sound then pass through UsableInstance, which filters out unknown and ignored events. Initialize
 * has to run before anything can be heard, since both lookups start out empty. Volume settings
 * take another path, as global parameters of the engine's sound system. A restart event or the
 * destruction of the component stops and releases all instances.
 */
#include "ui/audio/AudioProducer.h"

#include <stdexcept>

#include "base/reactive/MessageBroker.h"
#include "contracts/backend/ServerContext.h"
#include "core/logging/Logger.h"
#include "core/services/ServiceContainer.h"
#include "engine/Engine.h"

namespace vallowyn {
namespace {

constexpr Logger AudioProducerLog("AudioProducer");

constexpr int MaxVolume = 10;

} // namespace

bool AudioProducer::Initialize() {
    _audioIgnoreList.clear();
    // Set before loading, because LoadAudioEvents turns it off again when an instance cannot be
    // created.
    _isAudioEnabled = true;
    // A restart silences everything at once, but the producer leaves only at the end of the frame: the screens that
    // the rest of that frame still starts or refreshes resolve it, as they do the other services of the ending run.
    MessageBroker::Default().Subscribe<ForceRestartEvent>(*this, [this] {
        ForceStopAllAudio(true);
        Object().DestroyAtEndOfFrame();
    });
    LoadAudioEvents();
    return true;
}

// The container does not own its services, and sounds are still asked for while a restart takes the scene apart.
void AudioProducer::OnDestroyed() {
    ForceStopAllAudio(true);
    // Unregisters only itself: if another producer has been registered by then, that one has to
    // stay. Leaving its own entry behind would give later PlaySound calls a dangling pointer.
    if (Resolve<IAudioProducer>() == this) ServiceContainer::Application().Unregister<IAudioProducer>();
}

void AudioProducer::LoadAudioEvents() {
    SoundSystem& sounds = GetEngine().GetSounds();
    for (const SoundEvent& event : sounds.Events()) {
        // A repeated guid or a repeated name is enough to skip an event. The first one wins, so
        // each stored name leads to one guid with its own instance.
        if (_audioEvents.contains(event.Guid) || _audioGuidsByName.contains(event.Name)) {
            AudioProducerLog.Debug("Already have event {} skipping", event.Name);
            continue;
        }
        try {
            _audioEvents.emplace(event.Guid, sounds.CreateInstance(event.Guid));
            _audioGuidsByName.emplace(event.Name, event.Guid);
        } catch (const std::exception& error) {
            // One failure silences everything, not just the event that failed: GuidOf now gives an
            // empty guid for every name, and calls by guid find no instance.
            _isAudioEnabled = false;
            _audioEvents.clear();
            AudioProducerLog.Error("Error initializing audio. Audio now Disabled. Error Message: {}", error.what());
            AudioProducerLog.Error("Last resource object used: {}", event.Name);
            return;
        }
    }
}

void AudioProducer::UnloadAudioSource(std::string_view) {
    throw std::logic_error("Sounds stay loaded, so an audio source cannot be unloaded");
}

void AudioProducer::PlayAudioEventByGuid(SoundGuid eventGuid) {
    if (SoundInstance* instance = UsableInstance(eventGuid)) instance->Start();
}

void AudioProducer::PlayAudioEventByGuid(SoundGuid eventGuid, std::string_view paramName, int paramValue) {
    // The parameter is set before the start, so the sound begins with the new value. For an
    // ignored event neither call does anything.
    UpdateParamForGuid(eventGuid, paramName, static_cast<float>(paramValue));
    PlayAudioEventByGuid(eventGuid);
}

void AudioProducer::PlayAudioEventByName(std::string_view eventName) {
    PlayAudioEventByGuid(GuidOf(eventName));
}

void AudioProducer::PlayAudioEventByName(std::string_view eventName, std::string_view paramName, int paramValue) {
    PlayAudioEventByGuid(GuidOf(eventName), paramName, paramValue);
}

void AudioProducer::UpdateParamForGuid(SoundGuid eventGuid, std::string_view paramName, float paramValue) {
    if (SoundInstance* instance = UsableInstance(eventGuid)) instance->SetParameter(paramName, paramValue);
}

void AudioProducer::SetVolumeOfAudioTrack(std::string_view eventName, float volume) {
    if (SoundInstance* instance = UsableInstance(GuidOf(eventName))) instance->SetVolume(volume);
}

SoundGuid AudioProducer::GetGuidFromAudioEventName(std::string_view eventName) const {
    const SoundGuid guid = GuidOf(eventName);
    if (guid.IsEmpty()) AudioProducerLog.Debug("audio disabled or missing");
    return guid;
}

void AudioProducer::StopAudioEventByGuid(SoundGuid eventGuid) {
    if (SoundInstance* instance = UsableInstance(eventGuid)) instance->Stop(SoundStop::AllowFadeOut);
}

void AudioProducer::ReleaseAudioEventByGuid(SoundGuid eventGuid) {
    if (SoundInstance* instance = UsableInstance(eventGuid)) instance->Release();
}

void AudioProducer::ForceStopAllAudio(bool release) {
    for (auto& [guid, instance] : _audioEvents) {
        // The instances stay in the map even when released; only their sound ends here.
        instance.Stop(SoundStop::Immediate);
        if (release) instance.Release();
    }
}

void AudioProducer::AddAudioEventToIgnoreList(std::string_view eventName) {
    // Looks in the name map directly instead of through GuidOf, so an unknown name is passed over
    // without a log entry.
    if (const auto found = _audioGuidsByName.find(eventName); found != _audioGuidsByName.end())
        _audioIgnoreList.insert(found->second);
}

void AudioProducer::RemoveAudioEventFromIgnoreList(std::string_view eventName) {
    if (const auto found = _audioGuidsByName.find(eventName); found != _audioGuidsByName.end())
        _audioIgnoreList.erase(found->second);
}

void AudioProducer::FocusAudioEvent(std::string_view eventName) {
    ForceStopAllAudio(false);
    // Everything is ignored first and the chosen event is then let through: with events A, B and
    // C, focusing B leaves A and C ignored. An unknown name leaves all of them ignored. The
    // focused event is stopped as well and has to be played again.
    for (const auto& [name, guid] : _audioGuidsByName) _audioIgnoreList.insert(guid);
    RemoveAudioEventFromIgnoreList(eventName);
}

bool AudioProducer::IsPlaying(std::string_view eventName) const {
    // Bypasses the ignore list, so an ignored event still reports its real state.
    const auto found = _audioEvents.find(GuidOf(eventName));
    return found != _audioEvents.end() && found->second.IsPlaying();
}

float AudioProducer::TrackVolume(std::string_view eventName) const {
    const auto found = _audioEvents.find(GuidOf(eventName));
    return found != _audioEvents.end() ? found->second.Volume() : 0;
}

SoundGuid AudioProducer::GuidOf(std::string_view eventName) const {
    // While audio is disabled this returns quietly; the log entry below is for names that are
    // missing from a working producer.
    if (!_isAudioEnabled) return {};
    const auto found = _audioGuidsByName.find(eventName);
    if (found != _audioGuidsByName.end()) return found->second;
    AudioProducerLog.Info("Event Instance is invalid");
    return {};
}

SoundInstance* AudioProducer::UsableInstance(SoundGuid eventGuid) {
    const auto found = _audioEvents.find(eventGuid);
    // The one place where the ignore list takes effect. Callers treat null as nothing to do, which
    // is why unknown names and ignored events need no handling of their own.
    return found == _audioEvents.end() || _audioIgnoreList.contains(eventGuid) ? nullptr : &found->second;
}

void AudioProducer::SetParameter(std::string_view param, int value) {
    if (value < 0 || value > MaxVolume) AudioProducerLog.Error("Parameter value out of range(1-10): {}", value);
    GetEngine().GetSounds().SetGlobalParameter(param, static_cast<float>(value));
}

int AudioProducer::GetParameter(std::string_view param) const {
    const std::optional<float> value = GetEngine().GetSounds().GlobalParameter(param);
    if (!value) AudioProducerLog.Error("Error fetching parameter: {} with code: {}", param, "NotFound");
    // A missing parameter reads as 0, and a fraction is cut off rather than rounded: 6.9 comes
    // back as 6.
    return static_cast<int>(value.value_or(0));
}

} // namespace vallowyn

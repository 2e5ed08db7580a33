/*
 * Loads the scores of all sound keys at construction and hands out instances that play them
 * through one shared mixer. An instance owns a share of the mixer and a channel with its own
 * parameter values, while the score behind the channel is shared with the event. Calls on an
 * instance are passed to the mixer as long as it has a channel; without one they do nothing or
 * return an empty result.
 */
#include "engine/sound/SoundSystem.h"

#include <algorithm>
#include <stdexcept>

#include "engine/content/ContentCatalog.h"
#include "engine/sound/Mixer.h"

namespace vallowyn {
namespace {

// The index serves both lists, since CreateInstance fills Values in the order of Parameters. A
// null channel ends the loop at once and gives nothing.
std::optional<size_t> FindParameter(const MixerChannel* channel, std::string_view name) {
    for (size_t i = 0; channel && i < channel->Values.size(); ++i)
        if (channel->Source->Parameters[i].Name == name) return i;
    return std::nullopt;
}

} // namespace

SoundGuid SoundGuid::Of(std::string_view key) {
    SoundGuid guid;
    if (key.empty()) return guid;

    // FNV-1a, running on over the key once for each part.
    uint64_t hash = 0xCBF29CE484222325;
    // The hash is not reset between parts, so each part depends on the passes before it. Its upper
    // half is folded into the lower one to make 32 bits.
    for (uint32_t& part : guid.Parts) {
        for (const char character : key) hash = (hash ^ uint8_t(character)) * 0x100000001B3;
        part = uint32_t(hash >> 32 ^ hash);
    }
    return guid;
}

SoundInstance& SoundInstance::operator=(SoundInstance&& other) {
    // The old channel has to be released while _mixer is still the old one, because stopping a
    // loop goes through both. Assigning an instance to itself must not stop it.
    if (this != &other) Release();
    _mixer = std::move(other._mixer);
    _channel = std::move(other._channel);
    return *this;
}

bool SoundInstance::IsPlaying() const {
    // Testing the channel is enough: CreateInstance sets the mixer along with it, and moves carry
    // both.
    return _channel && _mixer->IsPlaying(*_channel);
}

void SoundInstance::Start() {
    if (_channel) _mixer->Start(_channel);
}

void SoundInstance::Stop(SoundStop mode) {
    if (_channel) _mixer->FadeOut(*_channel, mode == SoundStop::Immediate ? 0 : _channel->Source->FadeOut);
}

void SoundInstance::Release() {
    // Stop needs the channel, so it comes before the reset. The destructor ends up here too, so an
    // instance that goes out of scope fades its loop out.
    if (_channel && _channel->Source->Loops) Stop();
    _channel.reset();
}

float SoundInstance::Volume() const {
    return _channel ? _channel->Volume : 0;
}

void SoundInstance::SetVolume(float volume) {
    if (_channel) _mixer->SetVolume(*_channel, volume);
}

std::optional<float> SoundInstance::Parameter(std::string_view name) const {
    const std::optional<size_t> index = FindParameter(_channel.get(), name);
    return index ? std::optional(_channel->Values[*index]) : std::nullopt;
}

void SoundInstance::SetParameter(std::string_view name, float value) {
    if (const auto index = FindParameter(_channel.get(), name)) _mixer->SetValue(*_channel, *index, value);
}

SoundSystem::SoundSystem(const ContentCatalog& content) : _mixer(std::make_shared<Mixer>()) {
    for (const std::string& key : content.Keys(ContentKind::Sound)) {
        auto score = std::make_shared<Score>(Score::Read(*content.FindFile(ContentKind::Sound, key)));
        _events.push_back({key, SoundGuid::Of(key), std::move(score)});
    }
}

SoundInstance SoundSystem::CreateInstance(SoundGuid event) {
    const auto found = std::ranges::find(_events, event, &SoundEvent::Guid);
    if (found == _events.end()) throw std::invalid_argument("No sound event has this GUID.");

    SoundInstance instance;
    instance._mixer = _mixer;
    instance._channel = std::make_shared<MixerChannel>(found->Source);
    // The order must stay that of Parameters, because FindParameter uses one index for both.
    for (const ScoreParameter& parameter : found->Source->Parameters)
        instance._channel->Values.push_back(parameter.Default);
    return instance;
}

void SoundSystem::SetGlobalParameter(std::string_view name, float value) {
    _mixer->SetBus(name, value);
}

std::optional<float> SoundSystem::GlobalParameter(std::string_view name) const {
    // A level that was set is returned even if no event plays on that bus. Otherwise a bus that
    // some event names reads as 10, and an unknown name as nothing.
    if (const std::optional<float> level = _mixer->Bus(name)) return level;
    const auto isOnBus = [&](const SoundEvent& event) { return event.Source->Bus == name; };
    return std::ranges::any_of(_events, isOnBus) ? std::optional(10.f) : std::nullopt;
}

void SoundSystem::Mix(std::span<float> samples) {
    _mixer->Mix(samples);
}

void SoundSystem::PassSilently(double seconds) {
    _mixer->PassSilently(seconds);
}

} // namespace vallowyn

/*
 * Looks the producer up afresh at each call and keeps no pointer, so callers need not care whether
 * one exists.
 */
#include "ui/audio/IAudioProducer.h"

#include "core/services/ServiceContainer.h"

namespace vallowyn {

void PlaySound(std::string_view eventName) {
    if (auto* producer = Resolve<IAudioProducer>()) producer->PlayAudioEventByName(eventName);
}

void PlaySound(const AudioEvent& event) {
    if (auto* producer = Resolve<IAudioProducer>()) producer->PlayAudioEventByGuid(event.Guid);
}

} // namespace vallowyn

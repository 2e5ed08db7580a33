/*
 * Connects sounds to the things that set them off: commands, binding triggers, button taps,
 * lifecycle moments and lines of dialog. The simple components hold an audio event and hand it to
 * PlaySound, while PlayAudioOnChar resolves the producer itself because it may add a pitch
 * parameter. RegisterAudioTags makes them all available to templates, together with the shorthand
 * that puts a sound on a button.
 */
#include "ui/audio/AudioComponents.h"

#include "core/services/ServiceContainer.h"
#include "engine/canvas/Label.h"
#include "engine/templates/ComponentRegistry.h"
#include "ui/audio/AudioProducer.h"

namespace vallowyn {

void AudioEventInvoker::Describe(Fields<AudioEventInvoker>& fields) {
    fields.Field("audioEventSource", &AudioEventInvoker::AudioEventSource)
        .Command("Invoke", &AudioEventInvoker::Invoke);
}

void ProximityAudioEvent::Describe(Fields<ProximityAudioEvent>& fields) {
    fields.Field("audioEventSource", &ProximityAudioEvent::AudioEventSource)
        .Command("Invoke", &ProximityAudioEvent::Invoke);
}

void AudioEventBinding::Describe(Fields<AudioEventBinding>& fields) {
    fields.Base<ViewBinding>().Field("audioEventSource", &AudioEventBinding::AudioEventSource);
}

void PlayAudioEventOnButton::Describe(Fields<PlayAudioEventOnButton>& fields) {
    fields.Field("audioEventToPlay", &PlayAudioEventOnButton::AudioEventToPlay);
}

void PlayAudioEventOnButton::Invoke() {
    // The button is known only once ListenToButton has found it, and an event with an empty guid
    // also stays silent, without even the refusal sound.
    if (!_button || AudioEventToPlay.Guid.IsEmpty()) return;
    if (_button->IsInteractable())
        PlaySound(AudioEventToPlay);
    else
        PlaySound(InvalidActionAudioEvent);
}

void PlayAudioEventOnButton::ListenToButton() {
    // Called both on attach and on creation. This guard keeps the second call from subscribing
    // again, which would play the sound twice for each tap.
    if (_button) return;
    _button = Object().GetComponent<Button>();
    if (!_button) return;
    _button->Clicked.Subscribe(*this, [this] {
        // The subscription stays in place while the component is disabled, so the state is checked
        // at each tap.
        if (IsEnabled()) PlaySound(AudioEventToPlay);
    });
}

void PlayAudioEventOnLifecycleEvent::Describe(Fields<PlayAudioEventOnLifecycleEvent>& fields) {
    fields.Field("audioEventSource", &PlayAudioEventOnLifecycleEvent::AudioEventSource)
        .Field("lifecycleEvent", &PlayAudioEventOnLifecycleEvent::LifecycleEvent)
        .Field("skipFirstUpdate", &PlayAudioEventOnLifecycleEvent::SkipFirstUpdate);
}

void PlayAudioEventOnLifecycleEvent::Reach(LifecycleEvents moment) {
    if (moment != LifecycleEvent) return;
    // The exchange clears the flag at the first matching moment, so OnEnabled is skipped once and
    // plays from the second time on. Destruction is never skipped, since it has no second time.
    const bool isSkipped = std::exchange(SkipFirstUpdate, false) && moment != LifecycleEvents::OnDestroyed;
    if (!isSkipped) PlaySound(AudioEventSource);
}

void PlayAudioOnChar::Describe(Fields<PlayAudioOnChar>& fields) {
    fields.Base<PropertyBindingBase>()
        .Field("vocalizationPath", &PlayAudioOnChar::_vocalizationPath)
        .Field("vocalizationTrigger", &PlayAudioOnChar::_vocalizationTrigger);
}

void PlayAudioOnChar::Bind(BindingSet& set) {
    set.Trigger(_vocalizationTrigger, [this] { PlayVocalization(); });
    // The id is only stored when it changes; the sound waits for the trigger, which plays
    // whichever id is current by then.
    set.Value(_vocalizationPath, this, &PlayAudioOnChar::UpdateVocalizationId,
              {.SuppressFirstUpdate = true, .CanBeNull = true});
    PropertyBinding::Bind(set);
}

void PlayAudioOnChar::PropertyUpdated(const DialogVoicePtr& voice) {
    // A null voice leaves the previous one in use, so its pitch still applies to later lines.
    if (voice) _voiceDefinition = voice;
}

void PlayAudioOnChar::PlayVocalization() const {
    auto* producer = Resolve<IAudioProducer>();
    if (!producer || _vocalizationId.empty()) return;
    if (_voiceDefinition)
        producer->PlayAudioEventByName(_vocalizationId, "PhonemePitch", _voiceDefinition->PhonemePitch);
    else
        producer->PlayAudioEventByName(_vocalizationId);
}

void TextSpeedOnDialogVoiceBinding::PropertyUpdated(const DialogVoicePtr& voice) {
    // The speed counts hundredths of a second per character: 5 gives 0.05 seconds, or 20
    // characters a second. A null voice keeps the current pace.
    if (voice) Own<Typewriter>().SecondsPerCharacter = static_cast<float>(voice->DialogSpeed) * 0.01f;
}

void RegisterAudioTags(ComponentRegistry& registry) {
    registry.Add<AudioProducer>("AudioProducer");
    registry.Add<AudioEventInvoker>("AudioEventInvoker");
    registry.Add<ProximityAudioEvent>("ProximityAudioEvent");
    registry.Add<AudioEventBinding>("AudioEventBinding");
    registry.Add<PlayAudioEventOnButton>("PlayAudioEventOnButton");
    registry.Add<PlayAudioEventOnLifecycleEvent>("PlayAudioEventOnLifecycleEvent");
    registry.Add<PlayAudioOnChar>("PlayAudioOnChar");
    registry.Add<TextSpeedOnDialogVoiceBinding>("TextSpeedOnDialogVoiceBinding");

    registry.AddShorthand("sound", [](GameObject& object, const AttributeValue& name) {
        // Reuses a button sound component that is already there, so the attribute replaces its
        // event instead of adding a second sound.
        object.GetOrAddComponent<PlayAudioEventOnButton>().AudioEventToPlay = AudioEvent::FromText(name.Text());
    });
}

} // namespace vallowyn

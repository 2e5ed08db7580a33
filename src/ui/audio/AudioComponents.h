#pragma once

#include <memory>
#include <string>

#include "contracts/narrative/StoryDefinitions.h"
#include "engine/controls/Button.h"
#include "ui/audio/IAudioProducer.h"
#include "ui/bindings/IInvokable.h"
#include "ui/mvvm/PropertyBinding.h"

namespace vallowyn {

class ComponentRegistry;

// Plays its sound when an event, a clip or the tutorial invokes it.
class AudioEventInvoker final : public Component, public IInvokable {
public:
    static void Describe(Fields<AudioEventInvoker>& fields);

    void Invoke() override { PlaySound(AudioEventSource); }

    AudioEvent AudioEventSource;
};

// The same, for events and clips alone: the tutorial passes it by.
class ProximityAudioEvent final : public Component {
public:
    static void Describe(Fields<ProximityAudioEvent>& fields);

    void Invoke() { PlaySound(AudioEventSource); }

    AudioEvent AudioEventSource;
};

// Plays its sound at each trigger.
class AudioEventBinding final : public TriggerBinding {
public:
    static void Describe(Fields<AudioEventBinding>& fields);

    AudioEvent AudioEventSource;

private:
    void OnTrigger() override { PlaySound(AudioEventSource); }
};

// Plays its sound when its object's button is tapped. If there is no button when it is created, it never does.
class PlayAudioEventOnButton final : public Component, public IInvokable {
public:
    static constexpr std::string_view InvalidActionAudioEvent = "Invalid";

    static void Describe(Fields<PlayAudioEventOnButton>& fields);

    // A button that is not available makes the sound of a refusal instead.
    void Invoke() override;

    AudioEvent AudioEventToPlay;

private:
    // Listening from the first moment puts the sound before the button's command, which may destroy the button.
    void OnAttached() override { ListenToButton(); }
    void OnCreated() override { ListenToButton(); }

    void ListenToButton();

    Handle<Button> _button;
};

VALLOWYN_ENUM(LifecycleEvents, OnCreated, OnStarted, OnEnabled, OnDisabled, OnDestroyed);

// Plays its sound at one moment of its own life, each time or from the second time on.
class PlayAudioEventOnLifecycleEvent final : public Component {
public:
    static void Describe(Fields<PlayAudioEventOnLifecycleEvent>& fields);

    AudioEvent AudioEventSource;
    LifecycleEvents LifecycleEvent = LifecycleEvents::OnCreated;
    bool SkipFirstUpdate = false;

private:
    void OnCreated() override { Reach(LifecycleEvents::OnCreated); }
    void OnFirstRun() override { Reach(LifecycleEvents::OnStarted); }
    void OnEnabled() override { Reach(LifecycleEvents::OnEnabled); }
    void OnDisabled() override { Reach(LifecycleEvents::OnDisabled); }
    void OnDestroyed() override { Reach(LifecycleEvents::OnDestroyed); }

    void Reach(LifecycleEvents moment);
};

using DialogVoicePtr = std::shared_ptr<DialogVoiceDefinition>;

// Speaks a line of dialog: it plays the line's sound at the pitch of the speaker's voice, which is its own value.
class PlayAudioOnChar final : public PropertyBinding<DialogVoicePtr> {
public:
    static void Describe(Fields<PlayAudioOnChar>& fields);

    void Bind(BindingSet& set) override;

private:
    void PropertyUpdated(const DialogVoicePtr& voice) override;
    void UpdateVocalizationId(const std::string& eventName) { _vocalizationId = eventName; }
    void PlayVocalization() const;

    std::string _vocalizationPath;
    std::string _vocalizationTrigger;
    DialogVoicePtr _voiceDefinition;
    std::string _vocalizationId;
};

// Makes its object's typewriter keep the pace of the speaker's voice.
class TextSpeedOnDialogVoiceBinding final : public PropertyBinding<DialogVoicePtr> {
private:
    void PropertyUpdated(const DialogVoicePtr& voice) override;
};

// Adds the tags of the producer and of these components, and the attribute `sound` for buttons.
void RegisterAudioTags(ComponentRegistry& registry);

} // namespace vallowyn

/*
 * Drives clips and animators from bound triggers, bound texts, wired template events and the
 * level-up message. The bindings get their triggers and values through the view's binding set,
 * whereas the two plain components are reached by a wired Invoke or by the message broker.
 */
#include "ui/bindings/AnimationBindings.h"

#include "base/async/Waits.h"
#include "base/reactive/MessageBroker.h"
#include "contracts/island/LevelUpFinishingVisualEvent.h"
#include "engine/motion/ClipPlayer.h"
#include "engine/templates/ComponentRegistry.h"
#include "ui/audio/IAudioProducer.h"

namespace vallowyn {

void PlayAnimationOnTriggerBinding::Describe(Fields<PlayAnimationOnTriggerBinding>& fields) {
    fields.Base<ViewBinding>().Field("animationCompletePath", &PlayAnimationOnTriggerBinding::_animationCompletePath);
}

void PlayAnimationOnTriggerBinding::Bind(BindingSet& set) {
    const auto* clip = Object().GetComponent<ClipPlayer>();
    // Leaving before the base Bind keeps the trigger unbound as well, since OnTrigger counts on a
    // ClipPlayer being there.
    if (!clip || clip->IsEmpty()) return;
    TriggerBinding::Bind(set);
    // The command hangs on the clip's own Ended event, so it follows the end of playback and not
    // the trigger.
    set.Command(_animationCompletePath, clip->Ended);
}

void PlayAnimationOnTriggerBinding::OnTrigger() {
    Own<ClipPlayer>().Play();
}

void SetAnimatorTriggerBinding::PropertyUpdated(const std::string& trigger) {
    // An empty text sets no trigger, so the value can be cleared without starting an animation.
    if (!trigger.empty()) Own<Animator>().SetTrigger(trigger);
}

void AnimationTriggerInvoker::Describe(Fields<AnimationTriggerInvoker>& fields) {
    fields.Field("triggerId", &AnimationTriggerInvoker::_triggerId)
        .Field("animator", &AnimationTriggerInvoker::_animator)
        .Command("Invoke", &AnimationTriggerInvoker::Invoke);
}

void AnimationTriggerInvoker::Invoke() {
    if (_animator) _animator->SetTrigger(_triggerId);
}

void TagEventAnimationListener::Describe(Fields<TagEventAnimationListener>& fields) {
    fields.Field("animator", &TagEventAnimationListener::_animator)
        .Field("triggerName", &TagEventAnimationListener::_triggerName)
        .Field("delayMs", &TagEventAnimationListener::_delayMs)
        .Field("audioEventName", &TagEventAnimationListener::_audioEventName);
}

void TagEventAnimationListener::OnCreated() {
    MessageBroker::Default().Subscribe<LevelUpFinishingVisualEvent>(*this, [this] { React().Detach(); });
}

Task<> TagEventAnimationListener::React() {
    // A delay of zero or less skips the wait. The trigger is set before the sound, and both come
    // after the same delay.
    if (_delayMs > 0) co_await Delay(_delayMs);
    _animator->SetTrigger(_triggerName);
    PlaySound(_audioEventName);
}

void RegisterAnimationTags(ComponentRegistry& registry) {
    registry.Add<PlayAnimationOnTriggerBinding>("PlayAnimationOnTriggerBinding");
    registry.Add<SetAnimatorTriggerBinding>("SetAnimatorTriggerBinding");
    registry.Add<AnimationTriggerInvoker>("AnimationTriggerInvoker");
    registry.Add<TagEventAnimationListener>("TagEventAnimationListener");
}

} // namespace vallowyn

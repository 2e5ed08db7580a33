#pragma once

#include <string>

#include "engine/motion/Animator.h"
#include "ui/mvvm/PropertyBinding.h"

namespace vallowyn {

class ComponentRegistry;

// Plays its object's clip at each trigger, and may run a command when that has ended. An empty clip binds nothing.
class PlayAnimationOnTriggerBinding final : public TriggerBinding {
public:
    static void Describe(Fields<PlayAnimationOnTriggerBinding>& fields);

    void Bind(BindingSet& set) override;

private:
    void OnTrigger() override;

    std::string _animationCompletePath;
};

// Sets the trigger that a text names, on its object's animator.
class SetAnimatorTriggerBinding final : public PropertyBinding<std::string> {
private:
    void PropertyUpdated(const std::string& trigger) override;
};

// Sets one trigger of an animator, for the events that templates wire.
class AnimationTriggerInvoker final : public Component {
public:
    static void Describe(Fields<AnimationTriggerInvoker>& fields);

    void Invoke();

private:
    std::string _triggerId;
    Handle<Animator> _animator;
};

// Sets a trigger and plays a sound, a moment after a level-up's presentation has finished.
class TagEventAnimationListener final : public Component {
public:
    static void Describe(Fields<TagEventAnimationListener>& fields);

private:
    void OnCreated() override;
    Task<> React();

    Handle<Animator> _animator;
    std::string _triggerName;
    int _delayMs = 0;
    std::string _audioEventName;
};

void RegisterAnimationTags(ComponentRegistry& registry);

} // namespace vallowyn

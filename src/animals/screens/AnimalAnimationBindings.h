#pragma once

#include <functional>
#include <memory>

#include "base/reflect/Enum.h"
#include "contracts/animals/AnimalEvents.h"
#include "engine/motion/Animator.h"
#include "ui/mvvm/PropertyBinding.h"

namespace vallowyn {

// One animation request of an island animal, as its view model hands it to the animal's animator.
struct AnimalAnimationStateProperty {
    std::function<void()> OnAnimationComplete; // run once a celebration or a flag has been played
    AnimalAnimationTriggerEvent AnimationTriggerEvent;
};

using AnimalAnimationRequest = std::shared_ptr<const AnimalAnimationStateProperty>;

// Drives an island animal's animator from its requests: a celebration that is waited for, a flag, or a state played
// at once. A celebration that is still waiting is never cut short by a later request; both end, each with its own
// completion.
class AnimalAnimationStateBinding final : public PropertyBinding<AnimalAnimationRequest> {
public:
    static constexpr double CelebrationTailSeconds = 0.75;

    static void Describe(Fields<AnimalAnimationStateBinding>& fields);

    void PlayCelebration(AnimalAnimationRequest request);
    void SetAnimatorBoolParameter(const AnimalAnimationRequest& request);
    void PlayAnimationState(const AnimalAnimationRequest& request);

private:
    void OnCreated() override;
    void PropertyUpdated(const AnimalAnimationRequest& request) override;

    Handle<Animator> _animator;
};

// The moments of an animal that a simpler art set knows, each a trigger of that name.
VALLOWYN_ENUM(AnimalAnimationState, Idle, Spawn, Despawn, Interaction, TaskComplete, Celebration);

// Sets the trigger named after each state it is given, on the animator of its own object.
class AnimalAnimationBinding final : public PropertyBinding<AnimalAnimationState> {
public:
    static void Describe(Fields<AnimalAnimationBinding>& fields);

private:
    void PropertyUpdated(AnimalAnimationState state) override;

    Handle<Animator> _animator;
};

} // namespace vallowyn

#pragma once

#include <string>

#include "engine/canvas/Label.h"
#include "engine/motion/Animator.h"
#include "engine/motion/Tween.h"
#include "island_view/plantables/PlantableViewModel.h"
#include "ui/mvvm/PropertyBinding.h"

namespace vallowyn {

struct NavigationContextChange;

// Plays a state through, or not at all without an animator, and then runs what waits for it: the plant's bindings
// finish their animations this way.
Task<> PlayThenRun(const Scope& owner, Handle<Animator> animator, std::string state, std::function<void()> done);

// A payout's text that rises over the plant and fades, at each trigger; its text is bound on its own path.
class PlantableFloatingTextAnimationBinding final : public TriggerBinding {
public:
    static constexpr float YPosOffset = 1.0f;

    static void Describe(Fields<PlantableFloatingTextAnimationBinding>& fields);

    void Bind(BindingSet& set) override;
    void ResetToDefault();

    std::string TextPath;

private:
    void OnCreated() override;
    void OnDisabled() override;
    void OnTrigger() override;
    void OnNavigation(const NavigationContextChange& change);

    Handle<Label> _text;
    glm::vec3 _originalPos{0};
    Owned<Cancellation> _disposable;
    Tween _sequence;
};

// A critical payout's text that shoots up and fades.
class PlantableCriticalAnimationBinding final : public TriggerBinding {
public:
    static void Describe(Fields<PlantableCriticalAnimationBinding>& fields);

    void KillSequence();

    Handle<Label> text;
    float duration = 1;

private:
    void OnCreated() override;
    void OnDisabled() override { KillSequence(); }
    void OnTrigger() override;

    glm::vec3 _origin{0};
    Tween _animationSequence;
};

// Plays the animator state of a payout surge's stage, and says when it has played.
class CurrencyPayoutSurgeAnimationStateBinding final : public PropertyBinding<CurrencyPayoutSurgeStateProperty> {
public:
    static const char* StateToTrigger(CurrencyPayoutSurgeState state);

private:
    void OnCreated() override;
    void PropertyUpdated(const CurrencyPayoutSurgeStateProperty& props) override;

    Handle<Animator> _animator;
};

} // namespace vallowyn

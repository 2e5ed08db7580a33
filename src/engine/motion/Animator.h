#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/async/Task.h"
#include "engine/motion/Animated.h"
#include "engine/motion/AnimatorState.h"

namespace vallowyn {

// Plays one of its states at a time, beginning with the first. Triggers and values choose among them.
//
// Disabling it pauses it. When its object is deactivated, it starts over on its return.
class Animator final : public Animated {
public:
    static void Describe(Fields<Animator>& fields);

    // These take effect in the next animation phase. A trigger stays set until a state takes it.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value) { SetInteger(name, value ? 1 : 0); }
    void SetInteger(std::string_view name, int value);

    // Goes to the start of a state at once. Here and in IsIn, a name may begin with its layer: "Base Layer.Idle".
    void Play(std::string_view state);
    // Puts back all that the states have changed, forgets triggers and values, and shows the first state's first pose.
    void Rebind();

    bool IsIn(std::string_view state) const;
    // How many times the present state has been played through. One that has ended is left a frame later, so that
    // whoever looks once a frame sees it at 1.
    float NormalizedTime() const { return _current ? _current->NormalizedTime() : 0; }
    // Whether another state, or the same afresh, is about to be entered.
    bool IsInTransition() const;

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    bool Animate(float deltaTime) override;

    AnimatorState* Find(std::string_view name) const;
    AnimatorState* StateFor(std::string_view trigger) const;
    AnimatorState* Successor() const;
    void TakeTriggers();
    void StartOver();
    void Enter(AnimatorState& state);

    std::vector<std::shared_ptr<AnimatorState>> _states;
    std::vector<std::string> _triggers; // in the order of setting
    AnimatorValues _values;
    AnimatorState* _current = nullptr;
    AnimatorState* _requested = nullptr; // by a call of the state that was being played
    std::vector<AnimatorState*> _visited;
    bool _isBusy = false;
    bool _mustStartOver = true;
};

// Plays a state and waits until it has been played through once, or the animator is gone.
Task<> PlayThrough(const Scope& owner, Handle<Animator> animator, std::string state);

} // namespace vallowyn

/*
 * Chooses which state plays and advances it in each animation phase. Animate enters a state
 * requested by Play, then those that triggers lead to, then one that is due by values or by the
 * end of its predecessor, and last advances the current one. States raise calls that may come back
 * here, so while _isBusy is set Play and Rebind only leave a note for the next Animate. Enter
 * records each state in _visited, from which StartOver undoes their changes.
 */
#include "engine/motion/Animator.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "base/Log.h"
#include "base/async/Waits.h"
#include "base/reflect/Fields.h"

namespace vallowyn {

void Animator::Describe(Fields<Animator>& fields) {
    fields.Field("State", &Animator::_states)
        .Command("SetTrigger", &Animator::SetTrigger)
        .Command("Play", &Animator::Play);
}

void Animator::SetTrigger(std::string_view name) {
    // Setting a trigger again moves it to the end: a, b becomes b, a. It is never listed twice.
    ResetTrigger(name);
    _triggers.emplace_back(name);
    Wake();
}

void Animator::ResetTrigger(std::string_view name) {
    std::erase(_triggers, name);
}

void Animator::SetInteger(std::string_view name, int value) {
    _values[std::string(name)] = value;
    Wake();
}

void Animator::Play(std::string_view state) {
    AnimatorState* found = Find(state);
    if (!found) return LogWarning(fmt::format("The animator of {} has no state '{}'", Object().Path(), state));

    if (_isBusy) {
        _requested = found;
    } else {
        // Done first, or the next Animate would start over and lose the state entered here.
        if (_mustStartOver) StartOver();
        Enter(*found);
    }
    Wake();
}

void Animator::Rebind() {
    _triggers.clear();
    _values.clear();
    _mustStartOver = true;
    if (!_isBusy) StartOver();
    Wake();
}

bool Animator::IsIn(std::string_view state) const {
    return _current && _current == Find(state);
}

bool Animator::IsInTransition() const {
    if (!_current) return false;
    const auto leadsSomewhere = [this](const std::string& trigger) { return StateFor(trigger) != nullptr; };
    return _requested || Successor() || std::ranges::any_of(_triggers, leadsSomewhere);
}

void Animator::OnCreated() {
    // Wrong names are refused here, so that later a lookup of the next state can count on finding
    // it.
    const auto require = [this](const std::string& name) {
        if (!Find(name)) throw ValueError(fmt::format("The animator of {} has no state '{}'", Object().Path(), name));
    };
    for (const auto& state : _states) {
        if (!state->_next.empty()) require(state->_next);
        std::ranges::for_each(state->_from, require);
    }
}

void Animator::OnEnabled() {
    if (_mustStartOver && !_isBusy) StartOver();
    Wake();
}

void Animator::OnDisabled() {
    // IsEnabled still holds when it was the object that was deactivated. Only then are the
    // triggers dropped, while the values stay.
    if (!IsEnabled()) return;
    _mustStartOver = true;
    _triggers.clear();
}

bool Animator::Animate(float deltaTime) {
    if (_mustStartOver) StartOver();
    if (!_current) return false;

    if (AnimatorState* requested = std::exchange(_requested, nullptr)) Enter(*requested);
    // Triggers go before the successor, which is then sought from whichever state they led to.
    TakeTriggers();
    if (AnimatorState* successor = Successor()) Enter(*successor);

    _isBusy = true;
    _current->Advance(Object(), deltaTime);
    _isBusy = false;
    // Wake does nothing during this call, as the subscription is still active, so whatever a
    // state's call has just set must be noticed here. A trigger that leads nowhere does not keep
    // the animator awake.
    return _current->IsRunning() || IsInTransition() || _mustStartOver;
}

AnimatorState* Animator::Find(std::string_view name) const {
    // In "Base Layer.Idle" the dot is at 10, so 11 characters go. With no dot, npos + 1 wraps
    // round to 0 and nothing is removed.
    name.remove_prefix(name.rfind('.') + 1);
    for (const auto& state : _states)
        if (state->Name() == name) return state.get();
    return nullptr;
}

AnimatorState* Animator::StateFor(std::string_view trigger) const {
    for (const auto& state : _states)
        if (state->AnswersTo(trigger, _values) && state->MayFollow(*_current)) return state.get();
    return nullptr;
}

// The state that is due without a trigger. A held state waits for one that plays once to end.
AnimatorState* Animator::Successor() const {
    // A held state is left as soon as its value changes, even in mid-clip, for its next state or
    // else the first. It never follows itself this way.
    if (_current->_while) {
        if (_current->IsHeld(_values)) return nullptr;
        AnimatorState* next = _current->_next.empty() ? _states.front().get() : Find(_current->_next);
        return next == _current ? nullptr : next;
    }
    if (_current->IsRunning() && !_current->Loops() && !_current->IsEmpty()) return nullptr;
    for (const auto& state : _states)
        if (state->IsHeld(_values) && state->MayFollow(*_current)) return state.get();
    // The next state waits for the end, whereas the held states above may also interrupt a loop.
    return _current->IsRunning() || _current->_next.empty() ? nullptr : Find(_current->_next);
}

void Animator::TakeTriggers() {
    // Works on a copy, because entering a state can raise calls that set or reset triggers. One
    // that was reset meanwhile fails the erase and is skipped.
    for (const std::string& trigger : std::vector(_triggers)) {
        AnimatorState* state = StateFor(trigger);
        if (state && std::erase(_triggers, trigger) > 0) Enter(*state);
    }
}

void Animator::StartOver() {
    _mustStartOver = false;
    _requested = nullptr;
    // Halted, not finished, so its remaining calls are not raised.
    if (_current) std::exchange(_current, nullptr)->Halt();

    // The latest first, so that what several states change ends as the earliest found it.
    const std::vector<AnimatorState*> visited = std::exchange(_visited, {});
    // If the first state found 0 and a later one found 1, this writes 1 and then 0.
    for (auto state = visited.rbegin(); state != visited.rend(); ++state)
        (*state)->Restore(Object(), Track::Memory::Original);
    if (!_states.empty()) Enter(*_states.front());
}

void Animator::Enter(AnimatorState& state) {
    _isBusy = true;
    // The order counts. Seen is taken before Leave, which can change the object by finishing or
    // restoring the old state, and Found after it. Original is taken only on the first visit since
    // starting over, so that later visits don't overwrite it.
    state.Remember(Object(), Track::Memory::Seen);
    if (_current) _current->Leave(Object());

    _current = &state;
    state.Remember(Object(), Track::Memory::Found);
    if (std::ranges::count(_visited, &state) == 0) {
        _visited.push_back(&state);
        state.Remember(Object(), Track::Memory::Original);
    }
    state.Begin(Object(), 0, state._blend);
    _isBusy = false;
}

Task<> PlayThrough(const Scope&, Handle<Animator> animator, std::string state) {
    if (animator) animator->Play(state);
    // A looping state counts as done after its first round. If another state cuts in, the wait
    // goes on.
    co_await WaitUntil([&] { return !animator || (animator->IsIn(state) && animator->NormalizedTime() >= 1); });
}

} // namespace vallowyn

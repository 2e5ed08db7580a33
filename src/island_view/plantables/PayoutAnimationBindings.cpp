/*
 * Binds payout feedback to tweens and animator states. Two bindings move and fade a label when
 * triggered, starting from a position stored at creation, so repeated plays do not drift. The
 * third maps a surge state to an animator state and reports back when it has played.
 */
#include "island_view/plantables/PayoutAnimationBindings.h"

#include "base/reactive/MessageBroker.h"
#include "contracts/ui/NavigationEvents.h"

namespace vallowyn {

// The handle, state name and callback are taken by value, so they live in the coroutine across the
// await; the owner is a reference and must outlive it. With no animator, done runs at once, so a
// caller waiting on it is not left hanging.
Task<> PlayThenRun(const Scope& owner, Handle<Animator> animator, std::string state, std::function<void()> done) {
    if (animator) co_await PlayThrough(owner, animator, state);
    if (done) done();
}

void PlantableFloatingTextAnimationBinding::Describe(Fields<PlantableFloatingTextAnimationBinding>& fields) {
    fields.Base<ViewBinding>().Field("TextPath", &PlantableFloatingTextAnimationBinding::TextPath);
}

void PlantableFloatingTextAnimationBinding::Bind(BindingSet& set) {
    TriggerBinding::Bind(set);
    set.Value<std::string>(TextPath, [this](const std::string& text) {
        if (_text) _text->SetText(text);
    });
}

void PlantableFloatingTextAnimationBinding::OnCreated() {
    _text = Object().GetComponent<Label>();
    if (_text) _text->SetAlpha(0);
    _originalPos = Object().LocalPosition();
    // A lifetime of its own for the subscription below, so that OnDisabled can end it while the
    // binding still exists.
    _disposable = MakeOwned<Cancellation>(*this);
    MessageBroker::Default().Subscribe<NavigationContextChange>(
        *_disposable, [this](const NavigationContextChange& change) { OnNavigation(change); });
}

void PlantableFloatingTextAnimationBinding::OnDisabled() {
    if (_disposable) _disposable->Cancel();
}

void PlantableFloatingTextAnimationBinding::ResetToDefault() {
    if (_text) _text->SetAlpha(0);
    Object().SetLocalPosition(_originalPos);
}

// Rises and fades in, holds, and fades out again: 2.4 s in all.
void PlantableFloatingTextAnimationBinding::OnTrigger() {
    if (!_text) return;
    // The move and fade-in start together and the move takes 1 s; then come 1.2 s of hold and 0.2
    // s of fade. The target height is reckoned from the stored position, not the current one.
    _sequence =
        Tween::Sequence()
            .OnStart([this] { ResetToDefault(); })
            .Append(Tween::LocalMoveY(Object(), _originalPos.y + YPosOffset, 1))
            .Join(Tween::Fade(*_text, 1, 0.2f))
            .AppendInterval(1.2f)
            .Append(Tween::Fade(*_text, 0, 0.2f).OnComplete([this] { Object().SetLocalPosition(_originalPos); }))
            .Play(*this);
}

void PlantableFloatingTextAnimationBinding::OnNavigation(const NavigationContextChange&) {
    // Killed before the reset, or the running tween would move and show the label again.
    _sequence.Kill();
    ResetToDefault();
}

void PlantableCriticalAnimationBinding::Describe(Fields<PlantableCriticalAnimationBinding>& fields) {
    fields.Base<ViewBinding>()
        .Field("text", &PlantableCriticalAnimationBinding::text)
        .Field("duration", &PlantableCriticalAnimationBinding::duration);
}

void PlantableCriticalAnimationBinding::OnCreated() {
    if (text) _origin = text->Object().LocalPosition();
}

void PlantableCriticalAnimationBinding::KillSequence() {
    if (_animationSequence.IsActive()) _animationSequence.Kill();
}

void PlantableCriticalAnimationBinding::OnTrigger() {
    // Stops an earlier run first, so that two sequences do not pull at the same label.
    KillSequence();
    if (!text) return;
    text->SetAlpha(1);
    GameObject& object = text->Object();
    object.SetLocalPosition(_origin);
    // The target is a local height of 100, not an offset: a label that starts at 20 rises by 80.
    // The 1 s fade begins after the move, so a duration of 0.5 gives 1.5 s in all.
    _animationSequence =
        Tween::Sequence().Append(Tween::LocalMoveY(object, 100, duration)).Append(Tween::Fade(*text, 0, 1)).Play(*this);
}

const char* CurrencyPayoutSurgeAnimationStateBinding::StateToTrigger(CurrencyPayoutSurgeState state) {
    switch (state) {
    case CurrencyPayoutSurgeState::Ready: return "CurrencyPayoutSurgeReady";
    case CurrencyPayoutSurgeState::Interacted: return "CurrencyPayoutSurgeInteracted";
    default: return "Idle";
    }
}

void CurrencyPayoutSurgeAnimationStateBinding::OnCreated() {
    _animator = Object().GetComponent<Animator>();
}

void CurrencyPayoutSurgeAnimationStateBinding::PropertyUpdated(const CurrencyPayoutSurgeStateProperty& props) {
    // Looks again if no animator was found at creation.
    if (!_animator) _animator = Object().GetComponent<Animator>();
    PlayThenRun(*this, _animator, StateToTrigger(props.State), props.OnComplete).Detach();
}

} // namespace vallowyn

/*
 * Passes animation requests on to an animator and tells the game when they are done.
 * AnimalAnimationStateBinding sorts each request into one of three kinds: a celebration runs as a
 * detached task that watches the animator, a flag is set and completed in the same call, and a
 * plain state is started without any completion. Completion means the request's own callback first
 * and a broadcast message after it. AnimalAnimationBinding is the simple variant, which turns a
 * state into a trigger and reports nothing.
 */
#include "animals/screens/AnimalAnimationBindings.h"

#include <string>
#include <utility>
#include <vector>

#include "base/Process.h"
#include "base/async/Waits.h"
#include "base/reactive/MessageBroker.h"
#include "core/tags/TagEvent.h"
#include "core/tags/Tags.h"

namespace vallowyn {
namespace {

// The tags tell listeners whose animation ended: a celebration sends the animal's and the
// animation's id, a flag only the animal's.
void ReportComplete(std::vector<std::string> tags) {
    MessageBroker::Default().Publish(TagsReported(TagEvent::AnimalAnimationComplete, std::move(tags)));
}

// The celebrations that are being waited for. They outlive the animal's view, since a chain may wait on their end.
class CelebrationWaits final : public Scope {};

// Waits for the celebration's state to be left. An animator that goes away ends the wait as well.
Task<> Celebrate(const Scope&, Handle<Animator> animator, AnimalAnimationRequest request) {
    // This reference stays valid across the waits because the coroutine holds its own share of the
    // request.
    const AnimalAnimationTriggerEvent& trigger = request->AnimationTriggerEvent;
    if (animator) {
        animator->ResetTrigger(trigger.TriggerId);
        animator->SetTrigger(trigger.TriggerId);
    }
    // The trigger is taken in the next animation phase, so the state is entered a frame later.
    co_await NextFrame();
    const std::string state = trigger.AnimationId;
    // A running transition counts as still celebrating, so blending into or out of the state does
    // not end the wait too early. It ends once the animator has settled in another state.
    co_await WaitUntil(
        [animator, state] { return !animator || (!animator->IsInTransition() && !animator->IsIn(state)); });
    // Delay is given milliseconds, so the tail of 0.75 s becomes 750. A request without an
    // animator goes through this as well and still completes, so nobody waits for it in vain.
    co_await Delay(AnimalAnimationStateBinding::CelebrationTailSeconds * 1000);
    if (request->OnAnimationComplete) request->OnAnimationComplete();
    ReportComplete({trigger.AnimalDefinitionId, trigger.AnimationId});
}

} // namespace

void AnimalAnimationStateBinding::Describe(Fields<AnimalAnimationStateBinding>& fields) {
    fields.Base<PropertyBindingBase>();
}

void AnimalAnimationStateBinding::OnCreated() {
    _animator = Object().GetComponent<Animator>();
}

// A null request is ignored without a completion. The celebration flag is tested first, so a
// request with both flags set plays as a celebration.
void AnimalAnimationStateBinding::PropertyUpdated(const AnimalAnimationRequest& request) {
    if (!request) return;
    const AnimalAnimationTriggerEvent& trigger = request->AnimationTriggerEvent;
    if (trigger.IsCelebration) {
        PlayCelebration(request);
    } else if (trigger.IsBoolParameter) {
        SetAnimatorBoolParameter(request);
    } else {
        PlayAnimationState(request);
    }
}

// Returns at once. The request is taken by value and moved into the task, which keeps it alive
// after the binding has received another one.
void AnimalAnimationStateBinding::PlayCelebration(AnimalAnimationRequest request) {
    Celebrate(Process::Get<CelebrationWaits>(), _animator, std::move(request)).Detach();
}

// Setting a flag has no end to wait for, so it completes before returning, even without an
// animator.
void AnimalAnimationStateBinding::SetAnimatorBoolParameter(const AnimalAnimationRequest& request) {
    const AnimalAnimationTriggerEvent& trigger = request->AnimationTriggerEvent;
    if (_animator) _animator->SetBool(trigger.AnimatorParameterName, trigger.AnimatorParameterValue);
    if (request->OnAnimationComplete) request->OnAnimationComplete();
    ReportComplete({trigger.AnimalDefinitionId});
}

// Neither runs the callback nor sends the message, so a chain must not wait on a request of this
// kind.
void AnimalAnimationStateBinding::PlayAnimationState(const AnimalAnimationRequest& request) {
    if (_animator) _animator->Play(request->AnimationTriggerEvent.AnimationId);
}

void AnimalAnimationBinding::Describe(Fields<AnimalAnimationBinding>& fields) {
    fields.Base<PropertyBindingBase>();
}

void AnimalAnimationBinding::PropertyUpdated(AnimalAnimationState state) {
    // Looked up on first use and tried again with each state for as long as none is found.
    if (!_animator) _animator = Object().GetComponent<Animator>();
    if (_animator) _animator->SetTrigger(EnumName(state));
}

} // namespace vallowyn

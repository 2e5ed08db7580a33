/*
 * Plays a page turn of the task bar as one tween sequence and calls the bound refresh command in
 * its middle. The bar's view model sets the pagination event before it fires the trigger, so
 * _lastEvent already holds the direction when OnTrigger runs. OnEnabled records the resting
 * position that each turn and each reset return to.
 */
#include "progression/screens/TaskBarTransitionAnimationBinding.h"

#include "base/reactive/MessageBroker.h"
#include "contracts/ui/NavigationEvents.h"
#include "engine/canvas/Canvas.h"
#include "ui/mvvm/BindingSet.h"

namespace vallowyn {

void TaskBarTransitionAnimationBinding::Describe(Fields<TaskBarTransitionAnimationBinding>& fields) {
    using Self = TaskBarTransitionAnimationBinding;
    fields.Base<ViewBinding>()
        .Field("refreshTasksPath", &Self::RefreshTasksPath)
        .Field("paginationEventPath", &Self::PaginationEventPath);
}

void TaskBarTransitionAnimationBinding::Bind(BindingSet& set) {
    set.Command(RefreshTasksPath, _refreshTasksViewEvent);
    set.Value(PaginationEventPath, this, &TaskBarTransitionAnimationBinding::OnPaginationEventChanged);
    TriggerBinding::Bind(set);
}

void TaskBarTransitionAnimationBinding::OnEnabled() {
    _canvasGroup = Object().GetComponent<CanvasGroup>();
    // Taken as home for all later turns, so the bar must be at rest when it is enabled.
    _defaultPosition = Object().LocalPosition();
    _sequences.clear();
    _subscriptions.Clear();
    MessageBroker::Default().Subscribe<NavigationContextChange>(_subscriptions, [this] { OnNavigation(); });
}

void TaskBarTransitionAnimationBinding::OnDisabled() {
    _subscriptions.Clear();
}

void TaskBarTransitionAnimationBinding::OnTrigger() {
    // With home at x = 100, Next slides out to 60, jumps to 140 and comes back to 100; Previous
    // goes to 140, jumps to 60 and returns.
    const float distance = _lastEvent == ListPaginationEvent::Next ? EaseAnimationDistance : -EaseAnimationDistance;
    const glm::vec3 home = _defaultPosition;
    GameObject& bar = Object();

    TweenPlan leave = Tween::LocalMove(bar, {home.x - distance, home.y, home.z}, AnimationStepDuration);
    TweenPlan arrive = Tween::LocalMove(bar, home, AnimationStepDuration);
    if (_canvasGroup) {
        // The jump to the other side waits for the fade to reach 0, so it is not seen.
        leave.Join(Tween::Fade(*_canvasGroup, 0, AnimationStepDuration).OnComplete([this, home, distance] {
            Object().SetLocalPosition({home.x + distance, home.y, home.z});
        }));
        arrive.Join(Tween::Fade(*_canvasGroup, 1, AnimationStepDuration));
    }
    // The refresh sits between the two halves, so the old items leave and the new ones arrive. The
    // sequence is kept for OnNavigation to kill.
    _sequences.push_back(Tween::Sequence()
                             .Append(std::move(leave))
                             .AppendCallback([this] { _refreshTasksViewEvent.Raise(); })
                             .Append(std::move(arrive))
                             .Play(*this));
}

// A turn cut short leaves the bar half-faded: it is made whole again, since the page it shows is rebuilt at once.
void TaskBarTransitionAnimationBinding::OnNavigation() {
    // Killed before the reset, or a running tween would move and fade the bar again afterwards.
    for (auto sequence = _sequences.rbegin(); sequence != _sequences.rend(); ++sequence) sequence->Kill();
    _sequences.clear();
    ResetToDefault();
}

void TaskBarTransitionAnimationBinding::ResetToDefault() {
    Object().SetLocalPosition(_defaultPosition);
    if (_canvasGroup) _canvasGroup->SetAlpha(1);
    // The view model changes its page number before the turn starts, so a turn killed before its
    // middle would otherwise leave the old page's items showing.
    _refreshTasksViewEvent.Raise();
}

} // namespace vallowyn

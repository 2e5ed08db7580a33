#pragma once

#include <vector>

#include "engine/motion/Tween.h"
#include "progression/screens/TaskBarViewModel.h"
#include "ui/mvvm/ViewBinding.h"

namespace vallowyn {

class CanvasGroup;

// Turns the task bar's page: the items slide out and fade, the bar rebuilds its page half-way, and the new items come
// in from the other side. A change of layer stops the turn and puts the bar back as it was.
class TaskBarTransitionAnimationBinding final : public TriggerBinding {
public:
    static constexpr float AnimationStepDuration = 0.2f;
    static constexpr float EaseAnimationDistance = 40;

    static void Describe(Fields<TaskBarTransitionAnimationBinding>& fields);

    void Bind(BindingSet& set) override;

    std::string RefreshTasksPath;
    std::string PaginationEventPath;

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnTrigger() override;
    void OnPaginationEventChanged(ListPaginationEvent paginationEvent) { _lastEvent = paginationEvent; }
    void OnNavigation();
    void ResetToDefault();

    Event<> _refreshTasksViewEvent;
    CanvasGroup* _canvasGroup = nullptr;
    glm::vec3 _defaultPosition{0};
    std::vector<Tween> _sequences;
    SubscriptionGroup _subscriptions{*this};
    ListPaginationEvent _lastEvent = ListPaginationEvent::Next;
};

} // namespace vallowyn

#pragma once

#include "contracts/impact/GlobalImpactFormState.h"
#include "engine/motion/Tween.h"
#include "ui/mvvm/PropertyBinding.h"

namespace vallowyn {

class CanvasGroup;
class Control;
class ScrollView;

// Switches the Global Impact form between its ladder page and its global-impact page as the active tab changes: the
// tab buttons trade places with a small pop, the pages cross-fade, and the page that goes is parked out of the way.
// Whenever the form's readiness changes, both pages scroll back to the top a moment later.
class CarbonImpactToggleBinding final : public PropertyBinding<int> {
public:
    static constexpr float FadeSeconds = 0.1f;
    static constexpr float PopScale = 0.9f;
    static constexpr float ParkingDistance = 1500;
    static constexpr double ScrollResetSeconds = 0.1;

    static void Describe(Fields<CarbonImpactToggleBinding>& fields);

    void Bind(BindingSet& set) override;
    void SetScrollToBeginning(bool isReady);

    Handle<Control> LadderLevelTab;
    Handle<Control> GlobalImpactTab;
    Handle<CanvasGroup> LadderLevelAnchor;
    Handle<CanvasGroup> GlobalImpactAnchor;
    Handle<GameObject> LadderLevelCanvas;
    Handle<GameObject> GlobalImpactCanvas;
    Handle<GameObject> TargetAnchor;

    GlobalImpactFormTabs ActiveTab() const { return _activeTab; }

private:
    void OnStarted() override;
    void PropertyUpdated(int tab) override;
    void AnimateButtons(Control& active, Control& inactive);
    void AnimatePages(CanvasGroup& shown, CanvasGroup& hidden, GameObject& shownCanvas, GameObject& hiddenCanvas);
    void ShowTreeRewards();
    void ShowGlobalImpact();
    void ScrollToTop();

    ScrollView* _scrollRectGlobalImpact = nullptr;
    ScrollView* _scrollRectLadder = nullptr;
    float _startPositionX = 0;
    float _indentMagnitude = 0;
    GlobalImpactFormTabs _activeTab = GlobalImpactFormTabs::DailyTasks;
    Tween _sequence;
    SubscriptionGroup _scrollReset{*this};
};

} // namespace vallowyn

/*
 * Turns each change of the bound tab number into a pair of tweens, one for the two tab buttons and
 * one for the two pages. The start-up step measures the resting and parked positions and looks up
 * the scroll views, and later switches rely on those values. Input and page activity are settled
 * in the tweens' completion callbacks, not when the switch begins. Scrolling to the top runs on a
 * short timer of its own, apart from the tweens.
 */
#include "impact/screens/CarbonImpactToggleBinding.h"

#include <stdexcept>

#include "base/async/FrameLoop.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/controls/Control.h"
#include "engine/controls/ScrollView.h"
#include "ui/mvvm/BindingSet.h"

namespace vallowyn {
namespace {

void SetX(GameObject& object, float x) {
    glm::vec3 position = object.Position();
    position.x = x;
    object.SetPosition(position);
}

} // namespace

void CarbonImpactToggleBinding::Describe(Fields<CarbonImpactToggleBinding>& fields) {
    using Self = CarbonImpactToggleBinding;
    fields.Base<PropertyBindingBase>()
        .Field("ladderLevelTab", &Self::LadderLevelTab)
        .Field("globalImpactTab", &Self::GlobalImpactTab)
        .Field("ladderLevelAnchor", &Self::LadderLevelAnchor)
        .Field("globalImpactAnchor", &Self::GlobalImpactAnchor)
        .Field("ladderLevelCanvas", &Self::LadderLevelCanvas)
        .Field("globalImpactCanvas", &Self::GlobalImpactCanvas)
        .Field("targetAnchor", &Self::TargetAnchor);
}

void CarbonImpactToggleBinding::Bind(BindingSet& set) {
    // The callback ignores the value, so a change to false scrolls the pages back just as a change
    // to true does.
    set.Value<bool>("IsReady", [this](bool isReady) { SetScrollToBeginning(isReady); });
    PropertyBinding::Bind(set);
}

// The tree-rewards page is the one shown at first.
void CarbonImpactToggleBinding::OnStarted() {
    _startPositionX = TargetAnchor ? TargetAnchor->Position().x : Object().Position().x;
    // The parked position is the resting x plus the parking distance: a start of 200 parks the
    // hidden page at 1700.
    _indentMagnitude = _startPositionX + ParkingDistance;
    _scrollRectGlobalImpact = GlobalImpactCanvas ? GlobalImpactCanvas->GetComponentInChildren<ScrollView>() : nullptr;
    _scrollRectLadder = LadderLevelCanvas ? LadderLevelCanvas->GetComponentInChildren<ScrollView>() : nullptr;
    ShowTreeRewards();
}

void CarbonImpactToggleBinding::PropertyUpdated(int value) {
    const auto tab = static_cast<GlobalImpactFormTabs>(value);
    // The tab starts as DailyTasks and OnStarted does not change it, so a first value of
    // TreeRewards still runs the switch, while a first DailyTasks is ignored.
    if (tab == _activeTab) return;
    // Finish the held tween before starting the next one; its late completion could otherwise park
    // and deactivate a page that is being shown again.
    _sequence.Complete();
    switch (tab) {
    case GlobalImpactFormTabs::DailyTasks: break;
    case GlobalImpactFormTabs::TreeRewards: ShowTreeRewards(); break;
    case GlobalImpactFormTabs::GlobalImpact:
        ShowGlobalImpact();
        ScrollToTop();
        break;
    default: throw std::out_of_range("impactFormTab");
    }
    // Recorded last, so an unknown value that throws above leaves the earlier tab in force.
    _activeTab = tab;
}

void CarbonImpactToggleBinding::ShowTreeRewards() {
    if (LadderLevelTab && GlobalImpactTab) AnimateButtons(*LadderLevelTab, *GlobalImpactTab);
    if (LadderLevelAnchor && GlobalImpactAnchor && LadderLevelCanvas && GlobalImpactCanvas)
        AnimatePages(*LadderLevelAnchor, *GlobalImpactAnchor, *LadderLevelCanvas, *GlobalImpactCanvas);
}

void CarbonImpactToggleBinding::ShowGlobalImpact() {
    if (LadderLevelTab && GlobalImpactTab) AnimateButtons(*GlobalImpactTab, *LadderLevelTab);
    if (LadderLevelAnchor && GlobalImpactAnchor && LadderLevelCanvas && GlobalImpactCanvas)
        AnimatePages(*GlobalImpactAnchor, *LadderLevelAnchor, *GlobalImpactCanvas, *LadderLevelCanvas);
}

// Neither tab takes a press until the pop is over.
void CarbonImpactToggleBinding::AnimateButtons(Control& active, Control& inactive) {
    active.SetInteractable(false);
    inactive.SetInteractable(false);
    TweenPlan plan = Tween::Sequence();
    if (auto* image = inactive.Object().GetComponent<Image>()) plan.Join(Tween::Fade(*image, 0, FadeSeconds));
    active.Object().SetLocalScale(glm::vec3(PopScale));
    if (auto* image = active.Object().GetComponent<Image>()) plan.Join(Tween::Fade(*image, 1, FadeSeconds));
    plan.Join(Tween::Scale(active.Object(), 1.f, FadeSeconds));
    // The callback holds handles and checks them, because a control may be gone by the time the
    // tween ends.
    const Handle<Control> shown(active), hidden(inactive);
    plan.OnComplete([shown, hidden] {
        if (Control* control = shown.Get()) control->SetInteractable(true);
        if (Control* control = hidden.Get()) control->SetInteractable(true);
    });
    _sequence = plan.Play(*this);
}

void CarbonImpactToggleBinding::AnimatePages(CanvasGroup& shown, CanvasGroup& hidden, GameObject& shownCanvas,
                                             GameObject& hiddenCanvas) {
    SetX(shown.Object(), _startPositionX);
    SetX(hidden.Object(), _startPositionX);
    // Both pages must be active during the cross-fade: the incoming one may have been switched off
    // by an earlier switch, and the outgoing one has to stay visible while it fades.
    shownCanvas.SetActive(true);
    hiddenCanvas.SetActive(true);

    shown.Object().SetLocalScale(glm::vec3(PopScale));
    TweenPlan plan = Tween::Sequence();
    plan.Join(Tween::Fade(hidden, 0, FadeSeconds))
        .Join(Tween::Fade(shown, 1, FadeSeconds))
        .Join(Tween::Scale(shown.Object(), 1.f, FadeSeconds));
    const Handle<CanvasGroup> showing(shown), hiding(hidden);
    const Handle<GameObject> hiddenPage(hiddenCanvas);
    const float parkedX = _indentMagnitude;
    plan.OnComplete([showing, hiding, hiddenPage, parkedX] {
        if (CanvasGroup* group = hiding.Get()) {
            group->Interactable = false;
            group->BlocksRaycasts = false;
            // Parking waits for the end of the fade, and AnimatePages undoes it by setting both
            // pages to the start position at the next switch.
            SetX(group->Object(), parkedX);
        }
        if (CanvasGroup* group = showing.Get()) {
            group->Interactable = true;
            group->BlocksRaycasts = true;
        }
        if (GameObject* page = hiddenPage.Get()) page->SetActive(false);
    });
    _sequence = plan.Play(*this);
}

void CarbonImpactToggleBinding::SetScrollToBeginning(bool) {
    ScrollToTop();
}

// A moment later, once the pages have their new content laid out.
void CarbonImpactToggleBinding::ScrollToTop() {
    // Drops a reset that is still waiting, so several requests in quick succession end in one
    // scroll, timed from the last.
    _scrollReset.Clear();
    After(_scrollReset, ScrollResetSeconds, [this] {
        if (_scrollRectGlobalImpact) _scrollRectGlobalImpact->SetNormalizedPosition({0, 1});
        if (_scrollRectLadder) _scrollRectLadder->SetNormalizedPosition({0, 1});
    });
}

} // namespace vallowyn

#include "island_view/camera/KeepOnScreen.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Engine.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"

namespace vallowyn {
namespace {

// Less than this is no move worth drawing again for.
constexpr float SmallestShift = 0.5f;

// The elements that slide, of every engine, in the order they were enabled.
std::vector<const KeepOnScreen*>& Sliders() {
    static std::vector<const KeepOnScreen*> sliders;
    return sliders;
}

bool Touch(const GameObject& one, const GameObject& other) {
    const std::optional<Rect> a = ScreenBounds(one), b = ScreenBounds(other);
    return a && b && a->Overlaps(*b);
}

} // namespace

void KeepOnScreen::Describe(Fields<KeepOnScreen>& fields) {
    fields.Field("margin", &KeepOnScreen::Margin);
}

// An element wider than the room keeps its start on the screen, where its words begin.
float KeepOnScreen::ShiftOnto(float left, float right, float screenWidth, float margin) {
    if (left < margin) return margin - left;
    if (right > screenWidth - margin) return std::max(margin - left, screenWidth - margin - right);
    return 0;
}

void KeepOnScreen::OnEnabled() {
    Sliders().push_back(this);
}

void KeepOnScreen::OnDisabled() {
    std::erase(Sliders(), this);
    GiveWay(false);
}

// An element in its own place never gives way: it stands over its owner, where the player looks for it.
bool KeepOnScreen::IsInTheWay() const {
    if (!IsSlid()) return false;
    const Engine& engine = GetEngine();
    const std::optional<Rect> seen = ScreenBounds(Object());
    if (!seen) return false;
    for (const Rect& kept : KeepClear::OnScreen(engine))
        if (seen->Overlaps(kept)) return true;
    // Of two slid elements in each other's way, the later gives way.
    bool isLaterThanOther = true;
    for (const KeepOnScreen* other : Sliders()) {
        if (other == this) {
            isLaterThanOther = false;
            continue;
        }
        if (&other->GetEngine() != &engine || other->HasGivenWay() || (other->IsSlid() && !isLaterThanOther)) continue;
        if (other->Object().IsActiveInHierarchy() && Touch(Object(), other->Object())) return true;
    }
    return false;
}

void KeepOnScreen::GiveWay(bool isInTheWay) {
    if (isInTheWay == _hasGivenWay) return;
    _hasGivenWay = isInTheWay;
    // Out of sight, it takes no press either: a tap there is meant for what the player sees under it.
    CanvasGroup& group = Object().GetOrAddComponent<CanvasGroup>();
    group.SetAlpha(isInTheWay ? 0 : 1);
    group.BlocksRaycasts = !isInTheWay;
}

// The place is worked out from where the element would stand without the slide, so that it slides back as the camera
// brings its owner into the open again.
void KeepOnScreen::OnLateUpdate(float) {
    RectTransform* rect = Object().Rect();
    const std::optional<Rect> seen = ScreenBounds(Object());
    if (!rect || !seen || rect->Size().x <= 0) return;

    const float unitsOnScreen = seen->Width() / rect->Size().x;
    if (!(unitsOnScreen > 0)) return;
    const float restLeft = seen->Min.x - _slide * unitsOnScreen;
    const float restRight = seen->Max.x - _slide * unitsOnScreen;
    const float shift = ShiftOnto(restLeft, restRight, GetEngine().GetScreen().Size().x, Margin);
    const float slide = shift / unitsOnScreen;
    if (std::abs((slide - _slide) * unitsOnScreen) >= SmallestShift) {
        rect->SetAnchoredPosition(rect->AnchoredPosition() + glm::vec2(slide - _slide, 0));
        _slide = slide;
    }
    GiveWay(IsInTheWay());
}

} // namespace vallowyn

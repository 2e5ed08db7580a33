#include "ui/shell/KeepOnScreen.h"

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

// The part of the screen that the bars at its top leave to the world, or the whole screen where no room is marked.
Rect RoomOf(Engine& engine) {
    const Rect screen{{0, 0}, engine.GetScreen().Size()};
    return ScreenRoom::OnScreen(engine).value_or(screen).Intersection(screen);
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

std::vector<Rect> KeepOnScreen::OnScreen(const Engine& engine) {
    std::vector<Rect> bounds;
    for (const KeepOnScreen* element : Sliders()) {
        if (&element->GetEngine() != &engine || element->HasGivenWay() || element->IsSlid() ||
            !IsShown(element->Object()))
            continue;
        if (const std::optional<Rect> seen = ScreenBounds(element->Object()); seen && !seen->IsEmpty())
            bounds.push_back(*seen);
    }
    return bounds;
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
// Up and down, an element taller than the room keeps its top on the screen, where its words begin: measured from the
// top edge down, that is the start as across.
void KeepOnScreen::OnLateUpdate(float) {
    RectTransform* rect = Object().Rect();
    const std::optional<Rect> seen = ScreenBounds(Object());
    if (!rect || !seen || rect->Size().x <= 0 || rect->Size().y <= 0) return;

    const float acrossOnScreen = seen->Width() / rect->Size().x;
    const float upOnScreen = seen->Height() / rect->Size().y;
    if (!(acrossOnScreen > 0) || !(upOnScreen > 0)) return;
    const Rect room = RoomOf(GetEngine());
    const float restLeft = seen->Min.x - _slide * acrossOnScreen;
    const float restRight = seen->Max.x - _slide * acrossOnScreen;
    const float restBottom = seen->Min.y - _lift * upOnScreen;
    const float restTop = seen->Max.y - _lift * upOnScreen;
    const float slide = ShiftOnto(restLeft - room.Min.x, restRight - room.Min.x, room.Width(), Margin) / acrossOnScreen;
    const float lift = -ShiftOnto(room.Max.y - restTop, room.Max.y - restBottom, room.Height(), Margin) / upOnScreen;
    const bool slides = std::abs((slide - _slide) * acrossOnScreen) >= SmallestShift;
    const bool lifts = std::abs((lift - _lift) * upOnScreen) >= SmallestShift;
    if (slides || lifts) {
        const glm::vec2 move(slides ? slide - _slide : 0, lifts ? lift - _lift : 0);
        rect->SetAnchoredPosition(rect->AnchoredPosition() + move);
        if (slides) _slide = slide;
        if (lifts) _lift = lift;
    }
    GiveWay(IsInTheWay());
}

} // namespace vallowyn

#include "island_view/camera/KeepOnScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"

namespace vallowyn {
namespace {

// Less than this is no move worth drawing again for.
constexpr float SmallestShift = 0.5f;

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
    if (std::abs((slide - _slide) * unitsOnScreen) < SmallestShift) return;

    rect->SetAnchoredPosition(rect->AnchoredPosition() + glm::vec2(slide - _slide, 0));
    _slide = slide;
}

} // namespace vallowyn

/*
 * Gives controls two kinds of feedback, both kept in the data attached to the object's rect.
 * Pointer events ease FeedbackScale over several frames, while availability switches FeedbackAlpha
 * or the target image's sprite at once. Each change is reported to the scene.
 */
#include "engine/controls/Control.h"

#include <cmath>

#include "base/async/FrameLoop.h"
#include "base/reflect/Fields.h"
#include "engine/canvas/Canvas.h"
#include "engine/scene/Scene.h"

namespace vallowyn {

void Control::Describe(Fields<Control>& fields) {
    fields.Setter("interactable", &Control::SetInteractable)
        .Setter("targetImage", &Control::SetTargetImage)
        .Field("pressScale", &Control::PressScale)
        .Field("disabledSkin", &Control::DisabledSprite);
}

// The walk starts at the control's own object, so a group there counts too. The control's own flag
// decides only when no enabled group refuses.
bool Control::IsInteractable() const {
    for (const GameObject* object = &Object(); object; object = object->Parent()) {
        const CanvasGroup* group = object->Rect() ? object->Rect()->Attached().Group : nullptr;
        if (group && group->IsEnabled() && !group->Interactable) return false;
    }
    return _isInteractable;
}

void Control::SetInteractable(bool isInteractable) {
    _isInteractable = isInteractable;
    // While inactive only the flag is stored; OnEnabled shows it later.
    if (IsActiveAndEnabled()) ShowAvailability();
}

Image* Control::TargetImage() const {
    return _targetImage ? _targetImage.Get() : Object().GetComponent<Image>();
}

void Control::SetTargetImage(Handle<Image> image) {
    // The override has to come off before the handle changes, because afterwards TargetImage no
    // longer leads to the old image.
    if (Image* previous = TargetImage()) previous->SetOverride({});
    _targetImage = std::move(image);
    if (IsActiveAndEnabled()) ShowAvailability();
}

void Control::OnEnabled() {
    ShowAvailability();
}

void Control::OnDisabled() {
    _easing.Cancel();
    // The scale is set outright, as EaseScaleTo does nothing for a control that is not active.
    if (RectTransform* rect = Object().Rect()) rect->Attached().FeedbackScale = 1;
    GetScene().NoteVisibleChange();
}

void Control::ShowAvailability() {
    constexpr float FadedAlpha = 0.5f;
    Image* image = DisabledSprite ? TargetImage() : nullptr;
    if (image) image->SetOverride(_isInteractable ? Sprite() : DisabledSprite);
    // Only the control's own flag counts here, not the groups above. Unavailable with a disabled
    // sprite and an image to show it on, the alpha stays 1; if either is missing, it is 0.5.
    if (RectTransform* rect = Object().Rect())
        rect->Attached().FeedbackAlpha = _isInteractable || image ? 1 : FadedAlpha;
    GetScene().NoteVisibleChange();
}

void Control::OnPointerDown(const PointerEvent&) {
    if (IsInteractable()) EaseScaleTo(PressScale);
}

void Control::OnPointerUp(const PointerEvent&) {
    // This does not ask IsInteractable, so a control made unavailable while pressed still returns
    // to full size.
    EaseScaleTo(1);
}

void Control::OnPointerExit(const PointerEvent&) {
    EaseScaleTo(1);
}

void Control::OnPointerEnter(const PointerEvent& event) {
    // The qualified call keeps a derived class's own OnPointerDown from running when a pointer
    // merely enters.
    Control::OnPointerDown(event);
}

// It listens to the frame loop only while it moves, so a screen full of controls costs nothing at rest.
void Control::EaseScaleTo(float scale) {
    constexpr float Briskness = 30;
    // Cancelled before the early return, or an older easing could carry the scale away from a
    // target it already has.
    _easing.Cancel();
    const RectTransform* rect = Object().Rect();
    if (!rect || rect->Attached().FeedbackScale == scale || !IsActiveAndEnabled()) return;
    _easing = FrameLoop::Current().On(FramePhase::Animation).Subscribe(*this, [this, scale] {
        float& shown = Object().Rect()->Attached().FeedbackScale;
        // The remaining distance shrinks by the same share per second at any frame rate. In a
        // frame of 1/60 s it falls to about 61%, so a press from 1 towards 0.94 shows about 0.976
        // first.
        shown = scale + (shown - scale) * std::exp(-Briskness * FrameLoop::Current().UnscaledDeltaTime());
        // The curve never quite arrives, so the last bit is skipped to end the subscription.
        if (std::abs(shown - scale) < 0.002f) {
            shown = scale;
            _easing.Cancel();
        }
        GetScene().NoteVisibleChange();
    });
}

} // namespace vallowyn

/*
 * Turns bound values, triggers and passing frames into fades, scaling and movement of objects.
 * Four of the classes play tweens, and each keeps its running tween in a member and kills it
 * before it starts another, so that two of its own never compete. The others write positions
 * directly, when a value arrives, a frame later or in each update. RectTransformDistortionBinding
 * has the most state: a delayed return is first held as a flag, and the frame update lets it go
 * once the pressing finger has lifted.
 */
#include "ui/bindings/TweenBindings.h"

#include <algorithm>

#include "base/async/FrameLoop.h"
#include "core/logging/Logger.h"
#include "engine/Engine.h"
#include "engine/canvas/Image.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/world/SpriteRenderer.h"

namespace vallowyn {
namespace {

constexpr Logger TweenBindingsLog("VerticalOffsetBinding");

// In the units of where the object is.
glm::vec2 TileSizeOf(const GameObject& object) {
    // A world sprite with art comes first, with its size divided by PictureUnits; an image's size
    // is taken undivided. With neither, the tile is zero and the pattern stands still.
    if (const auto* sprite = object.GetComponent<SpriteRenderer>(); sprite && sprite->GetSprite().Art)
        return sprite->GetSprite().Art->Size / SpriteRenderer::PictureUnits;
    const auto* image = object.GetComponent<Image>();
    return image && image->GetSprite().Art ? image->GetSprite().Art->Size : glm::vec2(0);
}

} // namespace

void CanvasGroupFadeTransitionBinding::Describe(Fields<CanvasGroupFadeTransitionBinding>& fields) {
    using Self = CanvasGroupFadeTransitionBinding;
    fields.Base<PropertyBindingBase>()
        .Field("target", &Self::_target)
        .Field("activeAlpha", &Self::_activeAlpha)
        .Field("disabledAlpha", &Self::_disabledAlpha)
        .Field("fadeInDuration", &Self::_fadeInDuration)
        .Field("fadeOutDuration", &Self::_fadeOutDuration)
        .Field("disableObject", &Self::_disableObject)
        .Field("inverted", &Self::_inverted);
}

void CanvasGroupFadeTransitionBinding::PropertyUpdated(bool value) {
    const bool isOn = value != _inverted;
    // The object has to be active before the fade in starts, or the fade would run unseen.
    if (isOn && _disableObject) _target->Object().SetActive(true);

    // An earlier fade that outlasted this one would have the last word.
    _fade.Kill();
    TweenPlan fade = isOn ? Tween::Fade(*_target, _activeAlpha, _fadeInDuration)
                          : Tween::Fade(*_target, _disabledAlpha, _fadeOutDuration);
    // On the way out the object stays active until the fade has ended, since deactivating it at
    // once would cut the fade off.
    if (_disableObject) fade.OnComplete([this, isOn] { _target->Object().SetActive(isOn); });
    _fade = fade.Play(*this);
}

void CanvasFadeEffectBinding::Describe(Fields<CanvasFadeEffectBinding>& fields) {
    fields.Base<ViewBinding>()
        .Field("canvasGroup", &CanvasFadeEffectBinding::_canvasGroup)
        .Field("fadeInDuration", &CanvasFadeEffectBinding::_fadeInDuration)
        .Field("durationBetween", &CanvasFadeEffectBinding::_durationBetween)
        .Field("fadeOutDuration", &CanvasFadeEffectBinding::_fadeOutDuration);
}

void CanvasFadeEffectBinding::OnTrigger() {
    _pulse.Kill();
    TweenPlan pulse;
    // The stages follow one another, so 0.2, 1 and 0.3 make a pulse of 1.5. With a fade-in
    // duration of 0 nothing here raises the alpha, and the group is held at the alpha it already
    // has.
    if (_fadeInDuration > 0) pulse.Append(Tween::Fade(*_canvasGroup, 1, _fadeInDuration));
    pulse.AppendInterval(_durationBetween);
    if (_fadeOutDuration > 0) pulse.Append(Tween::Fade(*_canvasGroup, 0, _fadeOutDuration));
    _pulse = pulse.Play(*this);
}

void ClaimableEffectBinding::PropertyUpdated(bool isClaimable) {
    _pulse.Kill();
    if (!isClaimable) return;
    // The first stage brings the scale back to 1 from wherever the last pulse stopped; the second
    // grows it to 1.15 in width and 1.35 in height. The loop has no end of its own, so it runs
    // until it is killed.
    _pulse = Tween::Scale(Object(), {1, 1, 0}, 0.4f)
                 .Append(Tween::Scale(Object(), {1.15f, 1.35f, 0}, 0.7f))
                 .SetLoops(TweenPlan::Forever, LoopMode::Yoyo)
                 .Play(*this);
}

void RectTransformDistortionBinding::Describe(Fields<RectTransformDistortionBinding>& fields) {
    fields.Base<PropertyBindingBase>()
        .Field("magnitude", &RectTransformDistortionBinding::_magnitude)
        .Field("duration", &RectTransformDistortionBinding::_duration)
        .Field("returnDelay", &RectTransformDistortionBinding::_returnDelay)
        .Field("horizontal", &RectTransformDistortionBinding::_horizontal)
        .Field("vertical", &RectTransformDistortionBinding::_vertical)
        .Field("inverted", &RectTransformDistortionBinding::_inverted);
}

// A finger that comes down on the element, or on anything in it, holds it where it is until it lifts.
void RectTransformDistortionBinding::OnEnabled() {
    _presses = GetEngine().GetInput().FingerDown.Subscribe(*this, [this](const Finger& finger) {
        // A hit may be a child of the element, so the walk goes up through the parents of each
        // hit. A later finger that lands here replaces the one remembered.
        for (const GameObject* hit : GetEngine().GetInput().RayCastUi(finger.Position))
            for (const GameObject* object = hit; object; object = object->Parent())
                if (object == &Object()) {
                    _pressingFinger = finger.Id;
                    return;
                }
    });
}

// An element hidden while it waits to slide back is back in its place when it shows again.
void RectTransformDistortionBinding::OnDisabled() {
    _presses.Cancel();
    _pressingFinger.reset();
    if (!_isReturnHeld) return;
    _isReturnHeld = false;
    RectTransform& rect = Own<RectTransform>();
    // The bool mix picks per axis: an enabled axis jumps to its resting value, and the other keeps
    // its present one.
    rect.SetAnchoredPosition(glm::mix(rect.AnchoredPosition(), _rest, glm::bvec2(_horizontal, _vertical)));
}

bool RectTransformDistortionBinding::IsPressed() const {
    if (!_pressingFinger) return false;
    // The remembered id outlives the touch, so it counts only while a finger with that id is
    // listed and not up.
    return std::ranges::any_of(GetEngine().GetInput().Fingers(),
                               [this](const Finger& finger) { return finger.Id == *_pressingFinger && !finger.IsUp; });
}

// A press lands before the flag that it clears is seen, so a return waits here for the finger to lift.
void RectTransformDistortionBinding::OnUpdate(float) {
    if (!_isReturnHeld || IsPressed()) return;
    _isReturnHeld = false;
    _pressingFinger.reset();
    Slide(true);
}

void RectTransformDistortionBinding::PropertyUpdated(bool value) {
    const bool returns = !(value || _inverted);
    _isReturnHeld = returns && _returnDelay > 0;
    if (_isReturnHeld) {
        // A slide still under way stops here, so the element keeps still under the finger.
        _slide.Kill();
        return;
    }
    Slide(returns);
}

// It moves the anchored position, which stays right when the layout moves the element.
void RectTransformDistortionBinding::Slide(bool returns) {
    RectTransform& rect = Own<RectTransform>();
    // The same magnitude is added to both axes, and the mix below drops the axis that is off. From
    // a rest of (10, 20) with a magnitude of 5 the aim is (15, 25); with only the horizontal axis
    // on, y stays as it is.
    const glm::vec2 aim = _rest + (returns ? 0 : _magnitude);
    _slide.Kill();
    TweenPlan slide = Tween::Sequence();
    // The delay counts from the frame in which the held return is let go, not from the change of
    // the flag.
    if (returns && _returnDelay > 0) slide.AppendInterval(_returnDelay);
    slide.Append(Tween::AnchoredMove(rect, glm::mix(rect.AnchoredPosition(), aim, glm::bvec2(_horizontal, _vertical)),
                                     _duration));
    _slide = slide.Play(*this);
}

void VerticalOffsetBinding::Describe(Fields<VerticalOffsetBinding>& fields) {
    fields.Base<PropertyBindingBase>().Field("floor", &VerticalOffsetBinding::Floor);
}

void VerticalOffsetBinding::OnCreated() {
    SuppressFirstUpdate = true;
    const GameObject* parent = Object().Parent();
    // Without a parent rectangle the height stays unset, and PropertyUpdated then ignores every
    // value.
    if (!parent || !parent->Rect()) return TweenBindingsLog.Error("Parent RectTransform is null");
    _parentHeight = parent->Rect()->Size().y;
}

void VerticalOffsetBinding::PropertyUpdated(float fraction) {
    if (!_parentHeight) return;
    _fraction = fraction;
    // Until the first Apply has run, values are only stored and Apply is put off. It reads the
    // stored fraction when it runs, so the latest value wins.
    if (_hasBeenApplied)
        Apply();
    else
        OnNextFrame(*this, [this] { Apply(); });
}

void VerticalOffsetBinding::Apply() {
    _hasBeenApplied = true;
    RectTransform& rect = Own<RectTransform>();
    // With a parent height of 1000, a floor of 100 and an element height of 200, 700 is spare, and
    // a fraction of 0.5 gives y = 450. An element too tall for the room has nothing spare and
    // stays at the floor, which is itself capped at the parent's height.
    const float spare = std::max(0.f, *_parentHeight - Floor - rect.Size().y);
    rect.SetAnchoredPosition({rect.AnchoredPosition().x, std::min(Floor, *_parentHeight) + spare * _fraction});
}

void EntityPositionBinding::Describe(Fields<EntityPositionBinding>& fields) {
    fields.Base<PropertyBindingBase>().Field("useLocalPosition", &EntityPositionBinding::_useLocalPosition);
}

void EntityPositionBinding::PropertyUpdated(const glm::vec3& position) {
    if (_useLocalPosition)
        Object().SetLocalPosition(position);
    else
        Object().SetPosition(position);
}

void ScrollTiledImageEffect::Describe(Fields<ScrollTiledImageEffect>& fields) {
    fields.Field("tiledPatternTarget", &ScrollTiledImageEffect::_tiledPatternTarget)
        .Field("tiledImage", &ScrollTiledImageEffect::_tiledImage)
        .Field("speed", &ScrollTiledImageEffect::_speed);
}

void ScrollTiledImageEffect::OnFirstRun() {
    _start = _tiledPatternTarget->LocalPosition();
    _tile = TileSizeOf(*_tiledImage);
}

void ScrollTiledImageEffect::OnUpdate(float deltaTime) {
    // The pattern repeats after one tile, so going back to the start does not show. At a speed of
    // 0.025 a round takes 40 seconds.
    if (_timer >= 1) _timer = 0;
    // A tile of 64 by 64 at a timer of 0.25 is moved by (16, -16) from the start. The offset is
    // always taken from the start, so no error adds up.
    if (_tiledPatternTarget) _tiledPatternTarget->SetLocalPosition({_start + _tile * glm::vec2(_timer, -_timer), 0});
    _timer += deltaTime * _speed;
}

// The strings are independent of the class names, so renaming a class leaves its tag unchanged.
void RegisterTweenTags(ComponentRegistry& registry) {
    registry.Add<CanvasGroupFadeTransitionBinding>("CanvasGroupFadeTransitionBinding");
    registry.Add<CanvasFadeEffectBinding>("CanvasFadeEffectBinding");
    registry.Add<ClaimableEffectBinding>("ClaimableEffectBinding");
    registry.Add<RectTransformDistortionBinding>("RectTransformDistortionBinding");
    registry.Add<VerticalOffsetBinding>("VerticalOffsetBinding");
    registry.Add<EntityPositionBinding>("EntityPositionBinding");
    registry.Add<ScrollTiledImageEffect>("ScrollTiledImageEffect");
}

} // namespace vallowyn

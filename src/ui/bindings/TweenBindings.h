#pragma once

#include <optional>

#include "engine/canvas/Canvas.h"
#include "engine/motion/Tween.h"
#include "ui/mvvm/PropertyBinding.h"

namespace vallowyn {

class ComponentRegistry;

// Fades a canvas group in and out with a flag, and may deactivate it while it is out.
class CanvasGroupFadeTransitionBinding final : public PropertyBinding<bool> {
public:
    static void Describe(Fields<CanvasGroupFadeTransitionBinding>& fields);

private:
    void PropertyUpdated(bool value) override;

    Handle<CanvasGroup> _target;
    float _activeAlpha = 1;
    float _disabledAlpha = 0;
    float _fadeInDuration = 0;
    float _fadeOutDuration = 0;
    bool _disableObject = false;
    bool _inverted = false;
    Tween _fade;
};

// Fades a canvas group in, holds it and fades it out, at each trigger. A stage of no length is left out.
class CanvasFadeEffectBinding final : public TriggerBinding {
public:
    static void Describe(Fields<CanvasFadeEffectBinding>& fields);

private:
    void OnTrigger() override;
    void OnDisabled() override { _pulse.Kill(); }

    Handle<CanvasGroup> _canvasGroup;
    float _fadeInDuration = 0;
    float _durationBetween = 0;
    float _fadeOutDuration = 0;
    Tween _pulse;
};

// Makes its object throb while something can be claimed. It stops wherever it is.
class ClaimableEffectBinding final : public PropertyBinding<bool> {
private:
    void PropertyUpdated(bool isClaimable) override;
    void OnDisabled() override { _pulse.Kill(); }

    Tween _pulse;
};

// Slides its element a little aside while a flag is set. With `inverted` it stays aside whatever the flag. With a
// `returnDelay` it waits that long before it slides back, and it never slides back while a finger that came down on
// the element is still down, so that a press which clears the flag as it lands still finds its button where it came
// down, however long the finger stays.
class RectTransformDistortionBinding final : public PropertyBinding<bool> {
public:
    static void Describe(Fields<RectTransformDistortionBinding>& fields);

private:
    void OnCreated() override { _rest = Own<RectTransform>().AnchoredPosition(); }
    void OnEnabled() override;
    void OnDisabled() override;
    void OnUpdate(float deltaTime) override;
    void PropertyUpdated(bool value) override;
    void Slide(bool returns);
    bool IsPressed() const;

    float _magnitude = 0;
    float _duration = 0;
    float _returnDelay = 0;
    bool _horizontal = false;
    bool _vertical = false;
    bool _inverted = false;
    glm::vec2 _rest{0};
    Tween _slide;
    Subscription _presses;
    std::optional<int> _pressingFinger;
    bool _isReturnHeld = false;
};

// Lifts its element by a fraction of the height that the parent has to spare above a floor. The first value waits a
// frame.
class VerticalOffsetBinding final : public PropertyBinding<float> {
public:
    static void Describe(Fields<VerticalOffsetBinding>& fields);

    VerticalOffsetBinding() { SuppressFirstUpdate = true; }

    // The height kept free at the parent's foot, in its units: what stands there, such as the navigation bar, stays
    // in view even at the lowest fraction.
    float Floor = 0;

private:
    void OnCreated() override;
    void PropertyUpdated(float fraction) override;
    void Apply();

    std::optional<float> _parentHeight;
    float _fraction = 0;
    bool _hasBeenApplied = false;
};

// Puts its object at a position.
class EntityPositionBinding final : public PropertyBinding<glm::vec3> {
public:
    static void Describe(Fields<EntityPositionBinding>& fields);

private:
    void PropertyUpdated(const glm::vec3& position) override;

    bool _useLocalPosition = false;
};

// Drifts a tiled pattern one tile to the right and down, again and again, so that it seems to move for ever.
class ScrollTiledImageEffect final : public Component {
public:
    static void Describe(Fields<ScrollTiledImageEffect>& fields);

private:
    void OnFirstRun() override;
    void OnUpdate(float deltaTime) override;

    Handle<GameObject> _tiledPatternTarget;
    Handle<GameObject> _tiledImage; // a sprite in the world, or an image whose tiles have their natural size
    float _speed = 0.025f;          // in tiles a second
    glm::vec2 _start{0};
    glm::vec2 _tile{0};
    float _timer = 0;
};

void RegisterTweenTags(ComponentRegistry& registry);

} // namespace vallowyn

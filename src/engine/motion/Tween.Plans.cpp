/*
 * Builds plans for common changes to objects, rectangles and groups. Nothing moves here: a plan
 * carries its duration and the functions that read the start and write each step, and it does its
 * work once played. Most plans go through Whole or Axis, which bind a getter and a setter to the
 * target by address, so the target is not kept alive by them.
 */
#include "engine/motion/Tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/canvas/Canvas.h"

namespace vallowyn {
namespace {

constexpr int X = 0;
constexpr int Y = 1;

template <class Target, class Value>
TweenPlan Whole(Target& target, Value (Target::*read)() const, void (Target::*write)(Value), Value to, float seconds) {
    return Tween::To(target, std::bind_front(read, &target), std::bind_front(write, &target), to, seconds);
}

// Changes one axis of a vector, and leaves the others to whoever else moves them meanwhile.
template <class Target, class Vector>
TweenPlan Axis(Target& target, Vector (Target::*read)() const, void (Target::*write)(Vector), int axis, float to,
               float seconds) {
    // Reads the vector afresh at each write, so that moves on x and y can run side by side.
    // Capturing `target` by reference refers to the object itself and so outlasts this call.
    const auto writeAxis = [=, &target](float value) {
        Vector vector = (target.*read)();
        vector[axis] = value;
        (target.*write)(vector);
    };
    return Tween::To(target, [=, &target] { return (target.*read)()[axis]; }, writeAxis, to, seconds);
}

} // namespace

TweenPlan Tween::Value(float from, float to, float seconds, std::function<void(float)> write) {
    return TweenPlan(nullptr, seconds, [=]() -> TweenPlan::Writer {
        // std::lerp goes on past the ends: from 0 to 10, a progress of 1.1 writes 11.
        return [=](float progress) { write(std::lerp(from, to, progress)); };
    });
}

TweenPlan Tween::Move(GameObject& object, glm::vec3 to, float seconds) {
    return Whole(object, &GameObject::Position, &GameObject::SetPosition, to, seconds);
}

TweenPlan Tween::LocalMove(GameObject& object, glm::vec3 to, float seconds) {
    return Whole(object, &GameObject::LocalPosition, &GameObject::SetLocalPosition, to, seconds);
}

TweenPlan Tween::LocalMoveX(GameObject& object, float to, float seconds) {
    return Axis(object, &GameObject::LocalPosition, &GameObject::SetLocalPosition, X, to, seconds);
}

TweenPlan Tween::LocalMoveY(GameObject& object, float to, float seconds) {
    return Axis(object, &GameObject::LocalPosition, &GameObject::SetLocalPosition, Y, to, seconds);
}

TweenPlan Tween::AnchoredMove(RectTransform& rect, glm::vec2 to, float seconds) {
    return Whole(rect, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition, to, seconds);
}

TweenPlan Tween::PivotY(RectTransform& rect, float to, float seconds) {
    return Axis(rect, &RectTransform::Pivot, &RectTransform::SetPivot, Y, to, seconds);
}

TweenPlan Tween::Scale(GameObject& object, glm::vec3 to, float seconds) {
    return Whole(object, &GameObject::LocalScale, &GameObject::SetLocalScale, to, seconds);
}

TweenPlan Tween::Scale(GameObject& object, float to, float seconds) {
    return Scale(object, glm::vec3(to), seconds);
}

TweenPlan Tween::PunchScale(GameObject& object, glm::vec3 punch, float seconds, int vibrato, float elasticity) {
    // A whole number of swings, so the sine is back at rest at the end. A vibrato of 10 over 0.5
    // seconds gives 5, and very short punches still get 2.
    const float swings = std::max(2.f, std::floor(static_cast<float>(vibrato) * seconds));
    const auto begin = [=, &object]() -> TweenPlan::Writer {
        // The resting scale is taken when the writer is made, not when the plan is built.
        return [=, &object, rest = object.LocalScale()](float progress) {
            // The first swing goes the whole way, and the later ones die down from there.
            const float strength = std::min(1.f, (1 - progress) / (1 - 0.5f / swings));
            // With 2 swings the first peak, at 0.25, has full strength, and the second, at 0.75,
            // has a third of it.
            const float swing = std::sin(progress * swings * std::numbers::pi_v<float>) * strength;
            // Elasticity scales only the swings below rest; at 0 the object never goes to that
            // side.
            object.SetLocalScale(rest + punch * (swing < 0 ? swing * elasticity : swing));
        };
    };
    // The sine is already the shape of the motion, and another ease would distort its swings.
    return TweenPlan(&object, seconds, begin).SetEase(Ease::Linear);
}

TweenPlan Tween::LocalRotate(GameObject& object, glm::vec3 toDegrees, float seconds) {
    const auto nearestEquivalent = [=, &object] {
        const glm::vec3 degrees = object.LocalEulerAngles();
        // Shifts the start by whole turns and leaves the end exact: from 350 to 10 the start
        // becomes -10, so the object turns 20 degrees and not 340. No axis turns more than half a
        // circle, and a request for 360 from 0 does not turn at all.
        return degrees + glm::round((toDegrees - degrees) / 360.f) * 360.f;
    };
    return To(object, nearestEquivalent, std::bind_front(&GameObject::SetLocalEulerAngles, &object), toDegrees,
              seconds);
}

TweenPlan Tween::Fade(CanvasGroup& group, float to, float seconds) {
    return Whole(group, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha, to, seconds);
}

} // namespace vallowyn

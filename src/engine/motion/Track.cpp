/*
 * Reads and writes the animated properties of one object. Each channel pairs a property with a
 * curve and with one remembered value for each kind of memory. Pose evaluates the curves and
 * blends them with the seen pose, while Remember and Restore copy values from and to the object.
 * All three go through Read and Write, which must stay each other's inverse for a restored pose to
 * match the remembered one.
 */
#include "engine/motion/Track.h"

#include <algorithm>
#include <cmath>

#include "base/reflect/Fields.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/world/SpriteRenderer.h"

namespace vallowyn {
namespace {

glm::vec3 With(glm::vec3 vector, int axis, float value) {
    vector[axis] = value;
    return vector;
}

// A rectangle counts from where its parent's layout puts it, so that a clip fits every screen.
float PlaceOf(const GameObject& object, int axis) {
    // An anchored position has only two axes, so z comes from the local position even for a
    // rectangle.
    return object.Rect() && axis < 2 ? object.Rect()->AnchoredPosition()[axis] : object.LocalPosition()[axis];
}

void Place(GameObject& object, int axis, float value) {
    if (RectTransform* rect = object.Rect(); rect && axis < 2)
        rect->SetAnchoredPosition(With({rect->AnchoredPosition(), 0}, axis, value));
    else
        object.SetLocalPosition(With(object.LocalPosition(), axis, value));
}

float LengthOf(const GameObject& object, int axis) {
    // At least 1, because Read divides by it and a rectangle may have no size yet. In the world a
    // slide of 1 is simply one unit.
    return object.Rect() ? std::max(object.Rect()->Size()[axis], 1.f) : 1;
}

float AlphaOf(const GameObject& object) {
    // A rectangle without a group counts as opaque; reading does not add a group, while Fade does.
    if (const RectTransform* rect = object.Rect()) return rect->Attached().Group ? rect->Attached().Group->Alpha() : 1;
    const auto* sprite = object.GetComponentInChildren<SpriteRenderer>(Inactive::Include);
    return sprite ? sprite->GetColor().A : 1;
}

// The world has no groups, so there an object's own sprite is faded, or failing that each one below it.
void Fade(GameObject& object, float alpha) {
    if (object.Rect())
        object.GetOrAddComponent<CanvasGroup>().SetAlpha(alpha);
    else if (auto* sprite = object.GetComponent<SpriteRenderer>())
        sprite->SetColor(sprite->GetColor().WithAlpha(alpha));
    else
        for (GameObject* child : object.Children()) Fade(*child, alpha);
}

} // namespace

void Track::Describe(Fields<Track>& fields) {
    using enum Property;
    // Each property setter turns its curve into channels. "scale" adds three that share one curve,
    // one for each axis.
    fields.Setter("target", &Track::SetTarget)
        .Field("ease", &Track::_ease)
        .Setter("x", &Track::Add<X>)
        .Setter("y", &Track::Add<Y>)
        .Setter("z", &Track::Add<Z>)
        .Setter("slideX", &Track::Add<SlideX>)
        .Setter("slideY", &Track::Add<SlideY>)
        .Setter("scale", &Track::Add<ScaleX, ScaleY, ScaleZ>)
        .Setter("scaleX", &Track::Add<ScaleX>)
        .Setter("scaleY", &Track::Add<ScaleY>)
        .Setter("rotation", &Track::Add<RotationZ>)
        .Setter("rotationX", &Track::Add<RotationX>)
        .Setter("rotationY", &Track::Add<RotationY>)
        .Setter("alpha", &Track::Add<Alpha>)
        .Setter("fill", &Track::Add<Fill>)
        .Setter("active", &Track::Add<Active>);
}

float Track::EndTime() const {
    float end = 0;
    for (const Channel& channel : _channels) end = std::max(end, channel.Values.EndTime());
    return end;
}

std::optional<float> Track::NextSwitchAfter(float time) const {
    for (const Channel& channel : _channels)
        if (channel.Changes == Property::Active)
            for (const Curve::Key& key : channel.Values.Keys())
                if (key.Time > time) return key.Time;
    return std::nullopt;
}

void Track::Pose(GameObject& owner, float time, float weight) const {
    for (const Channel& channel : _channels) {
        // Looked up anew for each channel, so the loop ends if the target goes away during a
        // write.
        GameObject* target = TargetOr(owner);
        if (!target) return;
        const float seen = channel.Remembered[static_cast<int>(Memory::Seen)];
        // Switching is never blended, and holds the old value until the next key unless that key
        // names an ease. Other values are: 10 seen and 20 on the curve give 12.5 at a weight of
        // 0.25.
        Write(*target, channel.Changes,
              channel.Changes == Property::Active ? channel.Values.Evaluate(time, Ease::Step)
                                                  : std::lerp(seen, channel.Values.Evaluate(time, _ease), weight));
    }
}

void Track::Remember(GameObject& owner, Memory memory) {
    // Without a target the earlier memory stays as it was.
    if (const GameObject* target = TargetOr(owner))
        for (Channel& channel : _channels)
            channel.Remembered[static_cast<int>(memory)] = Read(*target, channel.Changes);
}

void Track::Restore(GameObject& owner, Memory memory) const {
    for (const Channel& channel : _channels)
        if (GameObject* target = TargetOr(owner))
            Write(*target, channel.Changes, channel.Remembered[static_cast<int>(memory)]);
}

float Track::Read(const GameObject& object, Property property) {
    using enum Property;
    // Follows from the order of the enum: ScaleY is 4 and SlideY is 10, and both give axis 1. The
    // comparisons below rest on the same order, so a new property with axes must keep its group
    // starting at a multiple of three.
    const int axis = static_cast<int>(property) % 3;
    if (property <= Z) return PlaceOf(object, axis);
    if (property <= ScaleZ) return object.LocalScale()[axis];
    if (property <= RotationZ) return object.LocalEulerAngles()[axis];
    // Slides count in the object's own lengths: a rectangle 200 wide at x = 50 reads 0.25, and
    // Write multiplies by the same length.
    if (property <= SlideY) return PlaceOf(object, axis) / LengthOf(object, axis);
    if (property == Alpha) return AlphaOf(object);
    if (property == Active) return object.IsActive() ? 1 : 0;
    const Image* image = object.GetComponent<Image>();
    // Without an image the fill reads as full, and Write leaves the object alone.
    return image ? image->FillAmount() : 1;
}

void Track::Write(GameObject& object, Property property, float value) {
    using enum Property;
    const int axis = static_cast<int>(property) % 3;
    if (property <= Z) return Place(object, axis, value);
    if (property <= ScaleZ) return object.SetLocalScale(With(object.LocalScale(), axis, value));
    if (property <= RotationZ) return object.SetLocalEulerAngles(With(object.LocalEulerAngles(), axis, value));
    if (property <= SlideY) return Place(object, axis, value * LengthOf(object, axis));
    if (property == Alpha) return Fade(object, value);
    if (property == Active) return object.SetActive(value != 0);
    if (Image* image = object.GetComponent<Image>()) image->SetFillAmount(value);
}

} // namespace vallowyn

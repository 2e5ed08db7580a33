#pragma once

#include <optional>
#include <vector>

#include "engine/motion/Curve.h"
#include "engine/scene/GameObject.h"

namespace vallowyn {

// The curves of a clip that move one object. Their values mean what the object's attributes in a template do.
class Track {
public:
    static void Describe(Fields<Track>& fields);

    // The poses that a track can remember and return to.
    enum class Memory {
        Seen,     // what was on the screen when the clip was chosen, to blend from
        Found,    // what the clip found when it began
        Original, // what it found the first time
    };

    float EndTime() const;
    // The first time after `time` at which the object is switched on or off.
    std::optional<float> NextSwitchAfter(float time) const;

    // `owner` is moved when the track names no target. A weight below 1 blends with the pose that was seen.
    void Pose(GameObject& owner, float time, float weight) const;
    void Remember(GameObject& owner, Memory memory);
    void Restore(GameObject& owner, Memory memory) const;

private:
    // Those with axes come first and in threes, so that the axis follows from the number.
    enum class Property {
        X,
        Y,
        Z,
        ScaleX,
        ScaleY,
        ScaleZ,
        RotationX,
        RotationY,
        RotationZ,
        SlideX,
        SlideY,
        Alpha,
        Fill,
        Active
    };

    struct Channel {
        Property Changes;
        Curve Values;
        float Remembered[3] = {};
    };

    static float Read(const GameObject& object, Property property);
    static void Write(GameObject& object, Property property, float value);

    template <Property... Properties>
    void Add(const Curve& curve) {
        (_channels.push_back({Properties, curve}), ...);
    }
    void SetTarget(Handle<GameObject> target) { _target = std::move(target); }
    GameObject* TargetOr(GameObject& owner) const { return _target ? _target->Get() : &owner; }

    std::optional<Handle<GameObject>> _target;
    Ease _ease = Ease::InOutSine;
    std::vector<Channel> _channels;
};

} // namespace vallowyn

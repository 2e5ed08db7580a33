#pragma once

#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "engine/motion/TweenPlan.h"
#include "engine/render/Color.h"
#include "engine/scene/GameObject.h"

namespace vallowyn {

class CanvasGroup;

// Whatever has a colour of its own: an image, a label, a sprite.
template <class T>
concept Colored = requires(T& target) { target.SetColor(target.GetColor()); };

// A handle on a plan that is playing, and the functions that make plans.
//
//     Tween::Fade(group, 0, 0.25f).OnComplete([this] { Close(); }).Play(*this);
//
//     _pulse.Kill();
//     _pulse = Tween::Sequence()
//                  .Append(Tween::Scale(icon, 1.2f, 0.2f))
//                  .Join(Tween::Fade(glow, 1, 0.1f))
//                  .AppendInterval(0.5f)
//                  .SetLoops(TweenPlan::Forever, LoopMode::Yoyo)
//                  .Play(*this);
//
// A change lasts its full time even if nothing changes, and ends without completing when its target is destroyed.
// Dropping the handle changes nothing, and a handle that is empty or whose tween has ended ignores every call.
class Tween {
public:
    Tween() = default;

    // True until it has completed or been killed, even while it is paused.
    bool IsActive() const;
    bool IsPlaying() const;
    void Pause() const;
    void Resume() const;

    // Stops where it is, with no further callbacks.
    void Kill() const;
    // Jumps to the end, through every callback on the way. An endless tween has no end, and is killed.
    void Complete() const;

    [[nodiscard]] static TweenPlan Sequence() { return {}; }

    [[nodiscard]] static TweenPlan Value(float from, float to, float seconds, std::function<void(float)> write);

    // Any value of a scene object or component that `read` gives and `write` takes.
    template <class T, class Read, class Write>
    [[nodiscard]] static TweenPlan To(const Scope& target, Read read, Write write, T to, float seconds) {
        return TweenPlan(&target, seconds, [=]() -> TweenPlan::Writer {
            return [=, from = T(read())](float progress) { write(progress == 1 ? to : Between(from, to, progress)); };
        });
    }

    [[nodiscard]] static TweenPlan Move(GameObject& object, glm::vec3 to, float seconds);
    [[nodiscard]] static TweenPlan LocalMove(GameObject& object, glm::vec3 to, float seconds);
    [[nodiscard]] static TweenPlan LocalMoveX(GameObject& object, float to, float seconds);
    [[nodiscard]] static TweenPlan LocalMoveY(GameObject& object, float to, float seconds);
    [[nodiscard]] static TweenPlan AnchoredMove(RectTransform& rect, glm::vec2 to, float seconds);
    [[nodiscard]] static TweenPlan PivotY(RectTransform& rect, float to, float seconds);

    [[nodiscard]] static TweenPlan Scale(GameObject& object, glm::vec3 to, float seconds);
    [[nodiscard]] static TweenPlan Scale(GameObject& object, float to, float seconds);
    // Swings the scale out by `punch` and lets it die down to where it was. The vibrato counts swings a second; the
    // elasticity, from 0 to 1, is how far they go the other way.
    [[nodiscard]] static TweenPlan PunchScale(GameObject& object, glm::vec3 punch, float seconds, int vibrato = 10,
                                              float elasticity = 1);

    // Takes the shortest way, so whole turns count for nothing.
    [[nodiscard]] static TweenPlan LocalRotate(GameObject& object, glm::vec3 toDegrees, float seconds);

    [[nodiscard]] static TweenPlan Fade(CanvasGroup& group, float to, float seconds);

    template <Colored Target>
    [[nodiscard]] static TweenPlan Fade(Target& target, float to, float seconds) {
        const auto write = [&target](float alpha) { target.SetColor(target.GetColor().WithAlpha(alpha)); };
        return To(target, [&target] { return target.GetColor().A; }, write, to, seconds);
    }

    template <Colored Target>
    [[nodiscard]] static TweenPlan Tint(Target& target, Color to, float seconds) {
        const auto write = [&target](Color color) { target.SetColor(color); };
        return To(target, [&target] { return target.GetColor(); }, write, to, seconds);
    }

private:
    friend class TweenPlan;
    class Playback;

    template <class T>
    static T Between(T from, T to, float progress) {
        return from + (to - from) * progress;
    }
    static Color Between(Color from, Color to, float progress) { return Color::Lerp(from, to, progress); }
    static glm::quat Between(glm::quat from, glm::quat to, float progress) { return glm::slerp(from, to, progress); }

    std::weak_ptr<Playback> _playback;
};

} // namespace vallowyn

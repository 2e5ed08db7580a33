#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "base/async/Scope.h"
#include "engine/motion/Ease.h"

namespace vallowyn {

class Tween;

// Whether each further loop starts over, or runs back the way the last one came.
enum class LoopMode { Restart, Yoyo };

// A change over time, or a sequence of them, that has not begun. It is a plain value; Tween's functions make one.
class TweenPlan {
public:
    static constexpr int Forever = -1;

    // Writes the value that lies `progress` of the way from start to end. An ease may overshoot either.
    using Writer = std::function<void(float progress)>;

    // An empty sequence.
    TweenPlan() = default;

    // `begin` runs when the change's turn has come, so it starts from whatever the value is then.
    TweenPlan(const Scope* target, float seconds, std::function<Writer()> begin);

    // Unless told, a single change eases out, by OutQuad. A sequence leaves easing to its steps.
    TweenPlan& SetEase(Ease ease);
    // A yoyo's way back counts as a loop of its own.
    TweenPlan& SetLoops(int count, LoopMode mode = LoopMode::Restart);
    TweenPlan& OnStart(std::function<void()> action);
    TweenPlan& OnComplete(std::function<void()> action);

    // These make a sequence, also out of a single change. What is appended starts when everything before it has
    // ended, and what is joined starts with whatever was appended last, be it a change, an interval or a callback.
    TweenPlan& Append(TweenPlan step);
    TweenPlan& Join(TweenPlan step);
    TweenPlan& Insert(float atSeconds, TweenPlan step);
    TweenPlan& AppendInterval(float seconds);
    TweenPlan& AppendCallback(std::function<void()> action);

    // With all loops.
    double Seconds() const;

    // The first values are written in the next animation phase. The tween ends with its owner, without completing.
    Tween Play(const Scope& owner) const;

private:
    friend class TweenCursor;

    void BecomeSequence();
    TweenPlan& Add(double at, TweenPlan step);

    std::function<Writer()> _begin;
    std::optional<Lifetime> _target;
    Ease _ease = Ease::OutQuad;
    double _loopSeconds = 0;
    int _loops = 1;
    LoopMode _loopMode = LoopMode::Restart;
    std::function<void()> _onStart;
    std::function<void()> _onComplete;

    std::vector<TweenPlan> _steps; // by start time, and then in the order of adding
    double _startInSequence = 0;
    double _lastAppendedAt = 0;
};

} // namespace vallowyn

#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/async/Subscription.h"
#include "engine/motion/TweenPlan.h"

namespace vallowyn {

// A place in a plan. Moving it plays everything on the way, in order, however long the stride.
class TweenCursor {
public:
    // Any callback may kill the tween; the cursor then stops, as soon as it sees that `playing` has ended.
    TweenCursor(const TweenPlan& plan, const Subscription& playing);

    // The plan's own completion is left to the caller, who may want to end the tween first.
    void MoveTo(double seconds);
    void ReportCompletion() const;

    // A sequence that will end plays on without a lost target, because somebody may be waiting for its callbacks.
    bool HasNothingLeftToMove() const;

private:
    bool HasTarget(bool isAlive) const;
    bool RunsBackward(std::int64_t loop) const;
    void Start();
    void PassLoopsUntil(std::int64_t loop);
    void Pose(double time);
    void AdvanceSteps(double time);
    void RetreatSteps(double time);
    void Unwind();

    const TweenPlan& _plan;
    const Subscription& _playing;
    std::vector<TweenCursor> _steps;
    TweenPlan::Writer _write;
    std::optional<double> _position; // over all loops; nothing before the start
    std::int64_t _loop = 0;
    double _timeInLoop = 0;
    bool _hasStarted = false;
};

} // namespace vallowyn

/*
 * Plays a plan as a tree of cursors, one for each step, so that a sequence can be moved forward or
 * back to a given time. A move starts the plan on first use, passes whole loops one at a time,
 * then poses the current loop, which writes the plan's own value and moves its steps along. The
 * whole tree shares one subscription and checks it between callbacks, since one of them may end
 * the tween.
 */
#include "engine/motion/TweenCursor.h"

#include <algorithm>

#include "base/Log.h"

namespace vallowyn {
namespace {

// A time before even those steps that start at 0 and take no time.
constexpr double BeforeStart = -1;

// An exception is logged and goes no further, so that the steps after this one still play.
void RunCallback(const std::function<void()>& callback) {
    try {
        if (callback) callback();
    } catch (...) {
        LogException("A tween's callback failed");
    }
}

} // namespace

// Only references are kept, down through the steps, so the plan must outlive the cursor and keep
// its steps unchanged.
TweenCursor::TweenCursor(const TweenPlan& plan, const Subscription& playing) : _plan(plan), _playing(playing) {
    _steps.reserve(plan._steps.size());
    for (const TweenPlan& step : plan._steps) _steps.emplace_back(step, playing);
}

void TweenCursor::MoveTo(double seconds) {
    if (!_hasStarted) Start();
    const double length = _plan._loopSeconds;
    const bool isAtEnd = seconds >= _plan.Seconds();
    _position = std::min(seconds, _plan.Seconds());

    // The end belongs to the last loop: with 2 loops of 1 s, a move to 2 s poses loop 1 at its
    // full length, where the division would give a loop 2 that does not exist.
    const std::int64_t lastLoop = length > 0 ? _plan._loops - 1 : 0;
    PassLoopsUntil(isAtEnd ? lastLoop : static_cast<std::int64_t>(seconds / length));
    const double time = isAtEnd ? length : seconds - static_cast<double>(_loop) * length;
    Pose(RunsBackward(_loop) ? length - time : time);
}

void TweenCursor::ReportCompletion() const {
    RunCallback(_plan._onComplete);
}

bool TweenCursor::HasNothingLeftToMove() const {
    const bool isAwaited = !_plan._begin && _plan._loops != TweenPlan::Forever;
    return !isAwaited && HasTarget(false) && !HasTarget(true);
}

bool TweenCursor::HasTarget(bool isAlive) const {
    if (_plan._target) return _plan._target->IsAlive() == isAlive;
    return std::ranges::any_of(_steps, [&](const TweenCursor& step) { return step.HasTarget(isAlive); });
}

bool TweenCursor::RunsBackward(std::int64_t loop) const {
    return _plan._loopMode == LoopMode::Yoyo && loop % 2 == 1;
}

void TweenCursor::Start() {
    _hasStarted = true;
    RunCallback(_plan._onStart);
    // Comes after the start callback, which may kill the tween or change the value that is read
    // here.
    if (_plan._begin && _playing.IsActive() && !HasTarget(false)) _write = _plan._begin();
}

void TweenCursor::PassLoopsUntil(std::int64_t loop) {
    while (_loop != loop && _playing.IsActive()) {
        const bool isOnward = loop > _loop;
        // A yoyo with loops of 1 s, moved from 0.5 to 2.25, leaves loop 0 by its end and loop 1 by
        // its start, and is then posed at 0.25 in loop 2.
        const bool leavesByEnd = isOnward != RunsBackward(_loop);
        Pose(leavesByEnd ? _plan._loopSeconds : BeforeStart);
        _loop += isOnward ? 1 : -1;
        if (isOnward && _plan._loopMode == LoopMode::Restart) Pose(BeforeStart);
    }
}

void TweenCursor::Pose(double time) {
    if (!_playing.IsActive()) return;

    if (_write && !HasTarget(false)) {
        const bool isDone = time >= _plan._loopSeconds;
        _write(isDone ? 1 : time <= 0 ? 0 : Eased(_plan._ease, static_cast<float>(time / _plan._loopSeconds)));
    }
    if (time >= _timeInLoop) {
        AdvanceSteps(time);
    } else {
        RetreatSteps(time);
    }
    _timeInLoop = time;
}

void TweenCursor::AdvanceSteps(double time) {
    for (TweenCursor& step : _steps) {
        const double start = step._plan._startInSequence;
        const double length = step._plan.Seconds();
        if (start > time || !_playing.IsActive()) return;
        // Keeps a finished step from completing twice. One that has been moved back or unwound
        // completes again.
        if (step._position == length) continue;

        // The same sum as in the sequence's length, so that rounding never keeps the last step short of its end.
        step.MoveTo(time >= start + length ? length : time - start);
        if (step._position == length && _playing.IsActive()) step.ReportCompletion();
    }
}

// The later steps are undone first, so that a value which several of them change ends as the earliest found it.
void TweenCursor::RetreatSteps(double time) {
    for (auto step = _steps.rbegin(); step != _steps.rend(); ++step) {
        const double timeInStep = time - step->_plan._startInSequence;
        if (!step->_position || timeInStep >= *step->_position) continue;
        if (timeInStep < 0) {
            step->Unwind();
        } else {
            step->MoveTo(timeInStep);
        }
    }
}

// `_hasStarted` and `_write` stay, so a replay begins from the value first read and without
// another start callback.
void TweenCursor::Unwind() {
    _loop = 0;
    Pose(BeforeStart);
    _position.reset();
}

} // namespace vallowyn

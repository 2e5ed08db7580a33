/*
 * Plays a plan by subscribing a shared playback to the animation phase of the frame loop. Each
 * frame adds its time and moves the cursor, until the plan's seconds are reached, a move throws or
 * nothing is left to move. A Tween refers to the playback only weakly, so its methods do nothing
 * once that is gone.
 */
#include "engine/motion/Tween.h"

#include <cmath>

#include "base/Log.h"
#include "base/async/FrameLoop.h"
#include "engine/motion/TweenCursor.h"

namespace vallowyn {

// A plan and how far it has come. Its subscription to the frame loop owns it, and so ends it with the owner's scope.
class Tween::Playback {
public:
    explicit Playback(TweenPlan plan) : _plan(std::move(plan)) {}

    void Advance(double seconds) {
        if (!IsPaused) MoveTo(_elapsed + seconds);
    }

    void Complete() {
        // An endless plan has no last moment to move to, so it just stops, without reporting
        // completion.
        if (std::isinf(_plan.Seconds())) return Frames.Cancel();
        MoveTo(_plan.Seconds());
    }

    Subscription Frames;
    bool IsPaused = false;

private:
    void MoveTo(double seconds) {
        // A callback may ask for completion; that waits until the move under way is over.
        _elapsed = seconds;
        // A nested call only records its time, and the loop below then moves once more to reach
        // it. `reached` starts at -1 so that a move to 0 happens too.
        if (std::exchange(_isMoving, true)) return;
        for (double reached = -1; reached < _elapsed && Frames.IsActive();) MoveCursorTo(reached = _elapsed);
        _isMoving = false;

        if (_elapsed < _plan.Seconds() || !Frames.IsActive()) return;
        // Cancelled first, so that a callback already finds the tween inactive and cannot complete
        // it twice.
        Frames.Cancel();
        _cursor.ReportCompletion();
    }

    void MoveCursorTo(double seconds) {
        if (_cursor.HasNothingLeftToMove()) return Frames.Cancel();
        try {
            _cursor.MoveTo(seconds);
        } catch (...) {
            LogException("A tween failed");
            Frames.Cancel();
        }
    }

    const TweenPlan _plan;
    // Takes the plan and the subscription, so it must be declared after both.
    TweenCursor _cursor{_plan, Frames};
    double _elapsed = 0;
    bool _isMoving = false;
};

Tween TweenPlan::Play(const Scope& owner) const {
    const FrameLoop& loop = FrameLoop::Current();
    const auto playback = std::make_shared<Tween::Playback>(*this);
    playback->Frames = loop.On(FramePhase::Animation).Subscribe(owner, [playback, &loop] {
        // Cancelling may release the subscription's hold on the playback, and this copy keeps it
        // alive until Advance returns.
        const auto kept = playback;
        kept->Advance(loop.DeltaTime());
    });

    Tween tween;
    tween._playback = playback;
    return tween;
}

bool Tween::IsActive() const {
    const auto playback = _playback.lock();
    return playback && playback->Frames.IsActive();
}

bool Tween::IsPlaying() const {
    return IsActive() && !_playback.lock()->IsPaused;
}

void Tween::Pause() const {
    if (const auto playback = _playback.lock()) playback->IsPaused = true;
}

void Tween::Resume() const {
    if (const auto playback = _playback.lock()) playback->IsPaused = false;
}

void Tween::Kill() const {
    if (const auto playback = _playback.lock()) playback->Frames.Cancel();
}

void Tween::Complete() const {
    if (const auto playback = _playback.lock()) playback->Complete();
}

} // namespace vallowyn

/*
 * Builds plans, either a single change or a sequence that holds other plans as steps with their
 * start times. Each adding method first turns a single change into a sequence, then places the new
 * step and stretches the loop to cover it.
 */
#include "engine/motion/TweenPlan.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

namespace vallowyn {

TweenPlan::TweenPlan(const Scope* target, float seconds, std::function<Writer()> begin)
    : _begin(std::move(begin)), _loopSeconds(std::max(0.f, seconds)) {
    if (target) _target = target->WatchScope();
}

TweenPlan& TweenPlan::SetEase(Ease ease) {
    _ease = ease;
    return *this;
}

TweenPlan& TweenPlan::SetLoops(int count, LoopMode mode) {
    // Any negative count means endless, and 0 becomes 1.
    _loops = count < 0 ? Forever : std::max(count, 1);
    _loopMode = mode;
    return *this;
}

TweenPlan& TweenPlan::OnStart(std::function<void()> action) {
    _onStart = std::move(action);
    return *this;
}

TweenPlan& TweenPlan::OnComplete(std::function<void()> action) {
    _onComplete = std::move(action);
    return *this;
}

TweenPlan& TweenPlan::Append(TweenPlan step) {
    BecomeSequence();
    // The end of the longest step so far, not of the last one: after a step of 0.2 s joined by one
    // of 0.5 s, the next starts at 0.5.
    _lastAppendedAt = _loopSeconds;
    return Add(_lastAppendedAt, std::move(step));
}

TweenPlan& TweenPlan::Join(TweenPlan step) {
    BecomeSequence();
    return Add(_lastAppendedAt, std::move(step));
}

TweenPlan& TweenPlan::Insert(float atSeconds, TweenPlan step) {
    BecomeSequence();
    return Add(std::max(0.f, atSeconds), std::move(step));
}

TweenPlan& TweenPlan::AppendInterval(float seconds) {
    BecomeSequence();
    _lastAppendedAt = _loopSeconds;
    _loopSeconds += std::max(0.f, seconds);
    return *this;
}

TweenPlan& TweenPlan::AppendCallback(std::function<void()> action) {
    return Append(TweenPlan().OnComplete(std::move(action)));
}

double TweenPlan::Seconds() const {
    // Comes before the endless case, so that an endless plan without length ends at once.
    if (_loopSeconds == 0) return 0;
    return _loops == Forever ? std::numeric_limits<double>::infinity() : _loopSeconds * _loops;
}

void TweenPlan::BecomeSequence() {
    // The change takes its loops, ease and callbacks along as the first step; whatever is set
    // afterwards applies to the sequence.
    if (_begin) Add(0, std::exchange(*this, TweenPlan()));
}

TweenPlan& TweenPlan::Add(double at, TweenPlan step) {
    if (step._loops == Forever) throw std::invalid_argument("An endless tween cannot be a step of a sequence");
    step._startInSequence = at;
    _loopSeconds = std::max(_loopSeconds, at + step.Seconds());
    // The place after equal start times keeps the order of adding, and the cursor relies on the
    // sorting to stop at the first step that is not yet due.
    const auto place = std::ranges::upper_bound(_steps, at, {}, &TweenPlan::_startInSequence);
    _steps.insert(place, std::move(step));
    return *this;
}

} // namespace vallowyn

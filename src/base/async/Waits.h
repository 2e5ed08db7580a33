#pragma once

#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "base/async/FrameLoop.h"
#include "base/async/Task.h"

// What a task can co_await besides other tasks.

namespace vallowyn {

// Waits for some milliseconds of frame time, and at least until the next frame.
class [[nodiscard]] Delay : public Wait {
public:
    explicit Delay(double milliseconds, FrameTime time = FrameTime::Scaled)
        : _milliseconds(milliseconds), _time(time) {}

private:
    bool Begin(const Scope& listening) override;

    double _milliseconds;
    FrameTime _time;
};

// Waits for a number of frames, and at least for one.
class [[nodiscard]] DelayFrames : public Wait {
public:
    explicit DelayFrames(int frames) : _frames(frames) {}

private:
    bool Begin(const Scope& listening) override;

    int _frames;
};

inline DelayFrames NextFrame() {
    return DelayFrames(1);
}

// Waits until this frame has been laid out and drawn.
class [[nodiscard]] EndOfFrame : public Wait {
private:
    bool Begin(const Scope& listening) override;
};

// Asks a condition now and then once a frame, and answers false if the time was up before it held.
class [[nodiscard]] WaitUntil : public Wait {
public:
    explicit WaitUntil(std::function<bool()> condition, std::optional<double> timeoutSeconds = std::nullopt)
        : _condition(std::make_shared<std::function<bool()>>(std::move(condition))), _timeoutSeconds(timeoutSeconds) {}

    bool await_resume() const;

private:
    bool Begin(const Scope& listening) override;
    void Poll(const Scope& listening);

    std::shared_ptr<std::function<bool()>> _condition;
    std::optional<double> _timeoutSeconds;
    std::exception_ptr _failure;
    bool _holds = false;
};

// Waits until all tasks have succeeded; read their results from them. The first to fail or be cancelled ends the
// wait at once, with its exception, while the others run on.
class [[nodiscard]] WhenAll : public Wait {
public:
    explicit WhenAll(std::vector<AnyTask> tasks) : _tasks(std::move(tasks)) {}
    WhenAll(std::initializer_list<AnyTask> tasks) : _tasks(tasks) {}

    template <class T>
    explicit WhenAll(const std::vector<Task<T>>& tasks) : _tasks(tasks.begin(), tasks.end()) {}

    void await_resume() const;

private:
    bool Begin(const Scope& listening) override;
    bool IsOver() const;

    std::vector<AnyTask> _tasks;
};

// A scope for work that can be called off, by hand or at a deadline. Pass it to a coroutine as its Scope&.
class Cancellation final : public Scope {
public:
    explicit Cancellation(const Scope& owner) : Scope(&owner) {}

    void Cancel() { EndScope(); }

    void CancelAfter(double seconds, FrameTime time = FrameTime::Scaled) {
        After(*this, seconds, [this] { Cancel(); }, time);
    }
};

} // namespace vallowyn

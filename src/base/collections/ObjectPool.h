#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <utility>

namespace vallowyn {

// Keeps returned objects to rent them out again, the longest idle first. T is a pointer or a handle.
template <class T>
class ObjectPool {
public:
    struct Hooks {
        std::function<T()> Create;
        std::function<void(T&)> BeforeRent;
        std::function<void(T&)> BeforeReturn;
    };

    explicit ObjectPool(Hooks hooks) : _hooks(std::move(hooks)) {}

    T Rent() {
        T object = TakeIdleOrCreate();
        if (_hooks.BeforeRent) _hooks.BeforeRent(object);
        return object;
    }

    void Return(T object) {
        if (_hooks.BeforeReturn) _hooks.BeforeReturn(object);
        _idle.push_back(std::move(object));
    }

    std::size_t IdleCount() const { return _idle.size(); }

private:
    // An idle object may have been destroyed meanwhile, with the scene that held it.
    T TakeIdleOrCreate() {
        while (!_idle.empty()) {
            T object = std::move(_idle.front());
            _idle.pop_front();
            if (object) return object;
        }
        return _hooks.Create();
    }

    Hooks _hooks;
    std::deque<T> _idle;
};

} // namespace vallowyn

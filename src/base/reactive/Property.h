#pragma once

#include <cmath>
#include <concepts>
#include <utility>

#include "base/reactive/Event.h"

namespace vallowyn {

// What the two kinds of observable value share. A handler is always given the value as it is now, so one that was
// overtaken by a nested write never ends on a stale value.
template <class T>
class ObservableValue {
public:
    using ValueType = T;

    const T& Value() const { return _value; }

    // Raised after each notifying write.
    const Event<>& Changed() const { return _changed; }

    template <class Callback>
    Subscription SubscribeToChanges(const Scope& owner, Callback handler) const {
        return _changed.Subscribe(owner, WithValue(std::move(handler)));
    }

protected:
    ObservableValue() = default;
    explicit ObservableValue(T value) : _value(std::move(value)) {}

    template <class Callback>
    auto WithValue(Callback handler) const {
        return [this, handler = std::move(handler)]() mutable { CallHandler(handler, T(_value)); };
    }

    bool Holds(const T& value) const {
        if constexpr (std::floating_point<T>) {
            return _value == value || (std::isnan(_value) && std::isnan(value));
        } else if constexpr (std::equality_comparable<T>) {
            return _value == value;
        } else {
            return false;
        }
    }

    void StoreAndNotify(T value) {
        _value = std::move(value);
        _changed.Raise();
    }

private:
    T _value{};
    Event<> _changed;
};

// A value of a game model: a new subscriber is told the present value at once, and then of every change.
template <class T>
class ModelProperty : public ObservableValue<T> {
public:
    ModelProperty() = default;
    explicit ModelProperty(T value) : ObservableValue<T>(std::move(value)) {}

    void Set(T value, bool updateAnyway = false) {
        if (updateAnyway || !this->Holds(value)) this->StoreAndNotify(std::move(value));
    }

    template <class Callback>
    Subscription Subscribe(const Scope& owner, Callback handler) const {
        return this->Changed().SubscribeAndReplay(owner, this->WithValue(std::move(handler)));
    }
};

// A value of a view model: nothing is replayed, the first write always notifies, and later ones only on a change.
template <class T>
class ViewProperty : public ObservableValue<T> {
public:
    ViewProperty() = default;
    explicit ViewProperty(T value) : ObservableValue<T>(std::move(value)) {}

    void Set(T value, bool updateAnyway = false) {
        const bool isFirstWrite = !std::exchange(_written, true);
        if (isFirstWrite || updateAnyway || !this->Holds(value)) this->StoreAndNotify(std::move(value));
    }

    template <class Callback>
    Subscription Subscribe(const Scope& owner, Callback handler) const {
        return this->SubscribeToChanges(owner, std::move(handler));
    }

    bool WasWritten() const { return _written; }

private:
    bool _written = false;
};

// A view model's one-shot signal, such as "play the merge animation". It carries no value.
class Trigger : public Event<> {
public:
    void Set() const { Raise(); }
};

} // namespace vallowyn

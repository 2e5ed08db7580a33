#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <typeinfo>

#include "base/async/Scope.h"

namespace vallowyn {

template <class T>
class Fields;
class GameObject;

// What objects and components have in common: a scope, an identity, and an end that handles can see.
class SceneEntity : public Scope {
public:
    // Unique among all objects and components that this process has made.
    std::uint64_t InstanceId() const { return _instanceId; }

    // True once destruction is over. The memory stays until the end of the frame, so a caller that destroyed its own
    // owner may still ask.
    bool IsDestroyed() const { return _isDestroyed; }

protected:
    SceneEntity();
    ~SceneEntity() override;

    void MarkDestroyed() {
        _isDestroyed = true;
        if (_isAlive) *_isAlive = false;
    }

private:
    template <class T>
    friend class Handle;

    // Made for the first handle, since most objects and components of a template never get one.
    const std::shared_ptr<bool>& AliveFlag() const {
        if (!_isAlive) _isAlive = std::make_shared<bool>(!_isDestroyed);
        return _isAlive;
    }

    std::uint64_t _instanceId;
    mutable std::shared_ptr<bool> _isAlive;
    bool _isDestroyed = false;
};

[[noreturn]] void ThrowMissingObject();
[[noreturn]] void ThrowMissingComponent(const GameObject& object, const std::type_info& type);

// The one member of a handle's field table, through which a template points it at an object.
inline constexpr const char* PointAtCommand = "PointAt";

// A reference to an object or a component that turns empty when its target is destroyed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T& target) : Handle(&target) {}
    Handle(T* target) : _target(target) {
        if (target) _isAlive = static_cast<const SceneEntity*>(target)->AliveFlag();
    }

    template <class Derived>
        requires std::convertible_to<Derived*, T*>
    Handle(const Handle<Derived>& other) : Handle(other.Get()) {}

    T* Get() const { return _isAlive && *_isAlive ? _target : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }

    // Reaching through an empty handle throws, which ends the caller's handler and not the game.
    T& operator*() const {
        if (!Get()) ThrowMissingObject();
        return *_target;
    }
    T* operator->() const { return &**this; }

    friend bool operator==(const Handle& left, const Handle& right) { return left.Get() == right.Get(); }
    friend bool operator==(const Handle& handle, const T* target) { return handle.Get() == target; }

    static void Describe(Fields<Handle>& fields) { fields.Command(PointAtCommand, &Handle::PointAt); }

private:
    // Defined in GameObject.h.
    void PointAt(GameObject* object);

    T* _target = nullptr;
    std::shared_ptr<const bool> _isAlive;
};

} // namespace vallowyn

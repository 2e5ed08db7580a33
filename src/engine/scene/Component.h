#pragma once

#include "engine/scene/Handle.h"

namespace vallowyn {

class Engine;
class GameObject;
class Scene;

// One piece of a scene object's behaviour. Its subscriptions, timers and coroutines end when it is destroyed.
//
// The hooks run in this order: OnCreated, OnEnabled, OnFirstRun, the updates, OnDisabled, OnDestroyed. The first two
// run inside the call that first makes the object active, usually its instantiation, and every component of that call
// is created before any is enabled. OnFirstRun waits for the frame loop, so whoever instantiated can still set things.
// A component whose object never becomes active gets none of them.
class Component : public SceneEntity {
public:
    GameObject& Object() const { return *_object; }
    Scene& GetScene() const;
    Engine& GetEngine() const;

    bool IsEnabled() const { return _isEnabled; }
    void SetEnabled(bool isEnabled);
    bool IsActiveAndEnabled() const;

    // Takes this component off its object at once.
    void Destroy();

protected:
    Component() = default;

    // Runs when the component joins its object, active or not, before a template has set any field.
    virtual void OnAttached() {}
    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnFirstRun() {}
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}
    // Undoes OnAttached.
    virtual void OnDetached() {}
    // Runs after a layout that changed the size of the object's rectangle.
    virtual void OnRectChanged() {}

private:
    friend class GameObject;
    friend class LayoutQueue;
    friend class Scene;

    // A component that does not override these is asked once, and costs nothing per frame from then on.
    virtual void OnUpdate(float /*deltaTime*/) { _wantsUpdate = false; }
    virtual void OnLateUpdate(float /*deltaTime*/) { _wantsLateUpdate = false; }

    void CreateIfDue();
    void FollowEnabledState();
    void RunDestroyHooks();
    void Call(void (Component::*hook)());

    GameObject* _object = nullptr;
    bool _isEnabled = true;
    bool _isCreated = false;
    bool _isRunning = false;
    bool _hasRun = false;
    bool _isDying = false;
    bool _wantsUpdate = true;
    bool _wantsLateUpdate = true;
    bool _isScheduled = false;
};

} // namespace vallowyn

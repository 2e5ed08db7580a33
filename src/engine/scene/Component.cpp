/*
 * Moves a component through its lifecycle by comparing its flags with its object's state and
 * running the matching hooks, each through Guarded.
 */
#include "engine/scene/Component.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Guarded.h"
#include "engine/scene/Scene.h"

namespace vallowyn {

Scene& Component::GetScene() const {
    return _object->GetScene();
}

Engine& Component::GetEngine() const {
    return GetScene().GetEngine();
}

void Component::SetEnabled(bool isEnabled) {
    _isEnabled = isEnabled;
    if (_object) FollowEnabledState();
}

bool Component::IsActiveAndEnabled() const {
    return _isEnabled && !_isDying && _object->IsActiveInHierarchy();
}

void Component::Destroy() {
    if (_isDying) return;
    // Set first, so that the next line sees the component as inactive and disables it if it was
    // running.
    _isDying = true;
    FollowEnabledState();
    RunDestroyHooks();
    EndScope();
    MarkDestroyed();
    _object->Release(*this);
}

void Component::CreateIfDue() {
    if (_isCreated || _isDying || !_object->IsActiveInHierarchy()) return;
    _isCreated = true;
    Call(&Component::OnCreated);
}

void Component::FollowEnabledState() {
    const bool shouldRun = _isCreated && IsActiveAndEnabled();
    if (shouldRun == _isRunning) return;
    // Stored before the hook runs: an OnEnabled that calls SetEnabled(false) then gets its
    // OnDisabled at once.
    _isRunning = shouldRun;
    if (shouldRun) GetScene().Schedule(*this);
    Call(shouldRun ? &Component::OnEnabled : &Component::OnDisabled);
}

void Component::RunDestroyHooks() {
    // A component that was never created gets only OnDetached.
    if (std::exchange(_isCreated, false)) Call(&Component::OnDestroyed);
    Call(&Component::OnDetached);
}

void Component::Call(void (Component::*hook)()) {
    Guarded([&] { (this->*hook)(); });
}

} // namespace vallowyn

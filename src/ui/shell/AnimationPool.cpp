/*
 * Lends out animated effects by key and takes them back for reuse. Rent wakes an idle item or
 * makes one from its template; Return puts it to sleep, shelves it and resets its pose. Both go
 * through IdleItems, which rejects unknown keys.
 */
#include "ui/shell/AnimationPool.h"

#include <algorithm>
#include <stdexcept>

#include "base/reflect/Fields.h"
#include "core/services/ServiceLocator.h"

namespace vallowyn {
namespace {

// The callback is taken by value so that it lives in the coroutine until the wait is over.
Task<> RunAfter(const Scope&, Task<> playing, std::function<void()> callback) {
    co_await playing;
    if (callback) callback();
}

} // namespace

void AnimationItem::Describe(Fields<AnimationItem>& fields) {
    fields.Field("animator", &AnimationItem::_animator);
}

void AnimationItem::Play(const Scope& owner, std::string stateName, std::function<void()> callback) {
    RunAfter(owner, PlayThrough(owner, _animator, std::move(stateName)), std::move(callback)).Detach();
}

void AnimationItem::Reset() {
    if (_animator) _animator->Rebind();
}

void AnimationItem::OnCreated() {
    if (!_animator) _animator = Object().GetComponent<Animator>();
}

void AnimationPool::Describe(Fields<AnimationPool>& fields) {
    fields.Field("animations", &AnimationPool::_animations)
        .Field("deactivatedTransform", &AnimationPool::_deactivatedTransform);
}

AnimationItem& AnimationPool::Rent(const std::string& key) {
    std::vector<Handle<AnimationItem>>& idle = IdleItems(key);
    AnimationItem* item = nullptr;
    // The step pops before the condition is tested again, so the item found leaves the list too.
    // With A and a destroyed B idle, B gives null and is dropped, then A is taken and the list is
    // empty.
    for (; !item && !idle.empty(); idle.pop_back()) item = idle.back().Get();
    if (!item) item = &_animations.at(key).Instantiate(&Shelf()).GetOrAddComponent<AnimationItem>();
    item->Object().SetActive(true);
    return *item;
}

void AnimationPool::Return(const std::string& key, AnimationItem& instance) {
    std::vector<Handle<AnimationItem>>& idle = IdleItems(key);
    // An item listed twice would be lent to two users at once.
    if (instance.IsDestroyed() || std::ranges::count(idle, Handle(instance)) > 0) return;
    instance.Object().SetActive(false);
    instance.Object().SetParent(&Shelf());
    instance.Reset();
    idle.emplace_back(instance);
}

void AnimationPool::OnCreated() {
    ServiceLocator::Register<AnimationPool>(*this);
}

void AnimationPool::OnDestroyed() {
    // Another pool may have registered since, and its entry must stay.
    if (ServiceLocator::Get<AnimationPool>() == this) ServiceLocator::Unregister<AnimationPool>();
}

std::vector<Handle<AnimationItem>>& AnimationPool::IdleItems(const std::string& key) {
    // Checked first, because operator[] below would quietly make a list for any key.
    if (!_animations.contains(key)) throw std::out_of_range("The animation pool has no effect " + key);
    return _idleItems[key];
}

} // namespace vallowyn

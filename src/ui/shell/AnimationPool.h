#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/motion/Animator.h"
#include "engine/templates/Template.h"

namespace vallowyn {

// The root of a one-shot effect that an AnimationPool lends out.
class AnimationItem final : public Component {
public:
    static void Describe(Fields<AnimationItem>& fields);

    // Runs the callback once the state has been played through, or the effect has been destroyed. The wait belongs to
    // `owner`, so whoever needs the effect to end is told even if it vanishes with its parent.
    void Play(const Scope& owner, std::string stateName, std::function<void()> callback = {});
    // Returns to the pose that the template gave it.
    void Reset();

private:
    void OnCreated() override;

    Handle<Animator> _animator; // its own, unless the template names another
};

// Lends out a scene's effects by key and keeps them for the next use. It is in the ServiceLocator while it lives.
class AnimationPool final : public Component {
public:
    static void Describe(Fields<AnimationPool>& fields);

    // Both throw for a key that the template does not list.
    AnimationItem& Rent(const std::string& key);
    void Return(const std::string& key, AnimationItem& instance);

private:
    void OnCreated() override;
    void OnDestroyed() override;

    std::vector<Handle<AnimationItem>>& IdleItems(const std::string& key);
    GameObject& Shelf() const { return _deactivatedTransform ? *_deactivatedTransform : Object(); }

    std::map<std::string, Template> _animations;
    Handle<GameObject> _deactivatedTransform;
    std::map<std::string, std::vector<Handle<AnimationItem>>> _idleItems;
};

} // namespace vallowyn

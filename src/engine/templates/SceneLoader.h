#pragma once

#include <memory>
#include <string>

#include "base/reactive/Event.h"
#include "engine/templates/Template.h"

namespace vallowyn {

// One scene on its way in. It replaces the open one on the frame after it is both ready and allowed to.
class SceneLoad {
public:
    static constexpr float ReadyProgress = 0.9f;

    // ReadyProgress while only the activation is left, and 1 once that is done.
    float Progress() const { return _progress; }
    bool IsDone() const { return _progress == 1; }
    void AllowActivation() { _isAllowed = true; }

private:
    friend class SceneLoader;

    float _progress = 0;
    bool _isAllowed = false;
    Subscription _polling;
};

enum class SceneActivation { WhenReady, HeldBack };

// Replaces the objects of the scene by the template "Scenes/<name>".
class SceneLoader final : public Scope {
public:
    explicit SceneLoader(Engine& engine) : _engine(engine) {}

    // Throws TemplateError when there is no such scene, and leaves the open one alone.
    std::shared_ptr<SceneLoad> Load(const std::string& name, SceneActivation activation = SceneActivation::WhenReady);
    // Drops the loads that are still on their way.
    void CancelLoads() { _loads.Clear(); }

    const std::string& ActiveSceneName() const { return _activeSceneName; }

    // With the scene's name, once its components are created and enabled and before their first run.
    Event<std::string> Loaded;

private:
    void Activate(const std::string& name, const Template& scene);

    Engine& _engine;
    SubscriptionGroup _loads{*this};
    std::string _activeSceneName;
};

} // namespace vallowyn

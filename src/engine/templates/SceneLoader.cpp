/*
 * Looks a scene template up at once, polls the load on each Timers phase until activation is
 * allowed, then unloads the open scene and instantiates the new one.
 */
#include "engine/templates/SceneLoader.h"

#include "base/async/FrameLoop.h"
#include "engine/Engine.h"
#include "engine/templates/TemplateLibrary.h"

namespace vallowyn {

std::shared_ptr<SceneLoad> SceneLoader::Load(const std::string& name, SceneActivation activation) {
    const Template scene = _engine.GetTemplates().Get("Scenes/" + name);
    const auto load = std::make_shared<SceneLoad>();
    load->_isAllowed = activation == SceneActivation::WhenReady;
    load->_polling = FrameLoop::Current().On(FramePhase::Timers).Subscribe(_loads, [this, load, name, scene] {
        load->_progress = SceneLoad::ReadyProgress;
        if (!load->_isAllowed) return;
        load->_progress = 1;
        load->_polling.Cancel();
        Activate(name, scene);
    });
    return load;
}

void SceneLoader::Activate(const std::string& name, const Template& scene) {
    _engine.GetScene().Unload();
    // The name changes before the objects are made, so components that start during Instantiate
    // already read the new scene's name.
    _activeSceneName = name;
    scene.Instantiate(nullptr, [&](GameObject& root) { root.SetName(scene.Name()); });
    Loaded.Raise(name);
}

} // namespace vallowyn

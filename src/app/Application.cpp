#include "app/Application.h"

#include "engine/templates/SceneLoader.h"

namespace vallowyn {

Application::Application(ApplicationOptions options) : _engine(std::move(options.Packs), std::move(options.Decoder)) {
    _engine.GetSceneLoader().Load(options.FirstScene);
}

} // namespace vallowyn

#include "app/Application.h"

#include "core/threading/UserThread.h"
#include "engine/templates/SceneLoader.h"
#include "engine/templates/TemplateLibrary.h"
#include "ui/UiTags.h"

namespace vallowyn {

Application::Application(ApplicationOptions options) : _engine(std::move(options.Packs), std::move(options.Decoder)) {
    ViewInit::Initialize();
    RegisterUiTags(_engine.GetTemplates().Components());
    _engine.GetSceneLoader().Load(options.FirstScene);
}

} // namespace vallowyn

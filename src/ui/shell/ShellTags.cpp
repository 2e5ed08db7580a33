#include "ui/shell/ShellTags.h"

#include "engine/templates/ComponentRegistry.h"
#include "ui/shell/DialogPopUp.h"
#include "ui/shell/SimulationSheetPopUp.h"
#include "ui/shell/TimeSkippingAnimation.h"
#include "ui/shell/UiCanvas.h"

namespace vallowyn {

void RegisterShellTags(ComponentRegistry& registry) {
    registry.Add<UiCanvas>("UiCanvas");
    registry.Add<TimeSkippingAnimation>("TimeSkippingAnimation");
    registry.Add<SceneFlow>("SceneFlow");
    registry.Add<HideOnLoadingBarEvent>("HideOnLoadingBarEvent");
    registry.Add<LoadingWithTransition>("LoadingWithTransition");
    registry.Add<Forms>("Forms");
    registry.Add<PopUps>("PopUps");
    registry.Add<UIQueue>("UIQueue");
    RegisterDialogViews(registry);
    RegisterSimulationSheetViews(registry);
}

} // namespace vallowyn

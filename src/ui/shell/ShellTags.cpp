/*
 * Registers the shell's component classes under the names by which the registry knows them, some
 * here and the views of the dialog and the simulation sheet through their own functions.
 */
#include "ui/shell/ShellTags.h"

#include "engine/templates/ComponentRegistry.h"
#include "ui/shell/DialogPopUp.h"
#include "ui/shell/KeepOnScreen.h"
#include "ui/shell/MinimumScreenScale.h"
#include "ui/shell/SimulationSheetPopUp.h"
#include "ui/shell/TimeSkippingAnimation.h"
#include "ui/shell/UiCanvas.h"

namespace vallowyn {

void RegisterShellTags(ComponentRegistry& registry) {
    // The name is a separate string, so renaming a class does not change the name it is registered
    // under.
    registry.Add<UiCanvas>("UiCanvas");
    registry.Add<TimeSkippingAnimation>("TimeSkippingAnimation");
    registry.Add<SceneFlow>("SceneFlow");
    registry.Add<HideOnLoadingBarEvent>("HideOnLoadingBarEvent");
    registry.Add<LoadingWithTransition>("LoadingWithTransition");
    registry.Add<Forms>("Forms");
    registry.Add<PopUps>("PopUps");
    registry.Add<UIQueue>("UIQueue");
    // Words and bubbles that stand in the world, over the island's plants and animals alike.
    registry.Add<MinimumScreenScale>("MinimumScreenScale");
    registry.Add<KeepOnScreen>("KeepOnScreen");
    RegisterDialogViews(registry);
    // Adds the sheet's view as "SimulationSheetView", next to the view model that it shows.
    RegisterSimulationSheetViews(registry);
}

} // namespace vallowyn

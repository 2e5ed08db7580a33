/*
 * Fills a component registry with the names under which templates create the island's views,
 * components and bindings, then plugs the island's commands into three shared holders. Each
 * registration pairs a C++ type with a string. The second half leaves the registry alone and
 * assigns functions that build commands, so code that knows only those holders can obtain a
 * CommandPtr without including the concrete command. Both halves run in one call, so code that
 * relies on the names or the hooks has to run after it.
 */
#include "island_view/IslandViewTags.h"

#include "animals/screens/AnimalCommands.h"
#include "contracts/island/SetPiecePresentationMaker.h"
#include "contracts/narrative/NarrativeStagingSteps.h"
#include "contracts/ui/NavigationCommands.h"
#include "engine/templates/ComponentRegistry.h"
#include "island_view/ambient/IslandAmbience.h"
#include "island_view/camera/CameraSwitching.h"
#include "island_view/camera/CameraTouchInput.h"
#include "island_view/camera/FocusAndZoomNodeCommand.h"
#include "island_view/daynight/DayNightBindings.h"
#include "island_view/daynight/DayNightFollowers.h"
#include "island_view/effects/LevelUpEffects.h"
#include "island_view/ground/GroundDecorSaturation.h"
#include "island_view/nodes/NodeBinding.h"
#include "island_view/nodes/NodeDetailPanels.h"
#include "island_view/nodes/NodeHighlightBindings.h"
#include "island_view/nodes/NodePlacement.h"
#include "island_view/nodes/NodeStage.h"
#include "island_view/nodes/NodeViewModel.h"
#include "island_view/nodes/SelectableNodeObject.h"
#include "island_view/nodes/SetPiecePresentation.h"
#include "island_view/offline/OfflineAccumulationViewModel.h"
#include "island_view/offline/OfflineWatchViewModel.h"
#include "island_view/plantables/PayoutAnimationBindings.h"
#include "island_view/plantables/PlantActivationVFXBinding.h"
#include "island_view/plantables/PlantableContainerBinding.h"
#include "island_view/plantables/PlantableDetailViewModel.h"
#include "island_view/plantables/PlantableOptionItemViewModel.h"
#include "island_view/plantables/PlantablePlacement.h"
#include "island_view/plantables/PlantableViewModel.h"
#include "island_view/screen/IdleLayerViewModel.h"
#include "island_view/screen/IslandMapSelector.h"
#include "island_view/screen/TileUiPositionController.h"
#include "island_view/zones/Highlightable.h"
#include "island_view/zones/IslandDressing.h"
#include "island_view/zones/ZonePhaseUpdateCommand.h"
#include "island_view/zones/ZoneSaturation.h"
#include "ui/mvvm/View.h"

namespace vallowyn {

// The registry is used only during this call, and none of the lambdas below captures it. A new
// component needs its header among the includes and one line here, because Add has to see the
// complete type.
void RegisterIslandViewTags(ComponentRegistry& registry) {
    // Plantables.
    registry.Add<PlantableView>("PlantableView");
    // A view without a class of its own is the View template over its view model, so type and tag
    // differ: PlantableDetailViewModel is reached as PlantableDetailView. The compiler does not
    // compare the string with the type. Renaming a class leaves its tag unchanged, while changing
    // the string breaks the templates that use it.
    registry.Add<View<PlantableDetailViewModel>>("PlantableDetailView");
    registry.Add<PlantableOptionItemView>("PlantableOptionItemView");
    registry.Add<PlantableContainerBinding>("PlantableContainerBinding");
    registry.Add<PlantActivationVFXBinding>("PlantActivationVFXBinding");
    registry.Add<PlantableFloatingTextAnimationBinding>("PlantableFloatingTextAnimationBinding");
    registry.Add<PlantableCriticalAnimationBinding>("PlantableCriticalAnimationBinding");
    registry.Add<CurrencyPayoutSurgeAnimationStateBinding>("CurrencyPayoutSurgeAnimationStateBinding");
    registry.Add<PlantableBinding>("PlantableBinding");
    registry.Add<SpawnContainer>("SpawnContainer");
    registry.Add<PlantableHighlight>("PlantableHighlight");

    // The island screen, its camera, day and night, the return from an absence, and the island's effects.
    registry.Add<View<IdleLayerViewModel>>("IdleLayerView");
    registry.Add<TileUiPositionController>("TileUiPositionController");
    registry.Add<IslandMapSelector>("IslandMapSelector");
    registry.Add<GroundDecorSaturation>("GroundDecorSaturation");
    // This and the next line instantiate the same View template; only the view model and the tag
    // tell the two apart.
    registry.Add<View<OfflineWatchViewModel>>("OfflineWatchView");
    registry.Add<View<OfflineAccumulationViewModel>>("OfflineAccumulationView");
    registry.Add<CameraTouchInput>("CameraTouchInput");
    registry.Add<IdleCameraSwitcher>("IdleCameraSwitcher");
    registry.Add<EnableCameraOnFocusTargetListener>("EnableCameraOnFocusTargetListener");
    registry.Add<SetEnableCameraBinding>("SetEnableCameraBinding");
    registry.Add<DayNightManager>("DayNightManager");
    registry.Add<DayNightListener>("DayNightListener");
    registry.Add<IdleDayNightBinding>("IdleDayNightBinding");
    registry.Add<DayNightMaterialSwapBinding>("DayNightMaterialSwapBinding");
    registry.Add<FontAssetDayNightBinding>("FontAssetDayNightBinding");
    registry.Add<ImageDayNightBinding>("ImageDayNightBinding");
    registry.Add<DayNightHourPublisher>("DayNightHourPublisher");
    registry.Add<VallowynAnimatorPlayerLevelUpListener>("VallowynAnimatorPlayerLevelUpListener");
    registry.Add<ShockwaveRaycast>("ShockwaveRaycast");
    registry.Add<LevelUpEffectBinding>("LevelUpEffectBinding");
    registry.Add<WiggleBinding>("WiggleBinding");
    // The island's nodes and zones, their fog and their ambience.
    registry.Add<View<NodeViewModel>>("NodeView");
    registry.Add<View<QuennowDetailViewModel>>("QuennowDetailView");
    registry.Add<View<LockedNodeDetailViewModel>>("LockedNodeDetailView");
    registry.Add<NodeBinding>("NodeBinding");
    registry.Add<NodeHighlightBinding>("NodeHighlightBinding");
    registry.Add<QuennowHighlightBinding>("QuennowHighlightBinding");
    registry.Add<IdleTileHighlightBinding>("IdleTileHighlightBinding");
    registry.Add<IdleTileVisibilityBinding>("IdleTileVisibilityBinding");
    registry.Add<HexParent>("HexParent");
    registry.Add<SelectableNodeObject>("SelectableNodeObject");
    registry.Add<NodePlacement>("NodePlacement");
    registry.Add<NodeLocator>("NodeLocator");
    registry.Add<NodeCollider>("NodeCollider");
    registry.Add<Zone>("Zone");
    registry.Add<NodeStage>("NodeStage");
    registry.Add<NodePlantContainer>("NodePlantContainer");
    registry.Add<ZoneSaturation>("ZoneSaturation");
    registry.Add<WorldSaturationGradientListener>("WorldSaturationGradientListener");
    registry.Add<ZoneAnimationListener>("ZoneAnimationListener");
    registry.Add<TileFogOfWarBinding>("TileFogOfWarBinding");
    registry.Add<CloudsService>("CloudsService");
    registry.Add<Highlightable>("Highlightable");
    registry.Add<ToggleRenderersVisibilityListener>("ToggleRenderersVisibilityListener");
    registry.Add<ButterflyClusterMovement>("ButterflyClusterMovement");
    registry.Add<ButterflyMovement>("ButterflyMovement");
    registry.Add<BoxBoundsResize>("BoxBoundsResize");
    // Shared() gives access to one maker for the whole program, and assigning to it replaces
    // whatever was there, so the last assignment wins. The lambda captures nothing and can
    // therefore be kept long after this function has returned. The stated return type turns the
    // pointer to the concrete command into the general CommandPtr.
    SetPiecePresentationMaker::Shared() = [](const TaskDefinition& task) -> CommandPtr {
        return std::make_shared<TriggerSetPieceUIQueueRequest>(task);
    };
    // This has to be a reference: with a copy, the three assignments below would fill a local
    // object and be lost on return.
    SetPieceStagingSteps& staging = SetPieceStagingSteps::Shared();
    // Each call builds a new command and only returns it; running it is left to the caller. The
    // same holds for the other steps below.
    staging.ForceNavigation = [](FocusTarget target) -> CommandPtr {
        return std::make_shared<ForceNavigationChangeCommand>(target);
    };
    // Lens size and seconds are neighbouring floats, so swapping them would still compile. Keep
    // their order the same here and in the constructor call: a lens of 6 reached in 1.5 seconds is
    // passed as 6, 1.5.
    staging.FocusNode = [](const std::string& nodeId, FocusTarget target, float lensSize, float seconds,
                           bool canMoveCameraAfterZoom) -> CommandPtr {
        return std::make_shared<FocusAndZoomNodeCommand>(nodeId, target, lensSize, seconds, canMoveCameraAfterZoom);
    };
    // Takes the same lens and duration as FocusNode but has no flag for moving the camera
    // afterwards, so a caller cannot choose that for an animal.
    staging.FocusAnimal = [](const std::string& animalId, FocusTarget target, float lensSize,
                             float seconds) -> CommandPtr {
        return std::make_shared<FocusAndZoomAnimalCommand>(animalId, target, lensSize, seconds);
    };
    // This step lives in a different shared holder from the three above. Both ids are strings, so
    // the node has to stay first and the zone second in the lambda and in the command alike.
    NarrativeStagingSteps::Shared().PhaseUpdate = [](const std::string& nodeId,
                                                     const std::string& zoneId) -> CommandPtr {
        return std::make_shared<ZonePhaseUpdateCommand>(nodeId, zoneId);
    };
}

} // namespace vallowyn

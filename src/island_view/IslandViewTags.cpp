#include "island_view/IslandViewTags.h"

#include "engine/templates/ComponentRegistry.h"
#include "island_view/camera/CameraSwitching.h"
#include "island_view/camera/CameraTouchInput.h"
#include "island_view/daynight/DayNightBindings.h"
#include "island_view/daynight/DayNightFollowers.h"
#include "island_view/effects/LevelUpEffects.h"
#include "island_view/effects/TimeSkippingAnimation.h"
#include "island_view/ground/GroundDecorSaturation.h"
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
#include "ui/mvvm/View.h"

namespace vallowyn {

void RegisterIslandViewTags(ComponentRegistry& registry) {
    // Plantables.
    registry.Add<PlantableView>("PlantableView");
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
    registry.Add<TimeSkippingAnimation>("TimeSkippingAnimation");
    registry.Add<VallowynAnimatorPlayerLevelUpListener>("VallowynAnimatorPlayerLevelUpListener");
    registry.Add<ShockwaveRaycast>("ShockwaveRaycast");
    registry.Add<LevelUpEffectBinding>("LevelUpEffectBinding");
    registry.Add<WiggleBinding>("WiggleBinding");
}

} // namespace vallowyn

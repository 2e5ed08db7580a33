#include "island_view/IslandViewTags.h"

#include "engine/templates/ComponentRegistry.h"
#include "island_view/plantables/PayoutAnimationBindings.h"
#include "island_view/plantables/PlantActivationVFXBinding.h"
#include "island_view/plantables/PlantableContainerBinding.h"
#include "island_view/plantables/PlantableDetailViewModel.h"
#include "island_view/plantables/PlantableOptionItemViewModel.h"
#include "island_view/plantables/PlantablePlacement.h"
#include "island_view/plantables/PlantableViewModel.h"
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
}

} // namespace vallowyn

/*
 * Ties the names that templates use to the animal views and bindings, so that a scene can make
 * each of them from its tag. The application gets here through RegisterAppTags, before it loads
 * its first scene. The strings are the contract with the templates: renaming a C++ class leaves
 * them as they are, while changing a string here means changing the templates that use it.
 */
#include "animals/screens/AnimalsTags.h"

#include "animals/screens/AnimalAbilityBinding.h"
#include "animals/screens/AnimalAnimationBindings.h"
#include "animals/screens/AnimalCardBinding.h"
#include "animals/screens/AnimalCardDetailsViewModel.h"
#include "animals/screens/AnimalCardLevelUpViewModel.h"
#include "animals/screens/AnimalCardViewModel.h"
#include "animals/screens/AnimalCollectionViewModel.h"
#include "animals/screens/AnimalDetailViewModel.h"
#include "animals/screens/AnimalHomeItemViewModel.h"
#include "animals/screens/AnimalRevealWatchViewModel.h"
#include "animals/screens/AnimalViewModel.h"
#include "animals/screens/IslandAnimalBindings.h"
#include "engine/templates/ComponentRegistry.h"

namespace vallowyn {

void RegisterAnimalsTags(ComponentRegistry& registry) {
    registry.Add<AnimalView>("AnimalView");
    registry.Add<AnimalAnimationStateBinding>("AnimalAnimationStateBinding");
    registry.Add<AnimalAnimationBinding>("AnimalAnimationBinding");
    registry.Add<AnimalTileBinding>("AnimalTileBinding");
    registry.Add<ActiveAnimalStatusBinding>("ActiveAnimalStatusBinding");
    registry.Add<AnimalRevealWatchView>("AnimalRevealWatchView");
    // Here the view model is wrapped in View on the spot; AnimalView above is an alias for the
    // same kind of type, so both register alike.
    registry.Add<View<AnimalDetailViewModel>>("AnimalDetailView");
    registry.Add<AnimalAbilityBinding>("AnimalAbilityBinding");
    registry.Add<AnimalHomeItemView>("AnimalHomeItemView");
    registry.Add<View<AnimalCardViewModel>>("AnimalCardView");
    registry.Add<AnimalCardBinding>("AnimalCardBinding");
    registry.Add<AnimalCollectionView>("AnimalCollectionView");
    registry.Add<View<AnimalCardDetailsViewModel>>("AnimalCardDetailsView");
    registry.Add<AnimalCardLevelUpForm>("AnimalCardLevelUpForm");
}

} // namespace vallowyn

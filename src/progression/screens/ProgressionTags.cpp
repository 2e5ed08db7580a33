/*
 * Gives the progression screens their tag names by adding each component type to the registry
 * under a string. A view model is wrapped in View to become a component, while bindings are added
 * as they are.
 */
#include "progression/screens/ProgressionTags.h"

#include "engine/templates/ComponentRegistry.h"
#include "progression/screens/AvatarViewModel.h"
#include "progression/screens/CostItemViewModel.h"
#include "progression/screens/DailyTaskItemViewModel.h"
#include "progression/screens/EditPlayerDetailViewModel.h"
#include "progression/screens/ForcePlayerLevelUpViewModel.h"
#include "progression/screens/LevelUpWatchViewModel.h"
#include "progression/screens/PlayerDetailViewModel.h"
#include "progression/screens/PlayerLevelViewModel.h"
#include "progression/screens/PlayerNextLevelUnlockContainerViewModel.h"
#include "progression/screens/TaskBarItemDetailViewModel.h"
#include "progression/screens/TaskBarTransitionAnimationBinding.h"
#include "progression/screens/TaskBarViewModel.h"
#include "ui/mvvm/View.h"

namespace vallowyn {

// A tag can be found in the registry only after this has run, so it belongs before the first
// template that uses one.
void RegisterProgressionTags(ComponentRegistry& registry) {
    registry.Add<View<LevelUpWatchViewModel>>("LevelUpWatchView");
    registry.Add<View<ForcePlayerLevelUpViewModel>>("ForcePlayerLevelUpView");
    registry.Add<ForcePlayerLevelUpBinding>("ForcePlayerLevelUpBinding");
    registry.Add<View<PlayerNextLevelUnlockContainerViewModel>>("PlayerNextLevelUnlockContainerView");
    // This binding and XPGainAnimationBinding are declared in the headers of the view models they
    // serve, so they have no include of their own above.
    registry.Add<PlayerNextLevelUnlockContainerBinding>("PlayerNextLevelUnlockContainerBinding");
    registry.Add<View<PlayerLevelViewModel>>("PlayerLevelView");
    registry.Add<XPGainAnimationBinding>("XPGainAnimationBinding");
    registry.Add<View<PlayerDetailViewModel>>("PlayerDetailForm");
    registry.Add<View<EditPlayerDetailViewModel>>("EditPlayerDetailForm");
    registry.Add<View<AvatarViewModel>>("AvatarView");

    registry.Add<View<TaskBarViewModel>>("TaskBarView");
    // Added directly, like DailyTaskItemView below: despite the name it is a component type itself
    // and not a view model to wrap.
    registry.Add<TaskBarItemView>("TaskBarItemView");
    registry.Add<TaskBarTransitionAnimationBinding>("TaskBarTransitionAnimationBinding");
    registry.Add<View<TaskBarItemDetailViewModel>>("TaskBarItemDetailView");
    registry.Add<View<CostItemViewModel>>("CostItemView");
    // Implemented together with TaskBarItemDetailViewModel, which is why no include bears its
    // name.
    registry.Add<View<TaskChainItemAdditionalDetailViewModel>>("TaskChainItemAdditionalDetailView");

    registry.Add<DailyTaskItemView>("DailyTaskItemView");
    registry.Add<DailyTaskItemBinding>("DailyTaskItemBinding");
}

} // namespace vallowyn

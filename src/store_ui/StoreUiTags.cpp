#include "store_ui/StoreUiTags.h"

#include "engine/templates/ComponentRegistry.h"
#include "store_ui/chest/RewardChestBindings.h"
#include "store_ui/chest/RewardShowChestViewModel.h"
#include "store_ui/flow/RewardBoxViewModel.h"
#include "ui/mvvm/View.h"

namespace vallowyn {

void RegisterStoreUiTags(ComponentRegistry& registry) {
    registry.Add<View<RewardBoxViewModel>>("RewardBoxView");
    registry.Add<View<RewardShowChestViewModel>>("RewardShowChestView");
    RegisterRewardChestTags(registry);
}

} // namespace vallowyn

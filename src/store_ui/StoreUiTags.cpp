/*
 * Ties the view models of the store and the reward screens to the tag names of their views, then
 * passes the same registry to three functions that add the tags of their own areas.
 */
#include "store_ui/StoreUiTags.h"

#include "engine/templates/ComponentRegistry.h"
#include "store_ui/cards/RewardBoxCardViewModel.h"
#include "store_ui/cards/StoreCards.h"
#include "store_ui/chest/RewardChestBindings.h"
#include "store_ui/chest/RewardShowChestViewModel.h"
#include "store_ui/contents/RewardContentsViewModel.h"
#include "store_ui/contents/RewardDropTableViewModel.h"
#include "store_ui/flow/RewardBoxViewModel.h"
#include "store_ui/store/StoreBindings.h"
#include "store_ui/store/StoreViewModel.h"
#include "store_ui/topup/CreatureCoinTopUpViewModel.h"
#include "ui/mvvm/View.h"

namespace vallowyn {

void RegisterStoreUiTags(ComponentRegistry& registry) {
    // The string is the tag's name and does not follow the class: renaming the class leaves it as
    // it was, while changing the string affects the templates that use it.
    registry.Add<View<RewardBoxViewModel>>("RewardBoxView");
    registry.Add<View<RewardShowChestViewModel>>("RewardShowChestView");
    registry.Add<View<RewardContentsViewModel>>("RewardContentsView");
    registry.Add<View<RewardDropTableViewModel>>("RewardDropTableView");
    registry.Add<View<RewardBoxCardViewModel>>("RewardBoxCardView");
    registry.Add<View<StoreViewModel>>("StoreView");
    registry.Add<View<CreatureCoinTopUpViewModel>>("CreatureCoinTopUpView");
    // Adds the four store cards, so a new kind of card belongs in that function.
    RegisterStoreCardTags(registry);
    RegisterStoreBindingTags(registry);
    RegisterRewardChestTags(registry);
}

} // namespace vallowyn

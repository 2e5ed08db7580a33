/*
 * Registers the merge screens' components with a ComponentRegistry, each under a fixed string
 * name.
 */
#include "merge/screens/MergeTags.h"

#include "engine/templates/ComponentRegistry.h"
#include "merge/screens/BoardBindings.h"
#include "merge/screens/MergeCellBindings.h"
#include "merge/screens/MergeConfirmations.h"
#include "merge/screens/MergeLayerView.h"
#include "merge/screens/MergeObjectChainViewModel.h"
#include "merge/screens/MergeStorageViewModel.h"
#include "ui/mvvm/View.h"

namespace vallowyn {

void RegisterMergeTags(ComponentRegistry& registry) {
    // The names are plain strings that do not follow a renamed class, so whatever looks a
    // component up by name depends on them staying as they are.
    registry.Add<MergeLayerView>("MergeLayerView");
    registry.Add<MergeCellView>("MergeCellView");
    // These view models have no view class of their own here: the View template wraps them, and
    // the name is that of the view model without its final "Model".
    registry.Add<View<MergeObjectChainViewModel>>("MergeObjectChainView");
    registry.Add<View<MergeObjectCardViewModel>>("MergeObjectCardView");
    registry.Add<View<MergeStorageViewModel>>("MergeStorageView");
    registry.Add<View<MergeStorageItemViewModel>>("MergeStorageItemView");
    registry.Add<View<MergeSellConfirmationViewModel>>("MergeSellConfirmationView");
    registry.Add<View<MergeCloneConfirmationViewModel>>("MergeCloneConfirmationView");

    // From here on the classes are registered directly, each under its own class name.
    // MergeItemAnimationView is among them, since Add treats views and bindings alike.
    registry.Add<MergeCellItemBinding>("MergeCellItemBinding");
    registry.Add<ImageFollowCursorBinding>("ImageFollowCursorBinding");
    registry.Add<MergeObjectTranspositionBinding>("MergeObjectTranspositionBinding");
    registry.Add<MergeItemAnimationView>("MergeItemAnimationView");
    registry.Add<HighlightChildAtIndexBinding>("HighlightChildAtIndexBinding");
    registry.Add<GridLayoutSizeBinding>("GridLayoutSizeBinding");
    registry.Add<GridPositionBinding>("GridPositionBinding");
    registry.Add<MergeRowUnlockPositionSizeBinding>("MergeRowUnlockPositionSizeBinding");
    registry.Add<MergeStorageBinding>("MergeStorageBinding");
    registry.Add<MergeStorageItemBinding>("MergeStorageItemBinding");
}

} // namespace vallowyn

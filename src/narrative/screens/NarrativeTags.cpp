/*
 * Registers the narrative's views, stage, presenter and bindings under the names that templates
 * use for them. Each name is a string written out by hand, so renaming a class does not change its
 * tag, and changing the string breaks the templates that use it.
 */
#include "narrative/screens/NarrativeTags.h"

#include "engine/templates/ComponentRegistry.h"
#include "narrative/screens/ContentDiscoveryViewModel.h"
#include "narrative/screens/HighlightCanvas.h"
#include "narrative/screens/NarrativeBindings.h"
#include "narrative/screens/NarrativeDialogViewModel.h"
#include "narrative/screens/NarrativeStage.h"
#include "narrative/screens/PointerHints.h"
#include "narrative/screens/StagedMoments.h"
#include "narrative/screens/StoryDialogPresenter.h"

namespace vallowyn {

void RegisterNarrativeTags(ComponentRegistry& registry) {
    registry.Add<NarrativeDialogView>("NarrativeDialogView");
    registry.Add<StoryDialogPresenter>("StoryDialogPresenter");
    registry.Add<NarrativeStage>("NarrativeStage");
    // These two tags stand for View instantiations over a view model, so the name matches no type
    // given here. In the other registrations the tag and the type's name are the same.
    registry.Add<View<ContentDiscoveryViewModel>>("ContentDiscoveryView");
    registry.Add<View<ContentDiscoveryCardViewModel>>("ContentDiscoveryCardView");
    registry.Add<HighlightCanvasView>("HighlightCanvasView");
    registry.Add<HighlightCanvasScrollBlock>("HighlightCanvasScrollBlock");
    registry.Add<DynamicPointerSwipeView>("DynamicPointerSwipeView");
    registry.Add<PointerSwipeView>("PointerSwipeView");
    registry.Add<FullscreenNarrative>("FullscreenNarrative");
    registry.Add<PlayAnimationListener>("PlayAnimationListener");

    registry.Add<TextAnimatorCompletedActionBinding>("TextAnimatorCompletedActionBinding");
    registry.Add<SkipTextAnimatorOnTriggerBinding>("SkipTextAnimatorOnTriggerBinding");
    registry.Add<DialogBubbleLayoutBinding>("DialogBubbleLayoutBinding");
    registry.Add<AvatarPortraitBinding>("AvatarPortraitBinding");
}

} // namespace vallowyn

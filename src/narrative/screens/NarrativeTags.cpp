#include "narrative/screens/NarrativeTags.h"

#include "engine/templates/ComponentRegistry.h"
#include "narrative/screens/NarrativeBindings.h"
#include "narrative/screens/NarrativeDialogViewModel.h"
#include "narrative/screens/StoryDialogPresenter.h"

namespace vallowyn {

void RegisterNarrativeTags(ComponentRegistry& registry) {
    registry.Add<NarrativeDialogView>("NarrativeDialogView");
    registry.Add<StoryDialogPresenter>("StoryDialogPresenter");

    registry.Add<TextAnimatorCompletedActionBinding>("TextAnimatorCompletedActionBinding");
    registry.Add<SkipTextAnimatorOnTriggerBinding>("SkipTextAnimatorOnTriggerBinding");
    registry.Add<DialogBubbleLayoutBinding>("DialogBubbleLayoutBinding");
    registry.Add<AvatarPortraitBinding>("AvatarPortraitBinding");
}

} // namespace vallowyn

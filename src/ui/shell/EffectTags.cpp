/*
 * Fills the registry that its caller passes in with the shell's effect components, pairing each
 * type with a text name, and keeps no state of its own.
 */
#include "ui/shell/EffectTags.h"

#include "engine/templates/ComponentRegistry.h"
#include "ui/shell/AnimationPool.h"
#include "ui/shell/CollectionAnimationItem.h"
#include "ui/shell/CollectionAnimator.h"
#include "ui/shell/RegistrationBindings.h"
#include "ui/shell/ResourceLoader.h"
#include "ui/shell/SwipeTransitionListener.h"
#include "ui/shell/Toasts.h"
#include "ui/shell/Tooltips.h"

namespace vallowyn {

// Each name is a literal written apart from its type, so the compiler does not check that the two
// agree, and renaming a class leaves its registered name as it was.
void RegisterEffectTags(ComponentRegistry& registry) {
    registry.Add<SwipeTransitionListener>("SwipeTransitionListener");
    registry.Add<ScreenEffects>("ScreenEffects");
    registry.Add<ScreenPositionTag>("ScreenPositionTag");
    registry.Add<ScreenPositionTagBinding>("ScreenPositionTagBinding");
    registry.Add<CollectionAnimator>("CollectionAnimator");
    registry.Add<CollectionAnimationItem>("CollectionAnimationItem");
    registry.Add<ImageWithBubble>("ImageWithBubble");
    registry.Add<AnimationPool>("AnimationPool");
    registry.Add<AnimationItem>("AnimationItem");
    registry.Add<RegisterToSceneObjectMapperBinding>("RegisterToSceneObjectMapperBinding");
    // The name differs from the class here: FontColorAsset is registered as "FontColorScriptable",
    // so a search for one does not find the other.
    registry.Add<FontColorAsset>("FontColorScriptable");
    registry.Add<ToastSystem>("ToastSystem");
    registry.Add<ToastItemView>("ToastItemView");
    registry.Add<StepAsideForStory>("StepAsideForStory");
    registry.Add<TooltipSystem>("TooltipSystem");
    registry.Add<TooltipView>("TooltipView");
    // The registered name leaves off the class's ending, Asset.
    registry.Add<TooltipTypeSettingAsset>("TooltipTypeSetting");
    registry.Add<ShowTooltip>("ShowTooltip");
    registry.Add<ShowTooltipLocalized>("ShowTooltipLocalized");
    registry.Add<GenericTooltipBinding>("GenericTooltipBinding");
}

} // namespace vallowyn

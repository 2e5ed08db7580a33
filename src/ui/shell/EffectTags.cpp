#include "ui/shell/EffectTags.h"

#include "engine/templates/ComponentRegistry.h"
#include "ui/shell/AnimationPool.h"
#include "ui/shell/CollectionAnimationItem.h"
#include "ui/shell/CollectionAnimator.h"
#include "ui/shell/RegistrationBindings.h"
#include "ui/shell/ResourceLoader.h"
#include "ui/shell/SwipeTransitionListener.h"

namespace vallowyn {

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
    registry.Add<FontColorAsset>("FontColorScriptable");
}

} // namespace vallowyn

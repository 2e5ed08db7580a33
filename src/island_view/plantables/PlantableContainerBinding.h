#pragma once

#include <string>

#include "base/async/Owned.h"
#include "base/async/Waits.h"
#include "engine/canvas/Label.h"
#include "engine/motion/Animator.h"
#include "engine/motion/Tween.h"
#include "engine/world/SpriteRenderer.h"
#include "island_view/plantables/PlantableViewModel.h"
#include "ui/mvvm/PropertyBinding.h"

namespace vallowyn {

class IActivatableNodeArt;
class Template;
class IAddressableContentResolver;
class ILocalizationService;
struct NavigationContextChange;

// The heart of the plant template on a node: it places the plant's art for its milestone, draws the harvest bubble
// over it from the plantable's countdown, stacks and revival, and plays the plant's floating texts and animations.
class PlantableContainerBinding final : public PropertyBinding<std::string> {
public:
    static constexpr const char* AnimatorTriggerLevelUp = "TriggerLevelUp";
    static constexpr const char* AnimatorTriggerNodeReveal = "TriggerNodeReveal";
    static constexpr const char* AnimatorTriggerReady = "Ready";
    static constexpr const char* AnimatorTriggerInteracted = "Interacted";
    static constexpr const char* AnimatorIdleState = "Idle";
    static constexpr float TextYPosOffset = 1.0f;
    // Where the bubble's mask stands and how tall it is, from an empty bubble to a full one.
    static constexpr float FillPositionYEmpty = 0.302f;
    static constexpr float FillPositionYFull = 0.887f;
    static constexpr float FillScaleYEmpty = 1.8005450f;
    static constexpr float FillScaleYFull = 0.3146531f;
    static constexpr float FillScaleX = 1.7964f;

    static void Describe(Fields<PlantableContainerBinding>& fields);

    void Bind(BindingSet& set) override;

    // For the template's own events.
    void OnNodeRevealTrigger() { SetTrigger(AnimatorTriggerNodeReveal); }
    void OnReadyTrigger() { SetTrigger(AnimatorTriggerReady); }
    void OnInteractedTrigger() { SetTrigger(AnimatorTriggerInteracted); }

    static const char* StateToTrigger(CurrencyPayoutSurgeState state);

    Handle<GameObject> preDownloadPlaceholder;
    Handle<GameObject> plantableContainer;
    Handle<Animator> plantableAnimator;
    Handle<Label> timeRemainingText;
    Handle<Label> floatingText;
    Handle<GameObject> floatingTextFull;
    Handle<GameObject> ProgressFill;
    Handle<GameObject> ProgressMask;
    Handle<GameObject> StacksCountBadgeRed;
    Handle<GameObject> StacksCountBadgeBrown;
    Handle<Label> StacksCountTextRed;
    Handle<Label> StacksCountTextBrown;
    Handle<GameObject> BubbleBackground2Stacks;
    Handle<GameObject> BubbleBackgroundMoreStacks;
    Handle<GameObject> YieldableBubble;
    Handle<GameObject> ReviveText;
    // Its enabled state says whether the bubble may be drawn.
    Handle<SpriteRenderer> ShouldRenderUIObject;

private:
    void OnCreated() override;
    void OnDisabled() override;
    void OnUpdate(float deltaTime) override;
    void PropertyUpdated(const std::string& key) override;

    void UpdateYieldableBubble();
    void SetStacks(const std::string& text);
    void OnPlantActivationProgressUpdated(float progress);
    void OnFloatingTextTriggered();
    void OnNavigation(const NavigationContextChange& change);
    void ResetFloatingText();
    void SetTrigger(const char* trigger);
    void Play(CurrencyPayoutSurgeStateProperty props);
    void ArtArrived(const Template& art, const std::string& key);

    IActivatableNodeArt* _selectableNode = nullptr;
    Handle<GameObject> _target;
    glm::vec3 _originalPos{0};
    Tween _floatingTextSequence;
    Owned<Cancellation> _disposable;
    std::string _plantableName;
    IAddressableContentResolver* _content = nullptr;
    ILocalizationService* _localization = nullptr;
    bool _shouldRender = false;
    int _stacks = 0;
    bool _showReviveText = false;
    bool _isYieldable = false;
    float _progress = 0;
    std::string _timeRemainingText;
    bool _timeRemainingVisible = false;
    int _requests = 0;
};

} // namespace vallowyn

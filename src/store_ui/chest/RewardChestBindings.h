#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "base/reactive/Event.h"
#include "engine/motion/Tween.h"
#include "engine/scene/Handle.h"
#include "ui/mvvm/PropertyBinding.h"

namespace vallowyn {

class Animator;
class CanvasGroup;
class ComponentRegistry;
class GameObject;
class RectTransform;

// Puts the chest that its value names under its object, and plays the chest's drop, opening and move aside when the
// view model's triggers at its six paths fire.
class RewardShowChestBinding final : public PropertyBinding<std::string> {
public:
    static void Describe(Fields<RewardShowChestBinding>& fields);

    void Bind(BindingSet& set) override;

    void CreateChest();
    void PlayDropChestAnimation();
    void PlayOpenChestAnimation();
    void OnCloseChestRewardPage();
    void MoveChest();
    // The chest's own animation calls this when it has left the screen.
    void ChestExited() { _exitChestAnimationCompleteEvent.Raise(); }

private:
    void OnCreated() override;
    void OnDisabled() override { _scaleAndMoveDownSequeence.Kill(); }
    void PropertyUpdated(const std::string& path) override { _rewardBoxTemplatePath = path; }

    std::string _emitAnimationComplete;
    std::string _createChestPath;
    std::string _playDropChestPath;
    std::string _playOpenChestPath;
    std::string _destroyChestTriggerPath;
    std::string _playChestTransitionPath;
    Event<> _exitChestAnimationCompleteEvent;
    Handle<GameObject> _instantiatedObject;
    std::string _rewardBoxTemplatePath;
    Handle<Animator> _animatorComponent;
    Tween _scaleAndMoveDownSequeence;
    glm::vec3 _localPosition{0};
    glm::vec3 _localScale{1};
};

// Pops a page panel in each time its trigger fires: it grows from its foot and fades in. With `left` and `right`, the
// left part then slides back to its place and the right part appears.
class RewardPanelAnimationBinding : public TriggerBinding {
public:
    static void Describe(Fields<RewardPanelAnimationBinding>& fields);

protected:
    void OnTrigger() override;
    virtual void SetSequence();
    virtual void ResetPanel();

    float _animationDurationInSeconds = 0.35f;
    Handle<GameObject> _left;
    Handle<GameObject> _right;
    TweenPlan _animationSequence;

private:
    void OnCreated() override;
    void OnDisabled() override { _playing.Kill(); }

    RectTransform* _rectTransform = nullptr;
    CanvasGroup* _canvasGroup = nullptr;
    Tween _playing;
    glm::vec3 _leftPosition{0};
};

// The animal card's panel, whose top part shows once everything else has played.
class AnimalPanelAnimationBinding final : public RewardPanelAnimationBinding {
public:
    static void Describe(Fields<AnimalPanelAnimationBinding>& fields);

private:
    void SetSequence() override;
    void ResetPanel() override;

    Handle<GameObject> _top;
};

// Shows a currency's reward bundle, the template that its value names, under its target.
class ResourceRewardBundleBinding final : public PropertyBinding<std::string> {
public:
    static void Describe(Fields<ResourceRewardBundleBinding>& fields);

private:
    void PropertyUpdated(const std::string& path) override;

    Handle<GameObject> _target;
    Handle<GameObject> _instantiatedObject;
};

void RegisterRewardChestTags(ComponentRegistry& registry);

} // namespace vallowyn

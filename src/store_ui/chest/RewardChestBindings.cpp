/*
 * Turns view model values and triggers into scene work for the reward flow: loading a chest,
 * setting off its animations, popping panels in and swapping a currency bundle. The chest's path
 * is only stored when it changes; the create trigger loads it and fills the two handles that the
 * drop, open and destroy steps read. A panel goes through reset, build and play at each trigger,
 * and the animal panel extends the first two through virtual calls.
 */
#include "store_ui/chest/RewardChestBindings.h"

#include "core/services/ServiceContainer.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/RectTransform.h"
#include "engine/motion/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/templates/ComponentRegistry.h"
#include "ui/mvvm/BindingSet.h"
#include "ui/shell/ResourceLoader.h"

namespace vallowyn {

void RewardShowChestBinding::Describe(Fields<RewardShowChestBinding>& fields) {
    fields.Base<PropertyBindingBase>()
        .Field("emitAnimationComplete", &RewardShowChestBinding::_emitAnimationComplete)
        .Field("createChestPath", &RewardShowChestBinding::_createChestPath)
        .Field("playDropChestPath", &RewardShowChestBinding::_playDropChestPath)
        .Field("playOpenChestPath", &RewardShowChestBinding::_playOpenChestPath)
        .Field("destroyChestTriggerPath", &RewardShowChestBinding::_destroyChestTriggerPath)
        .Field("playChestTransitionPath", &RewardShowChestBinding::_playChestTransitionPath)
        .Command("ChestExited", &RewardShowChestBinding::ChestExited);
}

// Keeps the placement given by the layout, because MoveChest shrinks and lowers this same object
// and CreateChest has to put it back for the next chest.
void RewardShowChestBinding::OnCreated() {
    _localPosition = Object().LocalPosition();
    _localScale = Object().LocalScale();
}

// Each trigger path leads from the view model to one method here. The command path runs the other
// way: ChestExited raises the event, which calls the view model's command.
void RewardShowChestBinding::Bind(BindingSet& set) {
    set.Command(_emitAnimationComplete, _exitChestAnimationCompleteEvent);
    set.Trigger(_destroyChestTriggerPath, [this] { OnCloseChestRewardPage(); });
    set.Trigger(_createChestPath, [this] { CreateChest(); });
    set.Trigger(_playDropChestPath, [this] { PlayDropChestAnimation(); });
    set.Trigger(_playOpenChestPath, [this] { PlayOpenChestAnimation(); });
    set.Trigger(_playChestTransitionPath, [this] { MoveChest(); });
    PropertyBinding::Bind(set);
}

// A path that loads nothing leaves no chest, and every later step then does nothing.
void RewardShowChestBinding::CreateChest() {
    // Stop the move before restoring scale and position, or a tween still running would write over
    // both.
    _scaleAndMoveDownSequeence.Kill();
    Object().SetLocalScale(_localScale);
    Object().SetLocalPosition(_localPosition);
    // Clears the earlier chest before loading, so two never stand under this object and a failed
    // load leaves both handles empty.
    OnCloseChestRewardPage();
    const ResourceLoader* loader = Resolve<ResourceLoader>();
    const Template chest = loader ? loader->TryGetObject(_rewardBoxTemplatePath) : Template();
    if (!chest) return;
    GameObject& instance = chest.Instantiate(&Object());
    instance.SetActive(true);
    _instantiatedObject = instance;
    // The animator may sit on a child of the prefab. Without one the chest still appears, but the
    // drop and open steps play nothing.
    _animatorComponent = instance.GetComponentInChildren<Animator>();
}

void RewardShowChestBinding::PlayDropChestAnimation() {
    if (_animatorComponent) _animatorComponent->SetTrigger("DropTreasureChest");
}

void RewardShowChestBinding::PlayOpenChestAnimation() {
    if (_animatorComponent) _animatorComponent->SetTrigger("OpenTreasureChest");
}

// Also runs at the start of each creation, so it has to cope with no chest being there: an empty
// handle skips the destroy and both handles are simply cleared.
void RewardShowChestBinding::OnCloseChestRewardPage() {
    if (GameObject* chest = _instantiatedObject.Get()) chest->Destroy();
    _instantiatedObject = nullptr;
    _animatorComponent = nullptr;
}

// The opened chest shrinks and settles below the page that is about to show.
void RewardShowChestBinding::MoveChest() {
    _scaleAndMoveDownSequeence.Kill();
    // The steps run one after the other: half size after 0.5 s, then down to a local y of -279 by
    // 1 s. They act on the parent object, and the chest moves along as its child.
    _scaleAndMoveDownSequeence = Tween::Sequence()
                                     .Append(Tween::Scale(Object(), 0.5f, 0.5f))
                                     .Append(Tween::LocalMoveY(Object(), -2.79f * 100, 0.5f))
                                     .Play(*this);
}

void RewardPanelAnimationBinding::Describe(Fields<RewardPanelAnimationBinding>& fields) {
    fields.Base<ViewBinding>()
        .Field("animationDurationInSeconds", &RewardPanelAnimationBinding::_animationDurationInSeconds)
        .Field("left", &RewardPanelAnimationBinding::_left)
        .Field("right", &RewardPanelAnimationBinding::_right);
}

void RewardPanelAnimationBinding::OnCreated() {
    _rectTransform = Object().Rect();
    _canvasGroup = Object().GetComponent<CanvasGroup>();
    // The fade needs a canvas group, so one is added when the template brings none.
    if (!_canvasGroup) _canvasGroup = &Object().AddComponent<CanvasGroup>();
    // Read the resting place before any reset moves the left part to x 0; the slide ends at this
    // x.
    if (_left) _leftPosition = _left->LocalPosition();
}

// The order matters: the reset stops the old playback and empties the plan, the build fills it,
// and only then does it play.
void RewardPanelAnimationBinding::OnTrigger() {
    ResetPanel();
    SetSequence();
    _playing = _animationSequence.Play(*this);
}

void RewardPanelAnimationBinding::ResetPanel() {
    _playing.Kill();
    _animationSequence = Tween::Sequence();
    Object().SetLocalScale(glm::vec3(0));
    // A pivot on the bottom edge makes the panel grow upwards from its foot; the sequence brings
    // the pivot back to the middle.
    if (_rectTransform) _rectTransform->SetPivot({0.5f, 0});
    if (_canvasGroup) _canvasGroup->SetAlpha(0);
    if (_left && _right) {
        // The left part waits in the centre while the right one is hidden, keeping its own height
        // and depth.
        _left->SetLocalPosition({0, _leftPosition.y, _leftPosition.z});
        _right->SetActive(false);
    }
}

// With no duration the panel stays hidden: nothing is added that would bring it back.
void RewardPanelAnimationBinding::SetSequence() {
    if (_animationDurationInSeconds <= 0) return;
    // Scale, pivot and fade run side by side, and OutBack overshoots full size a little before
    // settling. With the default 0.35 s, the slide that follows ends at 0.85 s and the right part
    // appears then.
    _animationSequence.Join(Tween::Scale(Object(), 1.0f, _animationDurationInSeconds).SetEase(Ease::OutBack));
    if (_rectTransform) _animationSequence.Join(Tween::PivotY(*_rectTransform, 0.5f, _animationDurationInSeconds));
    if (_canvasGroup) _animationSequence.Join(Tween::Fade(*_canvasGroup, 1.0f, _animationDurationInSeconds));
    if (_left && _right) {
        _animationSequence.Append(Tween::LocalMoveX(*_left, _leftPosition.x, 0.5f));
        // The handle is copied and tested again when the callback runs, as its object may be gone
        // by then.
        _animationSequence.AppendCallback([right = _right] {
            if (right) right->SetActive(true);
        });
    }
}

void AnimalPanelAnimationBinding::Describe(Fields<AnimalPanelAnimationBinding>& fields) {
    fields.Base<RewardPanelAnimationBinding>().Field("top", &AnimalPanelAnimationBinding::_top);
}

void AnimalPanelAnimationBinding::ResetPanel() {
    RewardPanelAnimationBinding::ResetPanel();
    if (_top) _top->SetActive(false);
}

void AnimalPanelAnimationBinding::SetSequence() {
    RewardPanelAnimationBinding::SetSequence();
    // Appended after the base steps, so it comes last. With no duration the base adds none, and
    // the top part is activated straight away inside a panel that stays at scale zero.
    _animationSequence.AppendCallback([top = _top] {
        if (top) top->SetActive(true);
    });
}

void ResourceRewardBundleBinding::Describe(Fields<ResourceRewardBundleBinding>& fields) {
    fields.Base<PropertyBindingBase>().Field("target", &ResourceRewardBundleBinding::_target);
}

// A path that loads nothing keeps what is shown.
void ResourceRewardBundleBinding::PropertyUpdated(const std::string& path) {
    const ResourceLoader* loader = Resolve<ResourceLoader>();
    const Template bundle = loader && !path.empty() ? loader->TryGetObject(path) : Template();
    if (!bundle) return;
    // The old bundle goes only once the new template has loaded, which is what keeps it on screen
    // after a failed load.
    if (GameObject* shown = _instantiatedObject.Get()) shown->Destroy();
    // Without a target the bundle goes under this binding's own object.
    _instantiatedObject = bundle.Instantiate(_target ? _target.Get() : &Object());
}

void RegisterRewardChestTags(ComponentRegistry& registry) {
    registry.Add<RewardShowChestBinding>("RewardShowChestBinding");
    registry.Add<RewardPanelAnimationBinding>("RewardPanelAnimationBinding");
    registry.Add<AnimalPanelAnimationBinding>("AnimalPanelAnimationBinding");
    registry.Add<ResourceRewardBundleBinding>("ResourceRewardBundleBinding");
}

} // namespace vallowyn

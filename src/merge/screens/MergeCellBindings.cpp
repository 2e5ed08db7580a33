/*
 * Draws a board cell from the values its view model publishes and passes the player's gestures
 * back as commands. Values come in through the handlers tied up in Bind, which show or hide parts
 * of the cell, while pointer events go out through events tied to command paths. Some parts depend
 * on two values that can change separately, so the handlers remember the last one of each and work
 * out the result again. The cell's view writes its settled position into the view model, and the
 * drag image follows the pointer through a frame subscription that lasts as long as the drag.
 */
#include "merge/screens/MergeCellBindings.h"

#include "base/async/FrameLoop.h"
#include "engine/Engine.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "engine/motion/ClipPlayer.h"
#include "merge/screens/BoardBindings.h"

namespace vallowyn {
namespace {

constexpr float PulseAlpha = 0.2f;
constexpr float PulseSeconds = 1;
constexpr float WiggleDegrees = 10;
constexpr float WiggleStepSeconds = 0.2f;
constexpr int WiggleRounds = 2;
// The wait before a cell's position is read, both after creation and after the screen changes.
constexpr int FramesBeforePositionSettles = 2;
constexpr glm::vec3 ParkedPosition{0, 0, 200};

// Skips a part that is not assigned, so a cell layout can leave out parts it has no use for.
void Show(const Handle<GameObject>& part, bool isShown) {
    if (part) part->SetActive(isShown);
}

} // namespace

void MergeCellItemBinding::ButtonEventAction::Describe(Fields<ButtonEventAction>& fields) {
    fields.Field("actionType", &ButtonEventAction::ActionType).Field("path", &ButtonEventAction::Path);
}

void MergeCellItemBinding::Describe(Fields<MergeCellItemBinding>& fields) {
    fields.Base<PropertyBindingBase>()
        .Field("buttonEventActions", &MergeCellItemBinding::ButtonEventActions)
        .Field("onDropTilePath", &MergeCellItemBinding::OnDropTilePath)
        .Field("lockedBackground", &MergeCellItemBinding::LockedBackground)
        .Field("lockedBackgroundDefault", &MergeCellItemBinding::LockedBackgroundDefault)
        .Field("lockedBackgroundTopLeft", &MergeCellItemBinding::LockedBackgroundTopLeft)
        .Field("lockedBackgroundTopRight", &MergeCellItemBinding::LockedBackgroundTopRight)
        .Field("lockedBackgroundBottomLeft", &MergeCellItemBinding::LockedBackgroundBottomLeft)
        .Field("lockedBackgroundBottomRight", &MergeCellItemBinding::LockedBackgroundBottomRight)
        .Field("taskHint", &MergeCellItemBinding::TaskHint)
        .Field("taskHintBackground", &MergeCellItemBinding::TaskHintBackground)
        .Field("tradeHint", &MergeCellItemBinding::TradeHint)
        .Field("bubble", &MergeCellItemBinding::Bubble)
        .Field("cloneTimerRadial", &MergeCellItemBinding::CloneTimerRadial)
        .Field("taskSplitBackground", &MergeCellItemBinding::TaskSplitBackground)
        .Field("spawnerBackground", &MergeCellItemBinding::SpawnerBackground)
        .Field("spawnerSwirlHint", &MergeCellItemBinding::SpawnerSwirlHint)
        .Field("dormantBackground", &MergeCellItemBinding::DormantBackground)
        .Field("dormantBadge", &MergeCellItemBinding::DormantBadge)
        .Field("mergeItemContainer", &MergeCellItemBinding::MergeItemContainer)
        .Field("mergeItemImage", &MergeCellItemBinding::MergeItemImage)
        .Field("spawnerImage", &MergeCellItemBinding::SpawnerImage)
        .Field("splitImage", &MergeCellItemBinding::SplitImage)
        .Field("unlockLevelText", &MergeCellItemBinding::UnlockLevelText)
        .Field("mergeItemButton", &MergeCellItemBinding::MergeItemButton)
        .Field("mergeItemButtonEvents", &MergeCellItemBinding::MergeItemButtonEvents)
        .Field("mergeAnimation", &MergeCellItemBinding::MergeAnimation)
        .Field("dormantMergeAnimation", &MergeCellItemBinding::DormantMergeAnimation)
        .Field("audioEventToPlayOnItemSelect", &MergeCellItemBinding::AudioEventToPlayOnItemSelect)
        .Field("dormantItemColor", &MergeCellItemBinding::DormantItemColor);
}

void MergeCellItemBinding::OnCreated() {
    // The pulses are made once and only played or paused afterwards.
    const auto pulse = [this](const Handle<Image>& image) {
        if (!image) return Tween();
        // Fades to an alpha of 0.2 in one second and back in the next, without end. It is paused
        // straight away and waits for OnIsSpawnerChanged or OnCanSplitChanged to resume it.
        Tween tween = Tween::Fade(*image, PulseAlpha, PulseSeconds)
                          .SetEase(Ease::InOutCirc)
                          .SetLoops(TweenPlan::Forever, LoopMode::Yoyo)
                          .Play(*this);
        tween.Pause();
        return tween;
    };
    _spawnerPulse = pulse(SpawnerImage);
    _splitPulse = pulse(SplitImage);

    if (MergeItemButtonEvents) {
        ButtonEvents& events = *MergeItemButtonEvents;
        // The order has to match CellPointerEvent. The position in this array picks the entry of
        // _pointerEvents to raise, and Bind picks the entry by the enum's value: PointerClick is
        // third in both, so index 2. A new event needs a place in the enum, in this array and in
        // the size of _pointerEvents.
        const std::array<const Event<>*, 7> sources{
            &events.PointerDown,      &events.PointerUp,      &events.PointerClick,    &events.PointerExit,
            &events.PointerBeginDrag, &events.PointerEndDrag, &events.PointerDoubleTap};
        for (std::size_t kind = 0; kind < sources.size(); ++kind)
            sources[kind]->Subscribe(*this, [this, kind] { _pointerEvents[kind].Raise(); });
    }
    if (MergeItemButton) MergeItemButton->Clicked.Subscribe(*this, [this] { PlayTapSound(); });
}

void MergeCellItemBinding::Bind(BindingSet& set) {
    set.Value("IsLocked", this, &MergeCellItemBinding::OnIsLockedChanged);
    set.Value("LockType", this, &MergeCellItemBinding::OnLockTypeChanged);
    // The text may be null for a cell without a level, as may the image path below for an empty
    // cell.
    set.Value<std::string>("UnlockLevel", [this](const std::string& text) { OnUnlockLevelChanged(text); },
                           {.CanBeNull = true});
    set.Value("DisplayTaskHint", this, &MergeCellItemBinding::OnTaskHintChanged);
    set.Value("DisplayTradeHint", this, &MergeCellItemBinding::OnTradeHintChanged);
    set.Value("IsClone", this, &MergeCellItemBinding::OnIsCloneChanged);
    set.Value<std::string>("MergeItemImagePath", [this](const std::string& key) { OnMergeItemImageChanged(key); },
                           {.CanBeNull = true});
    set.Value("IsInteractable", this, &MergeCellItemBinding::OnIsInteractableChanged);
    set.Value("IsSpawner", this, &MergeCellItemBinding::OnIsSpawnerChanged);
    set.Value("IsDormant", this, &MergeCellItemBinding::OnIsDormantChanged);
    set.Value("CanSplit", this, &MergeCellItemBinding::OnCanSplitChanged);
    set.Value("IsDragging", this, &MergeCellItemBinding::OnIsDraggingChanged);
    set.Command(OnDropTilePath, _dropEvent);
    set.Trigger("TriggerWiggle", [this] { OnTriggerWiggle(); });
    set.Trigger("TriggerMerged", [this] { OnTriggerMerged(); });
    // A configured path is tied twice: to its own pointer event, and to _buttonEvent, which Invoke
    // raises. Invoke therefore runs the commands of all the configured actions, whatever pointer
    // event they belong to.
    for (const ButtonEventAction& action : ButtonEventActions) {
        set.Command(action.Path, _pointerEvents[static_cast<std::size_t>(action.ActionType)]);
        set.Command(action.Path, _buttonEvent);
    }
}

// The wiggle is brought to its end, which is a rotation of 0, before the drop is reported. What
// the drop sets off then starts from an upright object.
void MergeCellItemBinding::OnDrop(const PointerEvent&) {
    _wiggle.Complete();
    _dropEvent.Raise();
}

void MergeCellItemBinding::OnDisabled() {
    // A cell switched off in mid-wiggle would otherwise keep its tilt when it is shown again.
    _wiggle.Complete();
}

void MergeCellItemBinding::OnIsLockedChanged(bool isLocked) {
    Show(LockedBackground, isLocked);
    // Stored before ShowUnlockLevel, which reads it. The lock and the level text arrive separately
    // and in either order, so both handlers end with that call.
    _isLocked = isLocked;
    ShowUnlockLevel();
}

// A cell that a merge beside it opens has no level to show, and an empty badge would read as a fault.
void MergeCellItemBinding::ShowUnlockLevel() {
    if (UnlockLevelText) UnlockLevelText->Object().SetActive(_isLocked && _hasUnlockLevel);
}

// lockType is used as an index into this array: 0 shows the default background, 1 the top left
// one, and so on. A value outside 0 to 4 hides all five. MergeCellViewModel sends a
// MergeCellLockType cast to int, so the order here has to follow that enum.
void MergeCellItemBinding::OnLockTypeChanged(int lockType) {
    const std::array<const Handle<GameObject>*, 5> backgrounds{&LockedBackgroundDefault, &LockedBackgroundTopLeft,
                                                               &LockedBackgroundTopRight, &LockedBackgroundBottomLeft,
                                                               &LockedBackgroundBottomRight};
    for (int kind = 0; kind < int(backgrounds.size()); ++kind) Show(*backgrounds[kind], kind == lockType);
}

void MergeCellItemBinding::OnUnlockLevelChanged(const std::string& text) {
    if (UnlockLevelText) UnlockLevelText->SetText(text);
    _hasUnlockLevel = !text.empty();
    ShowUnlockLevel();
}

// The wish is kept apart from what is shown, because a dormant cell hides its hint.
// OnIsDormantChanged passes the kept value in again, and the hint returns once the cell wakes.
void MergeCellItemBinding::OnTaskHintChanged(bool isOn) {
    _isTaskHintOn = isOn;
    Show(TaskHint, isOn && !_showsDormant);
    Show(TaskHintBackground, isOn && !_showsDormant);
}

void MergeCellItemBinding::OnTradeHintChanged(bool isOn) {
    Show(TradeHint, isOn);
}

void MergeCellItemBinding::OnIsCloneChanged(bool isClone) {
    Show(Bubble, isClone);
    Show(CloneTimerRadial, isClone);
}

void MergeCellItemBinding::OnMergeItemImageChanged(const std::string& key) {
    if (!MergeItemImage) return;
    const Sprite sprite = BoardSpriteFor(key);
    // Without a sprite the image is switched off, so the picture of the object that stood here
    // before does not linger. The old sprite itself stays set until a new one is found.
    MergeItemImage->SetEnabled(bool(sprite));
    if (sprite) MergeItemImage->SetSprite(sprite);
}

// Also mutes the tap sound, since MergeItemButton is separate from the pointer events and can
// still report clicks.
void MergeCellItemBinding::OnIsInteractableChanged(bool isInteractable) {
    if (MergeItemButtonEvents) MergeItemButtonEvents->SetEnabled(isInteractable);
    _tapSoundIsOn = isInteractable;
}

void MergeCellItemBinding::OnIsSpawnerChanged(bool isSpawner) {
    // A spawner does not play the cell's own select sound.
    _playsDefaultTapSound = !isSpawner;
    if (SpawnerImage) SpawnerImage->Object().SetActive(isSpawner);
    Show(SpawnerBackground, isSpawner);
    Show(SpawnerSwirlHint, isSpawner);
    isSpawner ? _spawnerPulse.Resume() : _spawnerPulse.Pause();
}

void MergeCellItemBinding::OnIsDormantChanged(bool isDormant) {
    // Plays only on the change from dormant to awake, so this test has to come before
    // _showsDormant is overwritten below. A cell that was never dormant does not play it.
    if (_showsDormant && !isDormant && DormantMergeAnimation) {
        DormantMergeAnimation->Object().SetActive(true);
        DormantMergeAnimation->Play();
    }
    Show(DormantBackground, isDormant);
    Show(DormantBadge, isDormant);
    if (MergeItemImage) MergeItemImage->SetColor(isDormant ? DormantItemColor : Color::White());
    // Updated before the two calls that follow, which read it to decide whether the task hint and
    // split badge may show. They are given their own remembered values, so neither wish is lost.
    _showsDormant = isDormant;
    OnTaskHintChanged(_isTaskHintOn);
    OnCanSplitChanged(_canSplit);
}

// As with the task hint, a dormant cell hides the split badge but remembers that it can split. The
// pulse runs only while the badge is on show.
void MergeCellItemBinding::OnCanSplitChanged(bool canSplit) {
    _canSplit = canSplit;
    const bool isShown = canSplit && !_showsDormant;
    if (SplitImage) SplitImage->Object().SetActive(isShown);
    Show(TaskSplitBackground, isShown);
    isShown ? _splitPulse.Resume() : _splitPulse.Pause();
}

// Switches the image components and not their objects. The objects' active state belongs to the
// spawner and split handlers, so ending a drag brings back just the badges that were showing.
void MergeCellItemBinding::OnIsDraggingChanged(bool isDragging) {
    if (SpawnerImage) SpawnerImage->SetEnabled(!isDragging);
    if (SplitImage) SplitImage->SetEnabled(!isDragging);
}

void MergeCellItemBinding::OnTriggerWiggle() {
    if (!MergeItemContainer) return;
    GameObject& container = *MergeItemContainer;
    // The running wiggle is stopped first, so that two sequences do not turn the same container at
    // once.
    _wiggle.Kill();
    // One round is four turns of 0.2 seconds and a rest of 0.2, so 1 second. It ends at a rotation
    // of 0, which is what makes completing it early in OnDrop and OnDisabled leave the object
    // upright.
    _wiggle = Tween::Sequence()
                  .Append(Tween::LocalRotate(container, {0, 0, WiggleDegrees}, WiggleStepSeconds))
                  .Append(Tween::LocalRotate(container, {0, 0, -WiggleDegrees}, WiggleStepSeconds))
                  .Append(Tween::LocalRotate(container, {0, 0, WiggleDegrees}, WiggleStepSeconds))
                  .Append(Tween::LocalRotate(container, {0, 0, 0}, WiggleStepSeconds))
                  .AppendInterval(WiggleStepSeconds)
                  .SetLoops(WiggleRounds)
                  .Play(*this);
}

void MergeCellItemBinding::OnTriggerMerged() {
    if (MergeAnimation) MergeAnimation->Play();
}

void MergeCellItemBinding::PlayTapSound() const {
    // Needs an interactable cell, an object that is no spawner and a sound that has been
    // configured.
    if (_tapSoundIsOn && _playsDefaultTapSound && !AudioEventToPlayOnItemSelect.Name.empty())
        PlaySound(AudioEventToPlayOnItemSelect);
}

void MergeCellView::OnEndOfInit() {
    // The layout may still move the cell in its first frames, and a position read at once could be
    // wrong.
    AfterFrames(_following, FramesBeforePositionSettles, [this] { RecordPosition(); });
    // A change of the screen lays the cells out anew, so the same wait applies before the position
    // is read again.
    GetEngine().GetScreen().Changed.Subscribe(
        _following, [this] { AfterFrames(_following, FramesBeforePositionSettles, [this] { RecordPosition(); }); });
}

void MergeCellView::RecordPosition() {
    // The call comes some frames after it was asked for, and the view may be on its way out by
    // then.
    if (_isBeingDestroyed) return;
    if (MergeCellViewModel* cell = ViewModel()) cell->ViewPosition = Object().Position();
}

void ImageFollowCursorBinding::Describe(Fields<ImageFollowCursorBinding>& fields) {
    fields.Base<PropertyBindingBase>().Field("follower", &ImageFollowCursorBinding::Follower);
}

// Looks the children up once. One that is missing leaves its handle empty, and the updates then
// skip it.
void ImageFollowCursorBinding::OnCreated() {
    if (!Follower) return;
    if (GameObject* icon = Follower->FindDescendant("Icon")) _icon = icon->GetComponent<Image>();
    if (GameObject* bubble = Follower->FindDescendant("Bubble")) _bubble = bubble;
}

void ImageFollowCursorBinding::PropertyUpdated(const FollowCursorModel& model) {
    if (!Follower) return;
    // Ends the following set up by the last update. Without this, a second update during a drag
    // would add another frame callback, and an ended drag would go on moving the parked image.
    _follow.Clear();
    Follower->SetActive(model.IsFollowing);
    if (!model.IsFollowing) {
        Follower->SetPosition(ParkedPosition);
        return;
    }
    if (_icon) _icon->SetSprite(BoardSpriteFor(model.ImagePath));
    if (_bubble) _bubble->SetActive(model.IsClone);
    const auto follow = [this] {
        const glm::vec2 pointer = GetEngine().GetInput().PointerPosition();
        Follower->SetPosition({pointer.x, pointer.y, 0});
    };
    // Called once directly, so the image does not spend its first frame at the parked position.
    follow();
    FrameLoop::Current().On(FramePhase::Update).Subscribe(_follow, follow);
}

} // namespace vallowyn

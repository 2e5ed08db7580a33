// What draws one cell of the board, hosts the gestures on it and records where it stands, and the image that follows
// the finger during a drag.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "contracts/merge/MergeObjectModel.h"
#include "engine/input/PointerHandlers.h"
#include "engine/motion/Tween.h"
#include "engine/render/Color.h"
#include "merge/screens/BoardModels.h"
#include "merge/screens/MergeCellViewModel.h"
#include "ui/audio/IAudioProducer.h"
#include "ui/bindings/ButtonEvents.h"
#include "ui/bindings/IInvokable.h"
#include "ui/mvvm/PropertyBinding.h"
#include "ui/mvvm/View.h"

namespace vallowyn {

class ClipPlayer;
class Image;
class Label;

// The pointer events of a cell, by the names of ButtonEvents' events.
VALLOWYN_ENUM(CellPointerEvent, PointerDown, PointerUp, PointerClick, PointerExit, PointerBeginDrag, PointerEndDrag,
              PointerDoubleTap);

// Draws a cell's state, receives drops on it, and plays its small motions: the pulses of the spawner and split
// badges, the hint wiggle and the merge pop.
class MergeCellItemBinding final : public PropertyBinding<MergeObjectPtr>, public IDropHandler, public IInvokable {
public:
    struct ButtonEventAction {
        CellPointerEvent ActionType = CellPointerEvent::PointerClick;
        std::string Path;

        static void Describe(Fields<ButtonEventAction>& fields);
    };

    MergeCellItemBinding() {
        Path = "MergeObject";
        CanBeNull = true;
    }

    static void Describe(Fields<MergeCellItemBinding>& fields);

    void Bind(BindingSet& set) override;
    void OnDrop(const PointerEvent& event) override;
    void Invoke() override { _buttonEvent.Raise(); }

    void OnTriggerMerged();
    void OnTriggerWiggle();

    std::vector<ButtonEventAction> ButtonEventActions;
    std::string OnDropTilePath = "OnDropTile";

    Handle<GameObject> LockedBackground;
    Handle<GameObject> LockedBackgroundDefault;
    Handle<GameObject> LockedBackgroundTopLeft;
    Handle<GameObject> LockedBackgroundTopRight;
    Handle<GameObject> LockedBackgroundBottomLeft;
    Handle<GameObject> LockedBackgroundBottomRight;
    Handle<GameObject> TaskHint;
    Handle<GameObject> TaskHintBackground;
    Handle<GameObject> TradeHint;
    Handle<GameObject> Bubble;
    Handle<GameObject> CloneTimerRadial;
    Handle<GameObject> TaskSplitBackground;
    Handle<GameObject> SpawnerBackground;
    Handle<GameObject> SpawnerSwirlHint;
    Handle<GameObject> DormantBackground;
    Handle<GameObject> DormantBadge;
    Handle<GameObject> MergeItemContainer;
    Handle<Image> MergeItemImage;
    Handle<Image> SpawnerImage;
    Handle<Image> SplitImage;
    Handle<Label> UnlockLevelText;
    Handle<Button> MergeItemButton;
    Handle<ButtonEvents> MergeItemButtonEvents;
    Handle<ClipPlayer> MergeAnimation;
    Handle<ClipPlayer> DormantMergeAnimation;
    AudioEvent AudioEventToPlayOnItemSelect;
    Color DormantItemColor = Color::White();

private:
    void OnCreated() override;
    void OnDisabled() override;
    void PropertyUpdated(const MergeObjectPtr&) override {}

    void OnIsLockedChanged(bool isLocked);
    void OnLockTypeChanged(int lockType);
    void OnUnlockLevelChanged(const std::string& text);
    void OnTaskHintChanged(bool isOn);
    void OnTradeHintChanged(bool isOn);
    void OnIsCloneChanged(bool isClone);
    void OnMergeItemImageChanged(const std::string& key);
    void OnIsInteractableChanged(bool isInteractable);
    void OnIsSpawnerChanged(bool isSpawner);
    void OnIsDormantChanged(bool isDormant);
    void OnCanSplitChanged(bool canSplit);
    void OnIsDraggingChanged(bool isDragging);
    void ShowUnlockLevel();
    void PlayTapSound() const;

    Tween _wiggle;
    Tween _spawnerPulse;
    Tween _splitPulse;
    Event<> _dropEvent;
    Event<> _buttonEvent;
    std::array<Event<>, 7> _pointerEvents;
    bool _isLocked = false;
    bool _hasUnlockLevel = false;
    bool _showsDormant = false;
    bool _isTaskHintOn = false;
    bool _canSplit = false;
    bool _playsDefaultTapSound = true;
    bool _tapSoundIsOn = false;
};

// Records where its cell stands, so that flights start and end there: once the layout has settled, and again whenever
// the window changes size.
class MergeCellView final : public View<MergeCellViewModel> {
private:
    void OnEndOfInit() override;
    void OnDestroyed() override { _isBeingDestroyed = true; }
    void RecordPosition();

    bool _isBeingDestroyed = false;
    SubscriptionGroup _following{*this};
};

// Shows the dragged object's icon under the finger, and parks it out of the way otherwise.
class ImageFollowCursorBinding final : public PropertyBinding<FollowCursorModel> {
public:
    static void Describe(Fields<ImageFollowCursorBinding>& fields);

    // The image, with a bubble behind it for a clone. Its children named "Bubble" and "Icon" are used.
    Handle<GameObject> Follower;

private:
    void OnCreated() override;
    void PropertyUpdated(const FollowCursorModel& model) override;

    Handle<Image> _icon;
    Handle<GameObject> _bubble;
    SubscriptionGroup _follow{*this};
};

} // namespace vallowyn

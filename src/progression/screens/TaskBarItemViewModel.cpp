/*
 * Turns one TaskBarItemData record into the bindable state of a task item, and publishes where its
 * view stands. Set copies the record, picks the cost to count, then fills the texts and the emoji.
 * Later progress events and accepted drops both go through UpdateProgressText, which works
 * everything out again from the stored cost and the current progress. Register has to run before
 * Set, since the texts and the emoji come from the services it fetches.
 */
#include "progression/screens/TaskBarItemViewModel.h"

#include "base/async/FrameLoop.h"
#include "base/text/Numbers.h"
#include "contracts/progression/ITaskProgress.h"
#include "core/logging/Logger.h"
#include "core/lookup/ILocalizationService.h"
#include "core/rewards/RewardType.h"
#include "ui/audio/IAudioProducer.h"
#include "ui/content/AddressableContentResolver.h"

namespace vallowyn {
namespace {

constexpr Logger TaskBarItemViewModelLog("TaskBarItemViewModel");
constexpr const char* AudioKeyTaskComplete = "CompleteTask";
constexpr const char* AudioKeyOpenTaskDetail = "MenuAppear";

} // namespace

void TaskBarItemViewModel::Describe(Fields<TaskBarItemViewModel>& fields) {
    using Self = TaskBarItemViewModel;
    fields.Base<UiViewModel>()
        .Property("ImagePath", &Self::ImagePath)
        .Property("ProgressText", &Self::ProgressText)
        .Property("CanClaim", &Self::CanClaim)
        .Property("IsNew", &Self::IsNew)
        .Property("TaskState", &Self::TaskState)
        .Property("ClaimIcon", &Self::ClaimIcon)
        .Trigger("ProgressTrigger", &Self::ProgressTrigger)
        .Property("AnimatorTrigger", &Self::AnimatorTrigger)
        .Property("TaskId", &Self::TaskId)
        .Property("TaskDebugInformation", &Self::TaskDebugInformation)
        .Property("ShowTaskDebugInformation", &Self::ShowTaskDebugInformation)
        .Property("AnimalEmojiPath", &Self::AnimalEmojiPath)
        .Property("HasEmoji", &Self::HasEmoji)
        .Property("ViewPosition", &Self::ViewPosition)
        .Command("OnItemDrop", &Self::OnItemDrop)
        .Command("OpenTaskDetails", &Self::OpenTaskDetails);
}

void TaskBarItemViewModel::Register(ServiceContainer& services) {
    _audio = &services.Require<IAudioProducer>();
    _texts = &services.Require<ILocalizationService>();
    _resolver = &services.Require<IAddressableContentResolver>();
}

void TaskBarItemViewModel::Set(const TaskBarItemData& data) {
    _data = data;
    if (_data.TaskProgress)
        _data.TaskProgress->OnUpdatedTaskProgress.Subscribe(*this, [this] { UpdateProgressText(); });
    IsNew.Set(_data.IsNew);
    // This has to come before the two updates below: both compare the progress with the quantity
    // it stores in _cost.
    SetMergeObjectImage(_data.CompleteCost);
    ClaimIcon.Set(_data.TaskCompleteClaimRewardIcon);
    TaskId.Set(_data.Id);
    UpdateEmoji();
    UpdateProgressText();
}

// Only the first merge object of the cost is shown, and counted.
void TaskBarItemViewModel::SetMergeObjectImage(const RewardString& taskCost) {
    if (taskCost.IsEmpty()) return;
    for (const Reward& reward : taskCost.ToList()) {
        if (reward.Type != RewardType::MergeObject) continue;
        _cost = reward;
        ImagePath.Set(_data.MergeObjectIcon);
        return;
    }
}

// A task without a progress object counts as having 0. With a cost of 3, progress 2 is not paid,
// while 3 and anything above it are.
bool TaskBarItemViewModel::IsPaid() const {
    const int progress = _data.TaskProgress ? _data.TaskProgress->GetTaskProgress() : 0;
    return _cost.Quantity <= progress;
}

void TaskBarItemViewModel::UpdateProgressText() {
    const int progress = _data.TaskProgress ? _data.TaskProgress->GetTaskProgress() : 0;
    const bool canClaim = IsPaid();
    CanClaim.Set(canClaim);
    TaskState.Set(canClaim ? "Claimable" : "InProgress");
    ProgressText.Set(_texts->Get(canClaim ? "LOC_TASK_QUANTITY_ENOUGH" : "LOC_TASK_QUANTITY_NOT_ENOUGH",
                                 std::to_string(progress), ShortestText(_cost.Quantity)));
    // Raised on every update, including the first one from Set, whether or not the number has
    // changed.
    ProgressTrigger.Set();
    // Any progress takes the mark off the item; at 0 the mark stays as Set left it. The record's
    // own IsNew is not touched.
    if (progress > 0) IsNew.Set(false);

    ShowTaskDebugInformation.Set(_data.ShowDebugInformation);
    // TaskState is read back here, so it must already hold the state set above. With debugging off
    // the text is emptied.
    TaskDebugInformation.Set(_data.ShowDebugInformation
                                 ? "TaskId:\n" + _data.Id + "\nName:\n" + _texts->Get(_data.TaskName) + "\nSource:\n" +
                                       std::string(EnumName(_data.TaskSource)) + "\nState:\n" + TaskState.Value()
                                 : std::string());
    // The face depends on whether the task is paid, so progress that reaches the cost must also
    // swap the neutral picture for the happy one.
    UpdateEmoji();
}

void TaskBarItemViewModel::UpdateEmoji() {
    // Hidden first, so that both early returns below leave no face, and an earlier one does not
    // stay while the new picture loads.
    HasEmoji.Set(false);
    const std::string& animalId = _data.AnimalId;
    // The opening chains belong to no animal: the item shows its plain face.
    if (animalId.empty()) {
        return TaskBarItemViewModelLog.Info(
            "The task {} has a missing or no animal associated with it. No emoji will be shown.", _data.Id);
    }
    if (!animalId.starts_with("A_")) {
        return TaskBarItemViewModelLog.Warn(
            "The task {} has an animal associated with it that appears to be malformed: {}. No emoji "
            "will be shown.",
            _data.Id, animalId);
    }
    // The check above guarantees the two characters cut off here: a paid task of "A_Fox" asks for
    // "Fox/Emoji/happy.png", an unpaid one for "Fox/Emoji/neutral.png".
    const std::string key = animalId.substr(2) + "/Emoji/" + (IsPaid() ? "happy.png" : "neutral.png");
    _emojiKey = key;
    const auto arrived = [this, key](const PicturePtr&) {
        // Pictures can arrive late. If the task became paid while the neutral face was loading,
        // _emojiKey already names the happy one and the neutral reply is dropped.
        if (key != _emojiKey) return;
        HasEmoji.Set(true);
        AnimalEmojiPath.Set(key);
    };
    const auto failed = [this, key] {
        TaskBarItemViewModelLog.Warn("Failed to download asset for task {} with path: {}. No emoji will be shown.",
                                     _data.Id, key);
        HasEmoji.Set(false);
    };
    _resolver->GetAssetReferenceByKey<PicturePtr>(key, Guard(arrived), Guard(failed));
}

void TaskBarItemViewModel::OnItemDrop() {
    // The bar's callback decides whether the dragged object is taken. Without a callback, or when
    // it refuses, there is no animation, no sound and no update.
    if (!_data.OnDropMergeObjectAction || !_data.OnDropMergeObjectAction(_cost.Id, _data.Id, _data.TaskSource)) return;
    AnimatorTrigger.Set("ButtonRelease", true);
    _audio->PlayAudioEventByName(AudioKeyTaskComplete);
    UpdateProgressText();
}

void TaskBarItemViewModel::OpenTaskDetails() {
    if (_data.OpenTaskDetailForm) _data.OpenTaskDetailForm(_data.Id, _data.TaskSource);
    _audio->PlayAudioEventByName(AudioKeyOpenTaskDetail);
    // Clears the mark on this item only; the bar clears the one kept by the task service in its
    // own OpenTaskDetails.
    IsNew.Set(false);
}

void TaskBarItemView::OnEndOfInit() {
    UpdateViewModePositionData();
    RectChanged.Subscribe(*this, [this] { UpdateViewModePositionData(); });
}

// The layout settles over the next frames; the position before then is not where the item will stand.
void TaskBarItemView::UpdateViewModePositionData() {
    // By the time this runs the view may be going away or have no view model, hence both checks.
    // The position is read then, not when the rect changed, so several quick changes all end on
    // the settled place.
    AfterFrames(*this, 2, [this] {
        if (_isDestroying) return;
        if (auto* viewModel = ViewModel()) viewModel->ViewPosition.Set(Object().Position());
    });
}

} // namespace vallowyn

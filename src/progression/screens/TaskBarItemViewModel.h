#pragma once

#include <functional>
#include <memory>
#include <string>

#include "contracts/progression/TaskEvents.h"
#include "core/rewards/Reward.h"
#include "core/rewards/RewardString.h"
#include "ui/mvvm/View.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class IAddressableContentResolver;
class IAudioProducer;
class ILocalizationService;
struct ITaskProgress;

// One item of the task bar: the active task of one chain.
struct TaskBarItemData {
    std::string Id; // the chain's id
    TaskServiceSource TaskSource = TaskServiceSource::TaskChain;
    RewardString CompleteCost;
    std::shared_ptr<const ITaskProgress> TaskProgress; // for a chain, the chain itself
    std::string TaskCompleteClaimRewardIcon;
    std::string MergeObjectIcon;
    bool IsNew = false;
    std::string TaskName;
    bool ShowDebugInformation = false;
    std::string AnimalId;
    // Asks the bar to take the object being dragged, which is of this definition; true when it was taken.
    std::function<bool(const std::string& mergeObjectCostId, const std::string& taskId, TaskServiceSource source)>
        OnDropMergeObjectAction;
    std::function<void(const std::string& taskId, TaskServiceSource source)> OpenTaskDetailForm;
};

// One task on the bar: what it asks for, how much of it has come in, whose task it is and what it pays.
class TaskBarItemViewModel final : public UiViewModel {
public:
    static void Describe(Fields<TaskBarItemViewModel>& fields);

    void Set(const TaskBarItemData& data);
    void OnItemDrop();
    void OpenTaskDetails();

    StringProperty ImagePath;
    StringProperty ProgressText;
    BoolProperty CanClaim;
    BoolProperty IsNew;
    StringProperty TaskState;
    StringProperty ClaimIcon;
    Trigger ProgressTrigger;
    StringProperty AnimatorTrigger;
    StringProperty TaskId;
    StringProperty TaskDebugInformation;
    BoolProperty ShowTaskDebugInformation;
    StringProperty AnimalEmojiPath;
    BoolProperty HasEmoji;
    ViewProperty<glm::vec3> ViewPosition; // where the item's view stands, for bindings

    const TaskBarItemData& Data() const { return _data; }

private:
    void Register(ServiceContainer& services) override;

    void SetMergeObjectImage(const RewardString& taskCost);
    void UpdateEmoji();
    void UpdateProgressText();
    bool IsPaid() const;

    IAudioProducer* _audio = nullptr;
    ILocalizationService* _texts = nullptr;
    IAddressableContentResolver* _resolver = nullptr;
    TaskBarItemData _data;
    Reward _cost;
    std::string _emojiKey;
};

// The view of a task item. It tells its view model where it stands, once the layout has settled.
class TaskBarItemView final : public View<TaskBarItemViewModel> {
private:
    void OnEndOfInit() override;
    void OnDestroyed() override { _isDestroying = true; }
    void UpdateViewModePositionData();

    bool _isDestroying = false;
};

} // namespace vallowyn

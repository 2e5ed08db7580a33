#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "contracts/island/SetPieceDefinitions.h"
#include "contracts/progression/TaskChainModel.h"
#include "contracts/progression/TaskDefinitions.h"
#include "contracts/ui/IActiveControl.h"
#include "contracts/ui/NavigationEvents.h"
#include "core/commands/CommandBase.h"
#include "core/rewards/Reward.h"
#include "engine/scene/Handle.h"
#include "ui/mvvm/ViewModel.h"

namespace vallowyn {

class AnimationItem;
class AnimationPool;
class ILocalizationService;
class INodeService;
class IRewardService;
class ISetPieceService;
class ITaskChainService;
class IForms;

// The camera and navigation steps of a staged moment. Their owners fill them in when their tags are registered; a step
// whose maker is missing is left out, and the moment plays without it.
struct SetPieceStagingSteps {
    std::function<CommandPtr(FocusTarget target)> ForceNavigation;
    std::function<CommandPtr(const std::string& nodeId, FocusTarget target, float lensSize, float seconds,
                             bool canMoveCameraAfterZoom)>
        FocusNode;
    std::function<CommandPtr(const std::string& animalId, FocusTarget target, float lensSize, float seconds)>
        FocusAnimal;

    static SetPieceStagingSteps& Shared();
};

// Shows what a finished task did to the island: the camera flies to the restored node, its unlock effect plays and
// it shows its new level, and any story message of the task plays with the camera on the task's animal. It is one
// turn of the UI queue, and reports ok when that turn is over.
class TriggerSetPieceUIQueueRequest final : public CommandBase {
public:
    static constexpr float CloseLensSize = 3;
    static constexpr float WideLensSize = 6;
    static constexpr float ZoomSeconds = 0.6f;

    explicit TriggerSetPieceUIQueueRequest(TaskDefinition taskDefinition);

    // The steps the presentation runs, in order; built when the command runs.
    const std::vector<CommandPtr>& Steps() const { return _commands; }

private:
    void OnExecute() override;
    void BuildSteps();
    void Present();
    void Finish();

    TaskDefinition _task;
    IRewardService& _rewards;
    INodeService& _nodes;
    std::vector<CommandPtr> _commands;
    std::optional<Reward> _nodeLevelReward;
    bool _isFinished = false;
};

// Plays the unlock effect on a restored node, shows the node's new level while it plays, and ends two seconds on.
class TriggerSetPieceVFXCommand final : public CommandBase {
public:
    static constexpr const char* EffectKey = "SetPieceUnlockVFX";
    static constexpr double LevelDelayMs = 300;
    static constexpr double EndDelayMs = 2000;

    explicit TriggerSetPieceVFXCommand(std::string nodeId) : _nodeId(std::move(nodeId)) {}

private:
    void OnExecute() override;
    void OnFinishing();

    std::string _nodeId;
    AnimationPool* _pool = nullptr;
    Handle<AnimationItem> _effect;
    SubscriptionGroup _timers{*this};
};

struct SetPieceTaskGroupDetailData {
    std::shared_ptr<TaskChainModel> Model;
};

// A set-piece chain's row in the task list: its group's name and progress, and the task under way.
class SetPieceTaskGroupDetailViewModel final : public ViewModelBase, public IActiveControl {
public:
    using Data = SetPieceTaskGroupDetailData;

    static void Describe(Fields<SetPieceTaskGroupDetailViewModel>& fields);

    void Set(const Data& data);
    void UpdateActiveTask();
    void UpdateGroupDetails();
    void SetActive(bool active) override { IsActive.Set(active); }
    void OpenTaskDetails();

    StringProperty GroupName;
    StringProperty ActiveSetPieceTaskName;
    StringProperty SetPieceGroupProgressString;
    BoolProperty IsActive;
    BoolProperty HasReward;
    FloatProperty GroupProgress;
    FloatProperty GroupProgressMin;
    FloatProperty GroupProgressMax;

private:
    void Register(ServiceContainer& services) override;

    Data _data;
    std::shared_ptr<SetPieceDefinition> _setPiece;
    std::shared_ptr<SetPieceGroupDefinition> _group;
    ISetPieceService* _setPieces = nullptr;
    ITaskChainService* _chains = nullptr;
    ILocalizationService* _texts = nullptr;
    IForms* _forms = nullptr;
    SubscriptionGroup _subscriptions{*this};
};

} // namespace vallowyn

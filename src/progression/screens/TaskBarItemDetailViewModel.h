#pragma once

#include <memory>
#include <string>

#include "contracts/progression/TaskFormStates.h"
#include "contracts/ui/ScreenMessages.h"
#include "core/ServiceResponse.h"
#include "core/commands/CommandBase.h"
#include "progression/screens/CostItemViewModel.h"
#include "ui/mvvm/ViewModel.h"
#include "ui/widgets/RewardItemViewModel.h"

namespace vallowyn {

class IAnimalService;
class IAudioProducer;
class IForms;
class ILocalizationService;
class IMergeLookup;
class INodeService;
class IResourceService;
class ISetPieceService;
class ITaskChainService;
class IToastSystem;
struct AnimalModel;
struct TaskChainModel;
struct TaskDefinition;

// The details of one chain's active task: what it asks for and how much has come in, what it pays, and how far the
// chain has come. From here the player claims a paid task, or is sent where the wanted object is made.
class TaskBarItemDetailViewModel final : public UiViewModelWith<TaskBarItemDetailState> {
public:
    static void Describe(Fields<TaskBarItemDetailViewModel>& fields);

    void Navigate();
    void CompleteTask();

    StringProperty TaskHeaderImagePath;
    StringProperty AnimalHeaderImagePath;
    StringProperty TaskName;
    StringProperty TaskDescription;
    StringProperty TaskTypeLabel;
    StringProperty NavigateText;
    ViewProperty<std::shared_ptr<CostItemViewModel>> TaskCostViewModel;
    ViewModelList<RewardItemViewModel> TaskRewards;
    StringProperty TaskState;
    BoolProperty HasAnimalHeader;
    BoolProperty CanComplete;
    BoolProperty CanRefresh;
    FloatProperty QuestChainProgress;
    FloatProperty QuestChainMin;
    FloatProperty QuestChainMax;
    StringProperty QuestProgressText;
    ViewProperty<std::shared_ptr<RewardItemViewModel>> MilestoneReward;
    BoolProperty HasMilestoneReward;

private:
    void Register(ServiceContainer& services) override;
    void Initialize(const UserReadGuard& user) override;
    void OnDisable() override;

    void FillTaskDetails(const TaskChainModel& chain);
    void SetCostTile(const TaskDefinition& task, const TaskChainModel& chain);
    void SetMilestoneTile(const RewardString& milestone);
    std::shared_ptr<AnimalModel> KeptAnimal() const;
    void GoToIsland();
    void FocusOnNode(const std::string& nodeId);
    CommandPtr FollowUpCommands(const TaskDefinition& task) const;

    IAnimalService* _animals = nullptr;
    IMergeLookup* _merge = nullptr;
    ILocalizationService* _texts = nullptr;
    ITaskChainService* _tasks = nullptr;
    ISetPieceService* _setPieces = nullptr;
    INodeService* _nodes = nullptr;
    IResourceService* _resources = nullptr;
    IToastSystem* _toasts = nullptr;
    IForms* _forms = nullptr;
    IAudioProducer* _audio = nullptr;
    ServiceResponse<std::shared_ptr<AnimalModel>> _animal;
    bool _hasClosedCallbackRun = false;
};

// Tells more about a task, with a link to a page outside the game.
class TaskChainItemAdditionalDetailViewModel final : public UiViewModelWith<TaskChainItemAdditionalDetailState> {
public:
    static void Describe(Fields<TaskChainItemAdditionalDetailViewModel>& fields);

    void ClickButton();

    StringProperty Title;
    StringProperty SubTitle;
    StringProperty Description;
    StringProperty URL;

private:
    void Initialize(const UserReadGuard& user) override;
    void IsClosing() override;
};

} // namespace vallowyn

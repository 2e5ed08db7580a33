#include "progression/screens/TaskBarItemDetailViewModel.h"

#include <vector>

#include "base/reactive/MessageBroker.h"
#include "contracts/animals/AnimalModel.h"
#include "contracts/animals/IAnimalService.h"
#include "contracts/economy/RewardDefinitions.h"
#include "contracts/island/INodeService.h"
#include "contracts/island/ISetPieceService.h"
#include "contracts/island/NodeModel.h"
#include "contracts/island/SetPieceDefinitions.h"
#include "contracts/merge/IMergeService.h"
#include "contracts/merge/MergeDefinitions.h"
#include "contracts/narrative/PlayStoryMessagesInRewardCommand.h"
#include "contracts/progression/ITaskChainService.h"
#include "contracts/progression/TaskChainModel.h"
#include "contracts/progression/TaskDefinitions.h"
#include "contracts/ui/IForms.h"
#include "contracts/ui/IToastSystem.h"
#include "contracts/ui/NavigationCommands.h"
#include "core/commands/CombinedCommand.h"
#include "core/logging/Logger.h"
#include "core/lookup/ILocalizationService.h"
#include "core/telemetry/Telemetry.h"
#include "sdk/Device.h"
#include "ui/audio/IAudioProducer.h"
#include "ui/shell/UiCanvas.h"

namespace vallowyn {
namespace {

constexpr Logger Log("TaskBarItemDetailViewModel");
constexpr const char* FindInBackpackAudioPath = "SFX_TapBackpack";

// Addresses come from the game's data; only web pages are opened.
bool IsWebAddress(const std::string& address) {
    return address.starts_with("https://") || address.starts_with("http://");
}

} // namespace

void TaskBarItemDetailViewModel::Describe(Fields<TaskBarItemDetailViewModel>& fields) {
    using Self = TaskBarItemDetailViewModel;
    fields.Base<UiViewModel>()
        .Property("TaskHeaderImagePath", &Self::TaskHeaderImagePath)
        .Property("AnimalHeaderImagePath", &Self::AnimalHeaderImagePath)
        .Property("TaskName", &Self::TaskName)
        .Property("TaskDescription", &Self::TaskDescription)
        .Property("TaskTypeLabel", &Self::TaskTypeLabel)
        .Property("NavigateText", &Self::NavigateText)
        .Property("TaskCostViewModel", &Self::TaskCostViewModel)
        .Property("TaskRewards", &Self::TaskRewards)
        .Property("TaskState", &Self::TaskState)
        .Property("HasAnimalHeader", &Self::HasAnimalHeader)
        .Property("CanComplete", &Self::CanComplete)
        .Property("CanRefresh", &Self::CanRefresh)
        .Property("QuestChainProgress", &Self::QuestChainProgress)
        .Property("QuestChainMin", &Self::QuestChainMin)
        .Property("QuestChainMax", &Self::QuestChainMax)
        .Property("QuestProgressText", &Self::QuestProgressText)
        .Property("MilestoneReward", &Self::MilestoneReward)
        .Property("HasMilestoneReward", &Self::HasMilestoneReward)
        .Command("Navigate", &Self::Navigate)
        .Command("CompleteTask", &Self::CompleteTask);
}

void TaskBarItemDetailViewModel::Register(ServiceContainer& services) {
    _animals = &services.Require<IAnimalService>();
    _merge = &services.Require<IMergeService>();
    _texts = &services.Require<ILocalizationService>();
    _tasks = &services.Require<ITaskChainService>();
    _setPieces = &services.Require<ISetPieceService>();
    _nodes = &services.Require<INodeService>();
    _toasts = &services.Require<IToastSystem>();
    _forms = &services.Require<IForms>();
    _audio = &services.Require<IAudioProducer>();
}

void TaskBarItemDetailViewModel::Initialize(const UserReadGuard&) {
    NavigateText.Set(_forms->IsFormOpen(FormType::MergeLayerForm) ? "LOC_TASKBARITEMDETAIL_NAVIGATE_FOREST_BUTTON"
                                                                  : "LOC_TASKBARITEMDETAIL_NAVIGATE_BACKPACK_BUTTON");
    // A chain that is not started, or waits for its next task, has nothing to show or claim.
    const auto chain = _tasks->GetTaskChain(CurrentState().Id);
    if (!chain || !chain->ActiveTask.Value()) return Close();
    FillTaskDetails(*chain);
    _tasks->ClearNewTaskNotificationForTask(CurrentState().Id);
}

void TaskBarItemDetailViewModel::OnDisable() {
    UiViewModel::OnDisable();
    if (CurrentState().OnClosedCallback && !std::exchange(_hasClosedCallbackRun, true)) {
        CurrentState().OnClosedCallback();
    }
}

std::shared_ptr<AnimalModel> TaskBarItemDetailViewModel::KeptAnimal() const {
    return _animal.HasError() ? nullptr : _animal.Response;
}

void TaskBarItemDetailViewModel::FillTaskDetails(const TaskChainModel& chain) {
    const auto task = chain.ActiveTask.Value();
    RewardString milestone;
    if (!task->AnimalId.empty()) _animal = _animals->GetAnimal(task->AnimalId);
    if (const auto animal = KeptAnimal(); animal && animal->Definition) {
        AnimalHeaderImagePath.Set(animal->Definition->CardDetailsIcon);
        TaskHeaderImagePath.Set("");
        HasAnimalHeader.Set(true);
    } else {
        HasAnimalHeader.Set(false);
    }

    TaskChainProgress progress;
    const bool canComplete = chain.CanCompleteActiveTask.Value();
    switch (chain.Definition ? chain.Definition->Type().value_or(task->TaskType) : task->TaskType) {
    case TaskType::Narrative:
    case TaskType::Intro:
        progress = _tasks->GetTaskChainProgress(chain.Id);
        milestone = _tasks->GetChainCompletionReward(chain.Id);
        // Without a picture of its own the header keeps the template's.
        if (!task->TaskDetailHeaderImagePath.empty()) TaskHeaderImagePath.Set(task->TaskDetailHeaderImagePath);
        break;
    case TaskType::SetPiece:
        if (const auto setPiece = _setPieces->GetSetPieceTaskByTaskChainId(chain.Id)) {
            if (const auto group = _setPieces->GetSetPieceGroupDefinitionBySetPieceId(setPiece->Id)) {
                const auto [done, total] = _setPieces->GetSetPieceGroupProgress(group->Id);
                progress = {.Completed = done, .Total = total};
                milestone = group->Rewards;
            }
            TaskHeaderImagePath.Set(canComplete ? setPiece->TaskDetailCompleteHeaderImagePath
                                                : setPiece->TaskDetailIncompleteHeaderImagePath);
        }
        break;
    case TaskType::Repeat:
    case TaskType::Pledge: break;
    }

    TaskName.Set(_texts->Get(task->Name));
    TaskDescription.Set(_texts->Get(task->Description));
    const bool isSetPiece = chain.Definition && chain.Definition->Type() == TaskType::SetPiece;
    TaskTypeLabel.Set(
        _texts->Get(isSetPiece ? "LOC_TASKBARITEMDETAIL_FOREST_LABEL" : "LOC_TASKBARITEMDETAIL_STORY_LABEL"));
    SetCostTile(*task, chain);
    TaskRewards.Set(RewardsContainerUtil::ToRewardItemViewModelData(task->Rewards, canComplete));
    SetMilestoneTile(milestone);
    CanRefresh.Set(false);
    TaskState.Set(canComplete ? "Claimable" : "InProgress");
    CanComplete.Set(canComplete);

    QuestChainMin.Set(0);
    QuestChainMax.Set(static_cast<float>(progress.Total));
    QuestChainProgress.Set(static_cast<float>(progress.Completed));
    QuestProgressText.Set(_texts->Get("LOC_SETPIECEGROUPDETAIL_PROGRESS",
                                      std::to_string(progress.Completed) + "/" + std::to_string(progress.Total)));
}

void TaskBarItemDetailViewModel::SetCostTile(const TaskDefinition& task, const TaskChainModel& chain) {
    const Reward cost = task.CompleteCost.IsEmpty() ? Reward() : task.CompleteCost.ToReward();
    const auto definition = _merge->GetMergeObjectDefinition(cost.Id);
    const auto rarity = definition ? _merge->GetMergeObjectRarity(definition->Id) : nullptr;
    TaskCostViewModel.Set(MakeViewModelFrom<CostItemViewModel>(CostItemViewModel::Data{
        .Id = cost.Id,
        .Quantity = cost.Quantity,
        .QuantityHeld = static_cast<double>(chain.ActiveTaskProgress),
        .Image = definition ? definition->Icon : std::string(),
        .Level = definition ? _merge->GetMergeObjectLevel(definition->Id) : 0,
        .RarityIndex = rarity ? rarity->Index : 0,
        .InBackpack = 1,
        .SwapFont = true,
    }));
}

void TaskBarItemDetailViewModel::SetMilestoneTile(const RewardString& milestone) {
    HasMilestoneReward.Set(!milestone.IsEmpty());
    if (milestone.IsEmpty()) return;
    const auto shown = RewardsContainerUtil::ToRewardItemViewModelData(milestone, false);
    if (!shown.empty()) MilestoneReward.Set(MakeViewModelFrom<RewardItemViewModel>(shown.front()));
}

void TaskBarItemDetailViewModel::Navigate() {
    const bool isOnBoard = _forms->IsFormOpen(FormType::MergeLayerForm);
    GoBack();
    if (isOnBoard) return GoToIsland();
    _audio->PlayAudioEventByName(FindInBackpackAudioPath);
    MessageBroker::Default().Publish(ForceNavigationChangeEvent{.Target = FocusTarget::MergeLayer});
}

// The island's camera goes to the task's place on its own once the island has the focus.
void TaskBarItemDetailViewModel::GoToIsland() {
    const auto chain = _tasks->GetTaskChain(CurrentState().Id);
    const auto task = chain ? chain->ActiveTask.Value() : nullptr;
    if (const auto animal = KeptAnimal()) {
        if (_nodes->GetNodeByAnimalId(animal->DefinitionId)) {
            MessageBroker::Default().Publish(ForceNavigationChangeEvent{.Target = FocusTarget::IdleLayer});
        }
        return;
    }
    if (!task || task->TaskType != TaskType::SetPiece) return;
    const auto setPiece = _setPieces->GetSetPieceTaskByTaskChainId(CurrentState().Id);
    if (setPiece && _nodes->GetNode(setPiece->NodeId)) {
        MessageBroker::Default().Publish(ForceNavigationChangeEvent{.Target = FocusTarget::IdleLayer});
        return;
    }
    Log.Error("No node found for task: " + CurrentState().Id);
    _toasts->ShowDebugToast("No node location: " + CurrentState().Id, ToastLocation::BottomRight);
}

// A claim that the chain refuses grants nothing, so nothing is presented and the bar is not told.
void TaskBarItemDetailViewModel::CompleteTask() {
    const auto task = _tasks->GetActiveTask(CurrentState().Id);
    const auto completed = task ? _tasks->CompleteTaskInChain(CurrentState().Id, false)
                                : ServiceResponse<std::vector<Reward>>(Error("NoTasksActive"));
    if (!completed.HasError()) {
        const auto onComplete = CurrentState().OnCompleteTaskAction;
        FollowUpCommands(*task)
            ->IfOk([onComplete] {
                if (onComplete) onComplete();
            })
            .IfError([](std::exception_ptr failure) {
                Log.Error("Error completing task complete commands with message: ", failure);
            })
            .Execute();
    } else {
        Log.Warn("The task of chain {} could not be completed: {}", CurrentState().Id, completed.ErrorCode);
    }
    GoBack();
}

// What plays after a claim. The animal's own presentation needs a story message among the rewards.
CommandPtr TaskBarItemDetailViewModel::FollowUpCommands(const TaskDefinition& task) const {
    std::vector<CommandPtr> chain;
    const auto animal = KeptAnimal();
    if (task.TaskType == TaskType::Pledge && animal) {
        for (const Reward& reward : task.Rewards.ToList()) {
            if (reward.Type != RewardType::StoryMessage) continue;
            chain.push_back(std::make_shared<ForceNavigationChangeCommand>(FocusTarget::IdleLayer, false));
            chain.push_back(std::make_shared<SetActiveCanvasCommand>(false, IdleLayerSearchType::ByIdleTag));
            chain.push_back(std::make_shared<PlayStoryMessagesInRewardCommand>(RewardString::FromReward(reward)));
            chain.push_back(std::make_shared<SetActiveCanvasCommand>(true, IdleLayerSearchType::ByIdleTag));
            break;
        }
    }
    return std::make_shared<CombinedCommand>(chain);
}

void TaskChainItemAdditionalDetailViewModel::Describe(Fields<TaskChainItemAdditionalDetailViewModel>& fields) {
    using Self = TaskChainItemAdditionalDetailViewModel;
    fields.Base<UiViewModel>()
        .Property("Title", &Self::Title)
        .Property("SubTitle", &Self::SubTitle)
        .Property("Description", &Self::Description)
        .Property("URL", &Self::URL)
        .Command("ClickButton", &Self::ClickButton);
}

void TaskChainItemAdditionalDetailViewModel::Initialize(const UserReadGuard&) {
    Title.Set(CurrentState().Title);
    SubTitle.Set(CurrentState().SubTitle);
    Description.Set(CurrentState().Description);
    URL.Set(CurrentState().URL);
}

void TaskChainItemAdditionalDetailViewModel::IsClosing() {
    MessageBroker::Default().Publish(TagsReported(TagEvent::ClosedAdditionalDetail));
    UiViewModel::IsClosing();
}

void TaskChainItemAdditionalDetailViewModel::ClickButton() {
    if (auto* telemetry = Resolve<TelemetryAPI>()) {
        telemetry->LogTelemetry(TagEvent::ExternalLinkClicked,
                                {{"Link", "TaskAdditionalDetail"}, {"URL", URL.Value()}});
    }
    if (!IsWebAddress(URL.Value()))
        return Log.Warn("Not opening the task's link, which is no web page: {}", URL.Value());
    if (auto* opener = Resolve<IAddressOpener>()) opener->Open(URL.Value());
}

} // namespace vallowyn

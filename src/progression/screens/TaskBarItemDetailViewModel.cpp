/*
 * Shows the active task of one chain and lets the player go to where it is worked on or claim it.
 * Initialize looks the chain up by the id in the form's state, and FillTaskDetails fills every
 * property from it once; nothing subscribes, so the form keeps the state it opened with. The
 * animal found on the way is kept in _animal, because Navigate and the commands after a claim need
 * it again. CompleteTask claims through the chain service, starts the follow-up commands and
 * leaves the form. A second, smaller view model shows extra text with a web link.
 */
#include "progression/screens/TaskBarItemDetailViewModel.h"

#include <algorithm>
#include <vector>

#include "base/reactive/MessageBroker.h"
#include "contracts/animals/AnimalModel.h"
#include "contracts/animals/AnimalStagingMakers.h"
#include "contracts/animals/IAnimalService.h"
#include "contracts/economy/IResourceService.h"
#include "contracts/economy/RewardDefinitions.h"
#include "contracts/island/INodeService.h"
#include "contracts/island/ISetPieceService.h"
#include "contracts/island/NodeFocusMaker.h"
#include "contracts/island/NodeModel.h"
#include "contracts/island/SetPieceDefinitions.h"
#include "contracts/island/SetPiecePresentationMaker.h"
#include "contracts/merge/IMergeLookup.h"
#include "contracts/merge/MergeDefinitions.h"
#include "contracts/narrative/PlayStoryMessagesInRewardCommand.h"
#include "contracts/progression/ITaskChainService.h"
#include "contracts/progression/TaskChainModel.h"
#include "contracts/progression/TaskDefinitions.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/IForms.h"
#include "contracts/ui/IToastSystem.h"
#include "contracts/ui/NavigationCommands.h"
#include "core/commands/CombinedCommand.h"
#include "core/logging/Logger.h"
#include "core/lookup/ILocalizationService.h"
#include "core/rewards/RewardType.h"
#include "core/tags/TagEvent.h"
#include "core/telemetry/Telemetry.h"
#include "sdk/Device.h"
#include "sdk/Fetch.h"
#include "ui/audio/IAudioProducer.h"
#include "ui/shell/UiCanvas.h"

namespace vallowyn {
namespace {

// Both view models log through this, so a refused link of the additional detail also appears under
// this name.
constexpr Logger TaskBarItemDetailViewModelLog("TaskBarItemDetailViewModel");
// Stands in when the animal has no definition, or its definition names no celebration sound.
constexpr const char* DefaultCelebrationAudioPath = "Celebration";
constexpr const char* FindInBackpackAudioPath = "SFX_TapBackpack";
// How close the camera comes: to an animal as it celebrates, and to a node it shows.
constexpr float CloseUpLensSize = 3;
// Used for a node reached from the task, and again to draw back from the animal once its story has
// played.
constexpr float NodeLensSize = 6;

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
    // All of these are required, so the methods below use them without testing for null.
    _animals = &services.Require<IAnimalService>();
    _merge = &services.Require<IMergeLookup>();
    _texts = &services.Require<ILocalizationService>();
    _tasks = &services.Require<ITaskChainService>();
    _setPieces = &services.Require<ISetPieceService>();
    _nodes = &services.Require<INodeService>();
    _resources = &services.Require<IResourceService>();
    _toasts = &services.Require<IToastSystem>();
    _forms = &services.Require<IForms>();
    _audio = &services.Require<IAudioProducer>();
}

void TaskBarItemDetailViewModel::Initialize(const UserReadGuard&) {
    // The label follows the same test that Navigate makes: from the merge board the button leads
    // to the island, from anywhere else to the board.
    NavigateText.Set(_forms->IsFormOpen(FormType::MergeLayerForm) ? "LOC_TASKBARITEMDETAIL_NAVIGATE_FOREST_BUTTON"
                                                                  : "LOC_TASKBARITEMDETAIL_NAVIGATE_BACKPACK_BUTTON");
    // A chain that is not started, or waits for its next task, has nothing to show or claim.
    const auto chain = _tasks->GetTaskChain(CurrentState().Id);
    if (!chain || !chain->ActiveTask.Value()) return Close();
    FillTaskDetails(*chain);
    // Reached only when there is a task to show, so a chain that closed the form above keeps its
    // notification.
    _tasks->ClearNewTaskNotificationForTask(CurrentState().Id);
}

void TaskBarItemDetailViewModel::OnDisable() {
    UiViewModel::OnDisable();
    // The flag makes the callback run at most once, however often the form is disabled. The
    // exchange sets it before the call, so a callback that disables the form again does not run a
    // second time.
    if (CurrentState().OnClosedCallback && !std::exchange(_hasClosedCallbackRun, true)) {
        CurrentState().OnClosedCallback();
    }
}

std::shared_ptr<AnimalModel> TaskBarItemDetailViewModel::KeptAnimal() const {
    // Callers see a failed lookup and a missing animal alike, as null, and need only one test.
    return _animal.HasError() ? nullptr : _animal.Response;
}

void TaskBarItemDetailViewModel::FillTaskDetails(const TaskChainModel& chain) {
    // Used without a test: the caller has to make sure the chain has an active task, as Initialize
    // does.
    const auto task = chain.ActiveTask.Value();
    // Filled only by the story and set-piece cases below. For the others it stays empty, and
    // SetMilestoneTile hides the tile.
    RewardString milestone;
    if (!task->AnimalId.empty()) _animal = _animals->GetAnimal(task->AnimalId);
    // The header needs the definition for its picture. An animal without one is still kept, and
    // GoToIsland can find its node by DefinitionId.
    if (const auto animal = KeptAnimal(); animal && animal->Definition) {
        AnimalHeaderImagePath.Set(animal->Definition->CardDetailsIcon);
        TaskHeaderImagePath.Set("");
        HasAnimalHeader.Set(true);
    } else {
        HasAnimalHeader.Set(false);
    }

    TaskChainProgress progress;
    // Read once and used for the header, the reward tiles and the state, so they cannot disagree.
    const bool canComplete = chain.CanCompleteActiveTask.Value();
    // The chain's own type wins. The task's type decides only when the chain has no definition or
    // the definition gives no type: an untyped chain with a Pledge task takes the Pledge case.
    switch (chain.Definition ? chain.Definition->Type().value_or(task->TaskType) : task->TaskType) {
    case TaskType::Narrative:
    case TaskType::Intro:
        progress = _tasks->GetTaskChainProgress(chain.Id);
        milestone = _tasks->GetChainCompletionReward(chain.Id);
        // Without a picture of its own the header keeps the template's.
        if (!task->TaskDetailHeaderImagePath.empty()) TaskHeaderImagePath.Set(task->TaskDetailHeaderImagePath);
        break;
    case TaskType::SetPiece:
        // Progress and milestone belong to the group of set pieces, not to this chain. If the
        // piece or its group is unknown, both stay as they were created, and the rest of the form
        // is still filled.
        if (const auto setPiece = _setPieces->GetSetPieceTaskByTaskChainId(chain.Id)) {
            if (const auto group = _setPieces->GetSetPieceGroupDefinitionBySetPieceId(setPiece->Id)) {
                const auto [done, total] = _setPieces->GetSetPieceGroupProgress(group->Id);
                progress = {.Completed = done, .Total = total};
                milestone = group->Rewards;
            }
            // As for a story task, a set piece without a picture for this state keeps the template's header.
            const std::string& header = canComplete ? setPiece->TaskDetailCompleteHeaderImagePath
                                                    : setPiece->TaskDetailIncompleteHeaderImagePath;
            if (!header.empty()) TaskHeaderImagePath.Set(header);
        }
        break;
    case TaskType::Repeat:
    // These types have neither a chain progress nor a milestone to show.
    case TaskType::Pledge: break;
    }

    TaskName.Set(_texts->Get(task->Name));
    TaskDescription.Set(_texts->Get(task->Description));
    const bool isSetPiece = chain.Definition && chain.Definition->Type() == TaskType::SetPiece;
    TaskTypeLabel.Set(
        _texts->Get(isSetPiece ? "LOC_TASKBARITEMDETAIL_FOREST_LABEL" : "LOC_TASKBARITEMDETAIL_STORY_LABEL"));
    SetCostTile(*task, chain);
    // The tiles state what completing the task adds, as the notices after it do.
    TaskRewards.Set(RewardsContainerUtil::ToGrantedRewardItemViewModelData(task->Rewards, canComplete, *_resources));
    SetMilestoneTile(milestone);
    CanRefresh.Set(false);
    TaskState.Set(canComplete ? "Claimable" : "InProgress");
    CanComplete.Set(canComplete);

    QuestChainMin.Set(0);
    // The bar runs from 0 to the number of tasks: with 2 of 5 done the maximum is 5, the value 2
    // and the text receives "2/5".
    QuestChainMax.Set(static_cast<float>(progress.Total));
    QuestChainProgress.Set(static_cast<float>(progress.Completed));
    QuestProgressText.Set(_texts->Get("LOC_SETPIECEGROUPDETAIL_PROGRESS",
                                      std::to_string(progress.Completed) + "/" + std::to_string(progress.Total)));
}

void TaskBarItemDetailViewModel::SetCostTile(const TaskDefinition& task, const TaskChainModel& chain) {
    // A task without a cost gets a default Reward, so the tile is still built and always has a
    // model.
    const Reward cost = task.CompleteCost.IsEmpty() ? Reward() : task.CompleteCost.ToReward();
    // The cost need not be a merge object. Without a definition the tile has no icon, and level
    // and rarity index are 0.
    const auto definition = _merge->GetMergeObjectDefinition(cost.Id);
    // Asked only when a definition exists; the result can still be null, which the rarity index
    // below allows for.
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
    // Set in both cases, so the template can hide the tile. With no milestone MilestoneReward is
    // left alone, as nothing should show it.
    HasMilestoneReward.Set(!milestone.IsEmpty());
    if (milestone.IsEmpty()) return;
    const auto shown = RewardsContainerUtil::ToGrantedRewardItemViewModelData(milestone, false, *_resources);
    // There is room for one tile, so a milestone of three rewards shows the first only. The list
    // is tested because the conversion may yield nothing.
    if (!shown.empty()) MilestoneReward.Set(MakeViewModelFrom<RewardItemViewModel>(shown.front()));
}

void TaskBarItemDetailViewModel::Navigate() {
    // Read before GoBack, since leaving this form may change which forms are open.
    const bool isOnBoard = _forms->IsFormOpen(FormType::MergeLayerForm);
    GoBack();
    if (isOnBoard) return GoToIsland();
    _audio->PlayAudioEventByName(FindInBackpackAudioPath);
    MessageBroker::Default().Publish(ForceNavigationChangeEvent{.Target = FocusTarget::MergeLayer});
}

void TaskBarItemDetailViewModel::GoToIsland() {
    // An animal decides the destination by itself. If it has no node the method ends quietly,
    // without the error and toast that a set piece gets below.
    if (const auto animal = KeptAnimal()) {
        if (const auto node = _nodes->GetNodeByAnimalId(animal->DefinitionId)) FocusOnNode(node->NodeId);
        return;
    }
    const auto chain = _tasks->GetTaskChain(CurrentState().Id);
    const auto task = chain ? chain->ActiveTask.Value() : nullptr;
    // Only a set piece has a place on the island to show. For other tasks the form has closed and
    // nothing more happens.
    if (!task || task->TaskType != TaskType::SetPiece) return;
    const auto setPiece = _setPieces->GetSetPieceTaskByTaskChainId(CurrentState().Id);
    // A missing set piece and a missing node end the same way, in the log and the debug toast.
    if (const auto node = setPiece ? _nodes->GetNode(setPiece->NodeId) : nullptr) return FocusOnNode(node->NodeId);
    TaskBarItemDetailViewModelLog.Error("No node found for task: " + CurrentState().Id);
    _toasts->ShowDebugToast("No node location: " + CurrentState().Id, ToastLocation::BottomRight);
}

// The island takes the focus either way; the camera goes to the node where the island's views are there to move it.
void TaskBarItemDetailViewModel::FocusOnNode(const std::string& nodeId) {
    const auto& focus = NodeFocusMaker::Shared();
    // Null both when no maker has been filled in and when the maker returns no command; either way
    // the plain navigation event below is used instead.
    const CommandPtr command = focus ? focus(nodeId, FocusTarget::IdleLayer, NodeLensSize, 0, true) : nullptr;
    if (!command) {
        MessageBroker::Default().Publish(ForceNavigationChangeEvent{.Target = FocusTarget::IdleLayer});
        return;
    }
    command
        ->IfError([](std::exception_ptr failure) {
            TaskBarItemDetailViewModelLog.Error("Could not show the task's place: ", failure);
        })
        .Execute();
}

// A claim that the chain refuses grants nothing, so nothing is presented and the bar is not told.
void TaskBarItemDetailViewModel::CompleteTask() {
    // Fetched before the claim, because completing it may move the chain on, and the follow-up has
    // to present the task just finished.
    const auto task = _tasks->GetActiveTask(CurrentState().Id);
    // The answer for a chain without an active task is built here, so it takes the same failure
    // path as a refusal by the service.
    const auto completed = task ? _tasks->CompleteTaskInChain(CurrentState().Id, false)
                                : ServiceResponse<std::vector<Reward>>(Error("NoTasksActive"));
    if (!completed.HasError()) {
        // Copied out of the state so that the handler below holds nothing of this view model:
        // GoBack runs without waiting for the commands, and the form may be gone when they finish.
        const auto onComplete = CurrentState().OnCompleteTaskAction;
        FollowUpCommands(*task)
            ->IfOk([onComplete] {
                if (onComplete) onComplete();
            })
            .IfError([](std::exception_ptr failure) {
                TaskBarItemDetailViewModelLog.Error("Error completing task complete commands with message: ", failure);
            })
            .Execute();
    } else {
        TaskBarItemDetailViewModelLog.Warn("The task of chain {} could not be completed: {}", CurrentState().Id,
                                           completed.ErrorCode);
    }
    // The form is left after a refused claim too.
    GoBack();
}

// What plays after a claim: for a pledge the animal's own moment, which needs a story message among the rewards;
// for any other task the island's presentation of what the task restored. A step whose maker is not filled in is
// left out, so the rest still plays.
CommandPtr TaskBarItemDetailViewModel::FollowUpCommands(const TaskDefinition& task) const {
    std::vector<CommandPtr> steps;
    // Drops null steps, so callers can pass a maker's result straight in.
    const auto add = [&steps](CommandPtr step) {
        if (step) steps.push_back(std::move(step));
    };
    if (task.TaskType != TaskType::Pledge) {
        // Without a maker the combined command is empty but not null, which lets CompleteTask
        // chain its handlers without a test.
        if (const auto& present = SetPiecePresentationMaker::Shared()) add(present(task));
        return std::make_shared<CombinedCommand>(steps);
    }
    const auto animal = KeptAnimal();
    const auto rewards = task.Rewards.ToList();
    // Finds the first story message. Any later one among the rewards is not played.
    const auto story = std::ranges::find(rewards, RewardType::StoryMessage, &Reward::Type);
    // A pledge that lacks its animal or its story gets an empty command: the celebration is not
    // played by halves.
    if (!animal || story == rewards.end()) return std::make_shared<CombinedCommand>(steps);

    const AnimalStagingMakers& staging = AnimalStagingMakers::Shared();
    // Captures by reference, which holds because it is called only inside this method. A missing
    // maker gives null, and add leaves that step out.
    const auto focus = [&staging, &animal](float lensSize, float seconds) -> CommandPtr {
        return staging.FocusAndZoom
                   ? staging.FocusAndZoom(animal->DefinitionId, FocusTarget::IdleLayer, lensSize, seconds)
                   : nullptr;
    };
    const std::string sfx = animal->Definition && !animal->Definition->CelebrationSfxPath.empty()
                                ? animal->Definition->CelebrationSfxPath
                                : DefaultCelebrationAudioPath;
    // The order matters: the island takes the focus, its canvas is switched off, the camera closes
    // in, the animal celebrates, the story plays, the camera draws back and the canvas returns.
    add(std::make_shared<ForceNavigationChangeCommand>(FocusTarget::IdleLayer, false));
    add(std::make_shared<SetActiveCanvasCommand>(false, IdleLayerSearchType::ByIdleTag));
    add(focus(CloseUpLensSize, 0));
    add(staging.Celebrate ? staging.Celebrate(animal, false, sfx) : nullptr);
    // Wraps only the story reward, so the command is not handed the other rewards of the task.
    add(std::make_shared<PlayStoryMessagesInRewardCommand>(RewardString::FromReward(*story)));
    add(focus(NodeLensSize, 1));
    // Undoes the switch-off above. Neither of the two depends on a maker, so they are added as a
    // pair.
    add(std::make_shared<SetActiveCanvasCommand>(true, IdleLayerSearchType::ByIdleTag));
    return std::make_shared<CombinedCommand>(steps);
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
    // The texts are copied from the state once, when the view opens. ClickButton later reads the
    // link from the URL property and not from the state.
    Title.Set(CurrentState().Title);
    SubTitle.Set(CurrentState().SubTitle);
    Description.Set(CurrentState().Description);
    URL.Set(CurrentState().URL);
}

void TaskChainItemAdditionalDetailViewModel::IsClosing() {
    // Reported before the base class does its own closing work.
    MessageBroker::Default().Publish(TagsReported(TagEvent::ClosedAdditionalDetail));
    UiViewModel::IsClosing();
}

void TaskChainItemAdditionalDetailViewModel::ClickButton() {
    // Telemetry is optional here. The click is logged before the address is checked, so a link
    // that is then refused is counted as well.
    if (auto* telemetry = Resolve<TelemetryAPI>()) {
        telemetry->LogTelemetry(TagEvent::ExternalLinkClicked,
                                {{"Link", "TaskAdditionalDetail"}, {"URL", URL.Value()}});
    }
    if (!IsWebAddress(URL.Value()))
        return TaskBarItemDetailViewModelLog.Warn("Not opening the task's link, which is no web page: {}", URL.Value());
    // Without an opener the tap does nothing more.
    if (auto* opener = Resolve<IAddressOpener>()) opener->Open(URL.Value());
}

} // namespace vallowyn

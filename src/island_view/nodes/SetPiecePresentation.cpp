/*
 * Stages the unlocking of a set piece and shows how far its group has come. The request builds a
 * list of commands from the task's rewards, asks the UI queue for a turn, runs the list as one
 * chain when the turn starts, and reports back so that the queue can move on. One command in the
 * list plays the effect at the node and, partway through, tells the node to show its new level.
 * The view model at the end is separate from the staging: it follows a task chain and refreshes
 * its texts and progress whenever that chain is updated.
 */
#include "island_view/nodes/SetPiecePresentation.h"

#include <fmt/format.h>

#include "base/async/FrameLoop.h"
#include "base/reactive/MessageBroker.h"
#include "contracts/economy/IRewardService.h"
#include "contracts/island/INodeService.h"
#include "contracts/island/ISetPieceService.h"
#include "contracts/narrative/PlayStoryMessagesInRewardCommand.h"
#include "contracts/progression/ITaskChainService.h"
#include "contracts/progression/TaskEvents.h"
#include "contracts/progression/TaskFormStates.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/IForms.h"
#include "contracts/ui/UIQueueEvents.h"
#include "core/commands/CombinedCommand.h"
#include "core/lookup/ILocalizationService.h"
#include "core/rewards/RewardType.h"
#include "core/services/ServiceContainer.h"
#include "core/services/ServiceLocator.h"
#include "core/tags/TagEvent.h"
#include "core/tags/Tags.h"
#include "island_view/nodes/NodePlacement.h"
#include "ui/shell/AnimationPool.h"
#include "ui/shell/UiCanvas.h"

namespace vallowyn {
namespace {

// Each block that turns the canvases off has to end with a step that turns them on again, or the
// idle layer's interface would stay hidden.
CommandPtr CanvasesOn(bool on) {
    return std::make_shared<SetActiveCanvasCommand>(on, IdleLayerSearchType::ByIdleTag);
}

// Leaves out a step whose maker nobody has filled in.
void AddIfMade(std::vector<CommandPtr>& steps, CommandPtr step) {
    if (step) steps.push_back(std::move(step));
}

} // namespace

// One instance serves the whole program and is made on first use. BuildSteps reads the makers when
// a request executes, so they have to be filled in by then; an empty maker merely leaves its step
// out.
SetPieceStagingSteps& SetPieceStagingSteps::Shared() {
    static SetPieceStagingSteps steps;
    return steps;
}

TriggerSetPieceUIQueueRequest::TriggerSetPieceUIQueueRequest(TaskDefinition taskDefinition)
    : _task(std::move(taskDefinition)), _rewards(Require<IRewardService>()), _nodes(Require<INodeService>()) {}

void TriggerSetPieceUIQueueRequest::OnExecute() {
    // The list has to be ready before the request is published, because the queue may start the
    // turn at once. The command does not succeed here but in Finish, when the presentation is
    // over.
    BuildSteps();
    MessageBroker::Default().Publish(UIQueueRequested{.Type = UIEventType::SetPieceUnlock,
                                                      .Context = RewardContext::None,
                                                      .AllowDuplicate = true,
                                                      .OnStart = Guard([this] { Present(); })});
}

// The node's block frames the node, plays its effect and steps back; a story sits between the effect and the step
// back, framed on the task's animal.
void TriggerSetPieceUIQueueRequest::BuildSteps() {
    const SetPieceStagingSteps& staging = SetPieceStagingSteps::Shared();
    // Kept in a member because Finish needs it again for the tag. Without a node level reward
    // there is no node block and no tag, though a story can still play.
    _nodeLevelReward = _rewards.TryGetReward(_task.Rewards, RewardType::NodeLevel);
    if (_nodeLevelReward) {
        const std::string& nodeId = _nodeLevelReward->Id;
        if (staging.ForceNavigation) AddIfMade(_commands, staging.ForceNavigation(FocusTarget::IdleLayer));
        _commands.push_back(CanvasesOn(false));
        if (staging.FocusNode)
            AddIfMade(_commands, staging.FocusNode(nodeId, FocusTarget::IdleLayer, CloseLensSize, ZoomSeconds, false));
        _commands.push_back(std::make_shared<TriggerSetPieceVFXCommand>(nodeId));
        if (staging.FocusNode)
            AddIfMade(_commands, staging.FocusNode(nodeId, FocusTarget::IdleLayer, WideLensSize, ZoomSeconds, true));
        _commands.push_back(CanvasesOn(true));
    }
    const std::optional<Reward> story = _rewards.TryGetReward(_task.Rewards, RewardType::StoryMessage);
    // Without a story the list is complete as it stands, with the node block alone.
    if (!story) return;
    std::vector<CommandPtr> block;
    block.push_back(CanvasesOn(false));
    if (staging.FocusAnimal)
        AddIfMade(block, staging.FocusAnimal(_task.AnimalId, FocusTarget::IdleLayer, CloseLensSize, ZoomSeconds));
    // The story command takes its reward in text form, hence the conversion back from the parsed
    // one.
    block.push_back(std::make_shared<PlayStoryMessagesInRewardCommand>(RewardString::FromReward(*story)));
    if (staging.FocusAnimal)
        AddIfMade(block, staging.FocusAnimal(_task.AnimalId, FocusTarget::IdleLayer, WideLensSize, ZoomSeconds));
    block.push_back(CanvasesOn(true));
    // After the effect: the step back from the node and the canvases coming on are the block's last two.
    const auto at = _nodeLevelReward ? _commands.end() - (staging.FocusNode ? 2 : 1) : _commands.end();
    // With both rewards and all steps made, the node block has six steps: navigate, canvases off,
    // close focus, effect, wide focus, canvases on. The position two from the end is index 4, so
    // the story goes between effect and wide focus. Without FocusNode only the last step follows
    // the effect, so the position is one from the end. With no node block the story is simply the
    // whole list.
    _commands.insert(at, block.begin(), block.end());
}

void TriggerSetPieceUIQueueRequest::Present() {
    try {
        auto chain = CombinedCommand::Of(_commands);
        // The callback is attached before Execute, since a chain of short steps may finish inside
        // that call.
        chain->IfFinishing(Guard([this] { Finish(); }));
        chain->Execute();
    } catch (...) {
        // A step that throws must not hold up the queue, so the turn is ended here as well. If the
        // chain had already finished, the flag in Finish turns this second call into nothing.
        Finish();
    }
}

// The queue's turn ends exactly once, and the node's new level is told to whoever waits on it.
void TriggerSetPieceUIQueueRequest::Finish() {
    // The exchange sets the flag and hands back its former value: the first call gets false and
    // goes on, later ones get true and leave.
    if (std::exchange(_isFinished, true)) return;
    MessageBroker& broker = MessageBroker::Default();
    if (_nodeLevelReward)
        broker.Publish(
            TagsReported(TagEvent::SetPieceUnlocked, {_nodeLevelReward->Id, _nodeLevelReward->QuantityText()}));
    // Published with or without a node reward, and with the same type as the request, so that the
    // queue can match the two. Succeed comes last, after everyone has been told.
    broker.Publish(UIFinished{.Type = UIEventType::SetPieceUnlock});
    Succeed();
}

void TriggerSetPieceVFXCommand::OnExecute() {
    _pool = ServiceLocator::Get<AnimationPool>();
    auto* locator = ServiceLocator::Get<NodeLocator>();
    const NodePlacement* placement = locator ? locator->GetNodePlacement(_nodeId) : nullptr;
    // The effect is optional. If the pool, the placement, its camera anchor or the anchor's parent
    // is absent, nothing is rented, but the timers below still run, so the level is shown and the
    // chain goes on.
    if (_pool && placement && placement->CameraAnchor && placement->CameraAnchor->Parent()) {
        AnimationItem& effect = _pool->Rent(EffectKey);
        effect.Object().SetPosition(placement->CameraAnchor->Parent()->Position() + glm::vec3(0, 0.2f, -0.2f));
        // The item belongs to the pool; the pointer is kept only so that OnFinishing can give it
        // back.
        _effect = &effect;
    }
    // This message is what NodeViewModel waits for before it shows the stored level, with the tint
    // if the level differs. The id is copied into the callback, so the message does not depend on
    // the command's own members.
    After(_timers, LevelDelayMs / 1000, [nodeId = _nodeId] {
        MessageBroker::Default().Publish(UpdateNodeLevel{.NodeId = nodeId, .ShowTint = true});
    });
    After(_timers, EndDelayMs / 1000, [this] { OnFinishing(); });
}

void TriggerSetPieceVFXCommand::OnFinishing() {
    // Only an effect that was really rented goes back, under the same key it was taken with.
    if (_pool && _effect) _pool->Return(EffectKey, *_effect);
    _timers.Clear();
    Succeed();
}

void SetPieceTaskGroupDetailViewModel::Describe(Fields<SetPieceTaskGroupDetailViewModel>& fields) {
    fields.Base<ViewModelBase>()
        .Property("GroupName", &SetPieceTaskGroupDetailViewModel::GroupName)
        .Property("ActiveSetPieceTaskName", &SetPieceTaskGroupDetailViewModel::ActiveSetPieceTaskName)
        .Property("SetPieceGroupProgressString", &SetPieceTaskGroupDetailViewModel::SetPieceGroupProgressString)
        .Property("IsActive", &SetPieceTaskGroupDetailViewModel::IsActive)
        .Property("HasReward", &SetPieceTaskGroupDetailViewModel::HasReward)
        .Property("GroupProgress", &SetPieceTaskGroupDetailViewModel::GroupProgress)
        .Property("GroupProgressMin", &SetPieceTaskGroupDetailViewModel::GroupProgressMin)
        .Property("GroupProgressMax", &SetPieceTaskGroupDetailViewModel::GroupProgressMax)
        .Command("OpenTaskDetails", &SetPieceTaskGroupDetailViewModel::OpenTaskDetails);
}

// Has to come before Set, which does nothing beyond storing its data while the set piece service
// is absent. The other services may be missing: texts then appear as their raw names, and opening
// the details does nothing.
void SetPieceTaskGroupDetailViewModel::Register(ServiceContainer& services) {
    _setPieces = services.Resolve<ISetPieceService>();
    _chains = services.Resolve<ITaskChainService>();
    _texts = services.Resolve<ILocalizationService>();
    _forms = services.Resolve<IForms>();
}

void SetPieceTaskGroupDetailViewModel::Set(const Data& data) {
    _data = data;
    if (!_data.Model || !_setPieces) return;
    _setPiece = _setPieces->GetSetPieceTaskByTaskChainId(_data.Model->Id);
    // The group is found in two steps, from chain to set piece and from set piece to group. Either
    // may fail, which leaves _group null and only the active task's name to show.
    _group = _setPiece ? _setPieces->GetSetPieceGroupDefinitionBySetPieceId(_setPiece->Id) : nullptr;
    UpdateActiveTask();
    UpdateGroupDetails();
    // Clearing first leaves a single subscription however often Set is called, so one update does
    // not refresh the fields several times.
    _subscriptions.Clear();
    MessageBroker::Default().Subscribe<TaskChainUpdatedEvent>(_subscriptions,
                                                              [this](const TaskChainUpdatedEvent& updated) {
                                                                  if (updated.TaskChainId != _data.Model->Id) return;
                                                                  UpdateActiveTask();
                                                                  UpdateGroupDetails();
                                                              });
}

void SetPieceTaskGroupDetailViewModel::UpdateActiveTask() {
    const std::shared_ptr<TaskDefinition> task = _data.Model ? _data.Model->ActiveTask.Value() : nullptr;
    if (!task) {
        // A chain with no active task has nothing to name, so the view is switched off and the
        // last name is left in place.
        SetActive(false);
        return;
    }
    ActiveSetPieceTaskName.Set(_texts ? _texts->Get(task->Name) : task->Name);
}

// A chain without a set piece, or a set piece without a group, leaves the group's fields as they were.
void SetPieceTaskGroupDetailViewModel::UpdateGroupDetails() {
    if (!_group || !_setPieces) return;
    GroupName.Set(_texts ? _texts->Get(_group->Name) : _group->Name);
    const auto [done, total] = _setPieces->GetSetPieceGroupProgress(_group->Id);
    // The range is set before the value, so a bound bar does not measure the new progress against
    // the old maximum. With 2 of 5 done it runs from 0 to 5 and stands at 2, and the text is built
    // from "2/5".
    GroupProgressMin.Set(0);
    GroupProgressMax.Set(float(total));
    GroupProgress.Set(float(done));
    const std::string counted = fmt::format("{}/{}", done, total);
    SetPieceGroupProgressString.Set(_texts ? _texts->Get("LOC_SETPIECEGROUPDETAIL_PROGRESS", counted) : counted);
}

void SetPieceTaskGroupDetailViewModel::OpenTaskDetails() {
    // The form gets only the chain's id, the same state that an animal's bubble passes when it
    // opens its task.
    if (_forms && _data.Model)
        _forms->Open(FormType::TaskBarItemDetailForm, TaskBarItemDetailState{.Id = _data.Model->Id});
}

} // namespace vallowyn

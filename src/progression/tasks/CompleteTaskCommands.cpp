/*
 * Runs the completion of a chain's active task as a command that ends in success or in the
 * service's error code. The first command leaves any granting to the service. The second has the
 * service complete the task without rewards, grants them itself minus the story messages, and, if
 * a box was given, lasts until the box has been closed and its contents are told to close.
 */
#include "progression/tasks/CompleteTaskCommands.h"

#include <utility>
#include <vector>

#include "base/async/Waits.h"
#include "base/reactive/MessageBroker.h"
#include "contracts/economy/IRewardService.h"
#include "contracts/progression/ITaskChainService.h"
#include "contracts/ui/ScreenMessages.h"
#include "core/logging/Logger.h"
#include "core/rewards/RewardType.h"
#include "core/tags/TagEvent.h"
#include "core/tags/Tags.h"

namespace vallowyn {

namespace {

constexpr Logger CompleteTaskCommandsLog("CompleteTaskCommand");
constexpr Logger UnscriptedLog("CompleteTaskUnscriptedCommand");
constexpr int CloseContentsAfterMs = 250;

RewardString WithoutStoryMessages(const RewardString& rewards) {
    if (rewards.IsEmpty()) return rewards;

    // Works on its own list, so the task definition keeps its story messages. A StoryMessage and a
    // Resource leave just the Resource.
    std::vector<Reward> kept = rewards.ToList();
    std::erase_if(kept, [](const Reward& reward) { return reward.Type == RewardType::StoryMessage; });
    return RewardString::FromRewardList(kept);
}

} // namespace

CompleteTaskCommand::CompleteTaskCommand(std::shared_ptr<TaskChainModel> chain, bool omitRewards)
    : _taskChains(Require<ITaskChainService>()), _chain(std::move(chain)), _omitRewards(omitRewards) {}

void CompleteTaskCommand::OnExecute() {
    CompleteTaskCommandsLog.Debug("Starting CompleteTaskCommand.Execute...");
    const auto completed = _taskChains.CompleteTaskInChain(_chain->Id, _omitRewards);
    CompleteTaskCommandsLog.Debug("Ending CompleteTaskCommand.");
    if (completed.HasError()) return Fail(completed.ErrorCode);
    Succeed();
}

CompleteTaskUnscriptedCommand::CompleteTaskUnscriptedCommand(std::shared_ptr<TaskChainModel> chain)
    : _taskChains(Require<ITaskChainService>()), _rewards(Require<IRewardService>()), _chain(std::move(chain)) {}

void CompleteTaskUnscriptedCommand::OnExecute() {
    UnscriptedLog.Debug("Starting CompleteTaskUnscriptedCommand.Execute...");
    // Read before the completion, which moves the chain on: afterwards this call would give the
    // next task or null. A completion that succeeds also proves that the pointer is not null, as
    // the service refuses a chain without an active task.
    const auto task = _taskChains.GetActiveTask(_chain->Id);
    // Rewards are omitted because they are granted below; without this the player would get them
    // twice.
    const auto completed = _taskChains.CompleteTaskInChain(_chain->Id, /*omitRewards=*/true);
    if (completed.HasError()) return Fail(completed.ErrorCode);

    // Listening begins before the grant, which may show and close the box at once.
    TaskSource<> boxClosed;
    MessageBroker::Default().Subscribe<TagsReported>(*this, [boxClosed](const TagsReported& tags) {
        if (tags.Contains(TagEvent::ClosedRewardBox)) boxClosed.SetResult();
    });

    // The task is completed whatever becomes of its rewards.
    try {
        // Both grants run before their results are joined. With the calls written straight into
        // the ||, a box in the first would skip the milestone.
        const bool rewardOpensBox = GrantOpensBox("reward", WithoutStoryMessages(task->Rewards));
        const bool milestoneOpensBox = GrantOpensBox("milestone", task->ChainCompletedReward);
        if (rewardOpensBox || milestoneOpensBox) return FinishWith(CloseRewardContentsAfter(boxClosed.GetTask()));
    } catch (const std::exception& failure) {
        UnscriptedLog.Error(failure.what());
    }
    UnscriptedLog.Info("_notifier.OnFinishing reward -=-=-=-");
    Succeed();
}

// A grant that is refused shows no box, and nobody would ever close it.
bool CompleteTaskUnscriptedCommand::GrantOpensBox(const char* what, const RewardString& rewards) {
    if (rewards.IsEmpty()) return false;

    UnscriptedLog.Info("ProcessRewardAction {}... {}", what, rewards.ToJsonValue().Dump());
    const auto granted = _rewards.ProcessRewardAction(RewardContext::TaskComplete, rewards);
    return !granted.HasError() && _rewards.TryGetReward(rewards, RewardType::RewardBox);
}

Task<> CompleteTaskUnscriptedCommand::CloseRewardContentsAfter(Task<> boxClosed) {
    co_await boxClosed;
    UnscriptedLog.Info("OnFinishing reward -=-=-=-");
    // The command finishes with this task, so the 250 ms pause is part of its length.
    co_await Delay(CloseContentsAfterMs);
    MessageBroker::Default().Publish(CloseRewardContents{});
}

} // namespace vallowyn

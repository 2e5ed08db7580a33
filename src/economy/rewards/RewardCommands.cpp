/*
 * Two commands for a chain of steps: one grants a filtered reward string, the other waits until
 * the player is through with the reward boxes. The waiting one subscribes when it is constructed
 * and hands over its task when it executes, so a close between the two is not lost.
 */
#include "economy/rewards/RewardCommands.h"

#include <algorithm>

#include "base/async/FrameLoop.h"
#include "base/reactive/MessageBroker.h"
#include "contracts/economy/IRewardService.h"
#include "core/logging/Logger.h"
#include "core/rewards/RewardLists.h"
#include "core/services/ServiceContainer.h"
#include "core/tags/TagEvent.h"
#include "core/tags/Tags.h"

namespace vallowyn {

namespace {

constexpr Logger RewardCommandsLog("GrantRewardCommand");

constexpr double BoxClosingSeconds = 0.5;

// Takes the string apart, drops the omitted types and puts the rest together again in the same
// order.
RewardString Without(const RewardString& rewardString, const std::vector<RewardType>& types) {
    std::vector<Reward> rewards = RewardLists::EntriesOf(rewardString);
    std::erase_if(rewards, [&](const Reward& reward) { return std::ranges::count(types, reward.Type) > 0; });
    return RewardString::FromRewardList(rewards);
}

} // namespace

GrantRewardCommand::GrantRewardCommand(const RewardString& rewardString, const std::vector<RewardType>& omitRewardTypes,
                                       RewardContext rewardContext)
    : _rewards(Require<IRewardService>()), _unfiltered(rewardString), _filtered(Without(rewardString, omitRewardTypes)),
      _context(rewardContext) {}

void GrantRewardCommand::OnExecute() {
    RewardCommandsLog.Debug("Starting GrantRewardCommand.Execute. RewardString:{} OriginalString:{}", _filtered,
                            _unfiltered);
    // Only the filtered string is granted; the unfiltered one is kept for the log.
    _rewards.ProcessRewardAction(_context, _filtered);
    RewardCommandsLog.Debug("Ending GrantRewardCommand.Execute...");
    Succeed();
}

WaitForRewardFlowToFinishCommand::WaitForRewardFlowToFinishCommand() {
    MessageBroker::Default().Subscribe<TagsReported>(*this, [this](const TagsReported& report) {
        if (report.Contains(TagEvent::ClosedRewardBox))
            After(*this, BoxClosingSeconds, [this] { _flowFinished.SetResult(); });
    });
}

void WaitForRewardFlowToFinishCommand::OnExecute() {
    // If the box was closed and the delay has run out already, this task is complete and nothing
    // is left to wait for.
    FinishWith(_flowFinished.GetTask());
}

} // namespace vallowyn

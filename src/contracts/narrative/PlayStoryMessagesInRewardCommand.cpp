/*
 * Waits for the story dialog to close when the rewards hold a story message, and otherwise ends at
 * once. Both paths go through Finish, which reports success. The rewards are only inspected here,
 * never granted, so their messages must be in the queue before the command runs.
 */
#include "contracts/narrative/PlayStoryMessagesInRewardCommand.h"

#include <algorithm>

#include "base/reactive/MessageBroker.h"
#include "base/reactive/Stream.h"
#include "contracts/narrative/IStoryMessageService.h"
#include "core/logging/Logger.h"
#include "core/rewards/RewardType.h"

namespace vallowyn {
namespace {

constexpr Logger PlayStoryMessagesInRewardCommandLog("PlayStoryMessagesInRewardCommand");

bool HoldsStoryMessage(const RewardString& rewards) {
    return !rewards.IsEmpty() && std::ranges::count(rewards.ToList(), RewardType::StoryMessage, &Reward::Type) > 0;
}

} // namespace

void PlayStoryMessagesInRewardCommand::OnExecute() {
    PlayStoryMessagesInRewardCommandLog.Debug("Starting PlayStoryMessagesInRewardCommand.Execute...");
    if (!HoldsStoryMessage(_rewards)) return Finish();

    // The messages of several rewards share one queue, so one start plays them all.
    Observe(MessageBroker::Default().Receive<CloseStoryMessagesEvent>()).First().Subscribe(*this, [this] { Finish(); });
    // Comes after the subscription, because a close event raised during this call would otherwise
    // be missed and the command would not end.
    Require<IStoryMessageService>().PlayQueuedMessages(NarrativeMessageType::SimpleWithAvatars);
}

void PlayStoryMessagesInRewardCommand::Finish() {
    PlayStoryMessagesInRewardCommandLog.Debug("Finishing PlayStoryMessagesInRewardCommand.Execute...");
    Succeed();
}

} // namespace vallowyn

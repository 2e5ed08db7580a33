/*
 * Two commands that each put a request on the UI queue and finish when a closing tag is reported.
 * The constructor subscribes, OnExecute publishes the request, and two flags join them, because
 * the tag and the execution can come in either order. Whichever of the two comes second calls
 * Succeed. If the tag came first, nothing is queued at all.
 */
#include "contracts/narrative/ContentDiscoveryCommands.h"

#include <algorithm>

#include "base/reactive/MessageBroker.h"
#include "contracts/ui/UIQueueEvents.h"
#include "core/rewards/RewardType.h"
#include "core/tags/TagEvent.h"
#include "core/tags/Tags.h"

namespace vallowyn {
namespace {

bool BringsItsOwnPresentation(const RewardString& rewards) {
    // A level without rewards is answered before its list is asked for.
    if (rewards.IsEmpty()) return false;
    return std::ranges::any_of(rewards.ToList(), [](const Reward& reward) {
        return reward.Type == RewardType::RewardBox || reward.Type == RewardType::AnimalCard;
    });
}

} // namespace

// The closing tag is listened for from the start: one that comes before the command runs ends it as soon as it does.
QueueContentDiscoveryForPlayerLevelUpCommand::QueueContentDiscoveryForPlayerLevelUpCommand(
    const RewardString& nextLevelRewards)
    : _noSwipeOut(BringsItsOwnPresentation(nextLevelRewards)) {
    MessageBroker::Default().Subscribe<TagsReported>(*this, [this](const TagsReported& tags) {
        // Later closing tags are dropped here, so that Succeed is not called a second time.
        if (!tags.Contains(TagEvent::ClosedDiscoveryDialog) || _hasClosed) return;
        _hasClosed = true;
        if (_isRunning) Succeed();
    });
}

void QueueContentDiscoveryForPlayerLevelUpCommand::OnExecute() {
    // Set before the request is published, so that a closing tag reported during Publish still
    // ends the command.
    _isRunning = true;
    if (_hasClosed) return Succeed();
    // The State carries the swipe choice to the modal, and it was fixed at construction from the
    // rewards passed in.
    MessageBroker::Default().Publish(UIQueueRequested{.Type = UIEventType::ContentDiscovered,
                                                      .Context = RewardContext::None,
                                                      .AllowDuplicate = false,
                                                      .OnStart = [] {},
                                                      .State = _noSwipeOut});
}

QueueRewardBoxWithoutContentDiscoveryCommand::QueueRewardBoxWithoutContentDiscoveryCommand(int /*level*/) {
    MessageBroker::Default().Subscribe<TagsReported>(*this, [this](const TagsReported& tags) {
        if (!tags.Contains(TagEvent::ClosedRewardBox) || _hasClosed) return;
        _hasClosed = true;
        // Before the command runs, the close is only recorded, and OnExecute then finishes at
        // once.
        if (_isRunning) Succeed();
    });
}

void QueueRewardBoxWithoutContentDiscoveryCommand::OnExecute() {
    // As above, this has to precede Publish, or a box that closes during the call would leave the
    // command waiting.
    _isRunning = true;
    if (_hasClosed) return Succeed();
    MessageBroker::Default().Publish(UIQueueRequested{
        .Type = UIEventType::RewardBox, .Context = RewardContext::None, .AllowDuplicate = true, .OnStart = [] {}});
}

} // namespace vallowyn

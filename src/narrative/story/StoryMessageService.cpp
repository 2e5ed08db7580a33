/*
 * Queues the lines of a story chain and hands them out one at a time. QueueStoryMessage checks the
 * request and adds the chosen line and those that follow it; each call of PlayQueuedMessages then
 * takes one line from the front and publishes it. When that call finds the queue empty, it
 * publishes the close and completion messages instead, so a conversation ends one call after its
 * last line. The progress map remembers by story key what was queued or shown, which is how
 * repeated requests are refused or passed over.
 */
#include "narrative/story/StoryMessageService.h"

#include <algorithm>
#include <ranges>
#include <utility>

#include "base/reactive/MessageBroker.h"
#include "contracts/narrative/StoryKey.h"
#include "core/logging/Logger.h"
#include "core/staticdata/StaticDataContext.h"
#include "core/tags/TagEvent.h"
#include "core/tags/Tags.h"

namespace vallowyn {
namespace {

constexpr Logger StoryMessageServiceLog("StoryMessageService");

constexpr int MaxFollowUps = 200;

} // namespace

// Replaces both definition maps but leaves the queue and the progress alone. Lines already queued
// hold shared pointers to their definitions and stay playable.
void StoryMessageService::LoadStaticData(const StaticDataContext& staticData) {
    _chains = staticData.GetDefinitions<StoryChainDefinition>();
    _voices = staticData.GetDefinitions<DialogVoiceDefinition>();
}

ServiceResponse<bool> StoryMessageService::QueueStoryMessage(const std::string& storyChainId,
                                                             const std::string& storyMessageId, bool allowReplay) {
    const auto chain = _chains.ValueOr(storyChainId);
    if (!chain) return Error(ErrorCodes::StoryKeyDoesNotExist);
    // A disabled message is treated as if it did not exist, so asking for it by id gives
    // StoryMessageDoesNotExist.
    const auto found = std::ranges::find_if(
        chain->Items, [&](const auto& message) { return message->MessageId == storyMessageId && !message->Disabled; });
    if (found == chain->Items.end()) return Error(ErrorCodes::StoryMessageDoesNotExist);

    const auto played = HasStoryMessageBeenPlayed(storyChainId, storyMessageId, allowReplay);
    // Two cases leave here without queueing: a line still waiting returns the AlreadyQueued error,
    // and a line already shown returns success.
    if (played.HasError() || played.Response) return played;

    // Only the requested line is marked as queued. Its follow-ups get no record until they are
    // shown, and a replay leaves the record alone until then.
    if (!allowReplay) _progressByKey[RewardArgsToStoryKey(storyChainId, storyMessageId)] = Progress::Queued;
    Enqueue(*chain, *found);
    return QueueFollowUps(*chain, **found);
}

ServiceResponse<bool> StoryMessageService::QueueFollowUps(const StoryChainDefinition& chain,
                                                          const StoryMessageDefinition& first) {
    // A line that ends its conversation brings no others with it.
    if (first.IsLastMessage) return Ok(true);

    int followUps = 0;
    // Relies on Index being the line's position in Items. With Index 2, the first three items are
    // dropped and the walk starts at position 3.
    for (const auto& message : chain.Items | std::views::drop(first.Index + 1)) {
        if (!message->Disabled) {
            Enqueue(chain, message);
            // The 200th follow-up still passes. The 201st returns the error, and the lines added
            // up to then stay in the queue.
            if (++followUps > MaxFollowUps) {
                StoryMessageServiceLog.Error(
                    "Hit queue limit (200), do you have a circular reference in StoryMessages?");
                return Error(ErrorCodes::QueueLimitReached);
            }
        }
        // Tested for disabled lines too, so a disabled last line still ends the conversation and
        // the walk doesn't run into the next one.
        if (message->IsLastMessage) break;
    }
    return Ok(true);
}

void StoryMessageService::Enqueue(const StoryChainDefinition& chain,
                                  const std::shared_ptr<StoryMessageDefinition>& message) {
    _queue.push_back({RewardArgsToStoryKey(chain.Id, message->MessageId), message});
}

ServiceResponse<std::optional<ShowStoryMessageEvent>>
StoryMessageService::PlayQueuedMessages(NarrativeMessageType messageType) {
    // The dialog counts as closed before anyone is told: the next narrative step may well open another.
    _isDialogOpen = !_queue.empty();
    if (!_isDialogOpen) {
        // The close goes out before the completion, so the old dialog is told to go before a
        // listener to the completion starts something new.
        MessageBroker::Default().Publish(CloseStoryMessagesEvent{});
        MessageBroker::Default().Publish(TagsReported(TagEvent::OnMessageCompleted));
        return Ok(std::nullopt);
    }

    // The entry is moved out first because pop_front destroys the one in the queue.
    const QueuedMessage next = std::move(_queue.front());
    _queue.pop_front();
    // Recorded before the event is published, so a subscriber that asks about this line already
    // finds it shown.
    _progressByKey[next.StoryKey] = Progress::Shown;

    const ShowStoryMessageEvent event{next.StoryKey, next.Message, VoiceOf(*next.Message), messageType};
    MessageBroker::Default().Publish(event);
    return Ok(event);
}

ServiceResponse<bool> StoryMessageService::PlayMessage(const std::string& storyChainId,
                                                       const std::string& storyMessageId, bool allowReplay) {
    const auto queued = QueueStoryMessage(storyChainId, storyMessageId, allowReplay);
    if (queued.HasError()) return queued;

    // Plays the front of the queue, which is an earlier line if some were still waiting. A line
    // that was already shown is not an error above, so this also runs then, and closes the dialog
    // if the queue is empty.
    PlayQueuedMessages(NarrativeMessageType::SimpleWithAvatars);
    return Ok(true);
}

// Gives false for a line with no record or when replay is allowed, true for one that was shown,
// and the AlreadyQueued error for one that still waits. QueueStoryMessage depends on all three.
ServiceResponse<bool> StoryMessageService::HasStoryMessageBeenPlayed(const std::string& storyChainId,
                                                                     const std::string& storyMessageId,
                                                                     bool allowReplay) const {
    const Progress* progress = _progressByKey.Find(RewardArgsToStoryKey(storyChainId, storyMessageId));
    if (allowReplay || !progress) return Ok(false);
    if (*progress == Progress::Queued) return Error(ErrorCodes::AlreadyQueued);
    return Ok(true);
}

std::shared_ptr<DialogVoiceDefinition> StoryMessageService::VoiceOf(const StoryMessageDefinition& message) const {
    // No voice id means no voice at all; the fallback is used only for an id that isn't found.
    if (message.DialogVoiceId.empty()) {
        StoryMessageServiceLog.Debug("story definition DialogVoiceId empty: {}", message.Id);
        return nullptr;
    }
    if (const auto voice = _voices.ValueOr(message.DialogVoiceId)) {
        StoryMessageServiceLog.Debug("Loading in DialogVoice {}", message.DialogVoiceId);
        return voice;
    }
    StoryMessageServiceLog.Debug("_dialogVoiceDefinitions doesn't contain ID: {}", message.DialogVoiceId);
    return _voices.ValueOr(DialogVoiceDefinition::FallbackId);
}

} // namespace vallowyn

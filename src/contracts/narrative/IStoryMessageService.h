#pragma once

#include <memory>
#include <optional>
#include <string>

#include "contracts/narrative/StoryDefinitions.h"
#include "core/ServiceResponse.h"
#include "core/services/ServiceInterfaces.h"

namespace vallowyn {

// How a dialog is presented.
VALLOWYN_ENUM(NarrativeMessageType, Simple, SimpleWithAvatars, Cinematic);

// A line of dialog is to be shown.
struct ShowStoryMessageEvent {
    // Its story key.
    std::string Id;
    std::shared_ptr<StoryMessageDefinition> StoryMessage;
    // Null for a line without a voice.
    std::shared_ptr<DialogVoiceDefinition> SpeakerVoice;
    NarrativeMessageType MessageType = NarrativeMessageType::Simple;
};

// The queue has run empty, and the conversation is over.
struct CloseStoryMessagesEvent {};

// Queues lines of dialog and hands them out one at a time. What has been shown is remembered until the game restarts.
class IStoryMessageService : public virtual IStaticDataService {
public:
    VALLOWYN_NESTED_ENUM(ErrorCodes, StoryKeyDoesNotExist, StoryMessageDoesNotExist, StoryMessageNextIndexDoesNotExist,
                         AlreadyQueued, AlreadyPlayedStoryMessageId, QueueLimitReached);

    // Queues the message and those after it, to the end of their conversation.
    virtual ServiceResponse<bool> QueueStoryMessage(const std::string& storyChainId, const std::string& storyMessageId,
                                                    bool allowReplay) = 0;
    // Shows the next message and answers its event. With none left it closes the conversation, and answers nothing.
    virtual ServiceResponse<std::optional<ShowStoryMessageEvent>>
    PlayQueuedMessages(NarrativeMessageType messageType) = 0;
    // Queues the message, and shows the head of the queue.
    virtual ServiceResponse<bool> PlayMessage(const std::string& storyChainId, const std::string& storyMessageId,
                                              bool allowReplay) = 0;

    // AlreadyQueued while it waits in the queue. With allowReplay it is always Ok(false).
    virtual ServiceResponse<bool> HasStoryMessageBeenPlayed(const std::string& storyChainId,
                                                            const std::string& storyMessageId,
                                                            bool allowReplay) const = 0;
    virtual ServiceResponse<bool> IsAnyStoryMessagePlaying() const = 0;
};

} // namespace vallowyn

/*
 * Declares the service that queues story lines, plays them one by one and remembers which were
 * queued or shown.
 */
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "base/async/Scope.h"
#include "contracts/narrative/IStoryMessageService.h"

namespace vallowyn {

// The queue of lines that characters have yet to speak.
class StoryMessageService final : public Scope, public IStoryMessageService {
public:
    StoryMessageService() {}

    void LoadStaticData(const StaticDataContext& staticData) override;

    ServiceResponse<bool> QueueStoryMessage(const std::string& storyChainId, const std::string& storyMessageId,
                                            bool allowReplay) override;
    ServiceResponse<std::optional<ShowStoryMessageEvent>> PlayQueuedMessages(NarrativeMessageType messageType) override;
    ServiceResponse<bool> PlayMessage(const std::string& storyChainId, const std::string& storyMessageId,
                                      bool allowReplay) override;
    ServiceResponse<bool> HasStoryMessageBeenPlayed(const std::string& storyChainId, const std::string& storyMessageId,
                                                    bool allowReplay) const override;
    // Reflects the last call of PlayQueuedMessages: true after it published a line, false after it
    // found the queue empty. Lines that are queued but not yet played don't count.
    ServiceResponse<bool> IsAnyStoryMessagePlaying() const override { return Ok(_isDialogOpen); }

private:
    // A key without an entry was neither shown nor queued as a requested line without replay.
    enum class Progress { Queued, Shown };

    // Holds the key ready for the progress map and shares ownership of the definition, so the line
    // outlives a reload of the static data.
    struct QueuedMessage {
        std::string StoryKey;
        std::shared_ptr<StoryMessageDefinition> Message;
    };

    void Enqueue(const StoryChainDefinition& chain, const std::shared_ptr<StoryMessageDefinition>& message);
    ServiceResponse<bool> QueueFollowUps(const StoryChainDefinition& chain, const StoryMessageDefinition& first);
    std::shared_ptr<DialogVoiceDefinition> VoiceOf(const StoryMessageDefinition& message) const;

    DefinitionMap<StoryChainDefinition> _chains;
    DefinitionMap<DialogVoiceDefinition> _voices;

    std::deque<QueuedMessage> _queue;
    // Entries are added or overwritten but not removed, so a shown line stays marked after its
    // dialog has closed.
    OrderedMap<std::string, Progress> _progressByKey;
    bool _isDialogOpen = false;
};

} // namespace vallowyn

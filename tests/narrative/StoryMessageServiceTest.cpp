/*
 * Runs short message chains through the story service and checks which messages a queuing brings
 * along, what may be shown again, and which errors come back. The fixture writes its sheets before
 * it starts the game. The tests then queue a message and play until the service answers with
 * nothing, which is also the point where a conversation counts as closed.
 */
#include "narrative/story/StoryMessageService.h"

#include "base/reactive/MessageBroker.h"
#include "contracts/narrative/PlayStoryMessagesInRewardCommand.h"
#include "support/game/GameTest.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using StoryMessageErrors = IStoryMessageService::ErrorCodes;

class StoryMessageTest : public GameTest {
protected:
    // Message b ends the conversation, so c is reached only when it is asked for by itself. The
    // voice that a names has no row.
    StoryMessageTest() {
        Sheet("StoryChainDefinition", R"({"Owl": [
            {"message_id": "a", "dialog_voice_id": "DV_Unknown"}, {"message_id": "cut", "disabled": true},
            {"message_id": "b", "is_last_message": true}, {"message_id": "c"}]})");
        Sheet("DialogVoiceDefinition", R"([{"id": "DV_DefaultFallback"}])");
        Start();
    }

    StoryMessageService& Story() { return Game().StoryMessages; }

    // Each call shows the next message, and an empty Response ends the loop.
    std::vector<std::string> ReadToTheEnd() {
        std::vector<std::string> keys;
        while (const auto shown = Story().PlayQueuedMessages(NarrativeMessageType::Simple).Response)
            keys.push_back(shown->Id);
        return keys;
    }
};

TEST_F(StoryMessageTest, AConversationRunsToItsLastMessageAndOnlyAReplayShowsItAgain) {
    EXPECT_FALSE(Story().QueueStoryMessage("Owl", "a", false).HasError());
    EXPECT_TRUE(Story().QueueStoryMessage("Owl", "a", false).HasError(StoryMessageErrors::AlreadyQueued));
    EXPECT_THAT(ReadToTheEnd(), ElementsAre("Owl#a", "Owl#b"));

    EXPECT_FALSE(Story().QueueStoryMessage("Owl", "a", false).HasError());
    // Queuing a seen message without replay is no error, yet nothing is shown.
    EXPECT_TRUE(ReadToTheEnd().empty());

    Story().QueueStoryMessage("Owl", "a", true);
    EXPECT_EQ(Story().PlayQueuedMessages(NarrativeMessageType::Simple).Response->SpeakerVoice->Id,
              "DV_DefaultFallback");
    EXPECT_TRUE(Story().QueueStoryMessage("Owl", "cut", true).HasError(StoryMessageErrors::StoryMessageDoesNotExist));
    EXPECT_TRUE(Story().QueueStoryMessage("Fox", "a", true).HasError(StoryMessageErrors::StoryKeyDoesNotExist));
}

TEST_F(StoryMessageTest, AMessageStartedByTheEndOfAnotherCountsAsPlaying) {
    // With nothing queued, the play call below closes the conversation, and this handler starts c
    // from inside that closing.
    const Subscription nextStep = MessageBroker::Default().Subscribe<CloseStoryMessagesEvent>(
        Owner, [this] { Story().PlayMessage("Owl", "c", true); });
    Story().PlayQueuedMessages(NarrativeMessageType::Simple);
    EXPECT_TRUE(Story().IsAnyStoryMessagePlaying().Response);

    // Cancelled first, or the end of c would start c again.
    nextStep.Cancel();
    ReadToTheEnd();
    EXPECT_FALSE(Story().IsAnyStoryMessagePlaying().Response);
}

TEST_F(StoryMessageTest, TheCommandPlaysWhatARewardQueuedAndEndsWithTheConversation) {
    const std::string reward = "RR:G:StoryMessage:Owl#a:1";
    Grant(reward);
    bool isDone = false;
    std::make_shared<PlayStoryMessagesInRewardCommand>(RewardString(reward))
        ->IfOk([&](auto&&) { isDone = true; })
        .Execute();
    EXPECT_FALSE(isDone);

    // The command has already shown a, so only b is left to read.
    EXPECT_THAT(ReadToTheEnd(), ElementsAre("Owl#b"));
    EXPECT_TRUE(isDone);
}

// A chain that runs on and on is cut after 200 follow-ups, which stay queued.
TEST_F(StoryMessageTest, OneQueuingTakesAtMostTwoHundredFollowUps) {
    const auto chain = [](int rows) {
        std::string messages;
        for (int row = 0; row < rows; ++row)
            messages += (row ? "," : "") + fmt::format(R"({{"message_id": "m{}"}})", row);
        return "[" + messages + "]";
    };
    // 201 rows are the first message and exactly 200 follow-ups; 202 rows are one too many.
    Sheet("StoryChainDefinition", fmt::format(R"({{"Full": {}, "Long": {}}})", chain(201), chain(202)), "Event");
    SwitchContext("Event");
    Logged.Allow("Hit queue limit (200)");

    EXPECT_FALSE(Story().QueueStoryMessage("Full", "m0", false).HasError());
    EXPECT_EQ(ReadToTheEnd().size(), 201u);
    EXPECT_TRUE(Story().QueueStoryMessage("Long", "m0", false).HasError(StoryMessageErrors::QueueLimitReached));
    // The error does not empty the queue.
    EXPECT_EQ(ReadToTheEnd().size(), 202u);
}

} // namespace
} // namespace vallowyn

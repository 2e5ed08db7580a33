/*
 * Sends requests and finishes to the queue over the message broker and records which presentations
 * it starts and which tags it reports. A request waits until a frame runs; then the most urgent
 * one starts and holds the turn until a finish of its kind arrives. The queue cannot tell by
 * itself that a presentation is over, so each test, or PlayAll, has to send that finish.
 */
#include "ui/shell/UIQueue.h"

#include "base/reactive/MessageBroker.h"
#include "core/tags/Tags.h"
#include "support/UiTest.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using enum UIEventType;

// A UI queue, and what it has started and reported.
class Queue : public UiTest {
protected:
    // Listens on the same default broker that the queue uses, so both lists hold what any other
    // listener would have received.
    Queue() {
        Broker.Subscribe<UIRequested>(Owner, [this](const UIRequested& request) { Started.push_back(request.Type); });
        Broker.Subscribe<TagsReported>(Owner, [this](const TagsReported& tags) { Tags.push_back(tags.Tags); });
    }

    void Request(UIEventType type, bool allowDuplicate = false, std::function<void()> onStart = {},
                 std::any state = {}) {
        Broker.Publish(UIQueueRequested{
            .Type = type, .AllowDuplicate = allowDuplicate, .OnStart = std::move(onStart), .State = std::move(state)});
    }
    void Finish(UIEventType type) { Broker.Publish(UIFinished{.Type = type}); }

    // Runs frames, ending each presentation as soon as it starts, and answers the order in which they started.
    std::vector<UIEventType> PlayAll() {
        std::vector<UIEventType> order;
        // The fixed number of frames keeps a queue that never empties from hanging the test. It
        // also limits how many requests can be played.
        for (int frame = 0; frame < 10; ++frame) {
            RunFrames();
            // Started is emptied before the loop, because a finish may lead to another start, and
            // adding to the list being walked would break the iteration.
            for (UIEventType type : std::exchange(Started, {})) {
                order.push_back(type);
                Finish(type);
            }
        }
        return order;
    }

    MessageBroker& Broker = MessageBroker::Default();
    GameObject& Root = Build("<Object><UIQueue/></Object>");
    UIQueue& Turns = *Root.GetComponent<UIQueue>();
    std::vector<UIEventType> Started;
    std::vector<std::vector<std::string>> Tags;
};

TEST_F(Queue, StartsTheMostUrgentKindFirstAndDropsUnwantedDuplicates) {
    Logged.Allow("Duplicate events for StoryMessage are not allowed in UIQueue");
    // No frame runs between these requests, so all of them are waiting when the first is picked.
    // The second plain StoryMessage is dropped and the one that allows duplicates is kept, which
    // makes two.
    Request(StoryMessage);
    Request(RewardBox);
    Request(StoryMessage);
    Request(StoryMessage, true);
    EXPECT_EQ(Turns.GetQueueCountForUIEventType(StoryMessage), 2);
    EXPECT_THAT(PlayAll(), ElementsAre(RewardBox, StoryMessage, StoryMessage));
    EXPECT_TRUE(Logged.Saw("Duplicate events for StoryMessage"));
}

TEST_F(Queue, ARequestNeverInterruptsThePresentationOnScreen) {
    Request(RealTreeCelebration);
    RunFrames();
    // Takes the first start out of the list, so that anything found there later is a new one.
    ASSERT_THAT(std::exchange(Started, {}), ElementsAre(RealTreeCelebration));

    Request(ForceLevelUpModal);
    Request(RewardBox);
    RunFrames(3);
    EXPECT_THAT(Started, IsEmpty());
    EXPECT_TRUE(Turns.IsQueueInProgress());

    Finish(RealTreeCelebration);
    EXPECT_THAT(PlayAll(), ElementsAre(RewardBox, ForceLevelUpModal));
    // The first report names the kind that ended, next to the tag for a finished turn.
    EXPECT_THAT(Tags.front(), ElementsAre("RealTreeCelebration", "UIQueueFinished"));
}

// A finish is matched by its kind alone, so it can end the turn of another kind, which then starts again.
TEST_F(Queue, AFinishOfAnotherKindRemovesThatKindAndRestartsTheHead) {
    int starts = 0;
    Request(RewardBox, false, [&] { ++starts; });
    RunFrames();
    Request(SetPieceGroupUnlock);
    Finish(SetPieceGroupUnlock);
    EXPECT_EQ(Turns.GetQueueCountForUIEventType(SetPieceGroupUnlock), 0);

    // MapReveal was never queued, yet its finish counts too. Both finishes come before the next
    // frame, so RewardBox restarts once and has two starts, not three.
    Finish(MapReveal);
    RunFrames();
    EXPECT_EQ(starts, 2);
    EXPECT_THAT(Started, ElementsAre(RewardBox, RewardBox));
}

TEST_F(Queue, AStartThatFinishesAtOnceStillAnnouncesItsTurn) {
    // The finish arrives while the start is still running, so the request is gone before its turn
    // has been announced.
    Request(AnimalReveal, false, [&] { Finish(AnimalReveal); });
    RunFrames();
    EXPECT_THAT(Started, ElementsAre(AnimalReveal));
    EXPECT_EQ(Turns.GetQueueCountForUIEventType(AnimalReveal), 0);
    EXPECT_TRUE(Turns.IsQueueInProgress());

    // The queue notices only on the next frame that it is empty, and reports that once, not on
    // each idle frame after it.
    RunFrames();
    EXPECT_FALSE(Turns.IsQueueInProgress());
    EXPECT_THAT(Tags.back(), ElementsAre("UIQueueDepleted"));
    RunFrames(3);
    EXPECT_EQ(std::ranges::count(Tags, std::vector<std::string>{"UIQueueDepleted"}), 1);
}

// Otherwise nobody would ever end the turn, and nothing else would be shown again.
TEST_F(Queue, AStartThatFailsEndsItsOwnTurn) {
    Logged.Allow("The start of OfflineAccumulation failed");
    // The exception is caught and logged, and the failed kind is not announced: PlayAll sees only
    // the message behind it.
    Request(OfflineAccumulation, false, [] { throw std::runtime_error("no screen"); });
    Request(InterstitialMessage);
    EXPECT_THAT(PlayAll(), ElementsAre(InterstitialMessage));
    EXPECT_EQ(Turns.GetQueueCountForUIEventType(OfflineAccumulation), 0);
    EXPECT_FALSE(Turns.IsQueueInProgress());
}

TEST_F(Queue, FindsATextStateByValueAndAnyOtherByIdentity) {
    const auto box = std::make_shared<std::vector<int>>(3, 1);
    Request(AnimalReveal, true, {}, std::string("Fox"));
    Request(AnimalReveal, true, {}, box);
    RunFrames();

    EXPECT_TRUE(Turns.IsUIEventQueued(AnimalReveal));
    // Builds the text anew, so the match cannot come from sharing one string object.
    EXPECT_TRUE(Turns.IsUIEventQueued(AnimalReveal, std::string("Fo") + "x"));
    EXPECT_FALSE(Turns.IsUIEventQueued(AnimalReveal, "Owl"));
    EXPECT_FALSE(Turns.IsUIEventQueued(StoryMessage, "Fox"));
    EXPECT_TRUE(Turns.IsUIEventQueued(AnimalReveal, box));
    // This copy has equal contents but is another object, so it must not be found.
    EXPECT_FALSE(Turns.IsUIEventQueued(AnimalReveal, std::make_shared<std::vector<int>>(*box)));
}

TEST_F(Queue, DisablingDropsEveryRequestAndEnablingStartsAfresh) {
    Request(MapReveal);
    Request(ContentDiscovered);
    RunFrames();
    Started.clear();

    // Disabling drops the presentation on screen as well as the one that waits, and a request made
    // meanwhile is lost, not kept for later.
    Turns.SetEnabled(false);
    EXPECT_EQ(Turns.GetQueueCountForUIEventType(MapReveal), 0);
    Request(MapReveal);
    EXPECT_FALSE(Turns.IsUIEventQueued(MapReveal));

    Turns.SetEnabled(true);
    for (const UIEventType type : EnumValues<UIEventType>()) EXPECT_EQ(Turns.GetQueueCountForUIEventType(type), 0);
    Request(ContentDiscovered);
    // MapReveal never got a finish, so this start shows that its old turn no longer blocks the
    // queue.
    EXPECT_THAT(PlayAll(), ElementsAre(ContentDiscovered));
}

} // namespace
} // namespace vallowyn

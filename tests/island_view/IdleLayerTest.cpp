/*
 * Checks the view model of the island screen while it is open: it ticks the game, follows the
 * focus, shows banners and the event score, and holds a turn in the UI queue while a finished
 * group's story plays. Tests lay out sheets, start the game, open the view model and then speak to
 * it through the message broker or the game's services. What comes back is read from its
 * observable values or from the records of messages and turns that the fixture keeps. Several
 * tests also dispose it, to see that ticking stops and a held turn ends.
 */
#include <fmt/format.h>

#include "contracts/backend/IMaintenanceService.h"
#include "contracts/island/ISetPieceService.h"
#include "contracts/narrative/IStoryMessageService.h"
#include "contracts/progression/ContextualPlayerModel.h"
#include "contracts/progression/IPermissionService.h"
#include "contracts/progression/SharedPlayerModel.h"
#include "contracts/ui/NavigationEvents.h"
#include "core/tags/TagEvent.h"
#include "core/tags/Tags.h"
#include "island_view/IslandViewTest.h"
#include "island_view/screen/IdleLayerViewModel.h"
#include "narrative/story/StoryMessageService.h"
#include "progression/player/ContextualPlayerService.h"
#include "progression/player/PermissionService.h"
#include "progression/player/SharedPlayerService.h"

namespace vallowyn {
namespace {

class IdleLayer : public IslandViewTest {
protected:
    IdleLayer() {
        Sheet("FeatureDefinition", R"([{"id": "F_DayNight", "feature": "DayNight", "enabled": true},
            {"id": "F_Ads", "feature": "StackableAdWatch", "enabled": true}])");
        Sheet("ConfigurationDefinition", R"({"day_night_cycle_duration_in_seconds": 600})");
        // The conversation has two lines, a and b, so the story test has to play more than one
        // message before it is read to its end.
        Sheet("StoryChainDefinition",
              R"({"Owl": [{"message_id": "a"}, {"message_id": "b", "is_last_message": true}]})");
        Sheet("DialogVoiceDefinition", R"([{"id": "DV_DefaultFallback"}])");
    }

    void SetUp() override {
        StartGame();
        Game().Permissions.AddPermission(Feature::DayNight);
        // These listeners are in place before a test opens the island, so what it publishes while
        // opening is recorded too.
        MessageBroker::Default().Subscribe<NavigationContextChange>(
            Owner, [this](const NavigationContextChange& change) { Navigations.push_back(change.Target); });
        MessageBroker::Default().Subscribe<TagsReported>(Owner, [this](const TagsReported& tags) {
            if (tags.Contains(TagEvent::LoadedIntoGame)) ++LoadedTags;
        });
    }

    // Sets the time left until the cycle changes. Without ticks from the island it does not run
    // down.
    void TurnNightIn(float seconds) {
        Game().ContextualPlayer.GetPlayer()->RemainingTimeToNextCycleInSeconds.Set(seconds);
    }

    // Counts the turns of finished groups that have ended so far. The count is never reset, so the
    // story test expects a running total from 1 to 5.
    long GroupTurnsEnded() const { return std::ranges::count(Finished, UIEventType::SetPieceGroupUnlock); }

    std::vector<FocusTarget> Navigations;
    int LoadedTags = 0;
};

TEST_F(IdleLayer, TheIslandTicksTheGameOnceASecondWhileItIsOpenAndAnnouncesItself) {
    TurnNightIn(10);
    auto island = Open<IdleLayerViewModel>();
    EXPECT_EQ(Client.TelemetryEvents("LoadedIntoGame").size(), 1u);
    RunFrames(5);
    EXPECT_EQ(LoadedTags, 1) << "five frames after it has loaded";

    // The change is due after 10 seconds. At about 9.5 it is still day, and one second more passes
    // the mark; ticks come a second apart, so the checks keep half a second away from it.
    RunSeconds(9.5);
    EXPECT_EQ(island->CurrentCycle.Value(), DayNightCyclePresence::Day);
    RunSeconds(1);
    EXPECT_EQ(island->CurrentCycle.Value(), DayNightCyclePresence::Night);

    island->Dispose();
    // The value is taken after Dispose, so ten further seconds must leave it exactly as it is.
    const float left = Game().ContextualPlayer.GetPlayer()->RemainingTimeToNextCycleInSeconds.Value();
    RunSeconds(10);
    EXPECT_EQ(Game().ContextualPlayer.GetPlayer()->RemainingTimeToNextCycleInSeconds.Value(), left)
        << "nothing ticks the game once the island has closed";
}

TEST_F(IdleLayer, TheBoardTakesTheFocusAndTheAdButtonWithIt) {
    Game().Permissions.AddPermission(Feature::StackableAdWatch);
    auto island = Open<IdleLayerViewModel>();
    EXPECT_TRUE(island->ShowAdWatch.Value());
    MessageBroker::Default().Publish(NavigationContextChange{FocusTarget::MergeLayer});
    EXPECT_TRUE(island->MergeFocused.Value());
    EXPECT_FALSE(island->IdleFocused.Value());
    EXPECT_FALSE(island->ShowAdWatch.Value());
    EXPECT_FALSE(island->ShowBackToCore.Value()) << "this is the default context";
}

TEST_F(IdleLayer, EachBannerMessageHidesTheBannerFiveSecondsAfterItCame) {
    auto island = Open<IdleLayerViewModel>();
    // The first message comes at 0 and the second at 3. At 3 + 1.9 = 4.9 the banner still shows,
    // and at 5.1 it is gone: the first message's five seconds hide it, though the second has been
    // up for only 2.1. A new message changes the text but does not put off the hiding.
    MessageBroker::Default().Publish(PlayerBannerMessageUpdated{"Maintenance at noon"});
    RunSeconds(3);
    MessageBroker::Default().Publish(PlayerBannerMessageUpdated{"Maintenance at one"});
    EXPECT_EQ(island->PlayerBannerMessage.Value(), "Maintenance at one");
    RunSeconds(1.9);
    EXPECT_TRUE(island->ShowPlayerBannerMessage.Value());
    RunSeconds(0.2);
    EXPECT_FALSE(island->ShowPlayerBannerMessage.Value());
}

TEST_F(IdleLayer, TheFirstTreeIsStampedWhenTheGrantReachesTheFirstRung) {
    auto island = Open<IdleLayerViewModel>();
    // The first rung is at 100 points: 99 leave the stamp at 0, and one more sets it.
    Grant("RR:G:Resource:R_TovrelPoints:99");
    EXPECT_EQ(Game().SharedPlayer.GetPlayer()->FirstTreeGrantedAt, 0);
    Grant("RR:G:Resource:R_TovrelPoints:1");
    EXPECT_NE(Game().SharedPlayer.GetPlayer()->FirstTreeGrantedAt, 0);
}

// An event runs, and the island's score is the count that the server last answered for it.
class IdleLayerInEvent : public IdleLayer {
protected:
    IdleLayerInEvent() {
        // The event starts at the test's start time and lasts 1000 seconds, so it is running when
        // the island opens. The sheet takes seconds, hence the division by 1000, and the doubled
        // braces are literal ones for fmt.
        Sheet("LTEDefinition", fmt::format(R"([{{"id": "Event", "starts_at": {0}, "ends_at": {1},
            "leaderboard_resource_id": "R_Trophy", "leaderboard_cohort_size": 10, "leaderboard_page_size": 10}}])",
                                           StartTimeMs / 1000, StartTimeMs / 1000 + 1000));
    }
};

TEST_F(IdleLayerInEvent, TheScoreFollowsEachAnswerOfTheServerWithoutWaitingForTheButtonsToRefresh) {
    auto island = Open<IdleLayerViewModel>();
    Grant("RR:G:Resource:R_Trophy:3");
    // The grant alone does not change the score. The 40 frames give the answer time to arrive, and
    // the second answer is the total, 3 + 4 = 7.
    EXPECT_NE(island->LeaderboardScore.Value(), "3") << "the server has not answered yet";
    RunFrames(40);
    EXPECT_EQ(island->LeaderboardScore.Value(), "3");
    Grant("RR:G:Resource:R_Trophy:4");
    RunFrames(40);
    EXPECT_EQ(island->LeaderboardScore.Value(), "7");
}

// The group's story plays inside the group's own turn: a turn of its own would wait behind it for ever.
TEST_F(IdleLayer, AFinishedGroupsStoryPlaysInsideItsTurnWhichEndsWhenTheStoryCloses) {
    auto island = Open<IdleLayerViewModel>();
    MessageBroker& broker = MessageBroker::Default();
    broker.Publish(SetPieceGroupCompleted{"X_Z1_1", RewardString("RR:G:Resource:R_IdleCurrency:5")});
    EXPECT_EQ(GroupTurnsEnded(), 1) << "without a story the turn ends at once";

    // The line must be in the queue before the group is reported, because the group's turn looks
    // there for something to show.
    Game().StoryMessages.QueueStoryMessage("Owl", "a", false);
    broker.Publish(SetPieceGroupCompleted{"X_Z1_2", RewardString("RR:G:StoryMessage:Owl#a:1")});
    EXPECT_EQ(GroupTurnsEnded(), 1);
    EXPECT_EQ(Navigations.back(), FocusTarget::IdleLayer) << "with the island in view";
    // No turn of type StoryMessage was requested: the story uses the turn that the group already
    // has.
    EXPECT_TRUE(std::ranges::find(Requested, UIEventType::StoryMessage) == Requested.end());

    // The dialog reads the conversation to its end, and closes.
    while (Game().StoryMessages.PlayQueuedMessages(NarrativeMessageType::SimpleWithAvatars).Response) {
    }
    // Reading the last line is not enough to end the turn; it ends when the dialog reports that it
    // has closed.
    broker.Publish(CloseStoryMessagesEvent{});
    EXPECT_EQ(GroupTurnsEnded(), 2);

    // Lines that were read already, in a conversation that was open when the group was finished, leave nothing to
    // show, and that is no fault. Lines that never reached the queue are a fault of the data.
    broker.Publish(SetPieceGroupCompleted{"X_Z1_3", RewardString("RR:G:StoryMessage:Owl#a:1")});
    EXPECT_EQ(GroupTurnsEnded(), 3) << "a story with nothing left to show does not hold the queue";
    // Fox has no conversation in the sheet and nothing was queued for it. The turn still ends, so
    // the queue moves on, but the fault is logged.
    broker.Publish(SetPieceGroupCompleted{"X_Z1_5", RewardString("RR:G:StoryMessage:Fox#x:1")});
    EXPECT_EQ(GroupTurnsEnded(), 4);
    EXPECT_TRUE(Logged.Saw("could not be shown"));

    // Queued anew, so the next group has a story to show and its turn is still open when the
    // island is disposed.
    Game().StoryMessages.QueueStoryMessage("Owl", "a", true);
    broker.Publish(SetPieceGroupCompleted{"X_Z1_4", RewardString("RR:G:StoryMessage:Owl#a:1")});
    island->Dispose();
    EXPECT_EQ(GroupTurnsEnded(), 5) << "closing the island ends the turn it holds";
}

} // namespace
} // namespace vallowyn

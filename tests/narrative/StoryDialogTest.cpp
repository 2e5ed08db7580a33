#include "contracts/ui/ScreenMessages.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Label.h"
#include "narrative/NarrativeScreenTest.h"
#include "narrative/screens/StoryDialogPresenter.h"
#include "narrative/story/StoryMessageService.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;

// Quennow greets the player, who answers; a squirrel then speaks a line of its own. The greeting is voiced.
class StoryDialogTest : public NarrativeScreenTest {
protected:
    StoryDialogTest() {
        Sheet("StoryChainDefinition", R"({"Welcome": [
            {"message_id": "hello", "speaker_name": "LOC_QUENNOW", "content": "LOC_HELLO",
             "left_avatar": "Portraits/Quennow", "right_avatar": "Portraits/Player", "vocalization_id": "VO_Hello"},
            {"message_id": "answer", "speaker_name": "LOC_YOU", "content": "LOC_ANSWER", "is_last_message": true},
            {"message_id": "squirrel", "speaker_name": "LOC_SQUIRREL", "content": "LOC_NUTS",
             "left_avatar": "Portraits/Squirrel", "is_last_message": true}]})");
        Sheet("DialogVoiceDefinition", R"([{"id": "DV_DefaultFallback", "dialog_speed": 3}])");
    }

    void SetUp() override {
        StartGame();
        GameObject& root = Build(R"(<Canvas><Use template="Narrative/Dialogs" name="Dialogs"/></Canvas>)");
        Presenter = root.GetComponentInChildren<StoryDialogPresenter>();
        RunFrames();
    }

    void Play(const std::string& message) {
        Game().StoryMessages.PlayMessage("Welcome", message, /*allowReplay=*/true);
        RunFrames(2);
    }

    NarrativeDialogViewModel& Dialog(NarrativeMessageType type = NarrativeMessageType::SimpleWithAvatars) {
        NarrativeDialogView* view = Presenter->DialogOf(type);
        if (!view || !view->ViewModel()) throw std::runtime_error("No dialog of that style is shown");
        return *view->ViewModel();
    }

    bool IsShown(NarrativeMessageType type) {
        NarrativeDialogView* view = Presenter->DialogOf(type);
        return view && view->Object().GetComponent<Canvas>()->IsEnabled();
    }

    std::vector<std::string> Closed(const std::string& field) {
        std::vector<std::string> values;
        for (const JsonValue& event : Client.TelemetryEvents("StoryMessageClosed"))
            values.push_back(event.Contains(field) ? event[field].AsString() : "-");
        return values;
    }

    StoryDialogPresenter* Presenter = nullptr;
};

TEST_F(StoryDialogTest, TheFirstTapFinishesTheTypingAndTheNextTurnsThePageOfTheSameView) {
    Play("hello");
    NarrativeDialogView* view = Presenter->DialogOf(NarrativeMessageType::SimpleWithAvatars);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Object().Name(), "SimpleWithAvatars");
    EXPECT_EQ(Dialog().Speaker.Value(), "LOC_QUENNOW");
    EXPECT_TRUE(Dialog().ShowLeftAvatar.Value());
    // The one spoken to is shown faded.
    EXPECT_FLOAT_EQ(Named("LeftPortrait").FindChild("Face")->GetComponent<Image>()->GetColor().A, 1);
    EXPECT_LT(Named("RightPortrait").FindChild("Face")->GetComponent<Image>()->GetColor().A, 1);
    EXPECT_TRUE(Dialog().ReadyToShow.Value());
    EXPECT_TRUE(Get<Typewriter>("Content").IsTyping());
    EXPECT_FALSE(Named("NextIcon").IsActiveInHierarchy());

    // Taps land anywhere on the screen, as the dialog takes them all.
    TapAt({560, 1800});
    EXPECT_FALSE(Get<Typewriter>("Content").IsTyping());
    EXPECT_TRUE(Named("NextIcon").IsActiveInHierarchy());
    EXPECT_EQ(Dialog().CurrentState().DialogId, "Welcome#hello");
    EXPECT_THAT(Audio.Played, ElementsAre("VO_Hello")); // the greeting's spoken line, and no page turn yet

    RunSeconds(2.5);
    TapAt({560, 1800});
    EXPECT_EQ(Presenter->DialogOf(NarrativeMessageType::SimpleWithAvatars), view);
    EXPECT_EQ(Dialog().CurrentState().DialogId, "Welcome#answer");
    EXPECT_EQ(Get<Label>("Content").Text(), "LOC_ANSWER");
    EXPECT_THAT(Audio.Played, ElementsAre("VO_Hello", "NarrativePageTurn"));
    // What closed is the greeting, shown for as long as it was read, though the answer has refilled the dialog.
    EXPECT_THAT(Closed("Id"), ElementsAre("Welcome#hello"));
    EXPECT_TRUE(Closed("TimeElapsed")[0].starts_with("00:00:02.5")) << Closed("TimeElapsed")[0];
    // The answer has no voice of its own, so the dialog stays as ready as the greeting left it.
    EXPECT_TRUE(Dialog().ReadyToShow.Value());
    EXPECT_FALSE(Dialog().ShowLeftAvatar.Value());

    // Once the answer has typed itself out, one tap ends the conversation.
    RunSeconds(3);
    EXPECT_TRUE(Dialog().ShowNextIcon.Value());
    TapAt({560, 1800});
    EXPECT_FALSE(IsShown(NarrativeMessageType::SimpleWithAvatars));
    EXPECT_THAT(Closed("Id"), ElementsAre("Welcome#hello", "Welcome#answer", "Welcome#answer"));
    std::vector<std::string> opened;
    for (const JsonValue& event : Client.TelemetryEvents("StoryMessageOpened"))
        opened.push_back(event["Id"].AsString() + " " + event["SpeakerKey"].AsString());
    EXPECT_THAT(opened, ElementsAre("Welcome#hello LOC_QUENNOW", "Welcome#answer LOC_YOU"));

    // The next conversation comes back in the same view.
    Play("squirrel");
    EXPECT_EQ(Presenter->DialogOf(NarrativeMessageType::SimpleWithAvatars), view);
    EXPECT_TRUE(IsShown(NarrativeMessageType::SimpleWithAvatars));
    EXPECT_EQ(Dialog().Speaker.Value(), "LOC_SQUIRREL");
}

TEST_F(StoryDialogTest, AStepsLayoutHoldsUntilTheConversationClosesAndFaultyEntriesChangeNothing) {
    Presenter->OverrideStoryMessage("Width", "800");
    Presenter->OverrideStoryMessage("ShowBackground", "true");
    Presenter->OverrideStoryMessage("VerticalOffset", "0.3");
    Presenter->OverrideStoryMessage("Width", "720"); // the later entry wins
    EXPECT_THROW(Presenter->OverrideStoryMessage("6", "true"), std::invalid_argument);
    EXPECT_THROW(Presenter->OverrideStoryMessage("Width", "wide"), std::invalid_argument);
    EXPECT_THROW(Presenter->OverrideStoryMessage("IsRaycastTarget", "maybe"), std::invalid_argument);
    Play("hello");
    EXPECT_EQ(Dialog().HorizontalOffset.Value(), std::make_pair(0.0f, 720.0f));
    EXPECT_EQ(Dialog().BackgroundAlphaOption.Value(), 1);
    EXPECT_TRUE(Named("Scrim").IsActiveInHierarchy());
    EXPECT_FLOAT_EQ(Dialog().VerticalOffset.Value(), 0.3f);
    RunFrames(2);
    EXPECT_FLOAT_EQ(Get<RectTransform>("Speech").Size().x, 720);

    MessageBroker::Default().Publish(CloseStoryMessagesEvent{});
    Play("squirrel");
    EXPECT_EQ(Dialog().HorizontalOffset.Value(), std::make_pair(0.0f, 600.0f));
    EXPECT_EQ(Dialog().BackgroundAlphaOption.Value(), 0);
    EXPECT_FALSE(Named("Scrim").IsActiveInHierarchy());

    // A name that is no category moves the bubble aside; a number names the category by its place.
    Presenter->OverrideStoryMessage("Sideways", "0.5");
    Presenter->OverrideStoryMessage("5", "false");
    Play("squirrel");
    EXPECT_EQ(Dialog().HorizontalOffset.Value(), std::make_pair(0.5f, 600.0f));
    EXPECT_FALSE(Dialog().IsRaycastTarget.Value());
    EXPECT_FALSE(Named("TouchCatcher").IsActiveInHierarchy());
}

TEST_F(StoryDialogTest, AnOverriddenStyleShowsItsOwnViewAndClosingOneStyleLetsGoOfOnlyItsPortraits) {
    // What shares the dialog's place hears when one comes and when the conversation has closed them all.
    std::vector<bool> shown;
    MessageBroker::Default().Subscribe<StoryDialogVisibilityChanged>(
        Owner, [&](const StoryDialogVisibilityChanged& event) { shown.push_back(event.IsShown); });
    Play("squirrel");
    Presenter->OverrideStoryMessage("MessageType", "Cinematic");
    Play("hello");
    ASSERT_NE(Presenter->DialogOf(NarrativeMessageType::Cinematic), nullptr);
    EXPECT_EQ(Dialog(NarrativeMessageType::Cinematic).Speaker.Value(), "LOC_QUENNOW");
    EXPECT_EQ(Presenter->DialogOf(NarrativeMessageType::Cinematic)->Object().Name(), "Cinematic");

    Presenter->DialogOf(NarrativeMessageType::Cinematic)->Remove();
    EXPECT_THAT(Releases.Released, ElementsAre("Portraits/Quennow"));
    EXPECT_FALSE(IsShown(NarrativeMessageType::Cinematic));
    EXPECT_TRUE(IsShown(NarrativeMessageType::SimpleWithAvatars));
    EXPECT_THAT(shown, ElementsAre(true, true));

    Presenter->CloseAll();
    EXPECT_THAT(shown, ElementsAre(true, true, false));
    EXPECT_THAT(Releases.Released, ElementsAre("Portraits/Quennow", "Portraits/Squirrel"));
    EXPECT_FALSE(IsShown(NarrativeMessageType::SimpleWithAvatars));
    EXPECT_EQ(Presenter->CurrentMessageType(), NarrativeMessageType::SimpleWithAvatars);
}

TEST_F(StoryDialogTest, AMessageWithoutPortraitsAndAClosingWithNothingOpen) {
    Presenter->CloseAll();
    EXPECT_THAT(Closed("Id"), ElementsAre(""));

    Game().StoryMessages.QueueStoryMessage("Welcome", "answer", true);
    Presenter->OpenStoryMessageFromDefinition(
        *Game().StoryMessages.PlayQueuedMessages(NarrativeMessageType::Simple).Response);
    RunFrames(2);
    // The service asked for the simple style, and the layout's own style shows it.
    EXPECT_EQ(Presenter->DialogOf(NarrativeMessageType::Simple), nullptr);
    const NarrativeDialogState& state = Dialog().CurrentState();
    EXPECT_EQ(state.LeftAvatar.AvatarIconPath, "");
    EXPECT_TRUE(state.LeftAvatar.IsActiveSpeaker);
    EXPECT_EQ(state.RightAvatar.AvatarIconPath, "");
    EXPECT_FALSE(state.RightAvatar.IsActiveSpeaker);
    EXPECT_FALSE(Named("LeftPortrait").IsActiveInHierarchy());
    EXPECT_FALSE(Named("RightSeat").IsActiveInHierarchy());

    // The same portrait twice, and none at all, are let go once and not at all.
    Play("squirrel");
    Play("squirrel");
    Presenter->CloseAll();
    EXPECT_THAT(Releases.Released, ElementsAre("Portraits/Squirrel"));
}

} // namespace
} // namespace vallowyn

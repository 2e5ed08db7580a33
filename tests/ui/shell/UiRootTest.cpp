/*
 * Drives the game's UI root from outside and checks what comes of it. The fixture instantiates the
 * root, hands its forms to the scene flow and subscribes to the swipe, scene and focus messages,
 * each of which adds a line to one shared list. The tests then start moves, publish messages or
 * raise the engine's pause and quit signals, let time pass, and compare that list, the recorded
 * telemetry and the state of the canvases. The order of the lines matters as much as their
 * content, since it shows what a listener would meet first.
 */
#include "base/reactive/MessageBroker.h"
#include "contracts/backend/IGameContextManager.h"
#include "contracts/backend/ServerContext.h"
#include "contracts/ui/AppEvents.h"
#include "contracts/ui/FormType.h"
#include "core/services/ServiceLocator.h"
#include "engine/templates/SceneLoader.h"
#include "support/RecordingTelemetry.h"
#include "ui/ProbeViewModel.h"
#include "ui/shell/UiCanvas.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The game's UI root over a scene of its own, with two more scenes to go to.
class UiRoot : public ProbeTest {
protected:
    // The member initialisers have already run here, so the root exists before these scenes and
    // the form are defined. That is early enough, because a template is first asked for when a
    // test moves or opens the form.
    UiRoot() {
        Templates().Define("Scenes/IdleLayer", R"(<Object name="Island"/>)");
        Templates().Define("Scenes/SocialLayer", R"(<Object name="Town"/>)");
        Templates().Define("Forms/SettingsForm", R"(<Canvas view="ProbeView"/>)");
        ServiceLocator::Register<TelemetryAPI>(Telemetry);
        Flow.RegisterService(Root.GetForms(), &Resolver);
        MessageBroker& broker = MessageBroker::Default();
        // The line joins the transition's name and the sorting override, so a covering swipe reads
        // "swipe SwipeInAndStay 121" and a change to either value fails the comparison.
        broker.Subscribe<ShowSwipeEvent>(Owner, [this](const ShowSwipeEvent& swipe) {
            Heard.push_back("swipe " + EnumName(swipe.Transition) + " " + std::to_string(swipe.SortingLayerOverride));
        });
        broker.Subscribe<SceneChangeStarted>(
            Owner, [this](const auto& change) { Heard.push_back("start " + change.SceneName); });
        broker.Subscribe<SceneChangeFinished>(
            Owner, [this](const auto& change) { Heard.push_back("end " + change.SceneName); });
        broker.Subscribe<AppFocusChangedEvent>(
            Owner, [this](const auto& focus) { Heard.push_back(focus.Focused ? "focus" : "away"); });
    }

    bool IsInputBlocked() { return Get<CanvasGroup>("Fade").BlocksRaycasts; }

    // Moves, and notes when the caller is called back and what it finds then.
    void Move(GameScene scene, bool skip) {
        // The line names the scene that is active at the moment of the call, so a callback that
        // came before the switch would be heard with the old scene's name.
        Flow.TransitTo(scene,
                       [this] { Heard.push_back("called back in " + TheEngine.GetSceneLoader().ActiveSceneName()); },
                       {.SkipTransitionEvent = skip});
    }

    // The root also holds layers of features above ui (the story's dialogs, the tree celebration); plain objects take
    // their place here.
    bool FeatureLayers = [this] {
        // Members are initialised in the order of their declaration, so this one has to stay above
        // Root, whose initialiser instantiates the template that takes these in. The bool only
        // gives the lambda a place to run.
        Templates().Define("Narrative/Dialogs", R"(<Object name="NarrativeDialogs"/>)");
        Templates().Define("Narrative/ContentDiscovery", R"(<Object name="ContentDiscovery"/>)");
        Templates().Define("Impact/RealTreeCelebration", R"(<Object name="RealTreeCelebration"/>)");
        return true;
    }();
    RecordingTelemetry Telemetry;
    // Both are references into the instantiated tree, and Flow is taken from Root, so Root has to
    // be declared first.
    UiCanvas& Root = *Templates().Get("Shell/UiRoot").Instantiate().GetComponent<UiCanvas>();
    SceneFlow& Flow = *Root.GetSceneFlow();
    std::vector<std::string> Heard;
};

// Follows one move along its time line: the swipe is heard at once, the forms close and the load
// starts between 1.2 and 1.3 seconds, and the uncovering, the end of the change and the callback
// come between 2.5 and 2.7 seconds.
TEST_F(UiRoot, AMoveCoversTheScreenClosesTheFormsAndUncoversTheNewScene) {
    Root.GetForms()->Open(FormType::SettingsForm);
    Move(GameScene::IdleLayer, false);
    EXPECT_THAT(Heard, ElementsAre("swipe SwipeInAndStay 121"));
    EXPECT_TRUE(IsInputBlocked());

    // The form has to outlast the swipe, or the player would see it vanish before the screen is
    // covered.
    RunSeconds(1.2);
    EXPECT_TRUE(Root.GetForms()->IsFormOpen(FormType::SettingsForm));
    RunSeconds(0.1);
    EXPECT_FALSE(Root.GetForms()->IsFormOpen(FormType::SettingsForm));
    EXPECT_THAT(Heard, ElementsAre("swipe SwipeInAndStay 121", "start IdleLayer"));

    // At 2.5 seconds in all the new scene's object is there, yet nothing more has been heard: the
    // curtain stays down for a while after the load.
    RunSeconds(1.2);
    EXPECT_EQ(Heard.size(), 2u);
    EXPECT_TRUE(TheScene().Find("Island"));
    RunSeconds(0.2);
    EXPECT_THAT(Heard, ElementsAre("swipe SwipeInAndStay 121", "start IdleLayer", "swipe SwipeOut 121", "end IdleLayer",
                                   "called back in IdleLayer"));
    // Input was blocked from the first moment of the move and has to be free again once the caller
    // has been called back.
    EXPECT_FALSE(IsInputBlocked());
    EXPECT_TRUE(Flow.IsActiveScene(GameScene::IdleLayer));
    EXPECT_FALSE(Root.IsDestroyed());
}

// Without a swipe there is nothing to wait for: the forms are closed before Move returns, and
// three frames are enough for the start, the end and the callback, still in that order.
TEST_F(UiRoot, ASkippedMoveLoadsAtOnceWithoutTheSwipe) {
    Root.GetForms()->Open(FormType::SettingsForm);
    Move(GameScene::SocialLayer, true);
    EXPECT_FALSE(Root.GetForms()->IsAnyFormOpen());
    RunFrames(3);
    EXPECT_THAT(Heard, ElementsAre("start SocialLayer", "end SocialLayer", "called back in SocialLayer"));
    EXPECT_FALSE(IsInputBlocked());
}

// The scene has no template, so the move is refused before the swipe; a curtain that came down
// here would have nothing to lift it. The callback isn't run either, since the list stays empty.
TEST_F(UiRoot, AMoveToASceneThatIsNotThereChangesNothing) {
    Logged.Allow("There is no scene ArtTestingGrounds.");
    Move(GameScene::ArtTestingGrounds, false);
    // Longer than the 2.7 seconds in which a full move ends, so a late swipe or callback would be
    // heard too.
    RunSeconds(3);
    EXPECT_THAT(Heard, IsEmpty());
    EXPECT_FALSE(IsInputBlocked());
}

// The two elements answer the same messages in opposite ways: the covering swipe hides Plain and
// shows Inverted, and the uncovering one hides Inverted at once but brings Plain back only after a
// delay.
TEST_F(UiRoot, ElementsHideWhileTheCurtainStays) {
    Build(R"(<Canvas><Box name="Plain"><HideOnLoadingBarEvent/></Box>
                     <Box name="Inverted"><HideOnLoadingBarEvent inverted="true" frameDelayEnable="2"/></Box></Canvas>)");
    const auto alphas = [&] {
        return std::pair(Get<CanvasGroup>("Plain").Alpha(), Get<CanvasGroup>("Inverted").Alpha());
    };
    MessageBroker::Default().Publish(ShowSwipeEvent{.Transition = SwipeTransition::SwipeInAndStay});
    EXPECT_EQ(alphas(), std::pair(0.f, 1.f));
    RunFrames(3);
    EXPECT_EQ(alphas(), std::pair(0.f, 1.f));

    MessageBroker::Default().Publish(ShowSwipeEvent{.Transition = SwipeTransition::SwipeOut});
    EXPECT_EQ(alphas(), std::pair(0.f, 0.f));
    // Nineteen frames change nothing and the twentieth shows Plain, which pins the delay to the
    // exact frame.
    RunFrames(19);
    EXPECT_EQ(alphas(), std::pair(0.f, 0.f));
    RunFrames(1);
    EXPECT_EQ(alphas(), std::pair(1.f, 0.f));
}

// The overlay acts only on a message that changes its state, so a repeated one doesn't play the
// slide again.
TEST_F(UiRoot, ALoadingOverlaySlidesInAndOutOnceEach) {
    Build(R"(<Canvas><Box name="Overlay">
                       <Box name="Capsule" active="false"/><Box name="Wheel"/>
                       <Animator><State name="Rest"/></Animator>
                       <LoadingWithTransition animator="self" spinner="Wheel" capsule="Capsule" state="Out"/>
                     </Box></Canvas>)");
    auto& overlay = Get<LoadingWithTransition>("Overlay");
    ASSERT_EQ(overlay.State(), LoadingState::Out);
    // The overlay is already out, so this has to be ignored. The wheel tells the difference: it is
    // still active here, while the hide that follows a show switches it off.
    MessageBroker::Default().Publish(HideLoadingScreen{});
    EXPECT_TRUE(Named("Wheel").IsActive());
    MessageBroker::Default().Publish(ShowLoadingScreen{});
    EXPECT_EQ(overlay.State(), LoadingState::In);
    EXPECT_TRUE(Named("Capsule").IsActive());
    MessageBroker::Default().Publish(HideLoadingScreen{});
    EXPECT_EQ(overlay.State(), LoadingState::Out);
    EXPECT_FALSE(Named("Wheel").IsActive());
}

// The time away is measured from the last loss of focus, and only a longer one than the session allows restarts.
TEST_F(UiRoot, ComingBackAfterTheSessionHasLapsedRestarts) {
    int restarts = 0;
    ServerContext::Instance().ReloadRequested.Subscribe(Owner, [&] { ++restarts; });
    TheEngine.Paused.Raise(true);
    // 1000 and 800 seconds make 1800, exactly the 30 minutes allowed, and that much doesn't
    // restart yet. The second return comes without a new loss of focus, so the count still runs
    // from the first one.
    RunSeconds(1000, 1);
    TheEngine.Paused.Raise(false);
    RunSeconds(800, 1);
    TheEngine.Paused.Raise(false);
    EXPECT_THAT(Heard, ElementsAre("away", "focus", "focus"));
    EXPECT_EQ(restarts, 0);

    // With 1801 seconds the limit is passed by one.
    RunSeconds(1, 1);
    TheEngine.Paused.Raise(false);
    EXPECT_EQ(restarts, 1);
    // Still three lines: the return that restarts publishes no focus message, and the root is gone
    // by the time Raise returns.
    EXPECT_EQ(Heard.size(), 3u);
    EXPECT_TRUE(Root.IsDestroyed());
    const TelemetryEvent& timeout = Telemetry.Events.back();
    EXPECT_EQ(timeout.Name, "SessionTimedOut");
    // Both values are whole minutes, so 1801 seconds away are reported as 30, the same as the
    // limit.
    EXPECT_EQ(timeout.Payload.at("TimeoutInMinutes"), TelemetryValue(30));
    EXPECT_EQ(timeout.Payload.at("SessionInactiveForMinutes"), TelemetryValue(30));
}

// Losing and regaining focus each run their action and send one telemetry event, while quitting
// sends its event and runs neither action.
TEST_F(UiRoot, ReportsFocusAndQuittingAndRunsTheFocusActions) {
    std::vector<std::string> actions;
    Root.SetFocusGainedAction([&] { actions.push_back("gained"); });
    Root.SetFocusLostAction([&] { actions.push_back("lost"); });
    TheEngine.Paused.Raise(true);
    TheEngine.Paused.Raise(false);
    TheEngine.Quitting.Raise();
    EXPECT_THAT(actions, ElementsAre("lost", "gained"));
    EXPECT_THAT(Telemetry.Names(), ElementsAre("ApplicationFocus", "ApplicationFocus", "ApplicationQuit"));
    // The first event belongs to the loss: a raised pause of true is reported as a HasFocus of
    // false.
    EXPECT_EQ(Telemetry.Events[0].Payload.at("HasFocus"), TelemetryValue(false));
}

// A path from data is a key of the pack's catalog, and a path out of the pack finds nothing.
TEST_F(UiRoot, TheLoadingSplashFadesInAPictureOfThePackOnly) {
    // Each refused path below logs a message, which is allowed for here.
    Logged.Allow("There is no loading picture");
    Image& keyArt = Get<Image>("KeyArt");
    const auto status = [](bool enabled, std::string path) {
        MessageBroker::Default().Publish(SetLoadingSplashScreenStatusEvent{enabled, std::move(path)});
    };
    status(true, "");
    EXPECT_TRUE(Get<Canvas>("LoadingScreen").IsEnabled());
    EXPECT_FALSE(keyArt.Object().IsActive());

    status(false, "");
    status(true, "UI/Shell/Paw");
    EXPECT_TRUE(keyArt.Object().IsActive());
    EXPECT_EQ(keyArt.GetSprite().Name, "UI/Shell/Paw");
    // The picture is set at once but starts fully transparent, and it has reached full opacity 1.3
    // seconds later.
    EXPECT_EQ(keyArt.GetColor().A, 0);
    RunSeconds(1.3);
    EXPECT_EQ(keyArt.GetColor().A, 1);

    // A relative path that climbs out, an absolute one, and one that starts inside the pack's
    // folder but leaves it on the way. Each has to leave the picture shown before in place.
    for (const char* outside : {"../templates/Shell/UiRoot", "/etc/passwd", "UI/../../content/art/UI/Shell/Paw"}) {
        status(true, outside);
        EXPECT_EQ(keyArt.GetSprite().Name, "UI/Shell/Paw") << outside;
    }
    EXPECT_TRUE(Logged.Saw("/etc/passwd"));
    status(false, "UI/Shell/Dots");
    EXPECT_FALSE(Get<Canvas>("LoadingScreen").IsEnabled());

    // The loading screen is off by now, and the text is taken all the same.
    MessageBroker::Default().Publish(UpdateLoadingTextEvent{"...Feeding the garden gnomes"});
    EXPECT_EQ(TextOf("LoadingText"), "...Feeding the garden gnomes");
}

// A notice, such as the one that says no browser would open a page of the new player's consent, is seen over the
// loading screen and the pop-up's shade while the loading screen shows, and stays under the clock of a time skip;
// once play shows again it is back under the dialogs and the pop-ups.
TEST_F(UiRoot, NoticesLieOverTheLoadingScreenAndItsPopUpsOnlyWhileItShows) {
    // The toast's own canvas is compared with the others by sorting order; a higher one is drawn
    // on top.
    const Canvas& notices = *Root.GetToast()->Object().GetComponent<Canvas>();
    const int popUps = Get<Canvas>("PopUps").SortingOrder();
    const int ownOrder = notices.SortingOrder();
    ASSERT_LT(ownOrder, Get<Canvas>("LoadingScreen").SortingOrder());

    // The second round shows that the raised order isn't kept as the canvas's own: after each
    // hiding the order has to be the one read before the first showing.
    for (int round = 0; round < 2; ++round) {
        MessageBroker::Default().Publish(SetLoadingSplashScreenStatusEvent{true, ""});
        EXPECT_GT(notices.SortingOrder(), popUps);
        EXPECT_LT(notices.SortingOrder(), Get<Canvas>("TimeSkip").SortingOrder());
        MessageBroker::Default().Publish(SetLoadingSplashScreenStatusEvent{false, ""});
        EXPECT_EQ(notices.SortingOrder(), ownOrder);
    }
}

// Each scene hands the forms the services of its time.
TEST_F(UiRoot, IsTheOneThingLeftAfterAMoveAndGoesOnARestart) {
    EXPECT_TRUE(Root.GetToast() && Root.GetUiQueue() && Root.GetPopUps() && Root.GetScreenEffects() &&
                Root.GetCollectionAnimator());
    Root.GetForms()->Open(FormType::SettingsForm);
    // The form opened before any move has sent nothing; the same call after the move sends
    // FormOpened.
    EXPECT_THAT(Telemetry.Names(), IsEmpty());
    Move(GameScene::IdleLayer, true);
    RunFrames(3);
    // Two roots fit the UI root, which outlives the move, and the Island that the new scene
    // brings.
    EXPECT_EQ(TheScene().Roots().size(), 2u);
    Root.GetForms()->Open(FormType::SettingsForm);
    EXPECT_THAT(Telemetry.Names(), ElementsAre("FormOpened"));
    MessageBroker::Default().Publish(ForceRestartEvent{});
    EXPECT_TRUE(Root.IsDestroyed());
}

TEST_F(UiRoot, CanvasesAreSwitchedByNameAndNeverFail) {
    Build(R"(<Object><Canvas name="Hud"/><Canvas name="Map"/></Object>)");
    std::vector<std::string> outcomes;
    // An empty list of names counts as done and must not mean every canvas, which is why Map has
    // to be enabled at the end. Forms isn't in the tree built above, so the search by name reaches
    // beyond it.
    for (const auto& names : {std::vector<std::string>{}, std::vector<std::string>{"Hud", "Forms"}}) {
        auto command = std::make_shared<SetActiveCanvasCommand>(false, IdleLayerSearchType::ByName, names);
        command->IfOk([&] { outcomes.push_back("ok"); }).Execute();
    }
    EXPECT_THAT(outcomes, ElementsAre("ok", "ok"));
    EXPECT_FALSE(Get<Canvas>("Hud").IsEnabled());
    EXPECT_FALSE(Get<Canvas>("Forms").IsEnabled());
    EXPECT_TRUE(Get<Canvas>("Map").IsEnabled());
}

} // namespace
} // namespace vallowyn

/*
 * Takes the context manager of a logged-in run through choosing, loading, refused logins and
 * failed switches. The fixture gives one note service to both the manager and the save cache and
 * writes down its steps, so a test can read off which phases ran and in which order. Tests prepare
 * the pack, the config or the stored settings first and only then call Start, which logs in. The
 * last test goes through the command instead and listens to what it publishes for the loading
 * screen.
 */
#include "backend/contexts/GameContextManager.h"

#include "backend/contexts/ChangeGameContextCommand.h"
#include "base/reactive/MessageBroker.h"
#include "core/config/GameConfig.h"
#include "core/lookup/LocalizationService.h"
#include "support/backend/BackendTest.h"
#include "support/backend/NoteService.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

class GameContexts : public BackendTest {
protected:
    void Start() {
        LogIn();
        Contexts().RegisterStaticDataService(Board);
        Run().Cache.AddSection(Board);
        Board.OnStep = [this](const std::string& step) { Steps.push_back(step); };
    }

    GameContextManager& Contexts() { return Run().Contexts; }

    NoteService Board{"board"};
    std::vector<std::string> Steps;
};

TEST_F(GameContexts, DefaultStandsForTheFirstContextMarkedSo) {
    // Event is marked as default too, yet Core comes before it in the list, so "Default" resolves
    // to Core.
    Pack->SetContext(R"({"Id": "Event", "IsDefaultContext": true})");
    Start();
    EXPECT_THAT(Contexts().GetContexts(), ElementsAre("Shared", "Core", "Event"));
    EXPECT_THROW(Contexts().GetCurrentContext(), std::out_of_range);

    // Setting a context only names the target and asks for the scene of the change; until one is
    // loaded, asking for the current context throws.
    Contexts().SetContext("Default", {});
    EXPECT_EQ(Contexts().GetTargetContext().Definition()->Id, "Core");
    EXPECT_EQ(Client.Scenes.Scene, GameScene::ContextChange);
}

TEST_F(GameContexts, EachKeepsItsOwnSectionsAndDownloadsItsSheetsOnce) {
    Pack->SetSheet("Core", "TagDefinition", "[]");
    Start();
    LoadContext("Core");
    Board.Text = "island";
    Save();

    LoadContext("Event");
    EXPECT_EQ(Board.Text, NoteService::DefaultText);

    Steps.clear();
    // The text must come back without anything kept in the local settings.
    Client.Local.Settings.DeleteAll();
    LoadContext("Core");
    // Core is already current here, so this load adds no steps: the three below belong to the
    // return from Event.
    LoadContext("Core");
    EXPECT_EQ(Board.Text, "island");
    EXPECT_THAT(Steps, ElementsAre("board static", "board load", "board post"));
    // Core was entered, left and entered again, and one request was enough for its sheet.
    EXPECT_EQ(Client.Http.Count("/content/*"), 1);
    EXPECT_FALSE(Run().Cache.IsStopped());
}

TEST_F(GameContexts, AFailedSwitchLeavesSavingStopped) {
    Start();
    LoadContext();
    // Replaces the recorder set in Start. The post step is the last of the three, so the switch
    // breaks after the board has had its static data and its save.
    Board.OnStep = [](const std::string& step) {
        if (step == "board post") throw std::runtime_error("The board is broken");
    };

    EXPECT_FALSE(Await(Client.LoadContext("Event")));
    EXPECT_TRUE(Logged.Saw("The board is broken"));
    EXPECT_FALSE(Await(Client.LoadContext("Nowhere")));
    EXPECT_TRUE(Logged.Saw("Fatal error, could not find context Nowhere."));

    // Time in which a cache that still ran could write; the save on the server keeps its one
    // entry.
    RunSeconds(20);
    EXPECT_TRUE(Run().Cache.IsStopped());
    EXPECT_THAT(Server.ReadSave(UserId()), SizeIs(1));
}

TEST_F(GameContexts, ALoginThatIsRefusedOrEmptyFails) {
    // Signs in without Start, so that the login is left to Init and meets the canned replies
    // below.
    Await(Run().Backend.Init());
    Logged.Allow("Banned");
    // Both replies have status 200, so the failure shows only in the body: an error code in one,
    // nothing at all in the other.
    for (const std::string body : {R"({"ResponseCode": "Error", "ErrorCode": "Banned"})", ""}) {
        Client.Http.Inject({.Kind = HttpFaultKind::CannedReply, .Path = "/game/player/login", .Reply = {200, body}});
        EXPECT_FALSE(Await(Contexts().Init()));
    }
    EXPECT_TRUE(Logged.Saw("Failed to initialize game context"));
}

TEST_F(GameContexts, InProductionADevelopersSaveIsIgnored) {
    GameConfig config = GameConfig::Get();
    config.ServerEnvironment = ServerEnvironmentId::Prod;
    GameConfig::Use(config);
    Client.Local.Settings.SetString("overwrite_userdata", R"({"data": {"Core": {"board": "cheat"}}})");

    Start();
    LoadContext();
    EXPECT_EQ(Board.Text, NoteService::DefaultText);
    // The save is passed over, not deleted.
    EXPECT_TRUE(Client.Local.Settings.HasKey("overwrite_userdata"));
}

TEST_F(GameContexts, TheCommandDressesTheLoadingScreenAndReportsTheLoginOnce) {
    Pack->SetContext(R"({"Id": "Core", "Description": "Home", "KeyArtPath": "Art/Island"})");
    Pack->SetContext(R"({"Id": "Event", "Description": "Away", "KeyArtPath": "Art/Island"})");
    Pack->SetContext(R"({"Id": "Quiet", "Description": "LOC_QUIET", "KeyArtPath": "Art/Island"})");
    // The login began four seconds before the test's clock, hence the lower bound on Elapsed
    // below.
    Client.Local.Settings.SetString("loginStartTime", std::to_string(StartTimeMs - 4000));
    Start();
    LocalizationService texts(nullptr, Client.Local.Settings);
    ServiceLocator::Register<ILocalizationService>(texts);
    Logged.Allow("Home");
    Logged.Allow("Away");

    std::vector<std::string> shown;
    MessageBroker& broker = MessageBroker::Default();
    broker.Subscribe<UpdateLoadingTextEvent>(Owner, [&](const auto& event) { shown.push_back(event.LoadingText); });
    broker.Subscribe<SetLoadingSplashScreenStatusEvent>(
        Owner, [&](const auto& event) { shown.push_back(event.NewLoadingImagePath); });
    const auto change = [this](const std::string& context) {
        // The command is given no context of its own: it works on the target set here.
        Contexts().SetContext(context, {});
        return Execute(std::make_shared<ChangeGameContextCommand>(Client.Local.Settings));
    };

    EXPECT_FALSE(change("Core"));
    EXPECT_FALSE(change("Event"));
    EXPECT_FALSE(change("Quiet")); // a key with no text is never shown as it stands
    // The three contexts share one picture, so its path is sent with Core and not again, while
    // Event still sends its new text.
    EXPECT_THAT(shown, ElementsAre("Home", "Art/Island", "Away"));
    ASSERT_THAT(Client.TelemetryEvents("LoggedIn"), SizeIs(1));
    EXPECT_GE(Client.TelemetryEvents("LoggedIn")[0]["Elapsed"].AsInt(), 4000);
    EXPECT_THAT(Client.AttributionEvents("af_login"), SizeIs(1));

    // Core was left for other contexts, so going back asks the server again, and the empty answer
    // becomes the command's error.
    Client.Http.Inject({.Kind = HttpFaultKind::EmptyBody, .Path = "/game/player/Core"});
    EXPECT_EQ(MessageOf(change("Core")), "Failed to initialize game context");
}

} // namespace
} // namespace vallowyn

#include "app/StartupTest.h"

#include <cmath>
#include <functional>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "app/Services.h"
#include "app/contexts/ContextChangeCommands.h"
#include "app/contexts/ContextChangeViewModel.h"
#include "app/startup/StartupCommands.h"
#include "app/startup/StartupFailure.h"
#include "base/async/Coroutine.h"
#include "base/async/FrameLoop.h"
#include "base/text/Strings.h"
#include "contracts/backend/IGameContextManager.h"
#include "contracts/backend/IMaintenanceService.h"
#include "contracts/backend/IUserDataCache.h"
#include "contracts/backend/SaveFailures.h"
#include "contracts/backend/ServerContext.h"
#include "contracts/economy/IRewardService.h"
#include "core/config/GameConfig.h"
#include "core/time/TimeHelper.h"
#include "devtools/console/DebugConsole.h"
#include "devtools/options/DeveloperOptionsTab.h"
#include "economy/rewards/RewardService.h"
#include "engine/templates/TemplateLibrary.h"
#include "merge/board/MergeService.h"
#include "sdk/SaveStore.h"
#include "sdk/StoredSettings.h"
#include "ui/shell/UIQueue.h"

namespace vallowyn {
namespace {

TEST_F(Startup, ANewPlayerAcceptsTheTermsOnceAndTheNextStartFindsTheSamePlayer) {
    Launch();
    ArriveOnTheIsland(/*acceptingTheTerms=*/true);
    EXPECT_EQ(Arrivals, std::vector<std::string>{"Core"});
    const std::string player = TheRun().Backend->GetUserId();
    EXPECT_TRUE(TheRun().Game->SharedPlayer.GetPlayer()->AcceptedTerms);
    EXPECT_TRUE(TheRun().Game->SharedPlayer.GetPlayer()->InitialDeviceCheck);

    // Quitting saves, so the next launch neither asks again nor makes another player.
    Game->BeginQuitting();
    RunUntil([this] { return !Game->IsSavingBeforeQuit(); });
    EXPECT_EQ(Game->LastSaveProblem(), std::nullopt);
    Game.reset();
    Arrivals.clear();
    Launch();
    ArriveOnTheIsland(/*acceptingTheTerms=*/false);
    EXPECT_EQ(TheRun().Backend->GetUserId(), player);
    EXPECT_EQ(Find("Accept", "PopUps"), nullptr);
}

// The title's first frame waits for no disk: the start-up keeps its login time at once, and the settings file has it
// from the frame after.
TEST_F(Startup, TheLoginTimeReachesTheSettingsFileInTheFrameAfterTheTitle) {
    const auto savedLoginTime = [this] {
        const std::optional<std::string> saved = Client.Files.Read("settings.json");
        return saved && saved->find(IGameContextManager::LoginTimeSettingKey) != std::string::npos;
    };
    Launch();
    RunFrames();
    EXPECT_EQ(ActiveScene(), "Loading");
    EXPECT_TRUE(Client.Outside.Settings.HasKey(IGameContextManager::LoginTimeSettingKey));
    EXPECT_FALSE(savedLoginTime());
    RunFrames();
    EXPECT_TRUE(savedLoginTime());
}

// A quit whose save fails leaves its reason for the shell, which then ends as a failure; a save that lands clears it.
TEST_F(Startup, AQuitWhoseSaveFailsTellsTheShellWhy) {
    Launch();
    ArriveOnTheIsland(/*acceptingTheTerms=*/true);
    Logged.Allow("PersistUserData failed");
    Logged.Allow("Failed to persist");
    Client.Http.SetOffline(true);
    Game->BeginQuitting();
    RunUntil([this] { return !Game->IsSavingBeforeQuit(); });
    EXPECT_EQ(Game->LastSaveProblem(), "Cannot connect to the server");

    Client.Http.SetOffline(false);
    Game->BeginQuitting();
    RunUntil([this] { return !Game->IsSavingBeforeQuit(); });
    EXPECT_EQ(Game->LastSaveProblem(), std::nullopt);
}

// Every dialog of a failed start quits the game once it is closed, and nothing after the failing step runs.
TEST_F(Startup, EachKindOfFailureShowsItsOwnDialogAndQuits) {
    struct Case {
        const char* Name;
        std::function<void()> Arrange;
        const char* Title;
        const char* Content; // the beginning of it
    };
    const Case cases[] = {
        {"no server", [this] { Client.Http.SetOffline(true); }, "No Connection", "Looks like we're stuck."},
        {"maintenance",
         [this] {
             Server.WriteTree("maintenance",
                              R"({"Status": 1, "AllowedUIDs": ["other"], "OverrideMessage": "Back at noon"})");
         },
         "Forest Maintenance", "Back at noon"},
        {"a refused version", [this] { Server.WriteTree("clientVersions/Active", R"(["0.0.1"])"); },
         "Client Version Outdated", "Your client is out of date."},
    };
    Logged.Allow("Error in commands");
    Logged.Allow("failed");
    Logged.Allow("Failed");
    Logged.Allow("RealtimeDatabaseAPI");
    Logged.Allow("Backend network issue");
    for (const Case& failure : cases) {
        SCOPED_TRACE(failure.Name);
        failure.Arrange();
        const int quitsBefore = Client.TimesQuit;
        Launch();
        AwaitObject("Content", "PopUps");
        EXPECT_EQ(TextOf("Title", "PopUps"), failure.Title);
        EXPECT_TRUE(TextOf("Content", "PopUps").starts_with(failure.Content)) << TextOf("Content", "PopUps");
        EXPECT_EQ(TextOf("Text", "Buttons"), "Okay");
        EXPECT_EQ(TextOf("LoadingText", "Loading"), "Game Unavailable!");
        EXPECT_EQ(TheRun().Game, nullptr);
        EXPECT_EQ(ActiveScene(), "Loading");
        // A failure that no dialog explains asks for a report too, before anything but the server's clients exists.
        EXPECT_EQ(DebugConsole::Current().ReportSheet() != nullptr, failure.Title == std::string("No Connection"));
        DebugConsole::Current().CancelReport();

        Tap("Text", "Buttons");
        EXPECT_EQ(Client.TimesQuit, quitsBefore + 1);
        EXPECT_TRUE(Game->IsQuitRequested());
        Game.reset();

        Client.Http.SetOffline(false);
        Server.WriteTree("maintenance", "null");
        Server.WriteTree("clientVersions/Active", R"(["*"])");
    }
}

TEST_F(Startup, MaintenanceLetsInThosePlayersThatItsListAllows) {
    Launch();
    ArriveOnTheIsland(/*acceptingTheTerms=*/true);
    const std::string player = TheRun().Backend->GetUserId();
    Game.reset();

    Server.WriteTree("maintenance", ReplaceAll(R"({"Status": 1, "AllowedUIDs": ["other", "ME"]})", "ME", player));
    Launch();
    RunUntil([this] { return ActiveScene() == "ContextChange"; }, 200);
    EXPECT_NE(TheRun().Game, nullptr);
}

// A login that lists no default context ends in the dialog, not on a loading screen that waits for ever.
TEST_F(Startup, AContextThatTheLoginDidNotListShowsTheDialog) {
    Pack->SetContext(R"({"Id": "Core", "IsDefaultContext": false, "Scene": "IdleLayer", "TutorialScene": "None"})");
    Logged.Allow("Error in commands");
    Launch();
    AwaitObject("Content", "PopUps");
    EXPECT_EQ(ActiveScene(), "ContextChange");
    EXPECT_EQ(TextOf("Title", "PopUps"), "No Connection");
    Tap("Text", "Buttons");
    EXPECT_TRUE(Game->IsQuitRequested());
}

// The default context opens its tutorial scene while the story runs and it has one; any other context, or none set, or
// the story turned off, opens the context's own scene.
TEST_F(Startup, TheDefaultContextOpensItsTutorialSceneWhileTheStoryRuns) {
    struct Case {
        const char* Name;
        const char* TutorialScene;
        bool IsStoryOff;
        const char* Scene;
    };
    const Case cases[] = {
        {"with a tutorial", "TutorialLayer", false, "TutorialLayer"},
        {"without one", "None", false, "IdleLayer"},
        {"with the story off", "TutorialLayer", true, "IdleLayer"},
    };
    Pack->SetContext(R"({"Id": "Event", "Scene": "IdleLayer", "TutorialScene": "TutorialLayer"})");
    for (const Case& start : cases) {
        SCOPED_TRACE(start.Name);
        Pack->SetContext(
            ReplaceAll(R"({"Id": "Core", "IsDefaultContext": true, "Scene": "IdleLayer", "TutorialScene": "T"})",
                       "\"T\"", std::string("\"") + start.TutorialScene + "\""));
        Client.Outside.Settings.SetInt("NarrativeDisabled", start.IsStoryOff ? 1 : 0);
        Launch();
        Game->GetEngine().GetTemplates().Define("Scenes/TutorialLayer", R"(<Object name="Tutorial"/>)");
        // The first start asks for the terms, and the switch below saves the answer.
        if (&start == &cases[0]) Tap("Accept", "PopUps");
        RunUntil([this] { return !Arrivals.empty(); }, 200);
        EXPECT_EQ(ActiveScene(), start.Scene);
        Arrivals.clear();
        if (&start != &cases[0]) {
            Game.reset();
            continue;
        }
        TheRun().Contexts->SetContext("Event", {});
        RunUntil([this] { return !Arrivals.empty(); }, 200);
        EXPECT_EQ(ActiveScene(), "IdleLayer") << "a context that is not the default has no tutorial";
        Game.reset();
        Arrivals.clear();
    }
}

// A reward granted during the start-up, as a purchase of the last session is when it is delivered again, asks for its
// box before the island and the box's presenter are there. The box shows once they are, and its collection ends the
// turn, so that the queue clears.
TEST_F(Startup, ARewardGrantedDuringTheStartUpShowsItsBoxOnTheIslandAndTheQueueClears) {
    Launch();
    Game->GetEngine().GetTemplates().Define("Scenes/IdleLayer",
                                            R"(<Object name="Island"><Use template="Rewards/RewardBox"/></Object>)");
    // The stand-in island has no bar of currencies for the gems to fly to, nor pictures for its pages.
    Logged.Allow("HardCurrency");
    Logged.Allow("Key () does not exist");
    Scope startUp;
    FrameLoop::Current().On(FramePhase::Update).Subscribe(startUp, [&] {
        auto* rewards = ServiceLocator::Get<IRewardService>();
        if (!rewards || !ServiceLocator::Get<IUserDataCache>()->IsPlayerDataLoaded()) return;
        startUp.EndScope();
        ASSERT_NE(ActiveScene(), "IdleLayer");
        rewards->ProcessRewardAction(RewardContext::InAppPurchase, RewardString("RR:G:Resource:R_HardCurrency:100"),
                                     {.ForceRewardBoxFlow = true});
    });
    ArriveOnTheIsland(/*acceptingTheTerms=*/true);
    ASSERT_TRUE(startUp.HasScopeEnded());
    const UIQueue& queue = *Resolve<UIQueue>();
    EXPECT_TRUE(queue.IsQueueInProgress());

    Tap("Skip", "RewardBox");
    Tap("Collect", "RewardBox");
    RunSeconds(2);
    EXPECT_FALSE(queue.IsQueueInProgress());
    EXPECT_EQ(queue.GetQueueCountForUIEventType(UIEventType::RewardBox), 0);
}

// A change made while the last upload is still on its way reaches the server by the time the next context is up, and
// is there on coming back.
TEST_F(Startup, ASwitchSavesWhatChangedEvenWhileAnUploadIsUnderWay) {
    Sheet("MergeObjectDefinition", R"([{"id": "MO_Seed1"}])");
    Launch();
    ArriveOnTheIsland(/*acceptingTheTerms=*/true);
    Client.Http.Inject({.Kind = HttpFaultKind::SlowReply, .Path = "/game/player", .Seconds = 3});
    TheRun().Cache->Persist({}, {}, /*force=*/true);
    RunFrames();
    ASSERT_TRUE(TheRun().Cache->IsPersisting());
    Services& game = *TheRun().Game;
    Logged.Allow("MergeButton"); // the reward flies to a board that this test does not show
    Logged.Allow("Get Asset");
    ASSERT_FALSE(
        game.Rewards.ProcessRewardAction(RewardContext::None, RewardString("RR:G:MergeObject:MO_Seed1:2")).HasError());

    TheRun().Contexts->SetContext("Event", {});
    RunUntil([this] { return Arrivals.size() == 2; }, 200);
    EXPECT_THAT(Server.ReadSave(TheRun().Backend->GetUserId())["Core/merge"], testing::HasSubstr("MO_Seed1"));
    TheRun().Contexts->SetContext("Core", {});
    RunUntil([this] { return Arrivals.size() == 3; }, 200);
    EXPECT_EQ(Arrivals, (std::vector<std::string>{"Core", "Event", "Core"}));
    EXPECT_EQ(game.Merge.GetMergeObjectBalance("MO_Seed1"), 2);
}

// Over mobile data the player is warned before the downloads, and goes on or quits; a device known to struggle gets
// the lower quality, once.
TEST_F(Startup, OverMobileDataThePlayerGoesOnOrQuitsBeforeTheDownloads) {
    Client.Local.Device.SetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    Client.Local.Device.SetGraphics("Mali-G78", 4096, 4096);
    Launch();
    Tap("Accept", "PopUps");
    AwaitObject("Content", "PopUps");
    EXPECT_EQ(TextOf("Title", "PopUps"), "Warning!");
    Tap("Text", "Buttons"); // Continue, the first
    ArriveOnTheIsland(/*acceptingTheTerms=*/false);
    EXPECT_EQ(TheRun().Game->SharedPlayer.GetPlayer()->QualityLevel,
              CheckPerformanceModeCommand::StrugglingDeviceQuality);
    EXPECT_EQ(Client.TelemetryEvents("NetworkConnectionCheck").at(0)["ApplicationInternetReachability"],
              "ReachableViaCarrierDataNetwork");
    RunSeconds(11); // the autosave keeps the acceptance

    ServerContext::Instance().ForceDisconnect(/*reloadOnly=*/true);
    AwaitObject("Content", "PopUps");
    const std::vector<GameObject*> buttons = ButtonsOfTheDialog();
    ASSERT_EQ(buttons.size(), 2u);
    RunSeconds(0.5);
    Tap(*buttons[1]); // Close game
    EXPECT_TRUE(Game->IsQuitRequested());
    EXPECT_EQ(ActiveScene(), "ContextChange");
}

// A profile that has played an account which its store no longer holds, as after a damaged or emptied database, is
// told so; nothing is made in its place, and the game begins again only when the player chooses to.
TEST_F(Startup, AStoreThatLostTheProfilesAccountIsToldAndBeginsAgainOnlyByChoice) {
    Client.Local.Settings.SetString(PlayedAccountKey, "an-account-the-store-lost");
    Logged.Allow("Error in commands");
    Logged.Allow("failed");
    for (const bool beginsAgain : {false, true}) {
        SCOPED_TRACE(beginsAgain ? "begins again" : "closes");
        const int quitsBefore = Client.TimesQuit;
        Launch();
        AwaitObject("Content", "PopUps");
        EXPECT_EQ(TextOf("Title", "PopUps"), "Your island is missing");
        EXPECT_TRUE(TextOf("Content", "PopUps").starts_with("This profile has played an island"));
        EXPECT_EQ(Client.Http.Count("/auth/create"), 0);
        const std::vector<GameObject*> buttons = ButtonsOfTheDialog();
        ASSERT_EQ(buttons.size(), 2u);
        EXPECT_EQ(buttons[0]->GetComponent<Label>()->Text(), "Continue");
        EXPECT_EQ(buttons[1]->GetComponent<Label>()->Text(), "Close the game");
        Tap(*buttons[beginsAgain ? 0 : 1]);
        if (!beginsAgain) {
            EXPECT_EQ(Client.TimesQuit, quitsBefore + 1);
            EXPECT_EQ(Client.Local.Settings.GetString(PlayedAccountKey), "an-account-the-store-lost");
            Game.reset();
        }
    }
    ArriveOnTheIsland(/*acceptingTheTerms=*/true);
    EXPECT_EQ(Client.Local.Settings.GetString(PlayedAccountKey), TheRun().Backend->GetUserId());
}

// A store whose copies of the save are the test's: the newest one reads the section that the game cannot.
struct CopiesOfTheSave final : ISaveStore {
    std::optional<Repair> TakeRepair() override { return std::nullopt; }
    bool PutBackCopyHolding(const std::string&) override { return false; }
    std::optional<std::int64_t> CopyReadingOtherwise(const std::string& userId, const std::string& section) override {
        return userId == Player && section == "Core/merge" ? std::optional(MadeAt) : std::nullopt;
    }
    bool PutBackCopyMadeAt(std::int64_t madeAt) override {
        PutBack.push_back(madeAt);
        Restore();
        return true;
    }

    std::string Player;
    std::int64_t MadeAt = 0;
    std::function<void()> Restore;
    std::vector<std::int64_t> PutBack;
};

// A part of the save that cannot be read, while a copy of the save holds it otherwise: the player is offered that copy
// and told how old it is, and taking it plays on from the copy.
TEST_F(Startup, ASaveThatCannotBeReadIsOfferedFromACopyThatCan) {
    Sheet("LocalizationDefinition", R"({"Errors": [
        {"Id": "LOC_ERROR_UNREADABLESAVE_BANNER", "Content": "Your save cannot be read"},
        {"Id": "LOC_ERROR_UNREADABLESAVE_OFFER", "Content": "The copy from {0} ago reads otherwise"}]})");
    Launch();
    ArriveOnTheIsland(/*acceptingTheTerms=*/true);
    CopiesOfTheSave copies;
    copies.Player = TheRun().Backend->GetUserId();
    const auto board = [&] { return Server.ReadSave(copies.Player).at("Core/merge"); };
    const std::string kept = board();
    const std::string token = TheRun().Backend->GetIdToken();
    const auto write = [&](const std::string& text) {
        const nlohmann::json body{{"Core/merge", text}};
        ASSERT_EQ(Server
                      .Handle({.Method = "POST",
                               .Path = "/game/player",
                               .Headers = {{"X-Client-Auth", token}},
                               .Body = body.dump()})
                      .Status,
                  200);
    };
    Game.reset();
    write("{\"cut");
    copies.MadeAt = TimeHelper::CurrentUTCTimeInMilliseconds() - 2 * 60 * 60 * 1000;
    copies.Restore = [&] { write(kept); };
    Client.Outside.SaveStore = &copies;
    Logged.Allow("cannot be read");
    Logged.Allow("Error in commands");

    Launch();
    AwaitObject("Content", "PopUps");
    EXPECT_EQ(TextOf("Title", "PopUps"), "Your save cannot be read");
    EXPECT_THAT(TextOf("Content", "PopUps"), testing::HasSubstr("The copy from 2h, 0m ago reads otherwise"));
    const std::vector<GameObject*> buttons = ButtonsOfTheDialog();
    ASSERT_EQ(buttons.size(), 2u);
    RunSeconds(0.5);
    Tap(*buttons[0]); // Continue
    AwaitObject("Accept", "PopUps");
    ArriveOnTheIsland(/*acceptingTheTerms=*/true);
    EXPECT_THAT(copies.PutBack, testing::ElementsAre(copies.MadeAt));
    EXPECT_EQ(board(), kept);
    Client.Outside.SaveStore = nullptr;
}

// After an update the account starts afresh, once; the same version keeps it.
TEST_F(Startup, ANewVersionOfTheGameResetsTheAccountOnce) {
    Launch();
    ArriveOnTheIsland(/*acceptingTheTerms=*/true);
    IStoredSettings& settings = Client.Outside.Settings;
    const std::string version = GameConfig::Get().ApplicationVersion;
    settings.SetString(MigratePlayerDataCommand::LastKnownAppVersionKey, version);
    EXPECT_EQ(Execute(std::make_shared<MigratePlayerDataCommand>(settings)), nullptr);
    EXPECT_EQ(Client.TimesQuit, 0);

    settings.SetString(MigratePlayerDataCommand::LastKnownAppVersionKey, "0.0.0");
    const std::exception_ptr error = Execute(std::make_shared<MigratePlayerDataCommand>(settings));
    EXPECT_THROW(std::rethrow_exception(error), MigratePlayerException);
    EXPECT_EQ(settings.GetString(MigratePlayerDataCommand::LastKnownAppVersionKey), version);
    RunUntil([this] { return Client.TimesQuit == 1; });
}

// Both scenes tell failures apart by their exact type; anything made from a known kind is "any other". Only the
// change of context knows a time-out, and only the start-up's texts go through the localization.
TEST(FailureTexts, GoByTheExactTypeOfTheFailure) {
    struct Derived : OperationCancelled {};
    struct Case {
        const char* Name;
        std::exception_ptr Error;
        const char* StartupTitle;
        const char* ContextChangeTitle;
        bool AsksForReport;
    };
    const Case cases[] = {
        {"maintenance", std::make_exception_ptr(MaintenanceException({.Status = MaintenanceMode::HardMaintenance})),
         "Oops!", "Oops!", false},
        {"a refused version", std::make_exception_ptr(ClientVersionException()), "LOC_ERROR_CLIENTVERSION_BANNER",
         "Client Version Outdated", false},
        {"a time-out", std::make_exception_ptr(OperationCancelled()), "LOC_ERROR_NOCONNECTION_BANNER",
         "Slow Connection", true},
        {"made from a time-out", std::make_exception_ptr(Derived()), "LOC_ERROR_NOCONNECTION_BANNER", "No Connection",
         true},
        {"anything else", std::make_exception_ptr(std::runtime_error("lost")), "LOC_ERROR_NOCONNECTION_BANNER",
         "No Connection", true},
        {"nothing known", std::make_exception_ptr(42), "LOC_ERROR_NOCONNECTION_BANNER", "No Connection", true},
        {"a save that cannot be read", std::make_exception_ptr(UnreadableSaveException("Core/merge")),
         "LOC_ERROR_UNREADABLESAVE_BANNER", "LOC_ERROR_UNREADABLESAVE_BANNER", true},
        {"a lost save", std::make_exception_ptr(LostSaveException("someone")), "LOC_ERROR_LOSTSAVE_BANNER",
         "No Connection", true},
    };
    for (const Case& failure : cases) {
        SCOPED_TRACE(failure.Name);
        EXPECT_EQ(StartupFailureText(failure.Error).Title, failure.StartupTitle);
        const FailureDialogText text = ContextChangeViewModel::FailureText(failure.Error);
        EXPECT_EQ(text.Title, failure.ContextChangeTitle);
        EXPECT_EQ(text.AsksForReport, failure.AsksForReport);
    }
}

// The main line and the download line count in whole percent, with two digits at least; a download that cannot tell
// its share shows none.
TEST(ContextChangeTexts, CountInWholePercent) {
    EXPECT_EQ(ContextChangeViewModel::MainProgressText(0.05f), "05%");
    EXPECT_EQ(ContextChangeViewModel::MainProgressText(0.257f), "26%");
    EXPECT_EQ(ContextChangeViewModel::MainProgressText(1), "100%");
    EXPECT_EQ(ContextChangeViewModel::DownloadProgressText(0.5f), "Downloading 50%");
    EXPECT_EQ(ContextChangeViewModel::DownloadProgressText(std::nanf("")), "Downloading 00%");
}

} // namespace
} // namespace vallowyn

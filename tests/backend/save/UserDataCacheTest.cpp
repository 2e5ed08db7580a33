/*
 * Drives the user data cache through loading, periodic and forced saves, and leaving the game,
 * against a test server whose uploads can be delayed, refused or lost. Three note services serve
 * as sections, and their Text is what the game holds at that moment. The cache compares it with
 * what the server has acknowledged and uploads the difference. Tests usually call Play first,
 * which leaves a saved player and empty records, then change a Text and look at Uploads, Tags or
 * the stored section.
 */
#include "backend/save/UserDataCache.h"

#include "backend/save/CryptoHelper.h"
#include "base/json/Json.h"
#include "base/reactive/MessageBroker.h"
#include "contracts/backend/SaveFailures.h"
#include "contracts/backend/ServerContext.h"
#include "contracts/ui/AppEvents.h"
#include "core/tags/Tags.h"
#include "support/FullDisk.h"
#include "support/ScratchFolder.h"
#include "support/backend/BackendTest.h"
#include "support/backend/NoteService.h"

namespace vallowyn {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::Eq;
using testing::IsEmpty;

// Uploads are recognised by a URL that ends this way. A load names its context after it, as in
// /game/player/Core, and so is not counted.
constexpr const char* SavePath = "/game/player";

class Saving : public BackendTest {
protected:
    // Both subscriptions are made before Start, so that nothing sent from the login onwards is
    // missed.
    explicit Saving(const std::filesystem::path& serverFolder = {}) : BackendTest(EmptyPack(), serverFolder) {
        Client.Http.Sent.Subscribe(Owner, [this](const HttpRequest& request) {
            if (request.Url.ends_with(SavePath)) Uploads.push_back(request.Body);
        });
        MessageBroker::Default().Subscribe<TagsReported>(
            Owner, [this](const TagsReported& signal) { Tags.push_back(signal.Tags.back()); });
        Start();
    }

    // The sections belong to the cache of the current run, so a test that calls NewRun has to call
    // this again before it loads.
    void Start() {
        LogIn();
        for (NoteService* service : {&Board, &Wallet, &Inbox}) Cache().AddSection(*service);
    }

    // Leaves a saved player in the default context, and no trace of how that came about.
    void Play() {
        LoadContext();
        // The first save may still be under way when the load returns. Clearing the records before
        // it ends would let its upload or tag turn up in the test proper.
        RunUntil([this] { return !Cache().IsPersisting(); });
        Uploads.clear();
        Tags.clear();
    }

    void Inject(HttpFaultKind kind, double seconds = 0) {
        Client.Http.Inject({.Kind = kind, .Path = SavePath, .Seconds = seconds});
    }

    void ExpectFailedSave() {
        Logged.Allow("Failed to persist");
        Logged.Allow("PersistUserData failed");
    }

    // Looked up on each call, because NewRun replaces the run and its cache with it.
    UserDataCache& Cache() { return Run().Cache; }

    // The three cover the kinds of section: Board is kept per context, as in "Core/board"; Wallet
    // is the same in all contexts, under "Shared/"; Inbox is managed, so it is loaded from the
    // save but left out of every upload.
    NoteService Board{"board"};
    NoteService Wallet{"wallet", /*isContextual=*/false};
    NoteService Inbox{"inbox", /*isContextual=*/false, /*isManaged=*/true};
    std::vector<std::string> Uploads;
    std::vector<std::string> Tags;
};

// The folder comes first, so that the server can keep its database there from the start.
struct WithScratchFolder {
    ScratchFolder Scratch;
};

// Bases are constructed in the order they are listed, so the folder exists when its path is passed
// to Saving, and it is destroyed only after Saving is. As a member it would come too late.
class SavingOnDisk : WithScratchFolder, public Saving {
protected:
    SavingOnDisk() : Saving(Scratch.Path()) {}
};

TEST(CryptoHelper, HashesTextAsPairsOfHexadecimalDigits) {
    EXPECT_EQ(CryptoHelper::GenerateHash("abc"),
              "BA-78-16-BF-8F-01-CF-EA-41-41-40-DE-5D-AE-22-23-B0-03-61-A3-96-17-7A-9C-B4-10-FF-61-F2-00-15-AD");
    // An empty text gives an empty hash, not the SHA-256 digest of zero bytes.
    EXPECT_EQ(CryptoHelper::GenerateHash(""), "");
}

TEST_F(Saving, ANewPlayersDefaultsAreOnTheServerBeforeTheGameStarts) {
    LoadContext();

    // One flat object carries the changed sections, each under its group and key. The inbox is
    // missing because it is managed.
    EXPECT_THAT(Uploads, ElementsAre(R"({"Core/board":"new","Shared/wallet":"new"})"));
    EXPECT_EQ(SavedSection("Core/board"), "new");
    EXPECT_EQ(Cache().PlayerCreatedAt(), StartTimeMs / 1000);
}

TEST_F(Saving, LoadsEverySectionThenRunsThePostLoadStepsThenInitialises) {
    std::vector<std::string> steps;
    for (NoteService* service : {&Board, &Wallet, &Inbox}) service->OnStep = [&](auto step) { steps.push_back(step); };
    Cache().AddInitializableService(Wallet);
    Cache().SetCurrentGameContext("Core");

    // The three sections arrive in different forms: an object is handed to its service as compact
    // JSON text, null counts as absent and leads to defaults, and a string is passed on without
    // its quotes.
    Await(Cache().LoadPlayerData(FromJson<UserDataResponse>(
        R"({"createdAt": 77, "data": {"Core": {"board": {"a": [1, 2]}}, "Shared": {"wallet": null, "inbox": "x y"}}})")));

    // No post-load step runs until every section has its data, so such a step may rely on the
    // other services. Only the service registered for it is initialised.
    EXPECT_THAT(steps, ElementsAre("board load", "wallet create", "inbox load", "board post", "wallet post",
                                   "inbox post", "wallet initialize"));
    EXPECT_EQ(Board.Text, R"({"a":[1,2]})");
    EXPECT_EQ(Inbox.Text, "x y");
    EXPECT_EQ(Cache().PlayerCreatedAt(), 77);
    // The wallet counts as changed, since its defaults were created here and the server has yet to
    // see them. The board was loaded and so appears only when unchanged sections are asked for.
    EXPECT_THAT(Cache().GetDataForPersistence(false).Sections.Keys(), ElementsAre("Shared/wallet"));
    EXPECT_THAT(Cache().GetDataForPersistence(true).Sections.Keys(), ElementsAre("Core/board", "Shared/wallet"));
}

// A section that contexts used to keep apart loads once as the one shared section, which is then sent; once the save
// holds that, what the contexts still hold is left alone.
TEST_F(Saving, FoldsASharedSectionThatAnOlderSaveKeepsInItsContexts) {
    std::vector<std::map<std::string, std::string>> asked;
    // The fold gets the section's text from each context that has one, keyed by context. A value
    // stored as an object arrives as JSON text, like any other section.
    Wallet.Fold = [&](const std::map<std::string, std::string>& byContext) -> std::optional<std::string> {
        asked.push_back(byContext);
        return byContext.at("Core") + "+" + byContext.at("Event");
    };
    Cache().SetCurrentGameContext("Core");

    Await(Cache().LoadPlayerData(FromJson<UserDataResponse>(
        R"({"data": {"Core": {"board": "b", "wallet": "home"}, "Event": {"wallet": {"a": 1}}, "Shared": {}}})")));
    EXPECT_EQ(Wallet.Text, R"(home+{"a":1})");
    EXPECT_EQ(Board.Text, "b");
    // The folded text is not yet on the server in its shared place, so it must count as changed.
    EXPECT_THAT(Cache().GetDataForPersistence(false).Sections.Keys(), ElementsAre("Shared/wallet"));

    Await(Cache().LoadPlayerData(FromJson<UserDataResponse>(
        R"({"data": {"Core": {"wallet": "home"}, "Event": {"wallet": "away"}, "Shared": {"wallet": "one"}}})")));
    EXPECT_EQ(Wallet.Text, "one");
    EXPECT_EQ(asked.size(), 1u);

    // A contextual section is never folded, and a fold that finds nothing to keep leaves the defaults.
    Wallet.Fold = [](const auto&) { return std::nullopt; };
    Board.Fold = [](const auto&) { return std::optional<std::string>("folded"); };
    Await(Cache().LoadPlayerData(FromJson<UserDataResponse>(R"({"data": {"Event": {"wallet": "x", "board": "y"}}})")));
    EXPECT_EQ(Wallet.Text, NoteService::DefaultText);
    EXPECT_EQ(Board.Text, NoteService::DefaultText);
}

// A report of the failure names the section, with the reader's own words; the sections after it are not loaded.
TEST_F(Saving, ASectionThatCannotBeReadStopsTheLoadAndIsNamedInTheFailure) {
    Board.OnStep = [](const std::string& step) {
        if (step == "board load") throw JsonError("Malformed JSON: parse error at line 1, column 9.");
    };
    Cache().SetCurrentGameContext("Core");

    const Task<bool> load = Cache().LoadPlayerData(
        FromJson<UserDataResponse>(R"({"data": {"Core": {"board": "{\"cut"}, "Shared": {"wallet": "kept"}}})"));
    EXPECT_THAT([&] { Await(load); },
                testing::ThrowsMessage<UnreadableSaveException>(testing::StrEq(
                    "The save's section Core/board cannot be read: Malformed JSON: parse error at line 1, column 9.")));
    // The board is registered first, so its failure comes before the wallet is touched: the wallet
    // has neither the saved text nor its defaults.
    EXPECT_EQ(Wallet.Text, "");
    // After a failed load there is nothing to save, even when unchanged sections are asked for.
    // Otherwise half-loaded services could overwrite the player's save.
    EXPECT_THAT(Cache().GetDataForPersistence(true).Sections.Keys(), IsEmpty());
}

TEST_F(Saving, ASectionKeyCanBeTakenOnlyOnce) {
    NoteService twin("board");
    EXPECT_THROW(Cache().AddService<IPersistableService>(twin), std::logic_error);
    // The refused service must not remain in the locator either, where others would find it
    // although it is not saved.
    EXPECT_FALSE(ServiceLocator::IsRegistered<IPersistableService>());
}

TEST_F(Saving, EveryTenSecondsSendsWhatHasChangedAndNothingElse) {
    Play();
    RunSeconds(10);
    EXPECT_THAT(Uploads, IsEmpty());
    // A periodic save with nothing to send still reports success, though it makes no request.
    EXPECT_THAT(Tags, ElementsAre("SavedGameSuccess"));

    Board.Text = R"({"tiles":3})";
    Inbox.Text = "mail";
    RunSeconds(30);
    // Three save intervals pass but only one upload is made: the board is sent once, and the
    // inbox's change does not count.
    EXPECT_THAT(Uploads, ElementsAre(R"({"Core/board":"{\"tiles\":3}"})"));
}

TEST_F(Saving, AChangeMadeDuringAnUploadIsSentByTheNext) {
    Play();
    Board.Text = "first";
    // The text is taken as soon as the save starts, so this upload carries "first". Its success
    // may acknowledge only that text; marking the section as saved with its present text would
    // lose "second".
    const Task<bool> upload = Client.Save();
    Board.Text = "second";
    Await(upload);

    RunSeconds(10);
    EXPECT_EQ(SavedSection("Core/board"), "second");
}

TEST_F(Saving, WaitsForEveryStopReasonToClearUnlessItIsForced) {
    Play();
    Await(Cache().DisablePersistence(PersistStoppedBy::Narrative));
    Await(Cache().DisablePersistence(PersistStoppedBy::DebugPanel));
    // Each reason is cleared separately, so DebugPanel still holds saving back. Neither the loss
    // of focus, the command nor the timer gets through, and the command reports no error.
    Cache().EnablePersistence(PersistStoppedBy::Narrative);

    Board.Text = "held";
    MessageBroker::Default().Publish(AppFocusChangedEvent{false});
    EXPECT_FALSE(Execute(std::make_shared<PersistUserDataCommand>(Cache(), Run().Api)));
    RunSeconds(20);
    EXPECT_THAT(Uploads, IsEmpty());

    Save();
    EXPECT_EQ(SavedSection("Core/board"), "held");

    Board.Text = "free";
    Cache().EnablePersistence(PersistStoppedBy::DebugPanel);
    RunSeconds(10);
    EXPECT_EQ(SavedSection("Core/board"), "free");
}

TEST_F(Saving, StoppingWaitsForTheUploadUnderWayButOnlyForTenSeconds) {
    Play();
    // With a reply after 3 seconds the wait ends with the upload. With one after 20 it is given up
    // at 10 and cancelled, which the 2 + 9 = 11 seconds run below are enough to show. Saving is
    // stopped in both cases.
    for (const auto& [seconds, status] : {std::pair(3, TaskStatus::Succeeded), {20, TaskStatus::Cancelled}}) {
        Board.Text += "!";
        Inject(HttpFaultKind::SlowReply, seconds);
        const Task<bool> upload = Client.Save();

        const Task<> stopping = Cache().DisablePersistence(PersistStoppedBy::Narrative);
        RunSeconds(2);
        EXPECT_TRUE(stopping.IsPending() && Cache().IsFlushing());
        RunSeconds(9);
        EXPECT_EQ(stopping.Status(), status);
        EXPECT_TRUE(Cache().IsStopped() && !Cache().IsFlushing());
        // Giving up the wait does not abort the upload. It is seen through to its end, so that the
        // next round or the teardown does not meet it.
        Await(upload);
    }
}

TEST_F(Saving, AFailedUploadIsReportedAndSentAgain) {
    Play();
    ExpectFailedSave();
    for (const auto kind : {HttpFaultKind::Refusal, HttpFaultKind::EmptyBody, HttpFaultKind::GatewayTimeout}) {
        Logged.Allow("APITimedOut");
        Board.Text += "!";
        Inject(kind);
        EXPECT_FALSE(Await(Client.Save()));
        EXPECT_EQ(Tags.back(), "SavedGameError");

        // The text has not changed since the failure. It is sent again because a section counts as
        // saved only once the server has acknowledged it.
        RunSeconds(10);
        EXPECT_EQ(SavedSection("Core/board"), Board.Text);
    }
}

TEST_F(SavingOnDisk, AFullDiskFailsTheSaveInThePlayersWordsAndKeepsTheStoredSave) {
    Play();
    Board.Text = "merged";
    Save();
    Server.Settle();
    Logged.Allow("The server failed: The server's database cannot be saved, as the disk is full");
    Logged.Allow("Could not save your progress");
    Logged.Allow("PersistUserData failed");

    Board.Text = "merged again";
    std::vector<std::string> errors;
    {
        // The disk is full only within this block; the save after it finds room again.
        const FullDisk full;
        for (int attempt = 0; attempt < 2; ++attempt) {
            Cache().Persist({}, [&](const std::string& error) { errors.push_back(error); }, /*force=*/true);
            // Waiting for each error keeps the two attempts apart, so that two separate failures
            // are seen to bring up a single notice.
            RunUntil([&] { return errors.size() == std::size_t(attempt) + 1; });
        }
    }
    // The player hears once that saving is paused, and once that it has resumed.
    const auto titles = [this] {
        std::vector<std::string> shown;
        for (const auto& entry : Client.Dialog.Shown) shown.push_back(entry.Title + " " + entry.Content);
        return shown;
    };
    EXPECT_THAT(titles(), ElementsAre("LOC_SAVE_PAUSED_BANNER LOC_SAVE_PAUSED_COPY"));
    EXPECT_THAT(errors, Each(Eq("Could not save your progress: the disk is full.")));
    EXPECT_TRUE(Logged.Saw("Could not save your progress: the disk is full."));
    EXPECT_EQ(Tags.back(), "SavedGameError");
    EXPECT_EQ(Cache().LastSaveProblem(), "Could not save your progress: the disk is full.");
    // The failed write must leave the stored save as it was, neither cut short nor replaced.
    EXPECT_EQ(SavedSection("Core/board"), "merged");

    Save();
    EXPECT_EQ(SavedSection("Core/board"), "merged again");
    EXPECT_EQ(Cache().LastSaveProblem(), std::nullopt);
    EXPECT_THAT(titles(), ElementsAre("LOC_SAVE_PAUSED_BANNER LOC_SAVE_PAUSED_COPY",
                                      "LOC_SAVE_RESUMED_BANNER LOC_SAVE_RESUMED_COPY"));
}

TEST_F(Saving, ASectionThatChangesBackAfterALostReplyIsStillSent) {
    Play();
    ExpectFailedSave();
    Wallet.Text = "spent";
    Inject(HttpFaultKind::LostReply);
    ASSERT_FALSE(Await(Client.Save()));
    ASSERT_EQ(SavedSection("Shared/wallet"), "spent");

    // This is the text the server last acknowledged, but the server really holds "spent". A cache
    // that compared only with the last acknowledged text would see no change and leave the wrong
    // value there.
    Wallet.Text = NoteService::DefaultText;
    Save();
    EXPECT_EQ(SavedSection("Shared/wallet"), NoteService::DefaultText);
}

TEST_F(Saving, ASlowUploadNeverLandsOnTopOfANewerOne) {
    Play();
    ExpectFailedSave();
    // At 5 seconds the slow request still succeeds; at 90 it fails on the client's timeout while
    // it is still on its way.
    for (const double seconds : {5.0, 90.0}) {
        Board.Text = "older";
        Inject(HttpFaultKind::SlowRequest, seconds);
        const Task<bool> slow = Client.Save();

        Board.Text = "newer";
        Save();
        // The result can be read without waiting, because the newer save finishes only after the
        // older one has settled.
        EXPECT_EQ(slow.Result(), seconds < 61);
        // Gives the request of 90 seconds time to reach the server, where it must not replace
        // "newer".
        RunSeconds(60);
        EXPECT_EQ(SavedSection("Core/board"), "newer");
    }
}

TEST_F(Saving, AServiceThatThrowsFailsOneSaveAndNotThoseAfterIt) {
    struct Fickle : IPersistableService {
        std::string GetPersistenceKey() const override { return "fickle"; }
        void LoadStaticData(const StaticDataContext&) override {}
        Task<> LoadUserData(std::string) override { return CompletedTask(); }
        Task<> CreateDefaultUserData() override { return CompletedTask(); }
        Task<> PostLoadUserData() override { return CompletedTask(); }
        std::string GetDataForPersistence() override { return Throws ? throw std::runtime_error("No.") : "fine"; }
        bool Throws = false;
    } fickle;
    Cache().AddSection(fickle);
    // Loading comes after the extra section is added, so that its defaults are saved and it takes
    // part in the saves below.
    Play();
    ExpectFailedSave();

    fickle.Throws = true;
    EXPECT_FALSE(Await(Client.Save()));
    fickle.Throws = false;
    // The exception must not leave the cache believing that a save is still under way, or this one
    // would never get its turn.
    EXPECT_TRUE(Await(Client.Save()));
}

TEST_F(Saving, LeavingDuringAnUploadSavesAfterIt) {
    Play();
    const std::function<void()> waysToLeave[] = {
        [] { MessageBroker::Default().Publish(AppFocusChangedEvent{false}); },
        [] { MessageBroker::Default().Publish(AppQuitEvent()); },
        [this] { std::make_shared<PersistUserDataCommand>(Cache(), Run().Api)->Execute(); }};
    for (const auto& leave : waysToLeave) {
        Board.Text = "older";
        Inject(HttpFaultKind::SlowReply, 1);
        // This upload carries "older" and its reply takes a second, so each way of leaving meets a
        // save in progress. The request made then has to be kept and carried out afterwards, not
        // dropped as a duplicate.
        Cache().Persist();

        Board.Text = "last move";
        leave();
        RunUntil([this] { return !Cache().IsPersisting(); });
        EXPECT_EQ(SavedSection("Core/board"), "last move");
    }
}

TEST_F(Saving, AFailedFirstSaveIsMadeUpForWhenThePlayerLeaves) {
    ExpectFailedSave();
    Inject(HttpFaultKind::Refusal);
    LoadContext();
    EXPECT_TRUE(Logged.Saw("Timed out waiting for user data to persist"));
    // Until a first save has succeeded, ordinary saving stays closed. Losing the focus still makes
    // the attempt, and its success opens it.
    EXPECT_FALSE(Cache().CanPersist());

    MessageBroker::Default().Publish(AppFocusChangedEvent{false});
    RunFrames(10);
    EXPECT_EQ(SavedSection("Core/board"), "new");
    EXPECT_TRUE(Cache().CanPersist());
}

TEST_F(Saving, ASaveForcedDuringASwitchWaitsForTheNewContextsSections) {
    Play();
    Board.Text = "core board";
    Save();

    const Task<bool> switching = Client.LoadContext("Event");
    // The switch is under way, so the board may hold either context's text. Saving at once could
    // put the Core board under Event or the new defaults over Core, which the two last checks rule
    // out.
    const Task<bool> forced = Client.Save();
    EXPECT_TRUE(Await(forced));
    EXPECT_TRUE(Await(switching));

    EXPECT_EQ(SavedSection("Event/board"), "new");
    EXPECT_EQ(SavedSection("Core/board"), "core board");
}

TEST_F(Saving, AnEmptyReplyToTheLoadIsNotANewPlayer) {
    Play();
    Board.Text = "progress";
    Save();

    Client.NewRun();
    Start();
    Client.Http.Inject({.Kind = HttpFaultKind::EmptyBody, .Path = "/game/player/Core"});
    Board.Text = "whatever was in memory";
    // Were the empty reply taken for a new player, defaults would be created and then saved over
    // "progress". The load fails instead.
    EXPECT_FALSE(Await(Client.LoadContext()));

    // Even a forced save is refused while no load has succeeded, since what is in memory did not
    // come from the player's save.
    EXPECT_FALSE(Await(Client.Save()));
    EXPECT_EQ(SavedSection("Core/board"), "progress");
}

TEST_F(Saving, AResetAccountStopsSavingAndForgetsItsSettingsWhenTheNoticeCloses) {
    Play();
    Logged.Allow("Call failed");
    Client.Local.Settings.SetInt("Volume", 3);
    // Both codes stop saving and show a notice, but only Reset clears the local settings, and not
    // before its notice is closed.
    for (const std::string code : {"Modified", "Reset"}) {
        Board.Text = code;
        Server.InterruptPlayer(UserId(), code);
        Save();

        EXPECT_TRUE(Cache().IsStopped());
        EXPECT_EQ(Client.Dialog.Shown.back().Title, "Account " + code);
    }
    EXPECT_EQ(Client.TimesQuit, 0);

    Client.Dialog.Shown[0].Answer(DialogButtons::Ok);
    EXPECT_TRUE(Client.Local.Settings.HasKey("Volume"));
    // Cancel has the same effect as Ok: any answer closes the game, and here it clears the
    // settings as well.
    Client.Dialog.Shown[1].Answer(DialogButtons::Cancel);
    EXPECT_FALSE(Client.Local.Settings.HasKey("Volume"));
    EXPECT_EQ(Client.TimesQuit, 2);
}

TEST_F(Saving, NothingIsSavedOnceTheRunHasBeenTornDown) {
    Play();
    int restarts = 0;
    MessageBroker::Default().Subscribe<ForceRestartEvent>(Owner, [&] { ++restarts; });

    Board.Text = "unsaved";
    // After this neither the quit event nor the timer may save, as the run that held the data is
    // gone. The restart is announced once and the game reloads instead of quitting.
    ServerContext::Instance().ForceDisconnect(/*reloadOnly=*/true);
    MessageBroker::Default().Publish(AppQuitEvent());
    RunSeconds(20);

    EXPECT_THAT(Uploads, IsEmpty());
    EXPECT_EQ(std::tuple(restarts, Client.TimesReloaded, Client.TimesQuit), std::tuple(1, 1, 0));
}

TEST_F(Saving, ADevelopersResetLeavesNothingBehindEvenWithAnUploadUnderWay) {
    Play();
    Run().Contexts.CompleteSocialTutorial();
    Board.Text = "late";
    // The upload is still on its way when the reset begins. The 20 seconds below let it arrive,
    // and it must not bring the deleted save back.
    Inject(HttpFaultKind::SlowRequest, 2);
    Cache().Persist();

    Cache().DebugClearData();
    RunSeconds(20);

    EXPECT_THAT(Server.ReadSave(UserId()), IsEmpty());
    EXPECT_FALSE(Run().Contexts.IsSocialTutorialCompleted());
    EXPECT_EQ(Client.TimesQuit, 1);
}

TEST_F(Saving, ADevelopersOverwriteReplacesTheWholeSaveAtTheNextStart) {
    Play();
    // The state is only kept in the local settings here, and the game quits. The next start loads
    // it in place of the server's save.
    Cache().DebugOverwriteState(R"({"data": {"Core": {"board": "theirs"}, "Shared": {"wallet": "rich"}}})");
    EXPECT_EQ(Client.TimesQuit, 1);

    Client.NewRun();
    Start();
    LoadContext();
    // The overwritten sections reach the server through an ordinary save.
    Save();

    EXPECT_EQ(SavedSection("Core/board"), "theirs");
    EXPECT_EQ(SavedSection("Shared/wallet"), "rich");
    // The stored state is used once. If the key stayed, each later start would throw away the
    // progress made since.
    EXPECT_FALSE(Client.Local.Settings.HasKey(IUserDataCache::DebugOverwriteUserDataKey));
}

} // namespace
} // namespace vallowyn

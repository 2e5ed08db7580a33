/*
 * Starts the game repeatedly against a scripted content server and checks which sheets are
 * downloaded, cached and turned into tables. The stored settings outlive each run, so one start
 * finds the texts and hashes that the previous one saved; most tests change a sheet, damage the
 * cache or inject a fault between two starts. Downloads lists the requests of the latest start
 * only, while HTTP counts and telemetry build up over the whole test. The last tests use the
 * downloader and the cache tool without loading a game context.
 */
#include "backend/staticdata/StaticDataManager.h"
#include "core/staticdata/CoreDefinitions.h"
#include "support/backend/BackendTest.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using testing::UnorderedElementsAre;

constexpr const char* TagSheetPath = "/content/Core/TagDefinition.json";

class Sheet : public BackendTest {
protected:
    Sheet() {
        Pack->SetSheet("Core", "TagDefinition", R"([{"Id": "Leaf"}])");
        // LocalizationDefinition exists in both folders with different keys, so the loaded ids
        // reveal which one was used. The tests expect "Common", the one from Shared.
        Pack->SetSheet("Core", "LocalizationDefinition", R"({"Own": []})");
        Pack->SetSheet("Shared", "LocalizationDefinition", R"({"Common": []})");
        Client.Http.Sent.Subscribe(Owner, [this](const HttpRequest& request) {
            const std::size_t folder = request.Url.find("/content/");
            if (folder != std::string::npos) Downloads.push_back(request.Url.substr(folder + 9));
        });
    }

    // Replaces the run but not the settings, which is how the cache carries over. The result tells
    // whether the context could be loaded.
    bool StartGame() {
        Downloads.clear();
        Client.NewRun();
        LogIn();
        return Await(Client.LoadContext());
    }

    template <class Definition>
    std::vector<std::string> Ids() {
        return Run().Contexts.GetCurrentContext().GetDefinitions<Definition>().Keys();
    }

    void AnswerTagSheetWith(HttpResponse reply) {
        Client.Http.Inject(
            {.Kind = HttpFaultKind::CannedReply, .Path = TagSheetPath, .Times = HttpFault::Always, .Reply = reply});
    }

    // A manifest that was never stored reads as an empty object, so callers can ask for a hash
    // without checking first.
    JsonValue StoredHashes() { return JsonValue::Parse(Settings.GetString("StaticData_Manifest.Core").value_or("{}")); }

    IStoredSettings& Settings = Client.Local.Settings;
    const std::string TagKey = "StaticData_Data_Core_TagDefinition";
    std::vector<std::string> Downloads;
};

TEST_F(Sheet, IsDownloadedOnlyWhenItHasChanged) {
    ASSERT_TRUE(StartGame());
    EXPECT_THAT(Downloads, UnorderedElementsAre("Core/TagDefinition.json", "Shared/LocalizationDefinition.json"));

    ASSERT_TRUE(StartGame());
    EXPECT_THAT(Downloads, IsEmpty());
    EXPECT_THAT(Ids<TagDefinition>(), ElementsAre("Leaf"));
    EXPECT_THAT(Ids<LocalizationDefinition>(), ElementsAre("Common"));
    // Still two events after two starts: the start that was served from the cache adds none.
    EXPECT_THAT(Client.TelemetryEvents("StaticDataDownloaded"), SizeIs(2));

    Pack->SetSheet("Core", "TagDefinition", R"([{"Id": "Twig"}])");
    ASSERT_TRUE(StartGame());
    EXPECT_THAT(Downloads, ElementsAre("Core/TagDefinition.json"));
    EXPECT_THAT(Ids<TagDefinition>(), ElementsAre("Twig"));
}

TEST_F(Sheet, ThatIsDamagedOrMissingInTheCacheIsDownloadedAgain) {
    ASSERT_TRUE(StartGame());
    // In order: text cut off in the middle, valid JSON that is not a sheet, a missing text, and an
    // unreadable manifest. Every start has to repair the cache, or the next mishap would not begin
    // from a good state.
    const std::function<void()> mishaps[] = {
        [this] { Settings.SetString(TagKey, R"([{"Id": "Le)"); }, [this] { Settings.SetString(TagKey, "null"); },
        [this] { Settings.DeleteKey(TagKey); }, [this] { Settings.SetString("StaticData_Manifest.Core", "{"); }};
    for (const auto& mishap : mishaps) {
        mishap();
        ASSERT_TRUE(StartGame());
        // Contains is used because the manifest also holds the hash of the localization sheet, so
        // losing it can bring down more than this one.
        EXPECT_THAT(Downloads, testing::Contains("Core/TagDefinition.json"));
        EXPECT_THAT(Ids<TagDefinition>(), ElementsAre("Leaf"));
    }
}

TEST_F(Sheet, ThatDoesNotFitItsTypeLeavesItWithoutATableAndTheGameStarts) {
    // Two rows share an Id, which makes the whole table fail to parse. The start still succeeds,
    // and looking the table up by name finds nothing.
    Pack->SetSheet("Core", "TagDefinition", R"([{"Id": "Twin"}, {"Id": "Twin"}])");
    ASSERT_TRUE(StartGame());
    EXPECT_TRUE(Logged.Saw("Unable to parse: TagDefinition"));
    EXPECT_FALSE(Run().Contexts.GetCurrentContext().GetDefinitions("TagDefinition"));
}

TEST_F(Sheet, IsTriedThreeTimesInEachOfTwoPassesUnlessTheServerHasNone) {
    Logged.Allow("Unable to deserialize local data. Failed to fetch content for TagDefinition.");
    AnswerTagSheetWith({500, ""});
    EXPECT_FALSE(StartGame());
    // Three tries in each of two passes make 6.
    EXPECT_EQ(Client.Http.Count(TagSheetPath), 6);
    EXPECT_THAT(Client.TelemetryEvents("StaticDataLoadFailure"), SizeIs(8));
    EXPECT_FALSE(StoredHashes().Contains("TagDefinition"));

    const JsonValue report = Client.TelemetryEvents("APIError").at(0);
    EXPECT_EQ(std::tuple(report["Host"], report["Path"], report["File"]),
              std::tuple("server.test", "/content/Core/", "TagDefinition.json"));

    Client.Http.ClearFaults();
    AnswerTagSheetWith({404, ""});
    EXPECT_FALSE(StartGame());
    // The count goes on from 6, so the 404 cost only two requests, one for each pass: a sheet the
    // server does not have is not tried again within a pass.
    EXPECT_EQ(Client.Http.Count(TagSheetPath), 8);
    EXPECT_TRUE(Logged.Saw("Failed to fetch remote content for TagDefinition: ."));

    Client.Http.ClearFaults();
    // Five refusals use up the first pass and two tries of the second, so the sixth and last try
    // gets through.
    Client.Http.Inject({.Kind = HttpFaultKind::Refusal, .Path = TagSheetPath, .Times = 5});
    EXPECT_TRUE(StartGame());
}

// One sheet lost on a flaky connection costs the next pass, or the next start, only that sheet.
TEST_F(Sheet, ThatTimesOutIsTheOnlyOneAskedForAgain) {
    Logged.Allow("Failed to fetch remote content for TagDefinition: TimedOut.");
    Logged.Allow("Unable to deserialize local data. Failed to fetch content for TagDefinition.");
    // A time-out is not retried within its pass. One silence is made good by the second pass and
    // leaves nothing to fetch later; two silences use up both passes, so that start fails and the
    // next one fetches the tag sheet alone.
    const struct {
        int Silences;
        bool FirstStarts;
        std::vector<std::string> NextDownloads;
    } cases[] = {{1, true, {}}, {2, false, {"Core/TagDefinition.json"}}};
    for (const auto& [silences, firstStarts, nextDownloads] : cases) {
        SCOPED_TRACE(silences);
        // Without its manifest the cache left by the previous case is not trusted, so both sheets
        // are downloaded afresh.
        Settings.DeleteKey("StaticData_Manifest.Core");
        Client.Http.Inject({.Kind = HttpFaultKind::Silence, .Path = TagSheetPath, .Times = silences});
        EXPECT_EQ(StartGame(), firstStarts);
        EXPECT_THAT(Downloads, UnorderedElementsAre("Core/TagDefinition.json", "Shared/LocalizationDefinition.json",
                                                    "Core/TagDefinition.json"));
        Client.Http.ClearFaults();

        ASSERT_TRUE(StartGame());
        EXPECT_EQ(Downloads, nextDownloads);
        EXPECT_THAT(Ids<TagDefinition>(), ElementsAre("Leaf"));
        EXPECT_THAT(Ids<LocalizationDefinition>(), ElementsAre("Common"));
    }
}

TEST_F(Sheet, ThatFailsToDownloadKeepsItsOldTextAndHash) {
    Logged.Allow("Unable to deserialize local data. Failed to fetch content for TagDefinition.");
    ASSERT_TRUE(StartGame());
    const std::string oldText = *Settings.GetString(TagKey);
    const JsonValue oldHashes = StoredHashes();

    Pack->SetSheet("Core", "TagDefinition", R"([{"Id": "Twig"}])");
    Pack->SetSheet("Shared", "LocalizationDefinition", R"({"Shared": []})");
    AnswerTagSheetWith({500, ""});
    EXPECT_FALSE(StartGame());
    // Text and hash have to stay a pair. If the new hash were saved beside the old text, the next
    // start would take the outdated sheet for current and never fetch "Twig".
    EXPECT_EQ(Settings.GetString(TagKey), oldText);
    EXPECT_EQ(StoredHashes()["TagDefinition"], oldHashes["TagDefinition"]);
    EXPECT_NE(StoredHashes()["LocalizationDefinition"], oldHashes["LocalizationDefinition"]);
    // The sheet comes from the Shared folder but is cached under the Core context that uses it. It
    // is saved although the other sheet failed.
    EXPECT_THAT(*Settings.GetString("StaticData_Data_Core_LocalizationDefinition"), testing::HasSubstr("Shared"));

    Client.Http.ClearFaults();
    ASSERT_TRUE(StartGame());
    EXPECT_THAT(Downloads, ElementsAre("Core/TagDefinition.json"));
    EXPECT_THAT(Ids<TagDefinition>(), ElementsAre("Twig"));
    EXPECT_THAT(Ids<LocalizationDefinition>(), ElementsAre("Shared"));
}

TEST_F(Sheet, IsGivenUpThirtySecondsAfterItsLastProgress) {
    // Never answers; it only keeps the progress callback and a watch on the owner's scope, so the
    // test decides when progress is reported.
    struct Trickle : IHttpClient {
        void Send(Scope& owner, HttpRequest request, std::function<void(HttpResponse)>) override {
            Exchange = owner.WatchScope();
            Report = request.OnProgress;
        }
        Lifetime Exchange;
        std::function<void(float)> Report;
    } http;
    StaticDataAPI getter(http, nullptr);

    const auto download = getter.Get("https://cdn.test/sheet.json");
    RunSeconds(25);
    http.Report(0.4f);
    RunSeconds(25);
    // Reports the same 0.4 again, which does not count as progress. The limit still runs from the
    // first report, 25 seconds ago, and the 6 seconds below bring it to 31.
    http.Report(0.4f);
    EXPECT_TRUE(download.IsPending());

    RunSeconds(6);
    EXPECT_TRUE(download.Result().HasError(StaticDataAPI::ErrorCodes::TimedOut));
    // The time-out also has to end the scope that owns the exchange, so that the abandoned request
    // does not linger.
    EXPECT_FALSE(http.Exchange.IsAlive());
}

TEST_F(Sheet, ThatCannotBeReachedForOverThirtySecondsEndsTheRun) {
    Client.Http.SetOffline(true);
    EXPECT_ANY_THROW(Await(Run().SheetGetter.Get("http://server.test/a")));
    EXPECT_THAT(Client.Dialog.Shown, IsEmpty());

    Loop().SkipWallTime(31);
    // Here the call still throws when the run ends, whereas the server client returns an error in
    // that case.
    EXPECT_ANY_THROW(Await(Run().SheetGetter.Get("http://server.test/a")));
    EXPECT_THAT(Client.Dialog.Shown, SizeIs(1));
    EXPECT_TRUE(Run().Cache.IsStopped());
}

TEST_F(Sheet, IsNeverFetchedFromAnythingButTheWeb) {
    EXPECT_TRUE(Await(Run().SheetGetter.Get("file:///etc/passwd")).HasError());
    // The address has to be rejected before it reaches the HTTP client, so the count over all
    // paths stays 0.
    EXPECT_EQ(Client.Http.Count(), 0);
}

TEST_F(Sheet, CanBeClearedFromTheCacheByAToolWithNoGameRunning) {
    ASSERT_TRUE(StartGame());
    Client.EndRun();

    StaticDataManager tool(Client.Outside, Sheets);
    Await(tool.ClearCachedStaticData());

    EXPECT_FALSE(Settings.HasKey(TagKey) || Settings.HasKey("StaticData_Manifest.Core"));
    // The tool must not leave game services registered behind it, since no run exists that would
    // own them.
    EXPECT_FALSE(ServiceLocator::IsRegistered<IServerAPI>() || ServiceLocator::IsRegistered<TelemetryAPI>());
}

} // namespace
} // namespace vallowyn

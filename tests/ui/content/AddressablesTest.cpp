/*
 * Tests the loading of content by key and the commands that download it, against a remote whose
 * tasks and status are settled by hand. Requests pass through the resolver to the remote, and a
 * load stays open until a test settles it and runs frames. Callbacks of loads, commands and
 * download listeners append to one list, Heard, so its order is the order of events across them.
 * Telemetry and the log bear witness to the rest.
 */
#include "base/reactive/MessageBroker.h"
#include "base/text/Strings.h"
#include "contracts/backend/ServerContext.h"
#include "contracts/progression/IContextualPlayerService.h"
#include "engine/world/SpriteRenderer.h"
#include "support/RecordingTelemetry.h"
#include "support/RemoteContent.h"
#include "ui/ProbeViewModel.h"
#include "ui/content/DownloadCommands.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;

// Knows the player's record, and nothing else.
struct PlayerRecord final : IContextualPlayerService {
    // Hands out Player as it is at the time of the call, which is null until a test sets it.
    std::shared_ptr<ContextualPlayerModel> GetPlayer() const override { return Player; }
    MOCK_METHOD(std::string, GetPlayerIconPath, (), (const, override));
    MOCK_METHOD(ServiceResponse<int>, GrantXP, (int, RewardContext), (override));
    MOCK_METHOD(ServiceResponse<int>, RevokeXP, (int, RewardContext), (override));
    MOCK_METHOD(bool, CanLevelUp, (const std::shared_ptr<PlayerLevelItem>&), (const, override));
    MOCK_METHOD(bool, LevelUp, (), (override));
    MOCK_METHOD(bool, ForceLevelUp, (), (override));
    MOCK_METHOD(float, GetProgressToNextLevel, (), (const, override));
    MOCK_METHOD(std::set<int>, GetUnlockedMapSectors, (int), (override));
    MOCK_METHOD(LevelCameraFocus, GetCameraFocusDefinition, (int), (override));
    MOCK_METHOD(int, GetMaximumSectorForCurrentContext, (), (const, override));
    MOCK_METHOD(std::string, GetPersistenceKey, (), (const, override));
    MOCK_METHOD(Task<>, LoadUserData, (std::string), (override));
    MOCK_METHOD(Task<>, CreateDefaultUserData, (), (override));
    MOCK_METHOD(Task<>, PostLoadUserData, (), (override));
    MOCK_METHOD(std::string, GetDataForPersistence, (), (override));
    // An empty body instead of a mock, so that a call raises no gmock warning about an
    // uninteresting call.
    void LoadStaticData(const StaticDataContext&) override {}

    std::shared_ptr<ContextualPlayerModel> Player;
};

class Addressables : public ProbeTest {
protected:
    // Replacing the resolver in the container puts Slow behind the bindings of shown templates as
    // well, which is why their pictures wait for Deliver.
    Addressables() {
        Services().Replace<IAddressableContentResolver>(Slow);
        Services().Register<IAddressableContent>(Remote);
        Services().Register<TelemetryAPI>(Telemetry);
        Slow.Initialize();
    }

    // Notes one word per answer: the picture's name or "error". The success callback reads the
    // picture without a null check, so it counts on getting one.
    void Ask(const std::string& key) {
        Slow.GetAssetReferenceByKey<PicturePtr>(
            key, [this](const PicturePtr& picture) { Heard.push_back(picture->Name); },
            [this] { Heard.push_back("error"); });
    }

    // The key must already have been asked for, since at does not create an entry. The frames let
    // whoever awaits the load go on before the test looks.
    void Deliver(const std::string& key) {
        Remote.Loads.at(key).SetResult(ContentAsset(TheEngine.GetContent().GetPicture(key)));
        RunFrames();
    }

    // No handler for failure is attached, so a command that failed would show as a missing "ok". A
    // download that takes longer than these frames needs RunSeconds afterwards.
    void Run(const CommandPtr& command) {
        command->IfFinishing([this] { Heard.push_back("finishing"); })
            .IfOk([this] { Heard.push_back("ok"); })
            .Execute();
        RunFrames();
    }

    // The share is written as a plain number: 50 of 200 bytes is heard as "0.25" and a full
    // download as "1".
    void StartDownload() {
        const DownloadListeners listeners{[this](float share) { Heard.push_back(fmt::format("{}", share)); },
                                          [this](bool isOn) { Heard.push_back(isOn ? "on" : "off"); }};
        Run(std::make_shared<DownloadAddressablesCommand>(std::vector<std::string>{"Level0", "Core"}, listeners));
    }

    static std::exception_ptr Failure() { return std::make_exception_ptr(std::runtime_error("no route")); }

    RemoteContent Remote;
    // Must stay below Remote: members are built in order of declaration and destroyed in reverse,
    // so the remote outlives the resolver that was given it.
    AddressableContentResolver Slow{Remote};
    RecordingTelemetry Telemetry;
    std::vector<std::string> Heard;
};

TEST_F(Addressables, ShareOneLoadUntilItIsReleased) {
    Ask("🌷");
    Ask("🌷");
    // The third request takes the form of a task and writes nothing to Heard, so four requests
    // leave three words there.
    const Task<PicturePtr> awaited = Slow.GetAssetReferenceByKeyAsync<PicturePtr>("🌷");
    Deliver("🌷");
    // Asked after the delivery, and answered from what is already loaded without another request
    // to the remote.
    Ask("🌷");
    EXPECT_THAT(Heard, ElementsAre("🌷", "🌷", "🌷"));
    EXPECT_EQ(Await(awaited)->Name, "🌷");
    EXPECT_EQ(Remote.Requested.size(), 1u);

    // The release makes the resolver forget the key, so the next Ask is the second request that
    // the remote sees.
    Slow.ReleaseAssetByKey("🌷");
    Ask("🌷");
    Deliver("🌷");
    // The restart drops what is loaded. The release after it therefore finds no such key and says
    // so in the log.
    MessageBroker::Default().Publish(ForceRestartEvent{});
    Slow.ReleaseAssetByKey("🌷");
    EXPECT_EQ(Remote.Requested.size(), 2u);
    EXPECT_TRUE(Logged.Saw("Release Asset: Key (🌷) does not exist."));
}

TEST_F(Addressables, AnswerEveryRequestForAFailedKeyWithAnError) {
    Ask("Lost");
    Remote.Loads.at("Lost").SetException(Failure());
    RunFrames();
    // The load has already failed, yet a later request still gets its error and is not left
    // waiting.
    Ask("Lost");
    Ask("");
    // The task form reports in two ways: it calls its error callback and it yields a null picture.
    EXPECT_FALSE(Await(Slow.GetAssetReferenceByKeyAsync<PicturePtr>("Lost", [this] { Heard.push_back("too"); })));
    EXPECT_THAT(Heard, ElementsAre("error", "error", "error", "too"));
    EXPECT_TRUE(Logged.Saw("Loading asset failed with key: Lost"));
    EXPECT_TRUE(Logged.Saw("Get Asset: Key () does not exist."));
}

TEST_F(Addressables, ShowOnlyThePictureOfTheLatestKey) {
    ShowProbe(R"(
        <Image name="Icon" bind="Text" placeholder="⌛"/>
        <Sprite name="Plant" bind="Text" disableImageIfNullPath="true"/>
        <Sprite name="Common" bind="Text" disableImageIfNullPath="true" tag="IdleLayerCommon"/>
        <Image name="Gone" bind="Text"/>)");
    // Both keys are now loading. Until a picture arrives the Image shows its placeholder, and the
    // Sprite with disableImageIfNullPath is off.
    Probe->Text.Set("🌷");
    Probe->Text.Set("🌻");
    EXPECT_EQ(SpriteOf("Icon"), "⌛");
    EXPECT_FALSE(Get<SpriteRenderer>("Plant").IsEnabled());

    // This element goes while its picture is still on the way, so the deliveries below must not
    // touch it.
    Named("Gone").Destroy();
    // The newer key arrives first. The older picture that follows must not replace it.
    Deliver("🌻");
    Deliver("🌷");
    EXPECT_EQ(SpriteOf("Icon"), "🌻");
    EXPECT_EQ(Get<SpriteRenderer>("Plant").GetSprite().Name, "🌻");
    EXPECT_TRUE(Get<SpriteRenderer>("Plant").IsEnabled());
    // Same options as Plant except for the tag, and it stays off although its picture has arrived.
    EXPECT_FALSE(Get<SpriteRenderer>("Common").IsEnabled());

    Probe->Text.Set("");
    EXPECT_FALSE(Get<SpriteRenderer>("Plant").IsEnabled());
}

TEST_F(Addressables, KeepOneCopyOfTheLatestTemplate) {
    ShowProbe("<Box name='Stage' bindTemplate='Text' placeholder='Wait'/><Box name='Wait'/>");
    for (const char* key : {"Widgets/Card", "Widgets/Tag", "Widgets/Card"}) Probe->Text.Set(key);
    // All requested templates are settled in whatever order Loads holds them. Just the key set
    // last, the card, may leave a copy on the stage, and one copy although it was set twice.
    for (const auto& [key, load] : Remote.Loads) load.SetResult(ContentAsset(Templates().Get(key)));
    RunFrames();
    ASSERT_EQ(Named("Stage").Children().size(), 1u);
    EXPECT_EQ(Named("Stage").Children()[0]->Name(), "Card(Clone)");
    EXPECT_FALSE(Named("Wait").IsActive());

    // Both templates are loaded by now, so the swap is complete within Set: no frames run before
    // the checks, and the card's copy is already gone.
    Probe->Text.Set("Widgets/Tag");
    ASSERT_EQ(Named("Stage").Children().size(), 1u);
    EXPECT_EQ(Named("Stage").Children()[0]->Name(), "Tag(Clone)");
}

TEST_F(Addressables, ReportTheProgressOfADownload) {
    *Remote.Status = {.DownloadedBytes = 50, .TotalBytes = 200};
    // A size above zero is what lets the download start; the next test shows that zero skips it.
    Remote.Size.SetResult(200);
    StartDownload();
    // Long enough for the first share to be read, 50 / 200 = 0.25, before the status changes to
    // done.
    RunSeconds(0.3);
    *Remote.Status = {.DownloadedBytes = 200, .TotalBytes = 200, .IsDone = true};
    RunSeconds(1);

    EXPECT_THAT(Heard, ElementsAre("on", "0.25", "1", "off", "finishing", "ok"));
    ASSERT_THAT(Telemetry.Names(), ElementsAre("FinishedAddressableDownload"));
    EXPECT_EQ(Telemetry.Events[0].Payload.at("AddressableKey").Text(), "Level0, Core");
    EXPECT_EQ(Telemetry.Events[0].Payload.at("TotalBytesDownloaded").Text(), "200");
}

// A download is a convenience to the commands that follow it: nothing to fetch, a failed size
// query, an empty list of labels and a failed download all end in "ok". Trouble shows in the log
// and in telemetry, where these four attempts leave three events.
TEST_F(Addressables, ReportOkWhateverBecomesOfADownload) {
    Remote.Size.SetResult(0);
    StartDownload();
    (Remote.Size = {}).SetException(Failure());
    StartDownload();
    Run(std::make_shared<DownloadAddressablesCommand>(std::vector<std::string>()));
    // Taking the words out leaves Heard empty for the last attempt. No "on" is among them, so the
    // listeners were not told of downloads that did not start.
    EXPECT_EQ(Join(std::exchange(Heard, {}), " "), "finishing ok finishing ok finishing ok");

    (Remote.Size = {}).SetResult(200);
    *Remote.Status = {.TotalBytes = 200, .IsDone = true, .Error = "disk full"};
    StartDownload();
    // The status is done but carries an error, with 0 of 200 bytes. The listeners hear a share of
    // 0 and the switch back to off before the command finishes.
    RunSeconds(1);
    EXPECT_THAT(Heard, ElementsAre("on", "0", "off", "finishing", "ok"));
    EXPECT_THAT(Telemetry.Names(), ElementsAre("SkippedAddressableDownload", "AddressableError", "AddressableError"));
    EXPECT_TRUE(Logged.Saw("no route") && Logged.Saw("disk full") && Logged.Saw("no labels"));
}

TEST_F(Addressables, AskForEveryLevelUpToOneBeyondThePlayers) {
    PlayerRecord record;
    Services().Register<IContextualPlayerService>(record);
    // Installed takes the remote's place, so no task has to be settled by hand here.
    Services().Replace<IAddressableContent>(Installed);
    // Empties both Heard and the telemetry as it reads them, so a second call reports its own
    // labels alone.
    const auto labelsAskedFor = [&] {
        Run(std::make_shared<DownloadAllAddressablesByPlayerLevel>("Core"));
        // The wait ends at the first word, so "finishing" and "ok" have to arrive in the same
        // step.
        RunUntil([&] { return !Heard.empty(); });
        EXPECT_THAT(std::exchange(Heard, {}), ElementsAre("finishing", "ok"));
        std::vector<std::string> labels;
        // The loop keeps the list it took alive until its end, while Telemetry already holds an
        // empty one.
        for (const TelemetryEvent& event : std::exchange(Telemetry.Events, {}))
            labels.push_back(event.Payload.at("AddressableKey").Text());
        return labels;
    };

    // Without a player the level counts as 0, which gives levels 0 and 1. With level 2 the labels
    // run from 0 to 3.
    EXPECT_THAT(labelsAskedFor(), ElementsAre("Level0, Core", "Level1, Core"));
    record.Player = std::make_shared<ContextualPlayerModel>();
    record.Player->Level.Set(2);
    EXPECT_THAT(labelsAskedFor(), ElementsAre("Level0, Core", "Level1, Core", "Level2, Core", "Level3, Core"));
}

// The test settles the list of updates but not the update itself, and the command still ends in
// "ok".
TEST_F(Addressables, StartACatalogUpdateWithoutWaitingForIt) {
    Remote.Updates.SetResult(std::vector<std::string>{"Main"});
    Run(std::make_shared<CheckForContentUpdateCommand>());
    EXPECT_THAT(Remote.Updating, ElementsAre("Main"));
    EXPECT_THAT(Heard, ElementsAre("finishing", "ok"));
}

} // namespace
} // namespace vallowyn

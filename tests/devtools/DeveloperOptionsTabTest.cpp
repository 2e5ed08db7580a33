/*
 * Runs the developer tab's commands against a game that the fixture starts, and checks what they
 * leave in balances, on the board, in stored settings and in the log. A test first adds any sheets
 * of its own, then usually starts as a developer, and builds a tab on the client's stored
 * settings. Those settings outlast a restart, so they carry the imported save, the autosave switch
 * and the last reward from one session to the next. Some commands end the game, which the client
 * counts in TimesQuit, and the test then starts it again to see what was kept.
 */
#include "devtools/options/DeveloperOptionsTab.h"

#include <algorithm>
#include <any>

#include "base/reactive/MessageBroker.h"
#include "contracts/backend/DeveloperSave.h"
#include "contracts/backend/IUserDataCache.h"
#include "contracts/economy/VIPModel.h"
#include "contracts/island/IslandScreenEvents.h"
#include "contracts/ui/UIQueueEvents.h"
#include "core/rewards/RewardType.h"
#include "core/time/TimeHelper.h"
#include "devtools/console/OptionRegistry.h"
#include "economy/vip/VIPService.h"
#include "merge/board/MergeService.h"
#include "progression/player/ContextualPlayerService.h"
#include "progression/player/SharedPlayerService.h"
#include "progression/tasks/TaskChainService.h"
#include "sdk/Device.h"
#include "sdk/StoredSettings.h"
#include "support/game/GameTest.h"

namespace vallowyn {
namespace {

class DeveloperOptions : public GameTest {
protected:
    DeveloperOptions() {
        // Seven nuts form a merge chain through becomes, and MO_Nut7 is its end. MO_Gem becomes
        // nothing and has no number in its id, which the progress test relies on.
        Sheet("MergeObjectDefinition", R"([{"id": "MO_Cone1", "rarity_id": "RR_Common"},
            {"id": "MO_Cone16", "rarity_id": "RR_Common"}, {"id": "MO_Vallowyn16", "rarity_id": "RR_Common"},
            {"id": "MO_Gem", "rarity_id": "RR_Common"},
            {"id": "MO_Nut1", "becomes": "MO_Nut2"}, {"id": "MO_Nut2", "becomes": "MO_Nut3"},
            {"id": "MO_Nut3", "becomes": "MO_Nut4"}, {"id": "MO_Nut4", "becomes": "MO_Nut5"},
            {"id": "MO_Nut5", "becomes": "MO_Nut6"}, {"id": "MO_Nut6", "becomes": "MO_Nut7"}, {"id": "MO_Nut7"}])");
        Sheet("FeatureDefinition", R"([{"id": "F_Store", "feature": "Store", "enabled": true}])");
        Sheet("TaskChainDefinition",
              R"({"TC_A": [{"id": "TA1", "complete_cost": "RR:R:MergeObject:MO_Cone1:2"}, {"id": "TA2"}]})");
    }

    // The player's own row in the access sheet decides.
    void StartAsDeveloper(bool hasAccess = true) {
        // The first start is there to learn the user id that the access row must name. The second
        // makes the game run with that row in place.
        Start();
        Sheet("DebugAccessDefinition", R"([{"id": "Me", "player_id": ")" + UserId() + R"(", "has_access": )" +
                                           (hasAccess ? "true" : "false") + "}]");
        Restart();
    }

    IStoredSettings& Settings() { return Client.Outside.Settings; }
    bool Said(std::string_view text) {
        return std::ranges::any_of(Logged.Entries(),
                                   [&](const LogEntry& line) { return line.Text.find(text) != std::string::npos; });
    }
    std::string Clipboard() { return Client.Local.OwnClipboard.GetText(); }
    // Puts the client's own clipboard in place of the registered one, so that Clipboard() reads
    // what the tab has written.
    void UseTheClipboard() { ServiceContainer::Application().Replace<IClipboard>(Client.Local.OwnClipboard); }
    void Put(const std::string& id, GridCoordinates cell) {
        // A failed assertion in a helper leaves only the helper, so the test itself goes on. The
        // id is printed to tell which object did not fit.
        ASSERT_FALSE(Game().Merge.AddMergeObjectToGridCoordinates(id, 0, cell).HasError()) << id;
    }
    int Objects(const std::string& id) { return Game().Merge.GetMergeObjectBalance(id); }
    std::int64_t VipExpiry() { return Game().Vip.GetVIP()->ExpiresAt.Value(); }
};

TEST_F(DeveloperOptions, AnOrdinaryAccountCanNeitherOpenTheTabNorRunAnyOfItsOptions) {
    // Access can be missing in two ways: no row at all, or a row that says no. The case without a
    // row comes first, since the other one adds the row to the sheets.
    for (const bool hasARow : {false, true}) {
        SCOPED_TRACE(hasARow ? "a row without access" : "no row");
        if (hasARow)
            StartAsDeveloper(/*hasAccess=*/false);
        else
            Start();
        DeveloperOptionsTab tab(Settings());
        EXPECT_FALSE(tab.IsAllowed());
        Logged.Allow("is for developer accounts only");
        // Going through the tab's own list means that an option added later is tested here too.
        for (const OptionInfo& option : tab.Options()) {
            if (option.IsButton)
                EXPECT_FALSE(tab.Press(option.Name)) << option.Name;
            else
                EXPECT_FALSE(tab.SetValueText(option.Name, "1")) << option.Name;
        }
        // Being refused is not enough: the options must also have left no reward, no stored
        // setting and no quit behind.
        EXPECT_EQ(Balance("R_IdleCurrency"), 0);
        EXPECT_EQ(Objects("MO_Cone16"), 0);
        EXPECT_FALSE(Settings().HasKey("lastRewardType"));
        EXPECT_FALSE(Settings().HasKey(IUserDataCache::DebugOverwriteUserDataKey));
        EXPECT_EQ(Client.TimesQuit, 0);

        // Nor does the console list it.
        OptionRegistry tabs;
        tabs.Add(std::make_unique<DeveloperOptionsTab>(Settings()));
        EXPECT_TRUE(tabs.Allowed().empty());
    }
}

// The developer's way to keep a player: what the export writes is what the import reads, and the imported save is
// the server's again at once, so that later starts keep it.
TEST_F(DeveloperOptions, ExportThenResetThenImportBringsBackTheDefaultContextAndTheSharedProgress) {
    StartAsDeveloper();
    Grant("RR:G:Resource:R_HardCurrency:42, RR:G:MergeObject:MO_Cone16:1");
    Restart();
    UseTheClipboard();
    DeveloperOptionsTab tab(Settings());
    tab.ExportPlayerDataToClipboard();
    const std::string exported = Clipboard();

    // The reset ends the game by itself after a while, so the test runs on until the quit is
    // counted.
    tab.ResetPlayerAccount();
    RunUntil([&] { return Client.TimesQuit == 1; }, 10);
    Start();
    // The player must really be empty before the import, or what was left over could pass for what
    // was brought back.
    ASSERT_EQ(Balance("R_HardCurrency"), 0);
    ASSERT_EQ(Objects("MO_Cone16"), 0);

    DeveloperOptionsTab again(Settings());
    again.PlayerData = exported;
    // The import only stores the text in the settings and quits. The save takes effect at the next
    // start.
    again.ImportPlayerData();
    EXPECT_EQ(Client.TimesQuit, 2);
    // The first start takes the save from the settings and removes the key, so the second can only
    // get it from the server. The second that the game runs at the end of the first pass gives it
    // time to upload.
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start == 1 ? "from the import" : "from the server");
        Start();
        EXPECT_EQ(Balance("R_HardCurrency"), 42);
        EXPECT_EQ(Objects("MO_Cone16"), 1);
        EXPECT_FALSE(Settings().HasKey(IUserDataCache::DebugOverwriteUserDataKey));
        RunSeconds(1); // long enough for an upload, and too short for the autosave
    }
}

// A save that would start the player over is refused before the game quits for it. The server's own form is read too.
TEST_F(DeveloperOptions, AnImportWithoutTheDefaultContextsSectionsIsRefused) {
    StartAsDeveloper();
    DeveloperOptionsTab tab(Settings());
    Logged.Allow("Nothing is imported.");
    // The texts fail in different ways: nothing, no JSON, a list, another context only, a key
    // without its slash, the shared part only, and a Core with no sections.
    for (const char* text : {"", "not json", "[1, 2]", R"({"Event/merge": "{}"})", R"({"Core": "no slash"})",
                             R"({"data": {"Shared": {"sharedPlayer": "{}"}}})", R"({"data": {"Core": {}}})"}) {
        SCOPED_TRACE(text);
        tab.PlayerData = text;
        tab.ImportPlayerData();
        EXPECT_FALSE(Settings().HasKey(IUserDataCache::DebugOverwriteUserDataKey));
        EXPECT_EQ(Client.TimesQuit, 0);
    }

    const std::string downloaded = R"({"createdAt": 5, "data": {"Core": {"merge": {"MergeGridModels": []}}}})";
    // The reader is checked by itself first, so that a failure tells whether reading or importing
    // went wrong.
    ASSERT_TRUE(DeveloperSave::Read(downloaded, "Core").Save);
    tab.PlayerData = downloaded;
    tab.ImportPlayerData();
    // The text is stored just as it was given and not rewritten into the export's form.
    EXPECT_EQ(Settings().GetString(IUserDataCache::DebugOverwriteUserDataKey), downloaded);
    EXPECT_EQ(Client.TimesQuit, 1);
}

// The automation's task step on the first chain: split what is up to three levels above the need, else gift it.
TEST_F(DeveloperOptions, OneButtonProgressSplitsTowardsTheTaskOrGiftsItsCost) {
    struct Case {
        const char* Id;
        const char* Chain;
        const char* OnBoard;
        // How many of an object the board holds after one press of the button.
        std::map<std::string, int> After;
        const char* Said;
    };
    // The task needs MO_Nut3. MO_Nut5 is two levels above it, so one press splits it into two
    // MO_Nut4 and goes no further. MO_Nut7 is four levels above, beyond the limit of three, so it
    // stays and one MO_Nut3 is gifted. MO_Gem has no level to count from, so the split fails and
    // the gem is gifted instead.
    const Case cases[] = {
        {"TC_Nut",
         R"("TC_Nut": [{"id": "TN1", "complete_cost": "RR:R:MergeObject:MO_Nut3:1"}])",
         "MO_Nut5",
         {{"MO_Nut5", 0}, {"MO_Nut4", 2}},
         "SplitMergeObject"},
        {"TC_Nut",
         R"("TC_Nut": [{"id": "TN1", "complete_cost": "RR:R:MergeObject:MO_Nut3:1"}])",
         "MO_Nut7",
         {{"MO_Nut7", 1}, {"MO_Nut3", 1}},
         "Gifting task completion cost"},
        {"TC_Gem",
         R"("TC_Gem": [{"id": "TG1", "complete_cost": "RR:R:MergeObject:MO_Gem:1"}])",
         "MO_Nut7",
         {{"MO_Gem", 1}},
         "SplitMergeObject failed: MO_Gem has no level at its end"},
        // A pledge is made in the real world: the player is given experience instead.
        {"TC_Pledge",
         R"("TC_Pledge": [{"id": "TP1", "task_type": "Pledge", "complete_cost": "RR:R:MergeObject:MO_Nut3:1"}])",
         "MO_Nut7",
         {{"MO_Nut3", 0}},
         "Gave Experience 10"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Chain);
        // The sheet is replaced before the game starts, so the case's chain is the only one and
        // thus the first, which is the one the button works on.
        Sheet("TaskChainDefinition", std::string("{") + test.Chain + "}");
        StartAsDeveloper();
        DeveloperOptionsTab tab(Settings());
        // The cases play on with the same player, so objects from the case before must go first or
        // they would spoil the counts.
        tab.ClearAll();
        const auto started = Game().TaskChains.StartTaskChain(test.Id, RewardContext::None, false);
        // Two cases use TC_Nut, so the chain may be running already, and that error is as good as
        // a start.
        ASSERT_TRUE(!started.HasError() || started.ErrorCode == "TaskChainAlreadyStarted") << started.ErrorCode;
        ASSERT_TRUE(Game().TaskChains.GetActiveTask(test.Id));
        Put(test.OnBoard, {1, 1});
        tab.OneButtonProgress();
        for (const auto& [id, count] : test.After) EXPECT_EQ(Objects(id), count) << id;
        EXPECT_TRUE(Said(test.Said));
    }
    // Only the pledge gives experience, so the total after all the cases is its 10.
    EXPECT_EQ(Game().ContextualPlayer.GetPlayer()->XP.Value(), 10);
}

// With every cell taken and nothing to merge, the board is emptied for free.
TEST_F(DeveloperOptions, OneButtonProgressOnAFullBoardWithATaskClearsIt) {
    Sheet("TaskChainDefinition", R"({"TC_Nut": [{"id": "TN1", "complete_cost": "RR:R:MergeObject:MO_Nut3:1"}]})");
    StartAsDeveloper();
    DeveloperOptionsTab tab(Settings());
    // Nine different objects leave no pair to merge. MO_Nut3 is left out because it would pay for
    // the task. MO_Nut4 to MO_Nut6 are near enough to split, but a full board has no room for the
    // second half.
    const std::string all[] = {"MO_Nut1", "MO_Nut2", "MO_Nut4",  "MO_Nut5",  "MO_Nut6",
                               "MO_Nut7", "MO_Gem",  "MO_Cone1", "MO_Cone16"};
    // Fills the rows of three in turn: cell 5 goes to column 2 of row 1.
    for (int cell = 0; cell < 9; ++cell) Put(all[cell], {cell % 3, cell / 3});
    const double coins = Balance("R_IdleCurrency");
    tab.OneButtonProgress();
    EXPECT_TRUE(Said("Grid is full, just sell everything"));
    EXPECT_TRUE(Game().Merge.GetGrid(0).Response->MergeObjects.empty());
    // The log speaks of selling, but the objects bring in no coins.
    EXPECT_EQ(Balance("R_IdleCurrency"), coins);
}

// Switched off, saving stays off over a restart until the developer switches it on again.
TEST_F(DeveloperOptions, AutoSaveSwitchedOffStaysOffOverARestart) {
    StartAsDeveloper();
    // The tab is gone at the end of this line, so the switch has to live in the stored settings.
    DeveloperOptionsTab(Settings()).DisableAutoSave();
    Restart();
    // The restart alone does not stop the new session's saving. This call applies the stored
    // switch to it, and needs no tab.
    DeveloperOptionsTab::HoldAutoSaveSwitch(Settings());
    EXPECT_TRUE(Run().Cache.IsStopped());
    Logged.Allow("Player Save Persistence is disabled!");
    // Building a tab while saving is off logs the reminder, so it has to be allowed beforehand.
    DeveloperOptionsTab tab(Settings());
    EXPECT_TRUE(Logged.Saw("<color=cyan>DebugPanel =></color> |  Player Save Persistence is disabled!"));

    tab.EnableAutoSave();
    EXPECT_FALSE(Run().Cache.IsStopped());
    Restart();
    // The same call must leave saving on once the switch has been turned back.
    DeveloperOptionsTab::HoldAutoSaveSwitch(Settings());
    EXPECT_FALSE(Run().Cache.IsStopped());
}

// The tab outlives every load of a context, and each load makes the player's record anew.
TEST_F(DeveloperOptions, TheAccountToolsWorkOnTheRecordOfTheContextNowLoaded) {
    StartAsDeveloper();
    DeveloperOptionsTab tab(Settings());
    ASSERT_EQ(tab.GetUserId(), UserId());
    // The tab was built before the switch, so it must look the player up afresh. Had it kept the
    // first record, the font size below would be written to one that the game no longer uses.
    SwitchContext("Event");

    tab.SetQualityLevel_High();
    EXPECT_EQ(tab.GetQualityLevel(), "3");
    tab.FontMultiplier = 1.5F;
    tab.UpdateFont();
    EXPECT_FLOAT_EQ(Game().SharedPlayer.GetPlayer()->FontMultiplier, 1.5F);
}

TEST_F(DeveloperOptions, AGrantBeforeTheGameHasLoadedOrWithABadQuantityStoresNothing) {
    // No game has been started yet, so there is no reward service to ask.
    DeveloperOptionsTab early(Settings());
    early.Grant();
    EXPECT_TRUE(Logged.Saw("Reward Service isn't active yet."));
    EXPECT_FALSE(Settings().HasKey("lastRewardAction"));

    StartAsDeveloper();
    DeveloperOptionsTab tab(Settings());
    tab.RewardType = RewardType::Resource;
    tab.RewardName = "R_HardCurrency";
    // The quantity is free text and is checked before anything is stored or granted, so a bad one
    // does not become the next session's starting values.
    tab.Quantity = "a few";
    tab.Grant();
    EXPECT_TRUE(Logged.Saw("is no number"));
    EXPECT_FALSE(Settings().HasKey("lastRewardAction"));
    EXPECT_EQ(Balance("R_HardCurrency"), 0);
}

TEST_F(DeveloperOptions, TheTabStartsFromWhatTheLastSessionStored) {
    // The tab reads these keys as it is built, so they must be set before. It does so without a
    // running game.
    Settings().SetString("lastRewardAction", "Revoke");
    Settings().SetString("lastRewardType", "NoSuchType");
    Settings().SetString("lastRewardId", "R_HardCurrency");
    Settings().SetString("lastStoryTabId", "SC_Tab");
    const DeveloperOptionsTab tab(Settings());
    EXPECT_EQ(tab.RewardAction, RewardAction::Revoke);
    // A stored name that is no reward type falls back to the first value of the enum. The quantity
    // and the message id were not stored, and start as 1 and empty.
    EXPECT_EQ(tab.RewardType, EnumValues<RewardType>().front());
    EXPECT_EQ(tab.RewardName, "R_HardCurrency");
    EXPECT_EQ(tab.Quantity, "1");
    EXPECT_EQ(tab.StoryTabId, "SC_Tab");
    EXPECT_EQ(tab.StoryMessageId, "");
}

TEST_F(DeveloperOptions, AStoreChestTestWithoutANumberOfTrialsRunsOne) {
    StartAsDeveloper();
    DeveloperOptionsTab tab(Settings());
    // The number of trials is free text as well. Here an unreadable one is replaced by 1 and
    // logged, while the grant above refuses a bad quantity outright.
    tab.RewardsTestingTrials = "abc";
    Logged.Allow("chest");
    Logged.Allow("RB_StoreChest_Tier9");
    tab.TestStoreChestOutcomes();
    EXPECT_TRUE(Logged.Saw("Couldn't parse the number of trials specified (abc). Defaulting to 1 trial."));
    EXPECT_TRUE(Logged.Saw("Running 1 trials over 1 chests"));
}

} // namespace
} // namespace vallowyn

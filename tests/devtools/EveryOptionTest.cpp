/*
 * Runs the options of the developer tab against a running game and checks the effect of each on
 * game state, stored settings, published events, sent requests or the log. A fixture loads small
 * data sheets, starts the game twice and builds a scene with sound, a canvas and a camera. The
 * test then walks one table in order: it sets a row's values, runs its preparation, presses the
 * option if it is a button, runs frames and checks. Rows share the game, the tab and a few local
 * variables, so what one leaves behind is the starting point of the next. At the end, each option
 * the tab lists must have been named by some row.
 */
#include <algorithm>
#include <any>
#include <set>

#include "app/startup/IslandCameraTuning.h"
#include "base/io/Files.h"
#include "base/json/Json.h"
#include "base/reactive/MessageBroker.h"
#include "contracts/economy/VIPModel.h"
#include "contracts/island/IZoneService.h"
#include "contracts/island/IslandScreenEvents.h"
#include "contracts/narrative/INarrativeService.h"
#include "contracts/narrative/NarrativeStepDefinition.h"
#include "contracts/progression/TaskEvents.h"
#include "contracts/ui/FormType.h"
#include "contracts/ui/IToastSystem.h"
#include "contracts/ui/SettingsEvents.h"
#include "contracts/ui/UIQueueEvents.h"
#include "core/config/GameConfig.h"
#include "core/lookup/LocalizationService.h"
#include "core/time/TimeHelper.h"
#include "devtools/options/DeveloperOptionsTab.h"
#include "devtools/screens/DevtoolsTags.h"
#include "devtools/screens/FrameTracker.h"
#include "economy/ads/AdWatchService.h"
#include "economy/vip/VIPService.h"
#include "engine/Engine.h"
#include "engine/canvas/Canvas.h"
#include "engine/scene/Scene.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/TemplateLibrary.h"
#include "impact/trees/TovrelService.h"
#include "island/clock/GameTimeService.h"
#include "island/map/NodeService.h"
#include "merge/board/MergeService.h"
#include "narrative/chapters/NarrativeService.h"
#include "progression/daily/DailyTaskService.h"
#include "progression/player/PermissionService.h"
#include "progression/player/SharedPlayerService.h"
#include "progression/tasks/TaskChainService.h"
#include "sdk/StoredSettings.h"
#include "social/inbox/InboxService.h"
#include "support/game/GameTest.h"
#include "ui/audio/AudioProducer.h"
#include "ui/shell/Toasts.h"

namespace vallowyn {
namespace {

// Keeps the toasts that were asked for: the toast system is a screen, and this test has none.
class ShownToasts final : public IToastSystem {
public:
    // The overrides with empty bodies leave no trace, so a toast asked for through one of them
    // cannot be seen by a check. Only ShowToast fills the list.
    void ShowGenericToast(const std::string&, ToastLocation) override {}
    void ShowDebugToast(const std::string&, ToastLocation) override {}
    void ShowIconToast(const std::string&, const std::string&, const std::string&, ToastLocation) override {}
    void ShowTaskUpdatedToast(const ProgressModel&, const std::string&, std::function<void()>) override {}
    void ShowToast(ToastType type, std::any state, ToastLocation location) override {
        // The cast throws std::bad_any_cast when the state holds another type, so a toast sent
        // with a different payload shows up as a failure here and is not stored half read.
        Shown.push_back({type, std::any_cast<ToastItemState>(std::move(state)), location});
    }
    void ClearToasts() override { Shown.clear(); }
    // Counts the call and leaves Shown alone, so a check can tell that a location was cleared and
    // still read the toast that followed. ClearToasts, in contrast, empties the list and does not
    // count.
    void ClearToastsAtLocation(ToastLocation) override { ++Clears; }

    struct Toast {
        ToastType Type;
        ToastItemState State;
        ToastLocation Location;
    };
    std::vector<Toast> Shown;
    int Clears = 0;
};

// The real game and a scene with its sound, a canvas and the island camera, for a developer account.
class EveryOption : public GameTest {
protected:
    // A player condition that holds from a level that the test never reaches, so that only TC_A has a task to show.
    static constexpr const char* FarAway =
        R"({\"ConditionType\": \"PlayerLevel\", \"Key\": \"\", \"Operator\": \"GreaterThanOrEqual\", \"Value\": 99})";

    EveryOption() {
        // Two MO_Cone1 merge into one MO_Cone2, and two of those into one MO_Cone3, where the
        // chain ends because it names no successor. The merge rows further down count on exactly
        // these steps.
        Sheet("MergeObjectDefinition", R"([
            {"id": "MO_Cone1", "becomes": "MO_Cone2", "rarity_id": "RR_Common"},
            {"id": "MO_Cone2", "becomes": "MO_Cone3", "rarity_id": "RR_Common"},
            {"id": "MO_Cone3", "rarity_id": "RR_Common"},
            {"id": "MO_Cone16", "rarity_id": "RR_Common"},
            {"id": "MO_Vallowyn16", "rarity_id": "RR_Common"}])");
        Sheet("FeatureDefinition", R"([{"id": "F_Store", "feature": "Store", "enabled": true},
            {"id": "F_DayNight", "feature": "DayNight", "enabled": true}])");
        // TC_A costs two MO_Cone1, TC_Z1_P1_SPT3 one MO_Cone2 and TC_SP_2_1 one MO_Cone3, which
        // are the counts that the grant rows look for. FarAway keeps its backslashes because it is
        // a raw literal, so its quotes arrive escaped inside the JSON string of
        // condition_expression. The first use needs std::string, since two character pointers
        // cannot be added; the second joins onto a string that already exists.
        Sheet("TaskChainDefinition", R"({
            "TC_A": [{"id": "TA1", "name": "LOC_TA1", "complete_cost": "RR:R:MergeObject:MO_Cone1:2"}],
            "TC_Z1_P1_SPT3": [{"id": "TS1", "complete_cost": "RR:R:MergeObject:MO_Cone2:1",
                               "condition_expression": ")" +
                                         std::string(FarAway) + R"("}],
            "TC_SP_2_1": [{"id": "TS2", "complete_cost": "RR:R:MergeObject:MO_Cone3:1",
                           "condition_expression": ")" +
                                         FarAway + R"("}]})");
        Sheet("AdWatchConfigurationDefinition", R"({"ad_milestone_count": 3, "stackable_ad_boost_id": "B_Ads",
            "stackable_ad_time_per_boost_in_hours": 2, "stackable_ad_max_time_boosted_in_hours": 4})");
        Sheet("BoostDefinition", R"([{"id": "B_Ads", "type": "SpeedMultiplier", "base_boost_value": 1}])");
        // NC_Intro carries the tag ftue_complete, and NC_Tour has a step called look. The SkipFTUE
        // and ExecuteNarrativeChapter rows depend on these two entries, so renaming them here
        // means changing the checks as well.
        Sheet("NarrativeChapterDefinition", R"([
            {"id": "NC_SkipNarrative", "enabled": true}, {"id": "NC_Intro", "enabled": true, "tags": "ftue_complete"},
            {"id": "NC_R9_Intro_Slides", "enabled": true}, {"id": "NC_Tour", "enabled": true}])");
        Sheet("NarrativeStepChainDefinition", R"({"NC_SkipNarrative": [{"step_id": "skip"}],
            "NC_Intro": [{"step_id": "hello"}], "NC_R9_Intro_Slides": [{"step_id": "slides"}],
            "NC_Tour": [{"step_id": "look", "exit_condition": "Looked"}]})");
        Sheet("NodeDefinition", R"([{"id": "N_Well"}])");
        Sheet("ZoneDefinition", R"([{"id": "Z_1", "node_ids": "N_Well"}])");

        // The access sheet has to name the player, and the id is asked for only once the game has
        // started. So the game starts, the sheet is written with that id, and the restart lets the
        // game come up with it. Without this order the tab would have no entry for this player,
        // and the test stops at once if IsAllowed is false.
        Start();
        Sheet("DebugAccessDefinition", R"([{"id": "Me", "player_id": ")" + UserId() + R"(", "has_access": true}])");
        Restart();

        // The clipboard and the address opener become the client's own objects, which the checks
        // read back: the export rows parse the clipboard text and the view rows look at the last
        // opened address.
        ServiceContainer& container = ServiceContainer::Application();
        container.Replace<IClipboard>(Client.Local.OwnClipboard);
        container.Replace<IAddressOpener>(Client.Local.OwnAddressOpener);
        container.Replace<IAudioProducer>(Audio);
        Audio.Initialize();
        ServiceLocator::Register<IToastSystem>(Toasts);
        RegisterDevtoolsTags(TheEngine.GetTemplates().Components());
        Client.Local.Sheets.SetUnattendedAnswer(true);
        RunSeconds(1); // the consent flow, and the first ads
    }

    // Lines at the info level, which the watcher does not keep for itself.
    bool Said(std::string_view text) {
        // Searches the whole log kept so far, not just the lines of the current row. A text that
        // an earlier row already logged would satisfy a later check too, so pick a text that only
        // the row in question produces.
        return std::ranges::any_of(Logged.Entries(),
                                   [&](const LogEntry& line) { return line.Text.find(text) != std::string::npos; });
    }

    IStoredSettings& Settings() { return Client.Outside.Settings; }
    int Objects(const std::string& id) { return Game().Merge.GetMergeObjectBalance(id); }
    // Doubles as a clock for the time rows: the cooldown falls as game time passes, so the
    // difference between two readings is the time that went by. It must still have enough left to
    // fall by a full hour in AddOneHour.
    float CloneCooldown() { return Game().Merge.GetMergeModel().Response->CloneSpawnCooldownInSeconds; }
    // What the random grants draw their coins from.
    double DrawnCoins() { return Balance("R_MergeCurrency") + Balance("R_AnimalCurrency") + Balance("R_HardCurrency"); }
    // The sheet sets a milestone of 3, yet four rows each expect this count to rise by one.
    // Starting from zero it would stand at 4 after the last of them, so the checks rely on the
    // count going on past the milestone.
    int AdsWatched() { return Game().AdWatch.GetAdWatches()->AdsWatchedForMilestone.Value(); }
    std::shared_ptr<SharedPlayerModel> Player() { return Game().SharedPlayer.GetPlayer(); }
    const std::vector<std::string>& Opened() { return Client.Local.OwnAddressOpener.Opened(); }

    // Members are initialised in the order of declaration, and the three below create their
    // objects in this engine's scene, so the engine has to stay first. All of them exist before
    // the constructor body runs, which is why it can already initialise Audio.
    Engine TheEngine{{"content"}};
    AudioProducer& Audio = TheEngine.GetScene().Create("Audio").AddComponent<AudioProducer>();
    Canvas& Hud = TheEngine.GetScene().Create("Hud").AddComponent<Canvas>();
    CameraTouchInput& Camera = TheEngine.GetScene().Create("Camera").AddComponent<CameraTouchInput>();
    ShownToasts Toasts;
    FrameTracker Frames;
    IslandCameraTuning CameraTuning;
};

// A row per option of the tab: its values are set, its button is pressed, and its effect is looked for on the live
// game. The rows build on each other; the last ones end the game, as they do for the developer.
TEST_F(EveryOption, EachOptionDoesWhatItSaysOnTheLiveGame) {
    // The tab gets the same settings, frame tracker and camera tuning that the fixture holds, so a
    // check can look at those objects directly and need not trust what the tab reports about
    // itself.
    DeveloperOptionsTab tab(Settings(), &Frames, &CameraTuning);
    ASSERT_TRUE(tab.IsAllowed());

    // The subscriptions below write each event as a short text into this one list, in order of
    // arrival. Many checks read only the last entry, so a further subscription that fires after
    // the expected event would break them.
    std::vector<std::string> published;
    std::vector<std::string> steps;
    MessageBroker& broker = MessageBroker::Default();
    broker.Subscribe<RevealZone>(Owner, [&](const RevealZone& zone) { published.push_back("reveal " + zone.ZoneId); });
    broker.Subscribe<TriggerPhaseUpdate>(
        Owner, [&](const TriggerPhaseUpdate& zone) { published.push_back("phase " + zone.ZoneId); });
    broker.Subscribe<UpdateNodeLevel>(Owner,
                                      [&](const UpdateNodeLevel& node) { published.push_back("node " + node.NodeId); });
    broker.Subscribe<UIQueueRequested>(Owner, [&](const UIQueueRequested& request) {
        // The pointer form of any_cast gives null for a state that is not an int, where the
        // reference form would throw. An int is appended to the name, so one tree becomes
        // \"RealTreeCelebration:1\", while a reward box with another kind of state is just
        // \"RewardBox\".
        const int* trees = std::any_cast<int>(&request.State);
        published.push_back(EnumName(request.Type) + (trees ? ":" + std::to_string(*trees) : ""));
    });
    broker.Subscribe<UserDebugInformationEvent>(Owner, [&](const UserDebugInformationEvent& shown) {
        published.push_back(shown.ShowTaskDebugInformation ? "task debug on" : "task debug off");
    });
    broker.Subscribe<ActiveTaskListChangedEvent>(Owner, [&] { published.push_back("tasks changed"); });
    broker.Subscribe<ForceCameraToPositionEvent>(Owner, [&](const ForceCameraToPositionEvent& move) {
        // The default format writes the shortest text that reads back as the same number, so a
        // coordinate of 19.9 appears as 19.9 and not as a long tail of digits. The camera row
        // compares the whole text.
        published.push_back(fmt::format("camera {} {} {}", move.X, move.Z, move.TransitionTime));
    });
    broker.Subscribe<SettingsUpdatedEvent>(Owner, [&](const SettingsUpdatedEvent& update) {
        published.push_back(fmt::format("settings {}", update.Model->FontMultiplier));
    });
    broker.Subscribe<ShowTutorialEvent>(Owner, [&](const ShowTutorialEvent& step) {
        // Metadata and step id are joined without a separator because the expected steps show one
        // or the other. A sheet step reads \"NC_Tour look\", and metadata run on its own reads
        // \"N/A {...}\".
        steps.push_back(step.ChapterId + " " + step.StepDefinition->MetadataRaw + step.StepDefinition->StepId);
    });
    std::vector<std::string> sent;
    // Address and body go into one text, so a check finds a word in either without knowing which
    // of the two carries it.
    Client.Http.Sent.Subscribe(Owner,
                               [&](const HttpRequest& request) { sent.push_back(request.Url + " " + request.Body); });
    int dailyRolls = 0;
    Game().DailyTasks.OnDailyTasksRefreshed().Subscribe(Owner, [&] { ++dailyRolls; });

    // Taken once, before any row runs, and compared exactly by the VIP rows: 604800 is seven days
    // of 86400 seconds, and ClearVIP expects an end 60 seconds in the past. A row that moves this
    // clock by a second or more has to come after them.
    const std::int64_t now = TimeHelper::CurrentUTCTimeInSeconds();
    // Gives an empty text when no step was shown, because back() on an empty vector is undefined.
    // The check then fails with a readable difference.
    const auto lastStep = [&] { return steps.empty() ? std::string() : steps.back(); };
    // These variables carry a value from a row's Before to its Check, and some from one row to a
    // later one. The lambdas capture them by reference, so they must be declared ahead of the
    // table and outlive it.
    float cooldown = 0;
    double coins = 0;
    int count = 0;
    DayNightCyclePresence cycle{};
    std::string exported;
    int quits = 0;
    // Tells whether the game quit since the last call, and remembers the count it saw. With one
    // quit the first call gives true and the second false, so a check may ask only once per quit.
    // Each of the last rows thereby proves its own quit and not that of the row before.
    const auto wasQuit = [&] {
        const bool quit = Client.TimesQuit > quits;
        quits = Client.TimesQuit;
        return quit;
    };
    // The rows of the ad options count the ads watched before, and look for one more after.
    const auto countAds = [&] { count = AdsWatched(); };
    // Lets a second pass before counting, so the ad has time to end. It relies on countAds having
    // run as the row's Before; otherwise count still holds the number of some earlier row.
    const auto expectOneMoreAd = [&] {
        RunSeconds(1);
        EXPECT_EQ(AdsWatched(), count + 1);
    };

    // Values are pairs of option name and text, set before Before runs. Before may be empty and is
    // then skipped, but Check is called without a test, and an empty std::function would throw. An
    // ASSERT inside one of these lambdas leaves only that lambda, so the loop still goes on to the
    // next row.
    struct Row {
        const char* Option;
        std::vector<std::pair<const char*, const char*>> Values;
        std::function<void()> Before;
        std::function<void()> Check;
    };
    // The balances add up from row to row: GrantDiamonds leaves 500000 of R_HardCurrency and
    // ProcessRewardString adds 7, hence 500007; GrantMergeCoins leaves 500000 of R_MergeCurrency
    // and Grant adds 12, hence 500012. A new row that pays out one of these before its check
    // shifts the expected number.
    const Row rows[] = {
        // What the grants, skips and reveals change.
        {"UnveilingZone1", {}, {}, [&] { EXPECT_EQ(published.back(), "reveal Z_1"); }},
        {"UnveilingZone2", {}, {}, [&] { EXPECT_EQ(published.back(), "reveal Z_2"); }},
        {"ZonePhase1", {}, {}, [&] { EXPECT_EQ(published.back(), "phase Z_1"); }},
        {"ZonePhase2", {}, {}, [&] { EXPECT_EQ(published.back(), "phase Z_2"); }},
        {"SkipIntroPanels",
         {{"NarrativeMetaData", "{SetCanvasEnabled:\"IdleLayerCommon:true\"}"}},
         [&] { steps.clear(); },
         [&] {
             // The size is asserted first because the next lines index the list. The order matters
             // too: the step of the skip itself comes first, and the metadata that the developer
             // typed follows as a step of its own.
             ASSERT_EQ(steps.size(), 2U);
             EXPECT_THAT(steps[0],
                         testing::StartsWith("JustSkipItTM {DestroyGameObject:\"FullscreenNarrative(Clone)\""));
             EXPECT_EQ(steps[1], "N/A {SetCanvasEnabled:\"IdleLayerCommon:true\"}");
         }},
        {"AllMaxMOChains",
         {},
         {},
         [&] {
             EXPECT_EQ(Objects("MO_Cone16"), 1);
             EXPECT_EQ(Objects("MO_Vallowyn16"), 1);
         }},
        // A chain that does not exist is skipped and the next one still granted.
        {"DataSheetGrant",
         {{"DataSheetGrantName", "TC_Missing  TC_A"}},
         {},
         [&] { EXPECT_EQ(Objects("MO_Cone1"), 2); }},
        {"TaskMergeObjectsLevel1", {}, {}, [&] { EXPECT_EQ(Objects("MO_Cone2"), 1); }},
        {"TaskMergeObjectsLevel2", {}, {}, [&] { EXPECT_EQ(Objects("MO_Cone3"), 1); }},
        {"GrantForestCoins", {}, {}, [&] { EXPECT_EQ(Balance("R_IdleCurrency"), 500000); }},
        {"GrantMergeCoins", {}, {}, [&] { EXPECT_EQ(Balance("R_MergeCurrency"), 500000); }},
        {"GrantCreatureCoins", {}, {}, [&] { EXPECT_EQ(Balance("R_AnimalCurrency"), 500000); }},
        {"GrantSocialCoins", {}, {}, [&] { EXPECT_EQ(Balance("R_SocialCurrency"), 500000); }},
        {"GrantDiamonds", {}, {}, [&] { EXPECT_EQ(Balance("R_HardCurrency"), 500000); }},
        {"ProgressNode",
         {{"NodeId", "N_Well"}, {"NodeLevel", "3"}},
         {},
         [&] {
             EXPECT_EQ(Game().Nodes.GetNode("N_Well")->NodeLevel.Value(), 3);
             EXPECT_EQ(published.back(), "node N_Well");
         }},
        {"OpenStore", {}, {}, [&] { EXPECT_TRUE(Client.Forms.IsFormOpen(FormType::StoreForm)); }},
        {"ProcessRewardString",
         {{"RewardStringRaw", "RR:G:Resource:R_HardCurrency:7"}},
         {},
         [&] { EXPECT_EQ(Balance("R_HardCurrency"), 500007); }},
        {"Grant",
         {{"RewardAction", "Grant"}, {"RewardType", "Resource"}, {"RewardName", "R_MergeCurrency"}, {"Quantity", "12"}},
         {},
         [&] {
             EXPECT_EQ(Balance("R_MergeCurrency"), 500012);
             // The tab also stores the parts of the last grant as text, so the quantity is
             // compared with \"12\" and not with a number.
             EXPECT_EQ(Settings().GetString("lastRewardType"), "Resource");
             EXPECT_EQ(Settings().GetString("lastRewardId"), "R_MergeCurrency");
             EXPECT_EQ(Settings().GetString("lastRewardQuantity"), "12");
         }},
        // The same grant again, shown in the reward box.
        {"ForceRewardBoxFlow",
         {{"ForceRewardBoxFlow", "true"}},
         [&] { tab.Grant(); },
         [&] { EXPECT_EQ(published.back(), "RewardBox"); }},
        // Of the objects it draws from, only MO_Cone1 is in the pack, and it has no animals: it grants the rest.
        // The instant grant skips the reward box even while the tab's own flag asks for it.
        {"ProcessRandomItems_Instant",
         {},
         [&] {
             // The row above left a \"RewardBox\" in the list, and this check wants none anywhere
             // in it, so the list has to be emptied before the press.
             coins = DrawnCoins();
             published.clear();
         },
         [&] {
             // The amounts are random, so the check asks only that the three balances together
             // have grown. Checking one currency alone could fail on a draw that happened to give
             // another.
             EXPECT_GT(DrawnCoins(), coins);
             EXPECT_THAT(published, testing::Not(testing::Contains("RewardBox")));
         }},
        {"ProcessRandomItems_InRewardBox",
         {{"ForceRewardBoxFlow", "false"}},
         [&] {
             coins = DrawnCoins();
             published.clear();
         },
         [&] {
             EXPECT_GT(DrawnCoins(), coins);
             EXPECT_THAT(published, testing::Contains("RewardBox"));
         }},
        {"TriggerRewardFlowUIQueue", {}, [&] { published.clear(); }, [&] { EXPECT_EQ(published.back(), "RewardBox"); }},
        {"DisplayStoreChestOdds", {}, {}, [&] { EXPECT_TRUE(Said("-- Showing card odds for RB_StoreChest_Tier9:")); }},
        {"TestStoreChestOutcomes",
         {{"RewardsTestingTrials", "3"}},
         {},
         [&] { EXPECT_TRUE(Logged.Saw("Running 3 trials over 1 chests")); }},
        // A week from now, however long the pass still had to run.
        {"AddVIP", {}, {}, [&] { EXPECT_EQ(Game().Vip.GetVIP()->ExpiresAt.Value(), now + 604800); }},
        {"AddVIP", {}, {}, [&] { EXPECT_EQ(Game().Vip.GetVIP()->ExpiresAt.Value(), now + 604800); }},
        {"ClearVIP", {}, {}, [&] { EXPECT_EQ(Game().Vip.GetVIP()->ExpiresAt.Value(), now - 60); }},
        {"TriggerRealTreeCelebration", {}, {}, [&] { EXPECT_EQ(published.back(), "RealTreeCelebration:1"); }},
        {"GrantAllFeatures", {}, {}, [&] { EXPECT_TRUE(Game().Permissions.HasPermission(Feature::Store)); }},
        {"OpenStoryDialog",
         {{"StoryTabId", "SC_Nobody"}, {"StoryMessageId", "Hello"}},
         {},
         [&] {
             EXPECT_EQ(Settings().GetString("lastStoryTabId"), "SC_Nobody");
             EXPECT_EQ(Settings().GetString("lastStoryMessageId"), "Hello");
         }},
        {"ExecuteNarrativeMetaData",
         {{"NarrativeMetaData", "{FireMessageBrokerEvent:\"SetTouchControlsEnabled:true\"}"}},
         {},
         [&] {
             EXPECT_EQ(lastStep(), "N/A {FireMessageBrokerEvent:\"SetTouchControlsEnabled:true\"}");
             EXPECT_EQ(Settings().GetString("lastNarrativeMetaDataExecuted"),
                       "{FireMessageBrokerEvent:\"SetTouchControlsEnabled:true\"}");
         }},
        {"ExecuteNarrativeChapter",
         {{"NarrativeChapterId", "NC_Tour"}},
         {},
         [&] { EXPECT_EQ(lastStep(), "NC_Tour look"); }},
        {"SkipFTUE", {}, {}, [&] { EXPECT_TRUE(Game().Narrative.IsIdleFtueComplete()); }},
        {"CreateInboxItem",
         {},
         {},
         [&] {
             // The item does not have to be there after the row's usual frames, so the game runs
             // on until the inbox is no longer empty, within the given limit.
             RunUntil([&] { return !Game().Inbox.GetInbox().Response->InboxItems.empty(); }, 10);
             EXPECT_EQ(Game().Inbox.GetInbox().Response->InboxItems.Items().back()->Title, "hey you");
         }},

        // Playing for the developer: an empty board gives experience, then a pair merges, then a task's items come.
        {"ClearAll", {}, {}, [&] { EXPECT_TRUE(Game().Merge.GetGrid(0).Response->MergeObjects.empty()); }},
        // Nothing to merge, and nothing that the first task needs on the board: its cost is gifted.
        {"OneButtonProgress",
         {},
         [&] {
             // Each call removes one stack from the overflow and gives an error once there is none
             // to remove, which ends the loop. ClearAll is checked only on the grid, and objects
             // left waiting from earlier grants would spoil the exact count of two below.
             while (!Game().Merge.RemoveFirstOverflowStack(MergeType::Personal).HasError()) {
             }
         },
         [&] {
             EXPECT_EQ(Objects("MO_Cone1"), 2);
             EXPECT_TRUE(Said("Gifting task completion cost"));
         }},
        {"PerformAMerge",
         {{"MergeGridIndex", "0"}, {"ExcludeRequiredForTaskMOs", "false"}},
         {},
         [&] {
             // The gifted pair is used up and leaves one object of the next step: two MO_Cone1
             // become none, and MO_Cone2 goes from none to one. ExcludeRequiredForTaskMOs has to
             // be false here, because this very pair is what the task of TC_A costs.
             EXPECT_EQ(Objects("MO_Cone1"), 0);
             EXPECT_EQ(Objects("MO_Cone2"), 1);
         }},
        {"OneButtonProgress",
         {},
         [&] { Grant("RR:G:MergeObject:MO_Cone2:1"); },
         [&] { EXPECT_EQ(Objects("MO_Cone3"), 1); }},
        {"GetAllItemsForAFirstTask", {}, {}, [&] { EXPECT_EQ(Objects("MO_Cone1"), 2); }},
        // The pair is what the task needs, so it is handed in rather than merged.
        {"OneButtonProgress",
         {{"ExcludeRequiredForTaskMOs", "true"}},
         {},
         [&] {
             // One press hands in one object: of the two MO_Cone1 one stays on the board, and the
             // task stands at 1 of the 2 it costs. A merge would have left none, so the count
             // tells the two outcomes apart.
             EXPECT_EQ(Objects("MO_Cone1"), 1);
             EXPECT_EQ(Game().TaskChains.GetTaskChain("TC_A")->ActiveTaskProgress, 1);
         }},
        {"ToggleTaskDebugInformation",
         {},
         {},
         [&] {
             // The size check protects the index below it, since size() - 2 on an unsigned type
             // would wrap round to a huge number for a shorter list. The refresh of the tasks must
             // follow the switch, so that they are drawn with the new setting.
             ASSERT_GE(published.size(), 2U);
             EXPECT_EQ(published[published.size() - 2], "task debug on");
             EXPECT_EQ(published.back(), "tasks changed");
         }},
        {"NewDailyTasks", {}, [&] { dailyRolls = 0; }, [&] { EXPECT_EQ(dailyRolls, 1); }},
        {"AddOneHour",
         {},
         [&] { cooldown = CloneCooldown(); },
         [&] { EXPECT_NEAR(cooldown - CloneCooldown(), 3600, 1); }},
        {"AddMinute", {}, [&] { cooldown = CloneCooldown(); }, [&] { EXPECT_NEAR(cooldown - CloneCooldown(), 60, 1); }},
        // Pressed twice, it still runs one interval: eight seconds more for every second.
        {"SpeedUpTime",
         {},
         [&] { tab.SpeedUpTime(); },
         [&] {
             // One second of play plus the eight extra ones makes about 9, which lies within the
             // allowed 6.5 to 9.5. Two intervals at once would give about 17 and fail.
             cooldown = CloneCooldown();
             RunSeconds(1);
             EXPECT_NEAR(cooldown - CloneCooldown(), 8, 1.5);
         }},
        {"ResumeRegularSpeed",
         {},
         {},
         [&] {
             // With the interval gone only the second itself passes, so the cooldown falls by
             // about 1. The limit of 1.5 leaves room for frame steps and still catches any
             // interval that runs on.
             cooldown = CloneCooldown();
             RunSeconds(1);
             EXPECT_LT(cooldown - CloneCooldown(), 1.5);
         }},
        {"ChangeDayNightCycle",
         {},
         [&] { cycle = Game().GameTime.CurrentCycle(); },
         [&] { EXPECT_NE(Game().GameTime.CurrentCycle(), cycle); }},
        {"DebugRegion",
         {{"DebugRegion", "EEA"}},
         {},
         [&] { EXPECT_EQ(Game().AdWatch.ConsentDebugGeography(), DebugGeography::EEA); }},
        {"ResetConsentInformation", {}, {}, [&] { EXPECT_FALSE(Client.Outside.AdConsent.CanRequestAds()); }},
        {"WatchStackableAd",
         {},
         countAds,
         [&] {
             expectOneMoreAd();
             EXPECT_TRUE(Game().AdWatch.GetAdWatches()->StackableAdBoost.has_value());
         }},
        {"GenerateAdHocAd",
         {},
         [&] { count = static_cast<int>(Game().AdWatch.GetAdWatches()->AdHocAds.size()); },
         [&] { EXPECT_EQ(static_cast<int>(Game().AdWatch.GetAdWatches()->AdHocAds.size()), count + 1); }},
        {"WatchSkipGeneratorTimerAd", {}, countAds, expectOneMoreAd},
        {"WatchFreeRewardBoxAd", {}, countAds, expectOneMoreAd},
        {"WatchClonedMergeObjectAd", {}, countAds, expectOneMoreAd},
        // Saving stops for the developer's own reason, and resumes only on the developer's word.
        {"DisableAutoSave",
         {},
         {},
         [&] {
             EXPECT_TRUE(Run().Cache.IsStopped());
             EXPECT_EQ(Settings().GetInt("YesNeverSaveIMeanIt"), 1);
             // Lifts the stop on behalf of another reason, Narrative, to show that saving stays
             // off as long as the developer's own reason stands.
             Run().Cache.EnablePersistence(PersistStoppedBy::Narrative);
             EXPECT_TRUE(Run().Cache.IsStopped());
         }},
        {"EnableAutoSave",
         {},
         {},
         [&] {
             EXPECT_FALSE(Run().Cache.IsStopped());
             EXPECT_EQ(Settings().GetInt("YesNeverSaveIMeanIt"), 0);
         }},

        // The account, as the developer sees it.
        {"AppVersion", {}, {}, [&] { EXPECT_EQ(tab.ValueText("AppVersion"), GameConfig::Get().ApplicationVersion); }},
        {"PlayerName", {}, {}, [&] { EXPECT_EQ(tab.ValueText("PlayerName"), Player()->Name.Value()); }},
        {"BackendEnvironment",
         {},
         {},
         [&] { EXPECT_EQ(tab.ValueText("BackendEnvironment"), GameConfig::Get().GetBackendProjectId()); }},
        {"UserId", {}, {}, [&] { EXPECT_EQ(tab.ValueText("UserId"), UserId()); }},
        {"ViewPlayerData",
         {},
         {},
         [&] {
             ASSERT_FALSE(Opened().empty());
             EXPECT_THAT(Opened().back(), testing::EndsWith("/database/players/" + UserId()));
         }},
        {"ViewPlayerInAdmin",
         {},
         {},
         [&] {
             EXPECT_EQ(Opened().back(), GameConfig::Get().GetAdminServerConnectionUrl() + "/admin/players/" + UserId());
         }},
        {"ExportAccountData",
         {},
         {},
         [&] {
             // Parses the clipboard text, so the check does not depend on the order or spacing of
             // the fields in the export.
             const JsonValue account = JsonValue::Parse(Client.Local.OwnClipboard.GetText());
             EXPECT_EQ(account["UserId"].AsString(), UserId());
             EXPECT_EQ(account["AppVersion"].AsString(), GameConfig::Get().ApplicationVersion);
         }},
        {"GoToTargetScene",
         {{"TargetScene", "SocialLayer"}},
         {},
         [&] { EXPECT_EQ(Client.Scenes.Scene, GameScene::SocialLayer); }},

        // The scene's sound, canvases and camera.
        {"StopBackgroundAudio",
         {},
         [&] { Audio.PlayAudioEventByName("MusicBackgroundIdle"); },
         [&] { EXPECT_EQ(Audio.TrackVolume("MusicBackgroundIdle"), 0); }},
        {"ResumeBackgroundAudio", {}, {}, [&] { EXPECT_EQ(Audio.TrackVolume("MusicBackgroundIdle"), 1); }},
        {"FocusOnSpecificSound",
         {{"FocusAudioKey", "ButtonClick"}},
         {},
         [&] {
             // The sound is played inside the check because the focus acts on sounds that start
             // later. Swipe is not the focused key, so it stays silent here, and the same call is
             // heard once the focus is cleared.
             Audio.PlayAudioEventByName("Swipe");
             EXPECT_FALSE(Audio.IsPlaying("Swipe"));
         }},
        {"ClearAudioFocus",
         {},
         {},
         [&] {
             Audio.PlayAudioEventByName("Swipe");
             EXPECT_TRUE(Audio.IsPlaying("Swipe"));
         }},
        {"DisableAllUI", {}, {}, [&] { EXPECT_FALSE(Hud.IsEnabled()); }},
        {"EnableAllUI", {}, {}, [&] { EXPECT_TRUE(Hud.IsEnabled()); }},
        {"StartFrameCaptureTool", {}, {}, [&] { EXPECT_TRUE(Frames.IsRunning()); }},
        {"SaveFrameCaptureToPlayer",
         {},
         [&] { RunSeconds(1.5); },
         [&] { EXPECT_TRUE(Player()->LastSessionPerformance.has_value()); }},
        {"StopFrameCaptureTool", {}, {}, [&] { EXPECT_FALSE(Frames.IsRunning()); }},
        {"FocusQuennow", {}, {}, [&] { EXPECT_EQ(published.back(), "camera 19.9 13 1.25"); }},
        {"PublishCameraSettingOverrides",
         {{"DragSensitivity", "2.5"},
          {"SwipeSensitivity", "1.5"},
          {"DecayThreshold", "0.25"},
          {"ZoomGestureMagnification", "0.75"},
          {"CameraHeightMin", "3"},
          {"CameraHeightMax", "30"}},
         {},
         [&] {
             // The typed numbers 2.5, 1.5, 0.25 and 0.75 have exact binary forms, so comparing
             // floats for equality is sound here. A value such as 0.1 would need the f suffix to
             // match.
             EXPECT_EQ(Camera.DragSensitivity, 2.5f);
             EXPECT_EQ(Camera.SwipeSensitivity, 1.5f);
             EXPECT_EQ(Camera.DecayThreshold, 0.25f);
             EXPECT_EQ(Camera.ZoomGestureMagnification, 0.75f);
             EXPECT_EQ(Camera.CameraHeightMin, 3);
             EXPECT_EQ(Camera.CameraHeightMax, 20); // kept within the range of the field
         }},
        {"LoadCurrentCameraSettings",
         {},
         [&] { Camera.DragSensitivity = 4; },
         [&] {
             EXPECT_EQ(tab.DragSensitivity, 4);
             EXPECT_EQ(tab.CameraHeightMax, 20);
         }},
        {"UpdateFont",
         {{"FontMultiplier", "1.5"}},
         {},
         [&] {
             EXPECT_EQ(Player()->FontMultiplier, 1.5f);
             EXPECT_EQ(published.back(), "settings 1.5");
         }},
        {"SetQualityLevel_Lowest", {}, {}, [&] { EXPECT_EQ(Player()->QualityLevel, 0); }},
        {"SetQualityLevel_Low", {}, {}, [&] { EXPECT_EQ(Player()->QualityLevel, 1); }},
        {"SetQualityLevel_Medium", {}, {}, [&] { EXPECT_EQ(Player()->QualityLevel, 2); }},
        {"SetQualityLevel_High", {}, {}, [&] { EXPECT_EQ(Player()->QualityLevel, 3); }},
        {"SetQualityLevel_Highest", {}, {}, [&] { EXPECT_EQ(Player()->QualityLevel, 4); }},
        {"QualityLevel", {}, {}, [&] { EXPECT_EQ(tab.ValueText("QualityLevel"), "4"); }},
        {"SetLocalization",
         {{"TargetLanguage", "fr_FR"}},
         {},
         [&] { EXPECT_EQ(Settings().GetString(LocalizationService::LocalizationSettingKey), "fr_FR"); }},
        // The platform's id is shown, and never written to the log.
        {"LogTovrelUserId",
         {},
         [&] { RunUntil([&] { return Game().Tovrel.GetUserId().has_value(); }, 10); },
         [&] {
             const std::string id = Game().Tovrel.GetUserId().value_or("");
             // An empty id must stop the check here: searching any text for an empty string
             // succeeds at position 0, so the loop below would report every log line as containing
             // the id.
             ASSERT_FALSE(id.empty());
             EXPECT_EQ(tab.ValueText("TovrelUserId"), id);
             for (const LogEntry& line : Logged.Entries()) EXPECT_EQ(line.Text.find(id), std::string::npos);
         }},
        {"TovrelUserId", {}, {}, [&] { EXPECT_EQ(tab.ValueText("TovrelUserId"), Game().Tovrel.GetUserId()); }},
        {"RequestTovrelTree",
         {},
         {},
         [&] {
             RunUntil([&] { return !Client.TelemetryEvents("RealTreeRequested").empty(); }, 10);
             EXPECT_EQ(Client.TelemetryEvents("RealTreeRequested").size(), 1U);
         }},
        // Their answers go unused: asking the platform is the whole of what they do.
        {"GetCustomerInventories",
         {},
         [&] { sent.clear(); },
         [&] {
             // The list was emptied before the press, so a match can only come from requests sent
             // since then. The extra frames give the request time to go out.
             RunFrames(3);
             EXPECT_THAT(sent, testing::Contains(testing::HasSubstr("/active")));
         }},
        {"GetImpact",
         {},
         [&] { sent.clear(); },
         [&] {
             RunFrames(3);
             EXPECT_THAT(sent, testing::Contains(testing::HasSubstr("impact/customer/")));
         }},
        {"ClaimAllocationReward",
         {},
         [&] { sent.clear(); },
         [&] {
             RunFrames(3);
             EXPECT_TRUE(std::ranges::any_of(sent, [](const std::string& request) {
                 return request.find("ci_test_allocation") != std::string::npos;
             }));
         }},
        {"TriggerToast",
         {{"ToastTitle", "Bake a pie"}, {"ToastProgressText", "2/3"}, {"ToastProgress", "0.5"}},
         {},
         [&] {
             // Exactly one entry also means that no earlier row sent a toast through ShowToast. A
             // new row that does so must come after this one or clear the list.
             ASSERT_EQ(Toasts.Shown.size(), 1U);
             EXPECT_EQ(Toasts.Clears, 1);
             const auto& [type, state, location] = Toasts.Shown.back();
             EXPECT_EQ(type, ToastType::TaskUpdatedToast);
             EXPECT_EQ(location, ToastLocation::TopMiddle);
             EXPECT_EQ(state.Content, "Bake a pie");
             // The progress text travels in the IconPath field of the state, while the number from
             // ToastProgress goes to Progress.
             EXPECT_EQ(state.IconPath, "2/3");
             EXPECT_EQ(state.BorderColourHex, "#FFFFFF");
             EXPECT_EQ(state.Progress, 0.5f);
             // Runs the callback as a click on the toast would. The log line looked for next comes
             // from it.
             state.ClickCallback();
             EXPECT_TRUE(Said("Toast Clicked!"));
         }},
        {"LogHandledException",
         {},
         {},
         [&] { EXPECT_TRUE(Logged.Saw("This is a handled Exception. Check in Faultview")); }},
        {"LogUnhandledException",
         {},
         {},
         [&] { EXPECT_TRUE(Logged.Saw("failed to run LogUnhandledException: This is an unhandled Exception.")); }},

        // These end the game.
        {"ExportPlayerDataToClipboard",
         {},
         {},
         [&] {
             // Kept for the next row, which feeds the same text back in as the save to import.
             exported = Client.Local.OwnClipboard.GetText();
             const JsonValue save = JsonValue::Parse(exported);
             EXPECT_TRUE(save.Contains("Core/merge"));
             EXPECT_TRUE(save.Contains("Shared/sharedPlayer"));
         }},
        {"ImportPlayerData",
         {{"PlayerData", "{}"}},
         [&] { ASSERT_TRUE(tab.SetValueText("PlayerData", exported)); },
         [&] {
             EXPECT_EQ(Settings().GetString(IUserDataCache::DebugOverwriteUserDataKey), exported);
             EXPECT_EQ(Settings().GetString("lastSavedPlayerData"), exported);
             EXPECT_TRUE(wasQuit());
         }},
        {"ForceDisconnect", {}, {}, [&] { EXPECT_TRUE(wasQuit()); }},
        {"ResetPlayerAccount",
         {},
         {},
         [&] {
             // The reset takes a while, so the game runs until it quits. The call that sees the
             // quit also uses it up, so wasQuit must not be asked again afterwards; the missing
             // save section is the second proof.
             RunUntil([&] { return wasQuit(); }, 10);
             EXPECT_FALSE(SavedSection("Core/merge"));
         }},
    };

    // These are complaints that the rows bring about on purpose. They are allowed before the loop
    // starts, so that the log watcher already knows them when the first one is written.
    Logged.Allow("SC_Nobody");
    Logged.Allow("NarrativeChapterAlreadyComplete"); // the skip completes every chapter, done or not
    Logged.Allow("doesn't contain a reward box");    // the pack has none of the store's chests
    Logged.Allow("Starting test for RB_StoreChest_Tier9");
    Logged.Allow("ApiError: HTTP status 404"); // the platform does not know the test allocation
    Logged.Allow("This is a handled Exception");
    Logged.Allow("This is an unhandled Exception");
    // Makes the GrantAllFeatures row meaningful: the permission it looks for must be absent at the
    // start.
    ASSERT_FALSE(Game().Permissions.HasPermission(Feature::Store));
    std::set<std::string, std::less<>> covered;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Option);
        covered.insert(row.Option);
        for (const auto& [name, text] : row.Values) {
            covered.insert(name);
            // A failure here ends the whole test, as do the other asserts in this loop, because
            // later rows build on the state that this one should have left.
            ASSERT_TRUE(tab.SetValueText(name, text)) << name;
        }
        if (row.Before) row.Before();
        const OptionInfo* option = tab.FindOption(row.Option);
        ASSERT_NE(option, nullptr);
        // Rows for plain values, such as AppVersion or FontMultiplier's companions, have nothing
        // to press; their work is done by the values, the Before and the Check.
        if (option->IsButton) ASSERT_TRUE(tab.Press(row.Option));
        // Gives the game its frames between the press and the check, so effects that are put off
        // to the next update are visible.
        RunFrames();
        row.Check();
    }
    // An option counts as covered when it has its own row or is set as a value in another one.
    // Adding an option to the tab without either fails here and prints its name.
    for (const OptionInfo& option : tab.Options()) EXPECT_TRUE(covered.contains(option.Name)) << option.Name;
}

} // namespace
} // namespace vallowyn

/*
 * Checks the player record that contexts share: generated name, settings, badges and developer
 * access. The fixture writes the avatar, theme and badge sheets and starts collecting quality
 * updates before the game runs. Tests change the record through the service or directly on the
 * model, then look at the model, the telemetry, the saved section, the local notifications or the
 * global quality settings. A Restart shows what survives in the save and what is read again from
 * device settings and sheets.
 */
#include "progression/player/SharedPlayerService.h"

#include <string>
#include <vector>

#include "contracts/ui/SettingsEvents.h"
#include "narrative/chapters/NarrativeService.h"
#include "progression/ProgressionTest.h"
#include "sdk/QualitySettings.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::MatchesRegex;

class SharedPlayerTest : public ProgressionTest {
protected:
    SharedPlayerTest() {
        Sheet("PlayerAvatarDefinition", R"([{"id": "PA_Owl"}, {"id": "PA_Fox"}])");
        Sheet("PlayerDetailThemeDefinition", R"([{"id": "PT_Moss"}])");
        Sheet("BadgeDefinition", R"([{"id": "B_Gardener"}])");
        // Subscribed before Start, so updates published while the game starts are collected as
        // well.
        MessageBroker::Default().Subscribe<PerformanceModeUpdateEvent>(
            Owner, [this](const PerformanceModeUpdateEvent& update) { QualityUpdates.push_back(update.QualityLevel); });
    }

    SharedPlayerService& Shared() { return Game().SharedPlayer; }
    // Fetches the model on each call, so no test keeps a reference across a Restart or a context
    // switch.
    SharedPlayerModel& Player() { return *Shared().GetPlayer(); }

    std::vector<int> QualityUpdates;
};

TEST_F(SharedPlayerTest, ANewPlayerHasAGeneratedNameAndTheDefaultSettings) {
    Start();
    // MatchesRegex must match the whole text: two words, with hyphens allowed in the first. The
    // tag is text of exactly four digits, so leading zeros count.
    EXPECT_THAT(Player().Name.Value(), MatchesRegex("[A-Za-z-]+ [A-Za-z]+"));
    EXPECT_THAT(Player().NameTag, MatchesRegex("[0-9]{4}"));
    EXPECT_EQ(Player().PlayerAvatarId.Value(), "PA_Owl"); // the first in the sheet, whatever its index
    EXPECT_EQ(Player().PlayerThemeId.Value(), "PT_Moss");
    EXPECT_EQ(std::tuple(Player().SfxVolume, Player().MusicVolume, Player().SpeechVolume), std::tuple(8, 8, 8));
    EXPECT_TRUE(Player().VovoviWatch);
    EXPECT_FALSE(Player().Notification);
    EXPECT_FLOAT_EQ(Player().TouchSensitivity, 5);
    EXPECT_FLOAT_EQ(Player().FontMultiplier, 1);
    EXPECT_EQ(Player().UserId, UserId());
}

TEST_F(SharedPlayerTest, TheRecordIsSharedByEveryContextAndZeroesAreLeftOutOfTheSave) {
    Start();
    // Switching the music off is stored as volume 0, which is one of the zeroes the save leaves
    // out.
    Shared().ToggleBGM(false);
    Player().FontMultiplier = 0;
    Player().Name.Set("Calm Fern");
    SwitchContext("Event");
    EXPECT_EQ(Player().Name.Value(), "Calm Fern");

    Save();
    const std::optional<std::string> saved = SavedSection("Shared/sharedPlayer");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->find("MusicVolume"), std::string::npos);
    EXPECT_EQ(saved->find("FontMultiplier"), std::string::npos);

    Restart();
    // Both fields were missing from the save but load differently: the volume becomes 0, not the 8
    // of a new player, while the font multiplier goes back to 1. A multiplier of 0 therefore does
    // not survive a load.
    EXPECT_EQ(Player().MusicVolume, 0);
    EXPECT_FLOAT_EQ(Player().FontMultiplier, 1);
    EXPECT_EQ(Player().Name.Value(), "Calm Fern");
}

TEST_F(SharedPlayerTest, EachToggleIsReportedWithItsSetting) {
    Start();
    Shared().ToggleSFX(false);
    Shared().ToggleAdWatch(false);
    Shared().ToggleStoreNotification(true);
    EXPECT_EQ(Player().SfxVolume, 0);
    EXPECT_FALSE(Player().VovoviWatch);
    EXPECT_TRUE(Player().StoreNotification);

    std::vector<std::string> reported;
    for (const JsonValue& event : Client.TelemetryEvents("SettingChanged")) {
        reported.push_back(event["Setting"].AsString() + "=" + event["Value"].ToString());
    }
    EXPECT_THAT(reported, ElementsAre("SFX=False", "AdWatch=False", "StoreNotifications=True"));
}

TEST_F(SharedPlayerTest, SwitchingNotificationsOnSchedulesRemindersAndOffClearsThem) {
    Sheet("NarrativeChapterDefinition", R"([{"id": "Intro", "enabled": true, "tag_expression": "Begin",
                                             "tags": "ftue_complete"}])");
    Sheet("NarrativeStepChainDefinition", R"({"Intro": [{"step_id": "only"}]})");
    Sheet("LocalizationDefinition", R"({"All": [{"Id": "LOC_AWAY", "Content": "Come back"}]})");
    Sheet("LocalNotificationDefinition", R"([{"id": "Away", "notification_type": "TimeAway", "title": "LOC_AWAY",
                                              "body": "LOC_AWAY", "schedule_offset_in_seconds": 600}])");
    Start();
    // The tag Begin opens the chapter, and completing it brings ftue_complete. The ASSERT ends the
    // test here if that did not finish the idle tutorial.
    Game().Narrative.HandleTagsReported(TagsReported({"Begin"}));
    Game().Narrative.MarkChapterAsComplete("Intro");
    ASSERT_TRUE(Game().Narrative.IsIdleFtueComplete());
    const auto& scheduled = Client.Local.Notifications.Notifications();

    Shared().ToggleNotifications(true);
    // Scheduling needs frames to run before the reminder appears; switching off clears the list at
    // once, with no frames in between.
    RunFrames();
    EXPECT_TRUE(Player().Notification);
    EXPECT_EQ(scheduled.size(), 1U);

    Shared().ToggleNotifications(false);
    EXPECT_FALSE(Player().Notification);
    EXPECT_THAT(scheduled, IsEmpty());
}

TEST_F(SharedPlayerTest, TheQualityLevelFollowsTheDeviceAndAnUnknownOneRunsAtTwo) {
    Start();
    Shared().SetQualityLevel(4);
    EXPECT_EQ(QualitySettings::Current().Level, 4);
    EXPECT_EQ(QualitySettings::Current().TargetFrameRate, 60);

    // Written straight to the device settings, past the service, so the value is picked up by the
    // Restart. The model and the event carry the 7 unchanged, while the level in force becomes 2
    // at 30 frames.
    Client.Local.Settings.SetInt(SharedPlayerService::PerformanceModePrefKey, 7);
    // Drops the updates of the first start and of SetQualityLevel, leaving those of the Restart.
    QualityUpdates.clear();
    Restart();
    EXPECT_EQ(Player().QualityLevel, 7);
    EXPECT_EQ(QualitySettings::Current().Level, 2);
    EXPECT_EQ(QualitySettings::Current().TargetFrameRate, 30);
    EXPECT_THAT(QualityUpdates, ElementsAre(7));

    // The wish for 60 frames is stored, but the target stays at 30 on this quality level.
    Shared().ToggleFPS(true);
    EXPECT_TRUE(Player().Force60FPS);
    EXPECT_EQ(QualitySettings::Current().TargetFrameRate, 30);
}

TEST_F(SharedPlayerTest, ABadgeAndTheFirstTreeAreNotedOnce) {
    Start();
    Shared().GrantBadge("B_Gardener", RewardContext::None);
    // The clock moves on so that a second grant overwriting the first would show in AcquiredAt.
    // That field is in seconds, hence the division of StartTimeMs by 1000.
    Loop().SkipWallTime(60);
    Shared().GrantBadge("B_Gardener", RewardContext::None);
    // No badge row has this id, so nothing is added and nothing reported.
    Shared().GrantBadge("B_Unknown", RewardContext::None);
    ASSERT_EQ(Player().Badges.size(), 1U);
    EXPECT_EQ(Player().Badges[0].AcquiredAt, StartTimeMs / 1000);
    EXPECT_EQ(Client.TelemetryEvents("BadgeAquired").size(), 1U);

    Shared().UpdateFirstTreeGranted();
    const std::int64_t first = Player().FirstTreeGrantedAt;
    Loop().SkipWallTime(60);
    Shared().UpdateFirstTreeGranted();
    EXPECT_EQ(Player().FirstTreeGrantedAt, first);
}

TEST_F(SharedPlayerTest, TheFirstAccessRowOfThePlayerDecidesWhetherTheyAreADeveloper) {
    Start();
    EXPECT_FALSE(Shared().IsDeveloperAccount());
    // Two rows name this player, and First, which refuses access, stands before Second, which
    // gives it. The row Other belongs to another player and is passed over.
    Sheet("DebugAccessDefinition", R"([{"id": "Other", "player_id": "someone", "has_access": true},
                                      {"id": "First", "player_id": ")" +
                                       UserId() + R"(", "has_access": false},
                                      {"id": "Second", "player_id": ")" +
                                       UserId() + R"(", "has_access": true}])");
    Restart();
    EXPECT_FALSE(Shared().IsDeveloperAccount());
}

} // namespace
} // namespace vallowyn

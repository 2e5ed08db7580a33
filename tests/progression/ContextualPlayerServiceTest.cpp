/*
 * Checks how a player gathers XP, spends it on levels, loses it again and opens map areas. XP
 * arrives through rewards or is set on the player model directly. Each level-up takes the price of
 * the next row from the XP held and grants that row's rewards before it is announced, which is why
 * the fixture notes the trophy balance inside its PlayerLeveledUp handler. The remaining tests
 * cover telemetry, attribution, saving and the camera focus, whose state depends on the order of
 * the calls.
 */
#include "progression/player/ContextualPlayerService.h"

#include <vector>

#include "core/tags/TagEvent.h"
#include "core/tags/Tags.h"
#include "progression/ProgressionTest.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ContextualPlayerTest : public ProgressionTest {
protected:
    // The xp_required of a row is the price of that one level, not a running total. Rows 4 to 6
    // have neither rewards nor a camera focus, and level 3 opens area 4, so that an area can't be
    // mistaken for its level.
    ContextualPlayerTest() {
        Sheet("PlayerLevelsDefinition", R"([
            {"level": 1, "xp_required": 10, "rewards": "RR:G:Resource:R_Trophy:1"},
            {"level": 2, "xp_required": 20, "rewards": "RR:G:Resource:R_Trophy:2"},
            {"level": 3, "xp_required": 30, "rewards": "RR:G:Resource:R_Trophy:4"},
            {"level": 4, "xp_required": 40},
            {"level": 5, "xp_required": 50},
            {"level": 6, "xp_required": 60}])");
        Sheet("CameraFocusOnPlayerLevelUpDefinition", R"([
            {"focus_on_area": 1, "on_player_level": 1},
            {"focus_on_area": 2, "on_player_level": 2},
            {"focus_on_area": 4, "on_player_level": 3}])");
        MessageBroker::Default().Subscribe<PlayerLeveledUp>(Owner, [this](const PlayerLeveledUp& levelled) {
            TrophiesAtLevel.push_back({levelled.Level, Balance("R_Trophy")});
        });
    }

    ContextualPlayerService& Player() { return Game().ContextualPlayer; }
    int Level() { return Player().GetPlayer()->Level.Value(); }
    int XP() { return Player().GetPlayer()->XP.Value(); }

    // Forced level-ups need no XP. A failed ASSERT leaves only this helper, which keeps the loop
    // from running forever at the top level, while the calling test goes on.
    void ReachLevel(int level) {
        while (Level() < level) ASSERT_TRUE(Player().ForceLevelUp());
    }

    std::vector<std::pair<int, double>> TrophiesAtLevel; // the rewards are in when the level is announced
};

TEST_F(ContextualPlayerTest, XPGathersAndEachLevelUpSpendsTheNextRowAndGrantsItsRewards) {
    Start();
    EXPECT_EQ(Level(), 0);
    EXPECT_EQ(XP(), 0);
    // Starting a new player already reports a grant, of 0 XP.
    EXPECT_EQ(Client.TelemetryEvents("PlayerXPGranted").back()["XPGranted"], JsonValue(0));

    Grant("RR:G:PlayerXP:XP:65");
    EXPECT_EQ(Level(), 0);
    EXPECT_TRUE(Player().CanLevelUp());
    // 65 XP against the 10 of level 1 makes 6.5: progress is not capped at 1 while level-ups wait.
    EXPECT_FLOAT_EQ(Player().GetProgressToNextLevel(), 6.5F);

    EXPECT_TRUE(Player().LevelUp());
    EXPECT_TRUE(Player().LevelUp());
    EXPECT_TRUE(Player().LevelUp());
    // 65 - 10 - 20 - 30 leaves 5. The trophies add up to 1, then 1 + 2, then 3 + 4.
    EXPECT_EQ(XP(), 5);
    EXPECT_THAT(TrophiesAtLevel, ElementsAre(std::pair(1, 1.0), std::pair(2, 3.0), std::pair(3, 7.0)));

    // Five short of the next row: nothing moves and nothing is sent.
    Grant("RR:G:PlayerXP:XP:34");
    // 5 + 34 makes 39, and level 4 costs 40.
    EXPECT_FALSE(Player().LevelUp());
    EXPECT_EQ(Level(), 3);
    EXPECT_EQ(XP(), 39);

    Restart();
    EXPECT_EQ(Level(), 3);
    EXPECT_EQ(XP(), 39);
}

// The tree and the story hear once that a level can be had: when the XP first pays for it, and again after a level-up
// whose surplus pays for the next. More XP while it waits, or XP at the top, says nothing.
TEST_F(ContextualPlayerTest, TheLevelUpIsReportedReadyOnceWhenTheXPFirstPaysForIt) {
    int reports = 0;
    MessageBroker::Default().Subscribe<TagsReported>(
        Owner, [&](const TagsReported& tags) { reports += tags.Contains(TagEvent::LevelUpReady); });
    Start();
    Grant("RR:G:PlayerXP:XP:9");
    EXPECT_EQ(reports, 0);
    // The tenth XP is the one that pays for level 1. The 25 after it bring the total to 35, of
    // which 25 are left once level 1 is paid.
    Grant("RR:G:PlayerXP:XP:1");
    EXPECT_EQ(reports, 1);
    Grant("RR:G:PlayerXP:XP:25");
    EXPECT_EQ(reports, 1) << "still the same level-up";

    ASSERT_TRUE(Player().LevelUp());
    EXPECT_EQ(reports, 2) << "25 left pays for level 2";
    ASSERT_TRUE(Player().LevelUp());
    EXPECT_EQ(reports, 2) << "5 left is short of level 3";

    ReachLevel(6);
    // Counted only from here, as the climb to level 6 may have added reports of its own.
    const int atTop = reports;
    Grant("RR:G:PlayerXP:XP:1000");
    EXPECT_EQ(reports, atTop);
}

TEST_F(ContextualPlayerTest, AForcedLevelUpDropsTheSurplusAndTheTopLevelIsFinal) {
    Start();
    Grant("RR:G:PlayerXP:XP:15");
    // An ordinary level-up would leave 15 - 10 = 5; a forced one leaves nothing.
    EXPECT_TRUE(Player().ForceLevelUp());
    EXPECT_EQ(Level(), 1);
    EXPECT_EQ(XP(), 0);

    ReachLevel(6);
    Grant("RR:G:PlayerXP:XP:1000");
    EXPECT_FALSE(Player().CanLevelUp());
    EXPECT_FALSE(Player().LevelUp());
    EXPECT_FALSE(Player().ForceLevelUp());
    EXPECT_EQ(Level(), 6);
    // With no next row, progress is full whatever XP is held, and the required XP is -1.
    EXPECT_FLOAT_EQ(Player().GetProgressToNextLevel(), 1);
    EXPECT_EQ(Player().GetPlayer()->GetRequiredXP(), -1);
}

TEST_F(ContextualPlayerTest, OnlyLevelsTwoThreeAndFiveAreReportedForAttribution) {
    Start();
    ReachLevel(6);
    // The climb passes each level once, so a count of exactly one also shows that later levels
    // don't send the event again.
    for (const char* name : {"af_ftue_complete", "af_level_3", "af_level_5"}) {
        EXPECT_EQ(Client.AttributionEvents(name).size(), 1U) << name;
    }
    EXPECT_THAT(Client.AttributionEvents("af_level_4"), IsEmpty());
    EXPECT_THAT(Client.AttributionEvents("af_level_6"), IsEmpty());
}

TEST_F(ContextualPlayerTest, ARevokeWalksDownLevelsButNeverBelowTheLowestOrBelowZero) {
    // The first three fields are the starting state and the amount taken, the rest what must come
    // of it. In these cases the revoke is reported just when at least one level is lost.
    struct Case {
        int Level;
        int XP;
        int Revoked;
        int LevelAfter;
        int XPAfter;
        bool IsReported;
    };
    // A level that is left gives back what reaching it cost.
    const Case cases[] = {
        {3, 30, 10, 3, 20, false}, // taken from the XP alone
        {3, 30, 30, 2, 30, true},  // exactly the XP held: down one level, which refunds 30
        {3, 5, 50, 1, 5, true},    // 35 after the refund of level 3, then 20 more from level 2
        {2, 0, 100, 1, 0, true},   // level 1 is the lowest row, so the walk stops there with 80 still owed
        {0, 5, 50, 0, 0, false},   // nothing below the lowest level
    };
    Start();
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << "level " << test.Level << ", revoking " << test.Revoked);
        // Set on the model directly, so that each case starts from its own numbers, whatever the
        // case before it left behind.
        Player().GetPlayer()->Level.Set(test.Level);
        Player().GetPlayer()->XP.Set(test.XP);
        const std::size_t reportsBefore = Client.TelemetryEvents("PlayerXPRevoked").size();

        EXPECT_EQ(Player().RevokeXP(test.Revoked, RewardContext::None).Response, test.XPAfter);
        EXPECT_EQ(Level(), test.LevelAfter);
        EXPECT_EQ(XP(), test.XPAfter);
        EXPECT_EQ(Client.TelemetryEvents("PlayerXPRevoked").size(), reportsBefore + (test.IsReported ? 1 : 0));
    }
}

TEST_F(ContextualPlayerTest, ANewPlayerSavesNothingButTheCycleCountdown) {
    Start();
    Save();
    // Level and XP are left out while they are 0. The whole text is compared, so a field newly
    // saved at its default would show up here.
    EXPECT_EQ(SavedSection("Core/contextualPlayer"), R"({"remainingTimeToNextCycleInSeconds":600.0})");
}

TEST_F(ContextualPlayerTest, TheCameraHasNoFocusBeforeTheFirstLevelAndEachAreaIsNewOnce) {
    Start();
    EXPECT_EQ(Player().GetCameraFocusDefinition(0).Item, nullptr);
    EXPECT_THAT(Player().GetUnlockedMapSectors(0), IsEmpty());

    // Asking is what unlocks: the first call opens area 1 and says it was new, and the same call
    // again finds it open.
    const LevelCameraFocus first = Player().GetCameraFocusDefinition(1);
    ASSERT_NE(first.Item, nullptr);
    EXPECT_EQ(first.Item->FocusOnArea, 1);
    EXPECT_FALSE(first.WasAlreadyUnlocked);
    EXPECT_TRUE(Player().GetCameraFocusDefinition(1).WasAlreadyUnlocked);
    EXPECT_EQ(Player().GetCameraFocusDefinition(4).Item, nullptr);
    // The sectors were seeded by the call for level 0 above, so asking with level 3 now adds
    // nothing to area 1.
    EXPECT_THAT(Player().GetUnlockedMapSectors(3), ElementsAre(1));
    EXPECT_EQ(Player().GetMaximumSectorForCurrentContext(), 4);
}

TEST_F(ContextualPlayerTest, MapSectorsAreSeededForTheLevelOfTheirFirstUse) {
    Start();
    // The first use seeds the areas of all levels up to 2, so area 2 is no news below. Area 4 is,
    // and asking for it opens it.
    EXPECT_THAT(Player().GetUnlockedMapSectors(2), ElementsAre(1, 2));
    EXPECT_TRUE(Player().GetCameraFocusDefinition(2).WasAlreadyUnlocked);
    EXPECT_FALSE(Player().GetCameraFocusDefinition(3).WasAlreadyUnlocked);
    // Once seeded, the list no longer depends on the level passed: 0 still returns all three.
    EXPECT_THAT(Player().GetUnlockedMapSectors(0), ElementsAre(1, 2, 4));
}

} // namespace
} // namespace vallowyn

/*
 * Checks how permissions, held as ids of feature rows, are granted, removed, grouped, saved and
 * reported. The fixture writes the feature and group sheets before the game starts; a test then
 * calls Start, changes permissions through reward strings or directly on the service, and compares
 * the ordered list of held ids, the answers of HasPermission and the telemetry. Holding an id and
 * having the permission are different things, since a held id whose row is disabled does not
 * count. Sheets replaced after Start are followed by a Restart, which saves first and then loads
 * against the new rows.
 */
#include "progression/player/PermissionService.h"

#include <string>
#include <vector>

#include "progression/ProgressionTest.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class PermissionTest : public ProgressionTest {
protected:
    PermissionTest() {
        // Row order matters: P_Store stands before P_StoreToo for the same feature, so
        // Feature::Store resolves to P_Store. P_Merge is the one row a new player starts with, and
        // P_Social the one that is disabled.
        Sheet("FeatureDefinition", R"([
            {"id": "P_Merge", "feature": "Merge", "enabled": true, "initially_available": true},
            {"id": "P_Store", "feature": "Store", "enabled": true},
            {"id": "P_StoreToo", "feature": "Store", "enabled": true},
            {"id": "P_Social", "feature": "Social", "enabled": false},
            {"id": "P_Idle", "feature": "Idle", "enabled": true}])");
        // One comma is followed by a space and the other is not, and P_Unknown has no feature row.
        // The group test expects all three ids, trimmed and in this order.
        Sheet("PermissionGroupDefinition", R"([{"id": "PG_Shop", "features": "P_Store, P_Idle,P_Unknown"}])");
    }

    PermissionService& Permissions() { return Game().Permissions; }
    // The ids come in the order they are held, and ElementsAre compares that order too, so a
    // change in where ids are inserted breaks these tests.
    std::vector<std::string> Held() { return Permissions().GetPermissions()->Permissions.Items(); }
    std::size_t Reports(std::string_view name) { return Client.TelemetryEvents(name).size(); }
};

TEST_F(PermissionTest, ANewPlayerHoldsWhatIsInitiallyAvailableAndRewardsGrantAndRemove) {
    Start();
    EXPECT_THAT(Held(), ElementsAre("P_Merge"));
    EXPECT_TRUE(Permissions().HasPermission(Feature::Merge));
    EXPECT_FALSE(Permissions().HasPermission(Feature::Store));
    EXPECT_FALSE(Permissions().HasPermission(Feature::DailyTasks)); // no row names it

    // The last field decides the direction: 1 grants the permission, and the 0 further down takes
    // it away.
    Grant("RR:G:Feature:P_Store:1", RewardContext::StorePurchase);
    EXPECT_TRUE(Permissions().HasPermission(Feature::Store));
    const JsonValue added = Client.TelemetryEvents("PermissionAdded").back();
    EXPECT_EQ(added["permission"], JsonValue("P_Store"));
    EXPECT_EQ(added["context"], JsonValue("StorePurchase"));

    Grant("RR:G:Feature:P_Store:0");
    EXPECT_FALSE(Permissions().HasPermission("P_Store"));
    // P_Store is already gone, yet this removal is reported as well, which makes two events.
    // Additions differ: adding a held id again reports nothing.
    Permissions().RemovePermission("P_Store", RewardContext::None);
    EXPECT_EQ(Reports("PermissionRemoved"), 2U);
}

// A feature opens at the first level whose rewards grant it, by itself or in a group; one that no level grants has no
// such level.
TEST_F(PermissionTest, AFeatureOpensAtTheFirstLevelThatGrantsIt) {
    // P_Store is granted by PG_Shop at level 3 and directly at level 4, so Store opens at 3. Merge
    // gives 2 although players hold it from the start, because the level rewards decide the
    // answer.
    Sheet("PlayerLevelsDefinition", R"([
        {"level": 1, "xp_required": 0},
        {"level": 2, "xp_required": 5, "rewards": "RR:G:Resource:R_HardCurrency:5,RR:G:Feature:P_Merge:1"},
        {"level": 3, "xp_required": 9, "rewards": "RR:G:PermissionGroup:PG_Shop:1"},
        {"level": 4, "xp_required": 9, "rewards": "RR:G:Feature:P_Store:1"}])");
    Start();
    EXPECT_EQ(Permissions().GetOpeningLevel(Feature::Merge), 2);
    EXPECT_EQ(Permissions().GetOpeningLevel(Feature::Store), 3);
    EXPECT_EQ(Permissions().GetOpeningLevel(Feature::Idle), 3);
    EXPECT_EQ(Permissions().GetOpeningLevel(Feature::Social), std::nullopt);
    EXPECT_EQ(Permissions().GetOpeningLevel(Feature::DailyTasks), std::nullopt); // no row names it
}

TEST_F(PermissionTest, ADisabledPermissionIsHeldOnceButNeverCounts) {
    Start();
    const std::size_t before = Reports("PermissionAdded");
    Grant("RR:G:Feature:P_Social:1");
    Grant("RR:G:Feature:P_Social:1");
    Permissions().AddPermission("P_Social", RewardContext::None);
    EXPECT_THAT(Held(), ElementsAre("P_Merge", "P_Social"));
    // Three attempts to add P_Social give one held id and one report, even though its row is
    // disabled.
    EXPECT_EQ(Reports("PermissionAdded"), before + 1);
    EXPECT_FALSE(Permissions().HasPermission("P_Social"));
    EXPECT_FALSE(Permissions().HasPermission(Feature::Social));

    // An id that no row names is held as it is.
    Permissions().AddPermission("P_Loose", RewardContext::None);
    EXPECT_TRUE(Permissions().HasPermission("P_Loose"));
}

TEST_F(PermissionTest, AFeatureStandsForTheFirstRowThatNamesIt) {
    Start();
    Permissions().AddPermission(Feature::Store);
    EXPECT_THAT(Held(), ElementsAre("P_Merge", "P_Store"));

    Permissions().AddPermission("P_StoreToo", RewardContext::None);
    // Removing by feature takes away P_Store, the first row, and leaves P_StoreToo. Asking by
    // feature looks at that first row as well, so Store is now refused while the id P_StoreToo
    // still passes.
    Permissions().RemovePermission(Feature::Store);
    EXPECT_FALSE(Permissions().HasPermission(Feature::Store));
    EXPECT_TRUE(Permissions().HasPermission("P_StoreToo"));

    Permissions().RemovePermission(Feature::DailyTasks); // no row: nothing, and nothing reported
    EXPECT_EQ(Reports("PermissionRemoved"), 1U);
}

TEST_F(PermissionTest, GroupsAddTheirIdsInOrderAndAnOverwriteLeavesOnlyThem) {
    Start();
    // A group id without a row, or an empty one, changes nothing.
    Permissions().ApplyPermissionGroup("PG_Nothing");
    Permissions().ApplyPermissionGroup("");
    EXPECT_THAT(Held(), ElementsAre("P_Merge"));

    Grant("RR:G:PermissionGroup:PG_Shop:1");
    EXPECT_THAT(Held(), ElementsAre("P_Merge", "P_Store", "P_Idle", "P_Unknown"));

    Permissions().OverwritePermissionGroup("PG_Shop");
    EXPECT_THAT(Held(), ElementsAre("P_Store", "P_Idle", "P_Unknown"));

    Permissions().GrantAll();
    // GrantAll keeps the held ids in place, P_Unknown included, and appends the missing rows in
    // sheet order. P_Merge therefore follows the group's ids, and the disabled P_Social is added
    // too.
    EXPECT_THAT(Held(), ElementsAre("P_Store", "P_Idle", "P_Unknown", "P_Merge", "P_StoreToo", "P_Social"));
}

TEST_F(PermissionTest, ALoadBringsBackTheInitialPermissionsAndDropsThoseWithoutARow) {
    Start();
    // Removing an initially available permission does not outlast a load: P_Merge returns, placed
    // ahead of the saved ids.
    Permissions().RemovePermission("P_Merge", RewardContext::None);
    Grant("RR:G:Feature:P_Idle:1");
    Grant("RR:G:Feature:P_Store:1");
    Restart();
    EXPECT_THAT(Held(), ElementsAre("P_Merge", "P_Idle", "P_Store"));
    const std::vector<JsonValue> added = Client.TelemetryEvents("PermissionAdded");
    // The size is unsigned, so size() - 2 would wrap on a shorter list; the ASSERT ends the test
    // before that index is used.
    ASSERT_GE(added.size(), 2U);
    EXPECT_EQ(added[added.size() - 2]["context"], JsonValue("None"));

    // A saved id that is also initially available is neither doubled nor reported.
    Grant("RR:G:Feature:P_Merge:1");
    Sheet("FeatureDefinition", R"([
        {"id": "P_Merge", "feature": "Merge", "enabled": true, "initially_available": true},
        {"id": "P_Store", "feature": "Store", "enabled": true}])");
    // Counted just before the load. P_Idle has lost its row and is dropped, and P_Merge is not
    // reported, so the one new event belongs to P_Store.
    const std::size_t before = Reports("PermissionAdded");
    Restart();
    EXPECT_THAT(Held(), ElementsAre("P_Merge", "P_Store"));
    EXPECT_EQ(Reports("PermissionAdded"), before + 1);
    EXPECT_EQ(Permissions().GetDataForPersistence(), R"({"permissions":["P_Merge","P_Store"]})");
}

TEST_F(PermissionTest, EachContextHasItsOwnPermissions) {
    Start();
    Grant("RR:G:Feature:P_Store:1");
    SwitchContext("Event");
    EXPECT_THAT(Held(), IsEmpty()); // the event's sheets have no features
    SwitchContext("Core");
    EXPECT_TRUE(Permissions().HasPermission(Feature::Store));
}

} // namespace
} // namespace vallowyn

/*
 * Checks how zones, node groups, rewards and direct calls open and close the nodes of the map, and
 * what gets planted, reported and saved on the way. A node's state is a set of flags: locking adds
 * some, unlocking clears some, and Unlocked means that none is left. Opening a zone clears Hidden
 * on its nodes, while groups clear PlayerProgression at the start. A node that an unlock leaves
 * without flags gets its plantable. The fixture's sheets must be in place before Start, because
 * the first load already opens zones.
 */
#include "base/reactive/MessageBroker.h"
#include "island/IslandTest.h"
#include "island/map/NodeService.h"
#include "island/map/ZoneService.h"
#include "island/plantables/PlantableService.h"
#include "progression/player/PlayerConditions.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Zone Z1 has no condition and opens at once; Z2 waits for player level 5, and so does the node group on its hill.
class MapTest : public IslandTest {
protected:
    MapTest() {
        Sheet("NodeDefinition", R"([
            {"id": "N_Glade", "initial_state": "SetPiece, Hidden", "plantable_id": "P_Coin", "animal_id": "A_Fox"},
            {"id": "N_Pond", "initial_state": "Hidden", "plantable_id": "P_Seed", "animal_id": "A_Owl"},
            {"id": "N_Hill", "initial_state": "PlayerProgression, Hidden", "plantable_id": "P_Coin"},
            {"id": "N_Cave", "initial_state": "SetPiece, Hidden"},
            {"id": "N_Gate", "initial_state": "PlayerProgression, SetPiece", "plantable_id": "P_Coin"},
            {"id": "N_Open", "plantable_id": "P_Coin"}])");
        Sheet("ZoneDefinition", R"([
            {"id": "Z1", "node_ids": "N_Glade, N_Pond"},
            {"id": "Z2", "node_ids": "N_Hill, N_Cave", "player_condition": )" +
                                    LevelFive + R"(}])");
        Sheet("NodeGroupDefinition", R"([
            {"id": "NG_Hill", "node_ids": "N_Hill, N_Cave", "player_condition": )" +
                                         LevelFive + R"(},
            {"id": "NG_Pond", "node_ids": "N_Pond, N_Hill"}])");
        // Subscribed before Start, since Z1 is announced during the first load. The vector belongs
        // to the fixture, so it goes on collecting across restarts and would show a second
        // announcement.
        MessageBroker::Default().Subscribe<ZoneUnlocked>(
            Owner, [this](const ZoneUnlocked& zone) { Unveiled.push_back(zone.ZoneId); });
    }

    // The sheet holds the condition as a string that itself contains JSON, hence the outer quotes
    // and the escaped inner ones. It is joined in as the complete value of player_condition.
    static inline const std::string LevelFive =
        R"("{\"ConditionType\": \"PlayerLevel\", \"Key\": \"\", \"Operator\": \"GreaterThanOrEqual\", \"Value\": 5}")";

    INodeService& Nodes() { return Game().Nodes; }
    IZoneService& Zones() { return Game().Zones; }
    // Dereferences the node unchecked, so the id must be in the node sheet.
    NodeState StateOf(const std::string& nodeId) { return Nodes().GetNode(nodeId)->State.Value(); }
    std::string PlantableOn(const std::string& nodeId) { return Nodes().GetNode(nodeId)->PlantableGuid.Value(); }

    std::vector<std::string> Unveiled;
};

TEST_F(MapTest, AZoneWithoutAConditionOpensAtTheFirstLoadAndIsAnnouncedOnce) {
    Start();
    EXPECT_THAT(Unveiled, ElementsAre("Z1"));
    EXPECT_TRUE(Zones().GetZone("Z1")->Unlocked);
    EXPECT_FALSE(Zones().GetZone("Z2")->Unlocked);
    // The zone lifts only Hidden. The glade began with SetPiece too, so it stays closed and
    // unplanted, while the pond had nothing else in its way and gets its plantable.
    EXPECT_EQ(StateOf("N_Glade"), NodeState::SetPiece);
    EXPECT_EQ(StateOf("N_Pond"), NodeState::Unlocked);
    EXPECT_EQ(StateOf("N_Hill"), NodeState::Hidden); // its groups have cleared PlayerProgression
    EXPECT_FALSE(PlantableOn("N_Pond").empty());
    EXPECT_TRUE(PlantableOn("N_Glade").empty());

    // The zone is open for good: a reload brings it back open, and announces nothing.
    Restart();
    EXPECT_THAT(Unveiled, ElementsAre("Z1"));
    EXPECT_TRUE(Zones().GetZone("Z1")->Unlocked);
    EXPECT_EQ(StateOf("N_Pond"), NodeState::Unlocked);
    // Active nodes are those of the open zone, even the glade that is still a set piece. They are
    // the very objects that the node service holds.
    EXPECT_THAT(Zones().GetActiveNodes(), ElementsAre(Nodes().GetNode("N_Glade"), Nodes().GetNode("N_Pond")));
}

TEST_F(MapTest, UnlockingAnOpenZoneAgainLiftsTheFogThatARevokeBroughtBack) {
    Start();
    Nodes().LockNodes({"N_Pond"}, NodeState::Hidden);
    // Answers true for a zone that is already open and clears Hidden again, but does not announce
    // it a second time. Z2 is refused for its condition, Z9 because it does not exist.
    EXPECT_TRUE(Zones().TryUnlockZone("Z1"));
    EXPECT_EQ(StateOf("N_Pond"), NodeState::Unlocked);
    EXPECT_THAT(Unveiled, ElementsAre("Z1"));
    EXPECT_FALSE(Zones().TryUnlockZone("Z2"));
    EXPECT_FALSE(Zones().TryUnlockZone("Z9"));
    EXPECT_FALSE(Zones().GetZone(""));
}

TEST_F(MapTest, AZoneWhoseConditionNoLongerHoldsStaysUnlockedButItsNodesHideAgain) {
    Start();
    // Replaces the whole sheet: Z1 now asks for level 5, Z2 is gone, and Z3 is new and has no
    // condition.
    Sheet("ZoneDefinition", R"([{"id": "Z1", "node_ids": "N_Glade, N_Pond", "player_condition": )" + LevelFive +
                                R"(}, {"id": "Z3", "node_ids": "N_Cave"}])");
    Restart();
    EXPECT_TRUE(Zones().GetZone("Z1")->Unlocked);
    EXPECT_EQ(StateOf("N_Pond"), NodeState::Hidden);

    // The saved zone that is no longer defined is dropped, and the new one has a model of its own.
    EXPECT_FALSE(Zones().GetZone("Z2"));
    EXPECT_TRUE(Zones().GetZone("Z3")->Unlocked);
    // Unlocked and State are separate values: the zone is unlocked here while its State still
    // reads Hidden.
    EXPECT_EQ(Zones().GetZone("Z3")->State.Value(), ZoneState::Hidden);
    EXPECT_THAT(Unveiled, ElementsAre("Z1", "Z3"));
}

TEST_F(MapTest, NodeGroupsUnlockWhateverTheirConditionAndTellTheirLevel) {
    Start();
    EXPECT_EQ(StateOf("N_Gate"), NodeState::PlayerProgression | NodeState::SetPiece); // in no group
    for (const std::string node : {"N_Hill", "N_Cave", "N_Pond"})
        EXPECT_FALSE(HasFlag(StateOf(node), NodeState::PlayerProgression)) << node;

    Zones().LockNodeGroup("NG_Hill", NodeState::SetPiece);
    EXPECT_EQ(StateOf("N_Hill"), NodeState::SetPiece | NodeState::Hidden);
    // Clearing both flags at once opens the hill and plants it, although the player has not
    // reached the group's level 5.
    Zones().UnlockNodeGroup("NG_Hill", NodeState::SetPiece | NodeState::Hidden);
    EXPECT_EQ(StateOf("N_Hill"), NodeState::Unlocked);
    EXPECT_FALSE(PlantableOn("N_Hill").empty());
    // An unknown group is ignored without an error.
    Zones().UnlockNodeGroup("NG_None", NodeState::Hidden);

    // N_Hill is listed in NG_Hill with level 5 and in NG_Pond without a condition. The answer is 5
    // because NG_Hill stands first in the sheet, so the order of the groups matters.
    EXPECT_EQ(Zones().GetNodeUnlockLevel("N_Hill"), 5); // the first group that lists it decides
    // A group without a condition and a node in no group both answer 0.
    EXPECT_EQ(Zones().GetNodeUnlockLevel("N_Pond"), 0);
    EXPECT_EQ(Zones().GetNodeUnlockLevel("N_Gate"), 0);
    EXPECT_THAT(Zones().GetUnlockableNodesAtLevel(5), ElementsAre("N_Hill", "N_Cave"));
    EXPECT_THAT(Zones().GetUnlockableNodesAtLevel(4), IsEmpty());
    EXPECT_EQ(Zones().GetNodeGroup("NG_Pond")->Id, "NG_Pond");
}

TEST_F(MapTest, UnlockingANodeClearsFlagsReportsTheChangeAndPlantsItOnceItIsOpen) {
    Start();
    Zones().TryUnlockZone("Z2"); // refused, but no harm
    Nodes().UnlockNode("N_Cave", NodeState::SetPiece);
    EXPECT_EQ(StateOf("N_Cave"), NodeState::Hidden);
    const auto sent = Client.TelemetryEvents("NodeUnlocked");
    ASSERT_FALSE(sent.empty());
    // Only the last event is looked at, as earlier unlocks may have sent their own.
    EXPECT_EQ(sent.back()["NodeId"], JsonValue("N_Cave"));
    EXPECT_EQ(sent.back()["StateToUnlock"], JsonValue("SetPiece"));
    // Both lists begin with Unlocked although flags remain. It stands for the value 0, so its name
    // in the telemetry does not mean that the node is open.
    EXPECT_EQ(sent.back()["PreviousState"], JsonValue("Unlocked,SetPiece,Hidden"));
    EXPECT_EQ(sent.back()["CurrentState"], JsonValue("Unlocked,Hidden"));

    // Flags that are not set change nothing and report nothing, but an open node without a plantable gets one.
    const auto reported = Client.TelemetryEvents("NodeUnlocked").size();
    // Without an initial state the node is open from the start, but no unlock has passed over it
    // yet, so nothing is planted.
    EXPECT_TRUE(PlantableOn("N_Open").empty());
    Nodes().UnlockNode("N_Open", NodeState::Hidden);
    EXPECT_EQ(Client.TelemetryEvents("NodeUnlocked").size(), reported);
    const std::string planted = PlantableOn("N_Open");
    EXPECT_EQ(Game().Plantables.GetPlantableByGUID(planted).Response->NodeId, "N_Open");
    // A second unlock must keep the plantable: the same guid shows that nothing was planted anew.
    Nodes().UnlockNode("N_Open", NodeState::Hidden);
    EXPECT_EQ(PlantableOn("N_Open"), planted);

    // Locking adds flags and nothing else; an unknown id is ignored.
    Nodes().LockNodes({"N_Open", "N_Nowhere"}, NodeState::SetPiece);
    Nodes().LockNodes({"N_Open"}, NodeState::SetPiece);
    EXPECT_EQ(StateOf("N_Open"), NodeState::SetPiece);
    EXPECT_EQ(PlantableOn("N_Open"), planted);
    Nodes().UnlockNode("N_Nowhere", NodeState::SetPiece);
}

TEST_F(MapTest, RewardsOpenNodesBeforeAnythingElseAndRaiseTheirLevel) {
    Start();
    // The last number of NodeUnlock is the set of flags to clear. 2 is SetPiece, the only one the
    // glade has left after the zone opened.
    Grant("RR:G:NodeUnlock:N_Glade:2,RR:G:NodeLevel:N_Glade:3");
    EXPECT_EQ(StateOf("N_Glade"), NodeState::Unlocked);
    EXPECT_EQ(Nodes().GetNode("N_Glade")->NodeLevel.Value(), 3);
    const auto levels = Client.TelemetryEvents("NodeLevelChanged");
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0]["PreviousLevel"], JsonValue(0));
    EXPECT_EQ(levels[0]["CurrentLevel"], JsonValue(3));
    // Setting the level it already has sends no further event.
    Nodes().SetNodeLevel("N_Glade", 3);
    EXPECT_EQ(Client.TelemetryEvents("NodeLevelChanged").size(), 1u);

    // Revoking the reward adds the same flag again.
    Grant("RR:R:NodeUnlock:N_Glade:2");
    EXPECT_EQ(StateOf("N_Glade"), NodeState::SetPiece);
}

TEST_F(MapTest, TheSaveKeepsEveryNodeThatItsDefinitionWouldNotBringBack) {
    Start();
    // The gate is half open, the pond is locked again over its plantable, and the cave is as it began.
    Nodes().UnlockNode("N_Gate", NodeState::SetPiece);
    const std::string pond = PlantableOn("N_Pond");
    Nodes().LockNodes({"N_Pond"}, NodeState::SetPiece);
    Nodes().UnlockNodes(std::vector<std::string>{"N_Open"});

    const std::string saved = Nodes().GetDataForPersistence();
    // The cave still matches its definition, so leaving it out loses nothing. N_Open's state
    // matches too, but its plantable's guid is known only to the save, so it is written, with no
    // state between the id and the guid.
    EXPECT_EQ(saved.find("N_Cave"), std::string::npos);
    EXPECT_NE(saved.find(R"({"NodeId":"N_Open","plantableGuid")"), std::string::npos) << saved;

    Restart();
    EXPECT_EQ(StateOf("N_Gate"), NodeState::PlayerProgression);
    EXPECT_EQ(StateOf("N_Pond"), NodeState::SetPiece);
    Nodes().UnlockNode("N_Pond", NodeState::SetPiece);
    // The guid was saved while the node was locked, so opening it brings back the old plantable.
    EXPECT_EQ(PlantableOn("N_Pond"), pond);
    const std::string plantables = Game().Plantables.GetDataForPersistence();
    // Equal first and last positions mean that the text occurs no more than once, so no second
    // seed tree was planted.
    EXPECT_EQ(plantables.find(R"("P_Seed")"), plantables.rfind(R"("P_Seed")"));
    EXPECT_EQ(StateOf("N_Open"), NodeState::Unlocked);
}

TEST_F(MapTest, TheHomeOfACollectedAnimalIsRestoredToLevelTwoAtLeast) {
    Start();
    Collect("A_Fox");
    Collect("A_Owl");
    Nodes().SetNodeLevel("N_Pond", 3);
    Restart();
    // The load raises the fox's home from 0 to 2. It sets a floor and no fixed value, so the pond
    // keeps its 3.
    EXPECT_EQ(Nodes().GetNode("N_Glade")->NodeLevel.Value(), 2);
    EXPECT_EQ(Nodes().GetNode("N_Pond")->NodeLevel.Value(), 3);
    EXPECT_EQ(Nodes().GetNodeByAnimalId("A_Owl"), Nodes().GetNode("N_Pond"));
    EXPECT_FALSE(Nodes().GetNodeByAnimalId(""));
    // Answers all nodes with that plantable in the order of the sheet, whether open or not.
    EXPECT_THAT(Nodes().GetNodeByPlantableId("P_Coin"),
                ElementsAre(Nodes().GetNode("N_Glade"), Nodes().GetNode("N_Hill"), Nodes().GetNode("N_Gate"),
                            Nodes().GetNode("N_Open")));
    EXPECT_THAT(Nodes().GetNodeByPlantableId("P_Gone"), IsEmpty());
}

TEST_F(MapTest, ANodeStateConditionComparesTheStateWithItsValue) {
    Start();
    // This JSON goes to the conditions directly and not inside a sheet's string, so its quotes are
    // not escaped for JSON.
    const auto condition = [](const std::string& node, const std::string& op, int value) {
        return R"({"ConditionType": "NodeState", "Key": ")" + node + R"(", "Operator": ")" + op + R"(", "Value": )" +
               std::to_string(value) + "}";
    };
    // The state is compared as a number: the glade has SetPiece, which is 2, and the open pond is
    // 0.
    EXPECT_TRUE(Game().Conditions.MeetsConditions(condition("N_Glade", "GreaterThan", 0)));
    EXPECT_FALSE(Game().Conditions.MeetsConditions(condition("N_Pond", "GreaterThan", 0)));
    EXPECT_TRUE(Game().Conditions.MeetsConditions(condition("N_Glade", "Equal", 2)));
    EXPECT_TRUE(Game().Conditions.MeetsConditions(condition("N_Pond", "LessThanOrEqual", 0)));
    // Any existing node would meet this, as no state is below 0. An unknown node therefore fails
    // outright and does not count as 0.
    EXPECT_FALSE(Game().Conditions.MeetsConditions(condition("N_Nowhere", "GreaterThanOrEqual", 0)));
    // The text spells out the condition's value, not the glade's present state: 6 is SetPiece 2
    // plus Hidden 4.
    EXPECT_EQ(Game().Conditions.ToPrettyString(condition("N_Glade", "Equal", 6)), "Node states is SetPiece, Hidden");
    EXPECT_EQ(Game().Conditions.ToPrettyString(condition("N_Glade", "LessThan", 6)), "Unsupported Operator: LessThan.");
}

} // namespace
} // namespace vallowyn

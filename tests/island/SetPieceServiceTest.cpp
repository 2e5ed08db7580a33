#include "island/map/SetPieceService.h"

#include "base/reactive/MessageBroker.h"
#include "contracts/ui/NavigationEvents.h"
#include "contracts/ui/UIQueueEvents.h"
#include "island/IslandTest.h"
#include "island/map/NodeService.h"
#include "progression/player/PlayerConditions.h"
#include "progression/tasks/TaskChainService.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using testing::Pair;
using testing::UnorderedElementsAre;

// Group SPG_Z1_1 opens with SP_A on the glade, and SP_B on the well follows it. The tutorial's group SPG_FTUE_2 waits
// for both, and SP_C waits in the cave, under the fog of zone Z2. SPG_Z1_0 has nothing begun, and shares the well.
class SetPieceTest : public IslandTest {
protected:
    SetPieceTest() {
        Sheet("NodeDefinition", R"([
            {"id": "N_Glade", "initial_state": "SetPiece, Hidden"},
            {"id": "N_Well", "initial_state": "SetPiece"},
            {"id": "N_Cave", "initial_state": "SetPiece, Hidden"}])");
        Sheet("ZoneDefinition", R"([{"id": "Z1", "node_ids": "N_Glade"},
                                    {"id": "Z2", "node_ids": "N_Cave", "player_condition": )" +
                                    Never + R"(}])");
        Sheet("NodeGroupDefinition", R"([
            {"id": "NG_Shared", "node_ids": "N_Well"}, {"id": "NG_One", "node_ids": "N_Glade, N_Well"},
            {"id": "NG_Cave", "node_ids": "N_Cave"}])");
        Sheet("SetPieceDefinition", R"([
            {"id": "SP_A", "node_id": "N_Glade", "task_chain_id": "TC_A"},
            {"id": "SP_B", "node_id": "N_Well", "task_chain_id": "TC_B", "depends_on": "SP_A"},
            {"id": "SP_C", "node_id": "N_Cave", "task_chain_id": "TC_C"},
            {"id": "SP_D", "node_id": "N_Well", "task_chain_id": "TC_D", "depends_on": "SP_A, SP_B"}])");
        Sheet("SetPieceGroupDefinition", R"([
            {"id": "SPG_Z1_0", "set_piece_ids": "SP_X", "node_group_id": "NG_Shared"},
            {"id": "SPG_Z1_1", "set_piece_ids": "SP_A, SP_B", "entry_set_piece_ids": "SP_A", "node_group_id": "NG_One",
             "rewards": "RR:G:Resource:R_Trophy:1"},
            {"id": "SPG_Z2_3", "set_piece_ids": "SP_C", "entry_set_piece_ids": "SP_C", "node_group_id": "NG_Cave"},
            {"id": "SPG_FTUE_2", "set_piece_ids": "SP_D", "entry_set_piece_ids": "SP_D",
             "depends_on_set_piece_ids": "SP_B"}])");
        Sheet("TaskChainDefinition", R"({
            "TC_A": [{"id": "TA1", "task_type": "SetPiece", "rewards": "RR:G:NodeUnlock:N_Glade:2"},
                     {"id": "TA2", "task_type": "SetPiece", "rewards": "RR:G:NodeLevel:N_Glade:2"}],
            "TC_B": [{"id": "TB1", "task_type": "SetPiece"}],
            "TC_C": [{"id": "TC1", "task_type": "SetPiece"}],
            "TC_D": [{"id": "TD1", "task_type": "SetPiece"}]})");

        MessageBroker& broker = MessageBroker::Default();
        broker.Subscribe<SetPieceStarted>(Owner, [this] { ++Started; });
        broker.Subscribe<UIQueueRequested>(Owner, [this](const UIQueueRequested& request) {
            if (request.Type == UIEventType::SetPieceGroupUnlock) Celebrations.push_back(request);
        });
        broker.Subscribe<SetPieceGroupCompleted>(
            Owner, [this](const SetPieceGroupCompleted& group) { Completed.push_back(group.Id); });
    }

    static inline const std::string Never =
        R"("{\"ConditionType\": \"PlayerLevel\", \"Key\": \"\", \"Operator\": \"GreaterThan\", \"Value\": 99}")";

    ISetPieceService& SetPieces() { return Game().SetPieces; }
    std::string ShownOn(const std::string& nodeId) {
        return Game().Nodes.GetNode(nodeId)->ActiveSetPieceTaskChainId.Value();
    }
    bool IsStarted(const std::string& chainId) { return Game().TaskChains.GetTaskChain(chainId) != nullptr; }

    // The player finishes the chain's tasks, and the island hears of it.
    void Finish(const std::string& chainId, int tasks = 1) {
        for (int task = 0; task < tasks; ++task) Game().TaskChains.CompleteTaskInChain(chainId, false);
        SetPieces().HandleTaskChainComplete(chainId);
    }

    int Started = 0;
    std::vector<UIQueueRequested> Celebrations;
    std::vector<std::string> Completed;
};

TEST_F(SetPieceTest, AnAvailableGroupStartsItsEntrySetPieceOnAVisibleNode) {
    Start();
    EXPECT_TRUE(IsStarted("TC_A"));
    EXPECT_EQ(ShownOn("N_Glade"), "TC_A");
    EXPECT_EQ(Started, 1);
    EXPECT_FALSE(IsStarted("TC_C")); // its node is under fog
    EXPECT_FALSE(IsStarted("TC_D"));
    EXPECT_EQ(SetPieces().GetActiveSetPieceByNodeId("N_Glade")->Id, "SP_A");
    EXPECT_TRUE(SetPieces().HasActiveSetPieceTaskInNode("N_Glade"));
    EXPECT_FALSE(SetPieces().HasActiveSetPieceTaskInNode("N_Well"));

    // The chain's id on the node is not saved, and comes back with the load.
    Restart();
    EXPECT_EQ(ShownOn("N_Glade"), "TC_A");
    EXPECT_EQ(Started, 1);

    // Once the fog lifts, a refresh starts what it hid.
    Game().Nodes.UnlockNode("N_Cave", NodeState::Hidden);
    SetPieces().Refresh();
    EXPECT_TRUE(IsStarted("TC_C"));
    EXPECT_EQ(ShownOn("N_Cave"), "TC_C");
}

TEST_F(SetPieceTest, ASetPieceStartsItsFollowersAndTheLastOneOfAGroupRewardsItOnce) {
    Start();
    Finish("TC_A", 2);
    EXPECT_EQ(ShownOn("N_Glade"), "");
    EXPECT_EQ(Game().Nodes.GetNode("N_Glade")->NodeLevel.Value(), 2);
    EXPECT_EQ(ShownOn("N_Well"), "TC_B");
    EXPECT_EQ(Balance("R_Trophy"), 0);
    EXPECT_TRUE(Celebrations.empty());
    EXPECT_FALSE(IsStarted("TC_D")); // it waits for both
    EXPECT_THAT(SetPieces().GetSetPieceGroupProgress("SPG_Z1_1"), Pair(2, 3));

    // Its entry set piece is complete, so the group is no longer available.
    std::vector<std::string> available;
    for (const auto& group : SetPieces().GetAvailableSetPieceGroups()) available.push_back(group->Id);
    EXPECT_THAT(available, ElementsAre("SPG_Z1_0", "SPG_Z2_3"));

    Finish("TC_B");
    EXPECT_TRUE(SetPieces().IsSetPieceGroupCompleted("SPG_Z1_1"));
    EXPECT_EQ(Balance("R_Trophy"), 1);
    ASSERT_EQ(Celebrations.size(), 1u);
    EXPECT_TRUE(IsStarted("TC_D"));
    EXPECT_EQ(ShownOn("N_Well"), "TC_D");

    // The celebration tells the island when the queue gets to it, and brings the island to the front.
    FocusTarget focus = FocusTarget::None;
    MessageBroker::Default().Subscribe<ForceNavigationChangeEvent>(
        Owner, [&](const ForceNavigationChangeEvent& event) { focus = event.Target; });
    EXPECT_TRUE(Completed.empty());
    Celebrations[0].OnStart();
    EXPECT_THAT(Completed, ElementsAre("SPG_Z1_1"));
    EXPECT_EQ(focus, FocusTarget::IdleLayer);

    // A chain that is no set piece's changes nothing.
    SetPieces().HandleTaskChainComplete("TC_Other");
    EXPECT_EQ(Balance("R_Trophy"), 1);
}

TEST_F(SetPieceTest, ZonesCountTheirHighestGroupBegunAndShowTheNodesOfFinishedGroups) {
    Start();
    EXPECT_EQ(SetPieces().GetActiveSetPieceGroupProgressForZone(1), 1);
    EXPECT_EQ(SetPieces().GetActiveSetPieceGroupProgressForZone(2), 0);
    EXPECT_EQ(SetPieces().GetActiveSetPieceGroupProgressForZone(0), 0);
    EXPECT_THAT(SetPieces().GetPlayerViewableNodesInZone(1),
                UnorderedElementsAre(Pair("N_Well", false), Pair("N_Glade", true)));

    Finish("TC_A", 2);
    Finish("TC_B");
    EXPECT_EQ(SetPieces().GetActiveSetPieceGroupProgressForZone(0), 2);
    // The well is in full colour although the group that lists it first has not begun.
    EXPECT_THAT(SetPieces().GetPlayerViewableNodesInZone(1),
                UnorderedElementsAre(Pair("N_Well", true), Pair("N_Glade", true)));
    EXPECT_THAT(SetPieces().GetPlayerViewableNodesInZone(2), ElementsAre(Pair("N_Cave", false)));

    const auto condition = [](const std::string& op) {
        return R"({"ConditionType": "SetPieceGroupCompleted", "Key": "SPG_Z1_1", "Operator": ")" + op +
               R"(", "Value": true})";
    };
    EXPECT_TRUE(Game().Conditions.MeetsConditions(condition("Equal")));
    EXPECT_FALSE(Game().Conditions.MeetsConditions(condition("NotEqual")));
    EXPECT_FALSE(Game().Conditions.MeetsConditions(condition("GreaterThan")));
    EXPECT_FALSE(SetPieces().IsSetPieceGroupCompleted("SPG_None"));
    EXPECT_THAT(SetPieces().GetSetPieceGroupProgress("SPG_None"), Pair(0, 0));
}

} // namespace
} // namespace vallowyn

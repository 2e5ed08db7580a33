#include <filesystem>

#include "animals/AnimalService.h"
#include "base/io/Files.h"
#include "contracts/GameSheets.h"
#include "contracts/island/NodeModel.h"
#include "contracts/island/ZoneModel.h"
#include "contracts/progression/TaskChainModel.h"
#include "island/map/NodeService.h"
#include "island/map/SetPieceService.h"
#include "island/map/ZoneService.h"
#include "merge/board/MergeService.h"
#include "progression/player/ContextualPlayerService.h"
#include "progression/tasks/TaskChainService.h"
#include "support/game/GameTest.h"

namespace vallowyn {
namespace {

// The game's own pack over every real service: what a new player meets in the first minutes.
class FirstPlay : public GameTest {
protected:
    FirstPlay() {
        const std::filesystem::path data = "content/data";
        for (const DefinitionType& type : GameSheets().DefinitionTypes()) {
            if (type.Shape == SheetShape::None) continue;
            const auto shared = ReadFile(data / "Shared" / (type.Name + ".json"));
            Sheet(type.Name, shared ? *shared : ReadFile(data / "Core" / (type.Name + ".json")).value());
        }
    }

    // Hands in what the chain's active tasks ask for, task after task, as the island's screens do.
    void Finish(const std::string& chainId) {
        for (auto chain = Game().TaskChains.GetTaskChain(chainId); chain && !chain->IsComplete;) {
            const auto task = chain->ActiveTask.Value();
            ASSERT_TRUE(task) << chainId << " waits";
            for (int unit = 0; unit < task->CompleteCost.ToReward().WholeQuantity(); ++unit)
                ASSERT_FALSE(Game().TaskChains.ContributeToActiveTask(chainId).HasError());
            ASSERT_FALSE(Game().TaskChains.CompleteTaskInChain(chainId, false).HasError()) << task->Id;
        }
        Game().SetPieces.HandleTaskChainComplete(chainId);
    }
};

TEST_F(FirstPlay, TheWelcomeBringsTheSatchelAndTheHollowsFirstGroupBringsTheSlugHome) {
    Start();
    GameServices& game = Game();
    EXPECT_EQ(game.ContextualPlayer.GetPlayer()->Level.Value(), 0);
    EXPECT_EQ(game.Merge.GetMergeObjectBalance("MO_Satchel1"), 0);
    ASSERT_TRUE(game.ContextualPlayer.LevelUp());
    EXPECT_EQ(game.Merge.GetMergeObjectBalance("MO_Satchel1"), 1);

    EXPECT_TRUE(game.Zones.GetZone("Z_1")->Unlocked);
    EXPECT_FALSE(game.Zones.GetZone("Z_2")->Unlocked);
    ASSERT_TRUE(game.TaskChains.GetTaskChain("TC_Intro"));
    EXPECT_TRUE(game.TaskChains.GetTaskChain("TC_Intro")->ActiveTask.Value());
    // The animals' chains wait for their animals to come home, and the pledges for level 11.
    for (const char* waiting : {"TC_A_BananaSlug", "TC_A_Otter", "TC_A_RedFox", "TC_Pledge"})
        EXPECT_FALSE(game.TaskChains.GetTaskChain(waiting)) << waiting << " has started too soon";

    // The first group's set pieces start one another, and its reward opens the clover's node and brings the slug.
    const std::vector<std::string> group = {"TC_Z1_P1_SPT0", "TC_Z1_P1_SPT1", "TC_Z1_P1_SPT2",
                                            "TC_Z1_P1_SPT3", "TC_Z1_P1_SPT4", "TC_Z1_P1_SPT5"};
    for (const std::string& chain : group) {
        ASSERT_TRUE(game.TaskChains.GetTaskChain(chain)) << chain << " has not started";
        Finish(chain);
    }
    EXPECT_TRUE(game.SetPieces.IsSetPieceGroupCompleted("X_Z1_1"));
    EXPECT_EQ(game.Nodes.GetNode("N_Z1_7")->NodeLevel.Value(), 3);
    EXPECT_EQ(game.Nodes.GetNode("N_Quennow")->NodeLevel.Value(), 1);
    EXPECT_EQ(game.Nodes.GetNode("N_Z1_1")->State.Value(), NodeState::Unlocked);
    EXPECT_EQ(game.Animals.GetAnimal("A_BananaSlug").Response->Availability.Value(), AnimalAvailability::Collected);
    EXPECT_TRUE(game.TaskChains.GetTaskChain("TC_A_BananaSlug"));
    EXPECT_FALSE(game.TaskChains.GetTaskChain("TC_Z1_P1_SPT6")) << "the next group waits for level 3";
}

} // namespace
} // namespace vallowyn

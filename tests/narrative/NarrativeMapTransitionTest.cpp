#include <memory>
#include <string>

#include "contracts/backend/IUserDataCache.h"
#include "contracts/narrative/NarrativeStepDefinition.h"
#include "island/generators/GeneratorService.h"
#include "island/plantables/PlantableService.h"
#include "narrative/screens/NarrativeStepRunner.h"
#include "support/game/GameTest.h"

namespace vallowyn {
namespace {

// The island's map is MAP_Home, with a coin bush on it; the story takes the player to other maps and back.
class NarrativeMapTransitionTest : public GameTest {
protected:
    NarrativeMapTransitionTest() {
        Pack->SetContext(R"({"Id": "Core", "IsDefaultContext": true, "Scene": "IdleLayer", "TutorialScene": "None",
                             "MapId": "MAP_Home"})");
        SheetCoinBush(false);
    }

    std::string Plant(const std::string& nodeId) {
        return Game().Plantables.CreatePlantable("P_Coin", nodeId).Response;
    }
    bool Holds(const std::string& guid) { return !Game().Plantables.GetPlantableByGUID(guid).HasError(); }
    bool SaveHolds(const std::string& guid) {
        Save();
        return SavedSection("Core/plantables").value_or("").find(guid) != std::string::npos;
    }

    Task<> Journey(const std::string& mapId) {
        auto step = std::make_shared<NarrativeStepDefinition>();
        step->StepId = "journey";
        step->MetadataRaw = R"({LoadMap: ")" + mapId + R"("})";
        step->ResolveMetadata();
        return Game().NarrativeSteps.RunStep(step);
    }
    void GoTo(const std::string& mapId) { Await(Journey(mapId)); }
};

// Away from the island its plants and generators make way, but the save keeps the island all the while, and the
// return brings back what was left, not what a second journey found.
TEST_F(NarrativeMapTransitionTest, TheIslandWaitsInTheSaveWhileTheStoryShowsAnotherMap) {
    Start();
    const std::string home = Plant("N_Home");
    ASSERT_TRUE(SaveHolds(home));

    GoTo("MAP_Cave");
    EXPECT_FALSE(Holds(home));
    EXPECT_TRUE(Game().Generators.GetGenerators().empty());
    const std::string cave = Plant("N_Cave");
    EXPECT_TRUE(SaveHolds(home));
    EXPECT_FALSE(SaveHolds(cave));

    GoTo("MAP_Glade");
    EXPECT_FALSE(Holds(cave));
    const std::string glade = Plant("N_Glade");
    EXPECT_TRUE(SaveHolds(home));

    GoTo("MAP_Home");
    EXPECT_TRUE(Holds(home));
    EXPECT_FALSE(Holds(glade));
    EXPECT_EQ(Game().Generators.GetGenerators().size(), 1u);
    EXPECT_FALSE(Game().Saves.IsStopped());

    // Home again, the island saves as it changes.
    const std::string more = Plant("N_More");
    EXPECT_TRUE(SaveHolds(more));
    EXPECT_TRUE(SaveHolds(home));
}

// A game that ends away starts again at home. A return with no journey behind it starts the island afresh, as when a
// tutorial played on a map of its own hands the player their island.
TEST_F(NarrativeMapTransitionTest, AGameThatEndsAwayStartsAgainAtHome) {
    Start();
    const std::string home = Plant("N_Home");
    GoTo("MAP_Cave");
    Plant("N_Cave");
    Restart();
    EXPECT_TRUE(Holds(home));
    EXPECT_EQ(Game().Generators.GetGenerators().size(), 1u);

    GoTo("MAP_Home");
    EXPECT_FALSE(Holds(home));
    EXPECT_TRUE(Game().Generators.GetGenerators().empty());
}

// Each context saves its own island: one visited while away keeps what it has. Coming back by a change of context
// brings the island home, so what the player then does there is saved, and the story's return later keeps it.
TEST_F(NarrativeMapTransitionTest, AChangeOfContextWhileAwayKeepsTheIslandInItsOwnContext) {
    Start();
    const std::string home = Plant("N_Home");
    GoTo("MAP_Cave");
    Plant("N_Cave");

    SwitchContext("Event");
    Save();
    EXPECT_EQ(SavedSection("Event/plantables").value_or("").find(home), std::string::npos);

    SwitchContext("Core");
    EXPECT_TRUE(Holds(home));
    const std::string more = Plant("N_More");
    EXPECT_TRUE(SaveHolds(more));

    GoTo("MAP_Home");
    EXPECT_TRUE(Holds(home));
    EXPECT_TRUE(Holds(more));
}

// An upload that does not end in time keeps the player at home, and the save goes on: the journey is what fails.
TEST_F(NarrativeMapTransitionTest, AnUploadThatNeverEndsKeepsThePlayerAtHomeAndSaving) {
    Start();
    const std::string home = Plant("N_Home");
    Client.Http.Inject({.Kind = HttpFaultKind::SlowReply, .Path = "/game/player", .Seconds = 20});
    const Task<bool> upload = Client.Save();
    Logged.Allow("The step's actions stop here.");

    const Task<> journey = Journey("MAP_Cave");
    RunSeconds(11);
    EXPECT_FALSE(journey.IsPending());
    Await(upload);
    EXPECT_TRUE(Holds(home));
    EXPECT_FALSE(Game().Saves.IsStopped());
    const std::string more = Plant("N_More");
    EXPECT_TRUE(SaveHolds(more));
}

} // namespace
} // namespace vallowyn

/*
 * Checks that the animal detail panel and the home item mirror the models behind them. The fixture
 * lays its own data sheets, starts the game and makes one panel with fake forms; Show then hands
 * the panel a node and an animal and makes it active. Tests change the model or the player's
 * values and read the panel's values straight afterwards, with no frame in between, so the panel
 * has to react to the change itself. Button presses are read back from the stack of the fake
 * forms.
 */
#include "animals/AnimalService.h"
#include "animals/screens/AnimalDetailViewModel.h"
#include "animals/screens/AnimalHomeItemViewModel.h"
#include "animals/screens/AnimalScreensTest.h"
#include "contracts/animals/AnimalFormStates.h"
#include "contracts/progression/TaskFormStates.h"
#include "core/time/TimeHelper.h"
#include "island/map/NodeService.h"
#include "progression/player/ContextualPlayerService.h"
#include "progression/tasks/TaskChainService.h"
#include "support/backend/FakeScreens.h"

namespace vallowyn {
namespace {

// The owl looks after the clover of the meadow; the mole has no plant and is not there yet. Day and night take turns.
class AnimalDetailTest : public AnimalScreensTest {
protected:
    // The sheets are laid in the constructor so that they are in place before SetUp starts the
    // game with them.
    AnimalDetailTest() {
        Sheet("AnimalDefinition", R"([
            {"id": "A_Owl", "name": "LOC_OWL", "rarity_id": "RR_Common", "animal_type": "T_Wild", "presence": "Both",
             "enabled": true},
            {"id": "A_Mole", "name": "LOC_MOLE", "rarity_id": "RR_Common", "animal_type": "T_Wild", "presence": "Day",
             "enabled": true}])");
        Sheet("FeatureDefinition", R"([{"id": "P_DayNight", "feature": "DayNight", "enabled": true,
                                        "initially_available": true}])");
        Sheet("BiomeDefinition", R"([{"id": "B_Meadow", "icon": "🌼", "background_border": "flat-leaf",
                                      "font_color": "#3E8A32"}])");
        // The plant links both ends: companion_animal_id leads from the owl to the clover, and
        // biome_id leads on to the icon, border and font colour that the panel shows for it.
        Sheet("PlantableDefinition", R"([{"id": "PL_Clover", "name": "LOC_CLOVER", "biome_id": "B_Meadow",
                                          "companion_animal_id": "A_Owl"}])");
        Sheet("TaskChainDefinition", R"({"TC_Owl": [{"id": "T_Owl", "task_type": "Repeat", "animal_id": "A_Owl",
                                          "complete_cost": "RR:R:MergeObject:MO_Seed1:1"}]})");
        Sheet("LocalizationDefinition", R"({"All": [
            {"Id": "LOC_OWL", "Content": "Owl"}, {"Id": "LOC_MOLE", "Content": "Mole"},
            {"Id": "LOC_CLOVER", "Content": "Clover"}, {"Id": "LOC_ANIMALDETAIL_TITLE", "Content": "{0}'s corner"},
            {"Id": "LOC_ANIMALDETAIL_LEVEL", "Content": "Level {0}"},
            {"Id": "LOC_ANIMALDETAIL_SLEEPMESSAGE", "Content": "Asleep until {0}"},
            {"Id": "LOC_DAYNIGHTPRESENCE_DAY", "Content": "Day"},
            {"Id": "LOC_DAYNIGHTPRESENCE_NIGHT", "Content": "Night"}]})");
    }

    void SetUp() override {
        Play();
        // The fake goes in after Play and before the panel is made, so the panel has no chance to
        // pick up other forms.
        ServiceContainer::Application().Replace<IForms>(Forms);
        Panel = MakeViewModel<AnimalDetailViewModel>();
        Panel->Enable();
        RunFrames();
    }

    void Show(const std::string& animalId) {
        // No node row in these fixtures names the mole, so Show also covers an animal without a
        // place on the island.
        Panel->Set({.Node = Game().Nodes.GetNodeByAnimalId(animalId), .AnimalModel = Animal(animalId)});
        Panel->SetActive(true);
    }

    // Declared before Panel, so it is destroyed after the fixture has let go of the panel.
    FakeForms Forms;
    std::shared_ptr<AnimalDetailViewModel> Panel;
};

TEST_F(AnimalDetailTest, ThePanelNamesTheAnimalItsLevelAndItsPlantAndFollowsItsLevel) {
    Show("A_Owl");
    EXPECT_EQ(Panel->AnimalTitle.Value(), "Owl's corner");
    EXPECT_EQ(Panel->AnimalLevel.Value(), "Level 1");
    EXPECT_EQ(Panel->PlantableName.Value(), "Clover");
    EXPECT_EQ(Panel->PlantableTypeIcon.Value(), "🌼");
    EXPECT_EQ(Panel->PlantableTypeIconBorder.Value(), "flat-leaf");
    EXPECT_EQ(Panel->PlantableTypeFontColor.Value(), "#3E8A32");
    Animal("A_Owl")->Level.Set(2);
    EXPECT_EQ(Panel->AnimalLevel.Value(), "Level 2");

    // An animal without a plant leaves the plant as it was, and the panel then follows only the animal it shows.
    Show("A_Mole");
    EXPECT_EQ(Panel->AnimalTitle.Value(), "Mole's corner");
    EXPECT_EQ(Panel->PlantableName.Value(), "Clover");
    // The mole is still at level 1. "Level 3" here would mean that the panel had kept its
    // subscription to the owl after the second Show.
    Animal("A_Owl")->Level.Set(3);
    EXPECT_EQ(Panel->AnimalLevel.Value(), "Level 1");
}

TEST_F(AnimalDetailTest, ASleepingAnimalSaysUntilWhenWithACountdownThatFollowsTheCycle) {
    auto owl = Animal("A_Owl");
    // Set by hand, so that the panel starts from a known state whatever status the animal got when
    // the game started.
    owl->VisualStatus.Set(AnimalVisualStatus::Idle);
    Show("A_Owl");
    EXPECT_FALSE(Panel->IsSleeping.Value());

    owl->VisualStatus.Set(AnimalVisualStatus::Sleeping);
    EXPECT_TRUE(Panel->IsSleeping.Value());
    // The word appears in lower case within the sentence, although its localization entry reads
    // "Night".
    EXPECT_EQ(Panel->SleepText.Value(), "Asleep until night");
    EXPECT_EQ(Panel->AnimalPresence.Value(), DayNightCyclePresence::Both);
    // An animal present both by day and by night does not count as a day animal.
    EXPECT_FALSE(Panel->IsDayAnimal.Value());
    auto& remaining = Game().ContextualPlayer.GetPlayer()->RemainingTimeToNextCycleInSeconds;
    // 3725.9 s is one hour (3600), two minutes (120) and 5.9 s; the rest below a minute is
    // dropped, which gives "1h, 2m".
    remaining.Set(3725.9F);
    EXPECT_EQ(Panel->DayNightTimer.Value(), "1h, 2m");
    remaining.Set(-5);
    // Compared with the helper's own answer, so this fixes that a negative time reaches the helper
    // unchanged, not how it is worded.
    EXPECT_EQ(Panel->DayNightTimer.Value(), TimeHelper::GetTimeRemainingStringHours(-5, true));
}

TEST_F(AnimalDetailTest, TheButtonsOpenTheCardOfAnAnimalThatIsThereAndTheTaskOfOneThatHasIt) {
    Game().Animals.SetAnimalStatus("A_Mole", AnimalAvailability::Unavailable, RewardContext::None);
    Show("A_Mole");
    Panel->AnimalDetailsCTA();
    Panel->ViewTaskCTA();
    EXPECT_TRUE(Forms.Stack.empty()); // the mole is not there yet, and has no task

    // Started before Show, so the panel has to find a task that is already running, not just hear
    // of a new one.
    Game().TaskChains.StartTaskChain("TC_Owl", RewardContext::None, false);
    Show("A_Owl");
    EXPECT_TRUE(Panel->HasActiveTask.Value());
    Panel->AnimalDetailsCTA();
    Panel->ViewTaskCTA();
    ASSERT_EQ(Forms.Stack.size(), 2u);
    // The cast throws if the form was opened with another type of state, so it checks the kind of
    // form as well as its animal.
    EXPECT_EQ(std::any_cast<AnimalCardDetailsState>(Forms.Stack[0].second).AnimalModel, Animal("A_Owl"));
    // The state carries the id of the chain, TC_Owl, not that of its task, T_Owl.
    EXPECT_EQ(std::any_cast<TaskBarItemDetailState>(Forms.Stack[1].second).Id, "TC_Owl");

    // The panel stands aside while the chain has a task, and comes back when it has none.
    auto chain = Game().TaskChains.GetTaskChain("TC_Owl");
    // Kept so that the same task can be put back below, after the chain has been emptied.
    const auto task = chain->ActiveTask.Value();
    chain->ActiveTask.Set(nullptr);
    EXPECT_TRUE(Panel->IsActive.Value());
    chain->ActiveTask.Set(task);
    EXPECT_FALSE(Panel->IsActive.Value());
}

TEST_F(AnimalDetailTest, AHomeItemFollowsItsAnimalsHomeLevel) {
    const auto home = [this](const std::string& animalId) {
        // Each call adds another object named "Home" to the scene, so the search starts from the
        // new item and not from the whole scene.
        GameObject& item = Build(R"(<Object><Object name="Home" view="AnimalHomeItemView"/></Object>)");
        auto& view = *item.FindDescendant("Home")->GetComponent<AnimalHomeItemView>();
        // The id has to be set before the frames run, because the view takes up its animal during
        // them.
        view.AnimalId = animalId;
        RunFrames(2);
        return view.ViewModel();
    };
    EXPECT_EQ(home("")->HomeLevel.Value(), 0);
    // An id that belongs to no animal leaves the level at 0 instead of failing.
    EXPECT_EQ(home("A_Yeti")->HomeLevel.Value(), 0);

    auto* owlsHome = home("A_Owl");
    // The item already stands in the scene when the two homes are granted, so the rise from 0 to 2
    // has to reach it as a change.
    Grant("RR:G:AnimalHome:A_Owl:2");
    EXPECT_EQ(owlsHome->HomeLevel.Value(), 2);
}

} // namespace
} // namespace vallowyn

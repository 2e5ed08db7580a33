/*
 * Checks how animals appear, are collected, gain XP and level up, and how their abilities follow
 * from their level, by running a game over small data sheets. The first fixture writes its sheets
 * and then starts the game; the tests act through grants, service calls and player levels, and
 * read back the models, the save text and the messages sent. The ability fixture builds on it,
 * adds the ability sheets and starts again. The expected numbers come from these sheets, so
 * changing a row means checking the tests of both fixtures.
 */
#include "animals/AnimalService.h"

#include <string>
#include <utility>
#include <vector>

#include "animals/AnimalAbilityService.h"
#include "base/reactive/MessageBroker.h"
#include "core/lookup/LocalizationService.h"
#include "core/tags/TagEvent.h"
#include "impact/trees/TovrelService.h"
#include "narrative/discovery/ContentDiscoveryService.h"
#include "progression/player/ContextualPlayerService.h"
#include "support/game/GameTest.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using AnimalErrors = IAnimalService::ErrorCodes;

// The owl is there from the start, the fox comes at level 1, the kit leaves at level 1, the bat only comes out at
// night, and the heron presents events.
class AnimalTest : public GameTest {
protected:
    AnimalTest() {
        Sheet("AnimalTypeDefinition", R"([{"id": "T_Wild"}])");
        // The stray spaces in the owl's tags matter: a test below expects them trimmed to Wise and
        // Bird. The owl is also the only animal with a name, dialog lines and a ladder of
        // abilities.
        Sheet("AnimalDefinition", R"([
            {"id": "A_Owl", "name": "LOC_OWL", "rarity_id": "RR_Common", "animal_type": "T_Wild", "presence": "Both",
             "ability_modifier_id": "L_Owl", "dialog_pool_definition_id": "P_Owl", "tags": " Wise , Bird"},
            {"id": "A_Fox", "rarity_id": "RR_Common", "animal_type": "T_Wild", "presence": "Day",
             "player_condition": "{\"ConditionType\": \"PlayerLevel\", \"Operator\": \"GreaterThanOrEqual\", \"Value\": 1}"},
            {"id": "A_Kit", "rarity_id": "RR_Special", "animal_type": "T_Wild", "presence": "Both",
             "player_condition": "{\"ConditionType\": \"PlayerLevel\", \"Operator\": \"LessThan\", \"Value\": 1}"},
            {"id": "A_Bat", "rarity_id": "RR_Special", "animal_type": "T_Wild", "presence": "Night"},
            {"id": "A_Heron", "rarity_id": "RR_Common", "animal_type": "T_Wild", "interaction_type": "Host"}])");
        // The special table is out of order: its last row is its highest level all the same.
        Sheet("AnimalLevelDefinition", R"({
            "RR_Common": [{"level": 1, "xp_required": 100, "level_up_cost": "RR:R:Resource:R_AnimalCurrency:50"},
                          {"level": 2, "xp_required": 200}, {"level": 3, "xp_required": 300}],
            "RR_Special": [{"level": 2, "xp_required": 20}, {"level": 1, "xp_required": 10},
                           {"level": 1, "xp_required": 99}]})");
        Sheet("LocalizationDefinition",
              R"({"All": [{"Id": "LOC_REWARDFLOW_MAXLEVEL_BANNER", "Content": "Max level"}]})");
        Sheet("DialogPoolDefinition", R"({"P_Owl": [{"dialog": "LOC_HELLO"}, {"dialog": "LOC_HOOT"},
                                                    {"dialog": "LOC_WHO"}]})");
        // The game starts only after all the sheets above are in place.
        Start();
    }

    AnimalService& Animals() { return Game().Animals; }
    // Meant for ids that the sheet defines, because the response is dereferenced unchecked. A test
    // of an unknown id goes through GetAnimal and looks at the error.
    AnimalModel& Animal(const std::string& id) { return *Animals().GetAnimal(id).Response; }
    AnimalAvailability AvailabilityOf(const std::string& id) { return Animal(id).Availability.Value(); }
};

TEST_F(AnimalTest, ANewPlayerHasEveryAnimalAndSavesOnlyThoseThatAreThere) {
    EXPECT_EQ(AvailabilityOf("A_Owl"), AnimalAvailability::Available);
    EXPECT_EQ(AvailabilityOf("A_Fox"), AnimalAvailability::Unavailable);
    EXPECT_EQ(Animal("A_Fox").Level.Value(), 1);
    // The look-up goes by the level that a condition names and not by its operator: the kit is
    // listed too, although level 1 is where its condition stops holding.
    EXPECT_THAT(Animals().GetUnlockableAnimalsAtLevel(1), ElementsAre("A_Fox", "A_Kit"));
    EXPECT_THAT(Animals().GetUnlockableAnimalsAtLevel(2), IsEmpty());
    // The save follows the order of the sheet without the fox, and an animal without progress is
    // written with its id and level alone.
    EXPECT_EQ(Animals().GetDataForPersistence(),
              R"([{"DefinitionId":"A_Owl","level":1},{"DefinitionId":"A_Kit","level":1},)"
              R"({"DefinitionId":"A_Bat","level":1},{"DefinitionId":"A_Heron","level":1}])");
    EXPECT_TRUE(Animals().GetAnimal("A_Yeti").HasError(AnimalErrors::AnimalIdInvalid));
    EXPECT_EQ(Animals().GetCollectibleAnimalsProgress().Response, std::pair(0, 4));
}

TEST_F(AnimalTest, TheFirstCardCollectsAnAnimalAndAnUnavailableOneIsRefused) {
    std::vector<std::pair<AnimalAvailability, AnimalAvailability>> announced;
    MessageBroker::Default().Subscribe<NewAnimalNotificationEvent>(
        Owner, [&](const auto& event) { announced.emplace_back(event.OldState, event.NewState); });

    // Each card is worth one XP: 30 cards collect the owl and also leave it with 30 XP, as the
    // save below shows.
    Grant("RR:G:AnimalCard:A_Owl:30");
    EXPECT_EQ(AvailabilityOf("A_Owl"), AnimalAvailability::Collected);
    EXPECT_EQ(Animal("A_Owl").VisualStatus.Value(), AnimalVisualStatus::Idle);
    EXPECT_TRUE(Animal("A_Owl").IsNew);
    EXPECT_EQ(Animals().GetNumberOfNewAnimals().Response, 1);
    EXPECT_THAT(announced, ElementsAre(std::pair(AnimalAvailability::Available, AnimalAvailability::Collected)));
    // Being collected does not mark an animal as discovered. Turning from unavailable to available
    // does, as the fox shows further down, and the owl was available from the start.
    EXPECT_FALSE(Game().ContentDiscovery.IsContentDiscovered(ContentDiscoveryType::Animal, "A_Owl"));
    // Position 1 is just behind the opening bracket, so the owl must be the first record of the
    // save.
    EXPECT_EQ(Animals().GetDataForPersistence().find(R"({"DefinitionId":"A_Owl","level":1,"xp":30,"IsNew":true})"), 1);

    // A refused grant must leave nothing behind: the fox is not there before level 1, and its XP
    // stays at 0.
    EXPECT_TRUE(Animals().GrantXP("A_Fox", 10, RewardContext::None).HasError(AnimalErrors::AnimalNotActive));
    EXPECT_EQ(Animal("A_Fox").XP.Value(), 0);

    // Levelling the player up looks again at every animal that is not there yet.
    announced.clear();
    Game().ContextualPlayer.ForceLevelUp();
    EXPECT_EQ(AvailabilityOf("A_Fox"), AnimalAvailability::Available);
    // The fox is the only one announced. The kit's condition fails at this same level, but the kit
    // is already there and so is not looked at again until the game restarts.
    EXPECT_THAT(announced, ElementsAre(std::pair(AnimalAvailability::Unavailable, AnimalAvailability::Available)));
    EXPECT_TRUE(Game().ContentDiscovery.IsContentDiscovered(ContentDiscoveryType::Animal, "A_Fox"));
    // A refresh that changes no animal must announce nothing, so the count stays at the one
    // message from the level-up.
    Animals().RefreshAnimals();
    EXPECT_EQ(announced.size(), 1u);
}

// A condition can stop holding while the animal has progress: the progress stays in the save for its return.
TEST_F(AnimalTest, AnAnimalThatIsGoneKeepsItsProgressInTheSave) {
    Grant("RR:G:AnimalCard:A_Kit:5");
    // The 3 is the forced display state, which reads back as ForceHide after the restarts.
    Grant("RR:G:AnimalForceDisplay:A_Bat:3");
    Game().ContextualPlayer.ForceLevelUp();

    Restart();
    EXPECT_EQ(AvailabilityOf("A_Kit"), AnimalAvailability::Unavailable);
    // The second restart matters: it starts from a game in which the kit was already unavailable,
    // so the 5 XP survive only if absent animals with progress are saved as well.
    Restart();
    EXPECT_EQ(Animal("A_Kit").XP.Value(), 5);
    EXPECT_EQ(Animal("A_Bat").AnimalForceDisplay, AnimalForceDisplay::ForceHide);
    EXPECT_EQ(Animal("A_Bat").VisualStatus.Value(), AnimalVisualStatus::Hidden);
    Animals().UpdateAnimalVisualStatus("A_Bat");
    EXPECT_EQ(Animal("A_Bat").VisualStatus.Value(), AnimalVisualStatus::Hidden);
}

TEST_F(AnimalTest, ASaveIsTakenAsItStandsAndWhatIsNoLongerDefinedIsDropped) {
    Await(Animals().LoadUserData(R"([{"DefinitionId": "A_Yeti", "xp": 5}, {"DefinitionId": "A_Owl", "level": 9},
                                     {"DefinitionId": "A_Owl", "level": 2}, {"DefinitionId": "A_Bat"}])"));
    Await(Animals().PostLoadUserData());
    // The first of the owl's two records wins, so 9 stands and 2 is ignored. Nor is 9 cut down to
    // 3, the last level of the common table.
    EXPECT_EQ(Animal("A_Owl").Level.Value(), 9);
    // The record says nothing of availability; having a level above the first is enough for the
    // owl to count as collected.
    EXPECT_EQ(AvailabilityOf("A_Owl"), AnimalAvailability::Collected);
    EXPECT_EQ(Animals().GetDataForPersistence().find("A_Yeti"), std::string::npos);
}

TEST_F(AnimalTest, ALevelSpendsItsXPAndItsCost) {
    std::vector<std::string> tags;
    MessageBroker::Default().Subscribe<TagsReported>(Owner, [&](const TagsReported& report) {
        // Reports without this tag are passed over, so that another event cannot overwrite the
        // tags of the level-up.
        if (report.Contains(TagEvent::AnimalLeveledUp)) tags = report.Tags;
    });
    // 150 XP covers the 100 that level 1 asks for, but the 50 of animal currency is still missing,
    // so the cost is what refuses the level.
    Grant("RR:G:AnimalCard:A_Owl:150");
    EXPECT_TRUE(Animals().LevelUp("A_Owl").HasError(AnimalErrors::AdditionalCostNotMet));
    EXPECT_FALSE(Animals().CanAnimalLevelUp(Animal("A_Owl")).Response);

    Grant("RR:G:Resource:R_AnimalCurrency:60");
    EXPECT_TRUE(Animals().CanAnimalLevelUp(Animal("A_Owl")).Response);
    // XP beyond the requirement carries over: 150 less 100 leaves 50 towards the 200 of level 2,
    // and 60 of the currency less 50 leaves 10.
    ASSERT_FALSE(Animals().LevelUp("A_Owl").HasError());
    EXPECT_EQ(Animal("A_Owl").Level.Value(), 2);
    EXPECT_EQ(Animal("A_Owl").XP.Value(), 50);
    EXPECT_EQ(Balance("R_AnimalCurrency"), 10);
    EXPECT_THAT(tags, ElementsAre("A_Owl", "AnimalLeveledUp"));
    EXPECT_EQ(Animals().GetAnimalLevelUpXpProgressString(Animal("A_Owl")).Response, "50/200");

    // 50 XP is short of 200. The next grant of 150 brings it to exactly 200, and meeting the
    // requirement exactly is enough.
    EXPECT_TRUE(Animals().LevelUp("A_Owl").HasError(AnimalErrors::NotEnoughXPToLevelUp));
    Grant("RR:G:AnimalCard:A_Owl:150"); // the next level is free
    ASSERT_FALSE(Animals().LevelUp("A_Owl").HasError());
    // Level 3 is the last row of the common table, so no amount of XP leads further, although that
    // row states a requirement of 300.
    Grant("RR:G:AnimalCard:A_Owl:900");
    EXPECT_FALSE(Animals().CanAnimalLevelUp(Animal("A_Owl")).Response);
    EXPECT_TRUE(Animals().LevelUp("A_Owl").HasError(AnimalErrors::AlreadyAtMaxLevel));
    EXPECT_TRUE(Animals().LevelUp("A_Fox").HasError(AnimalErrors::AnimalNotActive));

    // Taking XP back stops at nothing, and does not take the animal away.
    Animals().RevokeXP("A_Owl", 5000, RewardContext::None);
    EXPECT_EQ(Animal("A_Owl").XP.Value(), 0);
    EXPECT_EQ(AvailabilityOf("A_Owl"), AnimalAvailability::Collected);
}

TEST_F(AnimalTest, TheLastRowOfATableIsItsHighestLevel) {
    AnimalModel& kit = Animal("A_Kit");
    // The rows of the special table are for levels 2, 1 and 1. The last row makes 1 the highest
    // level, while looking up level 1 finds the first row of that level, with 10 XP, and not the
    // later one with 99.
    EXPECT_EQ(kit.Levels->MaxLevel(), 1);
    EXPECT_EQ(kit.Levels->GetLevel(1)->XPRequired, 10);
    EXPECT_EQ(kit.Levels->GetLevel(7), nullptr);
    // The kit starts at level 1 and is therefore at its highest level from the beginning, with no
    // cost for a next one.
    EXPECT_TRUE(kit.IsAtMaxLevel());
    EXPECT_TRUE(kit.GetLevelUpCostString().IsEmpty());
    EXPECT_FALSE(kit.GetLevelUpCost());

    Grant("RR:G:AnimalCard:A_Kit:50");
    EXPECT_TRUE(Animals().LevelUp("A_Kit").HasError(AnimalErrors::AlreadyAtMaxLevel));
    // Its XP leads to no level, so its progress says where it stands, not a count against the last row.
    EXPECT_EQ(Animals().GetAnimalLevelUpXpProgressString(kit).Response, "Max level");
    Grant("RR:G:AnimalCard:A_Owl:30");
    EXPECT_EQ(Animals().GetAnimalLevelUpXpProgressString(Animal("A_Owl")).Response, "30/100");
    // The animal's own tags come first, followed by its category, its id and the key of its name.
    EXPECT_THAT(Animal("A_Owl").Definition->GetTags(), ElementsAre("Wise", "Bird", "Animal", "A_Owl", "LOC_OWL"));
}

TEST_F(AnimalTest, AStatusRewardForcesTheStateAndOnlyAChangeIsNews) {
    int announced = 0;
    MessageBroker::Default().Subscribe<NewAnimalNotificationEvent>(Owner, [&](const auto&) { ++announced; });

    // The 2 is the state Collected. Unlike XP, which is refused for an animal that is not there, a
    // status reward takes the fox straight from unavailable to collected.
    Grant("RR:G:AnimalStatus:A_Fox:2");
    EXPECT_EQ(AvailabilityOf("A_Fox"), AnimalAvailability::Collected);
    EXPECT_EQ(announced, 1);
    // Clearing the flag by hand lets the repeated grant show that it does not mark the fox as new
    // again.
    Animal("A_Fox").IsNew = false;
    Grant("RR:G:AnimalStatus:A_Fox:2");
    EXPECT_EQ(announced, 1);
    EXPECT_FALSE(Animal("A_Fox").IsNew);
    // Telemetry records both grants, including the one that changed nothing.
    EXPECT_EQ(Client.TelemetryEvents("AnimalStatusUpdated").size(), 2u);
}

TEST_F(AnimalTest, WhoIsAroundDependsOnTheTimeOfDayAndOnEvents) {
    // Setting the status directly passes over the player conditions, so the fox can be collected
    // without reaching level 1.
    for (const char* id : {"A_Owl", "A_Fox", "A_Bat", "A_Heron"})
        Animals().SetAnimalStatus(id, AnimalAvailability::Collected, RewardContext::None);
    // It is day in this game, so the bat is left out although it is collected. The heron's row
    // names no presence, and it counts as around.
    EXPECT_THAT(Animals().GetActiveAnimalIds(), ElementsAre("A_Owl", "A_Fox", "A_Heron"));
    EXPECT_FALSE(Animals().IsActive("A_Yeti").Response);
    // Four animals are collected, yet the progress reads 3 of 4: the heron, which hosts events, is
    // in neither number. The kit is the one still to collect.
    EXPECT_EQ(Animals().GetCollectibleAnimalsProgress().Response, std::pair(3, 4));
}

TEST_F(AnimalTest, AnAnimalIntroducesItselfWithItsFirstLineAndNeverSaysItAgainAtRandom) {
    EXPECT_EQ(Animals().GetAnimalIntroDialog("A_Owl"), Game().Localization.Get("LOC_HELLO"));
    // The fox has no dialog pool, which gives an empty line instead of an error.
    EXPECT_EQ(Animals().GetAnimalIntroDialog("A_Fox"), "");

    int spoken = 0;
    for (int time = 0; time < 1000; ++time) {
        const std::string line = Animals().TryGetRandomAnimalDialog("A_Owl");
        // An empty line means that the owl stays silent this time.
        if (line.empty()) continue;
        ++spoken;
        EXPECT_NE(line, Game().Localization.Get("LOC_HELLO"));
    }
    // The bounds lie evenly around 100 lines in 1000 tries, about one try in ten, with room for
    // chance on both sides.
    EXPECT_GT(spoken, 50);
    EXPECT_LT(spoken, 150);
}

// Level 1 unlocks the boost, the cap is locked at 3 and unlocked at 5, where the boost grows.
class AbilityTest : public AnimalTest {
protected:
    static constexpr const char* Abilities =
        R"([{"id": "AB_Boost", "ability_type": "Boost", "tag_expression": "Tree & Oak"},
                                                 {"id": "AB_Cap", "ability_type": "MergeObjectCap"}])";
    static constexpr const char* Ladder = R"({"L_Owl": [
        {"level": 1, "animal_ability_id": "AB_Boost", "efficiency_formula": "5 + NumberOfRealTree"},
        {"level": 3, "animal_ability_id": "AB_Cap", "locked": true},
        {"level": 5, "animal_ability_id": "AB_Cap", "efficiency_formula": "2 + NumberOfRealTree"},
        {"level": 5, "animal_ability_id": "AB_Boost", "efficiency_formula": "10"},
        {"level": 6, "animal_ability_id": "AB_Cap", "locked": true},
        {"level": 7, "animal_ability_id": "AB_Ghost"},
        {"level": 8, "animal_ability_id": "AB_Boost", "efficiency_formula": "10 +"}]})";

    // The base constructor has already started a game without abilities, so the game is started
    // again once these sheets are added. Both contexts know the same abilities, but the ladder of
    // Event differs: it gives the cap from level 1 on.
    AbilityTest() {
        for (const char* context : {"Core", "Event"}) Sheet("AnimalAbilityDefinition", Abilities, context);
        Sheet("AnimalAbilityModifierDefinition", Ladder);
        Sheet("AnimalAbilityModifierDefinition",
              R"({"L_Owl": [{"level": 1, "animal_ability_id": "AB_Cap", "efficiency_formula": "1"}]})", "Event");
        Start();
    }

    // Reduces abilities to pairs of id and value in the order they came, so that one comparison
    // checks which there are, how strong they are and how they are ordered.
    static std::vector<std::pair<std::string, float>> Described(const std::vector<AnimalAbility>& abilities) {
        std::vector<std::pair<std::string, float>> described;
        for (const AnimalAbility& ability : abilities)
            described.emplace_back(ability.Definition->Id, ability.Effectiveness);
        return described;
    }

    // Reads the ladder of the current context, so the same level can give another answer after
    // SwitchContext.
    std::vector<std::pair<std::string, float>> At(int level) {
        return Described(Game().Abilities.GetUnlockedAbilities("L_Owl", level));
    }
};

TEST_F(AbilityTest, ALaterRowOfTheLadderOverridesAnEarlierOne) {
    using Unlocked = std::vector<std::pair<std::string, float>>;
    EXPECT_THAT(At(0), IsEmpty());
    // The player has no trees yet, so the boost is 5 + 0. The cap's row at level 3 is locked and
    // adds nothing.
    EXPECT_EQ(At(4), (Unlocked{{"AB_Boost", 5}}));
    // Level 5 replaces the boost's 5 with 10 and unlocks the cap at 2 + 0. The boost stays first,
    // although its row at level 5 comes after the cap's.
    EXPECT_EQ(At(5), (Unlocked{{"AB_Boost", 10}, {"AB_Cap", 2}}));
    // The locked row at level 6 takes the cap away again.
    EXPECT_EQ(At(6), (Unlocked{{"AB_Boost", 10}}));
    EXPECT_THAT(Game().Abilities.GetUnlockedAbilities("", 5), IsEmpty());
    EXPECT_THAT(Game().Abilities.GetUnlockedAbilities("L_None", 5), IsEmpty());

    // An unknown ability is left out with a warning, and a formula that fails gives nothing.
    EXPECT_EQ(At(8), (Unlocked{{"AB_Boost", 0}}));
    EXPECT_TRUE(Logged.Saw("Failed to instantiate an ability : AB_Ghost"));
    Logged.Allow("10 +");

    const auto& rows = Game().Abilities.GetApplicableAnimalAbilityModifierByLevel("L_Owl", 5);
    // Comparing addresses shows that a second call returns the same table and does not build
    // another.
    EXPECT_EQ(&rows, &Game().Abilities.GetApplicableAnimalAbilityModifierByLevel("L_Owl", 5));
    EXPECT_THAT(rows.Keys(), ElementsAre("AB_Boost", "AB_Cap"));
    EXPECT_EQ(Game().Abilities.GetUnlockedAbilities("L_Owl", 5)[0].Type(), AbilityType::Boost);
    EXPECT_THAT(Game().Abilities.GetUnlockedAbilities("L_Owl", 5)[0].Definition->GetTags(),
                ElementsAre("Tree", "Oak", "AnimalAbility", "AB_Boost"));
}

// The card's figure and what the island applies agree as trees come in, and neither falls back once a tree is seen.
TEST_F(AbilityTest, EveryTreeOfThePlayersStrengthensTheAbilityThatTheIslandAppliesAndTheCardShows) {
    Grant("RR:G:AnimalCard:A_Owl:1");
    RunFrames(10);
    const auto boost = [&] {
        // The first figure is what collected animals contribute, the second what the card shows
        // for level 1. A missing ability makes at(0) throw, which fails the test.
        return std::make_pair(Described(Game().Animals.GetUnlockedAbilities(AbilityType::Boost)).at(0).second,
                              Described(Game().Animals.GetAnimalAbilitiesAtLevel("A_Owl", 1)).at(0).second);
    };
    EXPECT_EQ(boost(), std::make_pair(5.0f, 5.0f));

    const TreeList trees = Await(Game().Tovrel.RequestTrees(2, RewardContext::None)).Response;
    ASSERT_EQ(trees.size(), 2u);
    // Two trees raise the formula from 5 + 0 to 5 + 2.
    EXPECT_EQ(boost(), std::make_pair(7.0f, 7.0f));
    // Acknowledging the trees empties the count of new ones. The boost must stay at 7, since it
    // depends on the trees that the player has and not on those still unseen.
    for (const auto& tree : trees) Game().Tovrel.UpdateLastUpdateAcknowledged(tree->Id);
    EXPECT_EQ(Game().Tovrel.GetNewAndUpdatedTreesCount(), 0);
    EXPECT_EQ(boost(), std::make_pair(7.0f, 7.0f));
}

TEST_F(AbilityTest, CollectedAnimalsHaveTheAbilitiesOfTheirLevelAndAnotherContextHasItsOwnLadder) {
    // The owl is available from the start, but an animal gives its abilities only once it is
    // collected.
    EXPECT_THAT(Game().Animals.GetAllUnlockedAbilities(), IsEmpty());
    Grant("RR:G:AnimalCard:A_Owl:1");
    EXPECT_EQ(Described(Game().Animals.GetUnlockedAbilities(AbilityType::Boost)),
              (std::vector<std::pair<std::string, float>>{{"AB_Boost", 5}}));
    EXPECT_THAT(Game().Animals.GetUnlockedAbilities(AbilityType::MergeObjectCap), IsEmpty());
    // The card can ask about a level that the owl has not reached: at level 5 it would have both
    // the boost and the cap.
    EXPECT_EQ(Described(Game().Animals.GetAnimalAbilitiesAtLevel("A_Owl", 5)).size(), 2u);

    SwitchContext("Event");
    // The ladder of Event stands alone: the boost that the Core ladder gives at level 4 does not
    // show through.
    EXPECT_EQ(At(4), (std::vector<std::pair<std::string, float>>{{"AB_Cap", 1}}));
    SwitchContext("Core");
    // Going back must bring the Core ladder again, with nothing kept from the rows read in Event.
    EXPECT_EQ(At(4), (std::vector<std::pair<std::string, float>>{{"AB_Boost", 5}}));
}

} // namespace
} // namespace vallowyn

/*
 * Builds the small world that the animal screen tests share: the constructor writes the definition
 * sheets, then SetUp starts the game on them and brings the animals to their starting levels and
 * XP through the services. The sheets point at one another by id, and the tests expect texts and
 * sums derived from them, so a changed id or number here reaches many assertions. Forms and Sounds
 * stand in for the real screens and audio and let a test read what was opened or played. A derived
 * fixture adds sheets in its constructor and calls this SetUp before its own steps.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "animals/AnimalService.h"
#include "animals/screens/AnimalScreensTest.h"
#include "support/HeardAudio.h"
#include "support/backend/FakeScreens.h"

namespace vallowyn {

// A small collection over the real services. Two rarities and two kinds of animal; levels take 2 XP and 10 paws.
//
//     A_Ant   Common   Wild  "Meadow"   collected, level 3, 1 XP      A_Mole  Common   Wild  "Burrow"  not yet there
//     A_Bee   Common   Wild  "Meadow"   there, not collected          A_Newt  Special  Tame  "Pond"    not yet there
//     A_Yak   Special  Tame  "Pasture"  collected, level 1, 1 XP      A_Host  a host, and A_Off disabled: never shown
//     A_Elk   Special  Wild  "Forest"   collected, level 1, 2 XP: ready to level up
//
// The elk tends the clover, brings acorns and, from level 2, lets the clover hold two more of each harvest.
class AnimalCollectionFixture : public AnimalScreensTest {
protected:
    AnimalCollectionFixture() {
        // RR_Special has a secondary_color that does not parse, which the plant band test relies
        // on; RR_Common has one that does.
        Sheet("RarityDefinition", R"([{"id": "RR_Common", "name": "LOC_COMMON", "secondary_color": "#D7EBC9"},
                                       {"id": "RR_Special", "name": "LOC_SPECIAL", "secondary_color": "nonsense"}])");
        Sheet("AnimalTypeDefinition", R"([{"id": "T_Wild", "icon": "🌲"}, {"id": "T_Tame", "icon": "🏡"}])");
        // Animals without a player_condition are there from the start, while the mole and the newt
        // wait for player level 9. The conditions are JSON inside a JSON string, hence the escaped
        // quotes. The elk alone has a merge object, an ability modifier and a presence.
        Sheet("AnimalDefinition", R"([
            {"id": "A_Ant", "name": "LOC_ANT", "type": "Meadow", "rarity_id": "RR_Common", "animal_type": "T_Wild",
             "enabled": true},
            {"id": "A_Bee", "name": "LOC_BEE", "type": "Meadow", "rarity_id": "RR_Common", "animal_type": "T_Wild",
             "enabled": true},
            {"id": "A_Yak", "name": "LOC_YAK", "type": "Pasture", "rarity_id": "RR_Special", "animal_type": "T_Tame",
             "enabled": true},
            {"id": "A_Elk", "name": "LOC_ELK", "type": "LOC_KIND_FOREST", "description": "LOC_ELK_INFO",
             "rarity_id": "RR_Special", "animal_type": "T_Wild", "card_icon": "🦌", "merge_object_id": "MO_Acorn",
             "ability_modifier_id": "AM_Elk", "presence": "Night", "enabled": true},
            {"id": "A_Mole", "name": "LOC_MOLE", "type": "Burrow", "rarity_id": "RR_Common", "animal_type": "T_Wild",
             "player_condition": "{\"ConditionType\": \"PlayerLevel\", \"Key\": \"\", \"Operator\": \"GreaterThanOrEqual\", \"Value\": 9}",
             "enabled": true},
            {"id": "A_Newt", "name": "LOC_NEWT", "type": "Pond", "rarity_id": "RR_Special", "animal_type": "T_Tame",
             "player_condition": "{\"ConditionType\": \"PlayerLevel\", \"Key\": \"\", \"Operator\": \"GreaterThanOrEqual\", \"Value\": 9}",
             "enabled": true},
            {"id": "A_Host", "name": "LOC_HOST", "rarity_id": "RR_Common", "animal_type": "T_Wild",
             "interaction_type": "Host", "enabled": true},
            {"id": "A_Off", "name": "LOC_OFF", "rarity_id": "RR_Common", "animal_type": "T_Wild"}])");
        // Both rarities share these rows, so order and cost never differ through them. Level 6 is
        // the top, with 0 XP and no cost; a level of 7 has no row at all, and the card test uses
        // that.
        const std::string levels = R"([
            {"level": 1, "xp_required": 2, "level_up_cost": "RR:R:Resource:R_AnimalCurrency:10"},
            {"level": 2, "xp_required": 2, "level_up_cost": "RR:R:Resource:R_AnimalCurrency:10"},
            {"level": 3, "xp_required": 2, "level_up_cost": "RR:R:Resource:R_AnimalCurrency:10"},
            {"level": 4, "xp_required": 2, "level_up_cost": "RR:R:Resource:R_AnimalCurrency:10"},
            {"level": 5, "xp_required": 2, "level_up_cost": "RR:R:Resource:R_AnimalCurrency:10"},
            {"level": 6, "xp_required": 0}])";
        Sheet("AnimalLevelDefinition", R"({"RR_Common": )" + levels + R"(, "RR_Special": )" + levels + "}");
        Sheet("MergeObjectDefinition", R"([{"id": "MO_Acorn", "name": "LOC_ACORN", "icon": "🌰"},
                                           {"id": "MO_Seed1", "icon": "🌱"}])");
        // The tag_expression picks the plantables this ability works on, here those tagged Clover.
        // The format turns an efficiency of 2 into the text "+2".
        Sheet("AnimalAbilityDefinition", R"([
            {"id": "AB_Cap", "ability_type": "MergeObjectCap", "tag_expression": "Clover", "effect_name": "LOC_CAP",
             "effect_icon": "🧺", "effect_value_format": "+{0}", "description": "LOC_CAP_INFO"}])");
        // The elk has nothing at level 1, gains the ability at level 2 and sees it grow at level
        // 4, which gives the screens a new ability and an improved one to show.
        Sheet("AnimalAbilityModifierDefinition", R"({"AM_Elk": [
            {"level": 2, "animal_ability_id": "AB_Cap", "efficiency_formula": "2"},
            {"level": 4, "animal_ability_id": "AB_Cap", "efficiency_formula": "3"}]})");
        Sheet("GeneratorDefinition", R"([{"id": "G_Leaf", "tags": "Primary", "payout_time": 60}])");
        // A stack of 3 is the base; with the elk at level 2 it becomes 5.
        Sheet("GeneratorModifierDefinition", R"({"GM_Clover": [
            {"level": 0, "generator_id": "G_Leaf", "reward": "RR:G:MergeObject:MO_Seed1:1", "max_stack": 3}]})");
        // The companion_animal_id ties the clover to the elk, whose card therefore shows a plant,
        // and the Clover tag is what the elk's ability matches.
        Sheet("PlantableDefinition", R"([{"id": "PL_Clover", "name": "LOC_CLOVER", "enabled": true,
            "generator_ids": "G_Leaf", "modifier": "GM_Clover", "milestone": "M_Clover", "tags": "Clover",
            "companion_animal_id": "A_Elk", "tile_tag_expression": "Meadow"}])");
        Sheet("PlantableMilestoneDefinition", R"({"M_Clover": [{"xp": 0, "payout_multiplier": 1}]})");
        // The elk's own tasks wait for its second and its sixth level.
        const auto elkTask = [](int level) {
            // The level goes into both the id and the condition: elkTask(2) gives T_Elk2, which
            // waits until A_Elk is at level 2 or above.
            const std::string n = std::to_string(level);
            return R"({"id": "T_Elk)" + n + R"(", "task_type": "Narrative", "animal_id": "A_Elk",)" +
                   R"( "complete_cost": "RR:R:MergeObject:MO_Acorn:1", "condition_expression":)" +
                   R"( "{\"ConditionType\": \"AnimalLevel\", \"Key\": \"A_Elk\",)" +
                   R"( \"Operator\": \"GreaterThanOrEqual\", \"Value\": )" + n + R"(}"})";
        };
        Sheet("TaskChainDefinition", R"({"TC_Elk": [)" + elkTask(2) + ", " + elkTask(6) + "]}");
        // The ant's text is in lower case so that a case-sensitive sort would misplace it. Keys
        // without a row, such as LOC_SPECIAL, are expected by the tests as the bare key.
        Sheet("LocalizationDefinition", R"({"All": [
            {"Id": "LOC_ANT", "Content": "ant"}, {"Id": "LOC_BEE", "Content": "Bumble bee"},
            {"Id": "LOC_YAK", "Content": "Yak"}, {"Id": "LOC_ELK", "Content": "Elk"},
            {"Id": "LOC_MOLE", "Content": "Mole"}, {"Id": "LOC_NEWT", "Content": "Newt"},
            {"Id": "LOC_ELK_INFO", "Content": "Tall and kind."}, {"Id": "LOC_KIND_FOREST", "Content": "Forest"}, {"Id": "LOC_CLOVER", "Content": "Clover"},
            {"Id": "LOC_ACORN", "Content": "Acorn"}, {"Id": "LOC_CAP", "Content": "Bigger harvest"},
            {"Id": "LOC_ANIMALCARD_LEVEL", "Content": "Level {0}"},
            {"Id": "LOC_ANIMALCARD_MAXLEVEL", "Content": "Top of the {0}!"},
            {"Id": "LOC_REWARDFLOW_MAXLEVEL_BANNER", "Content": "Max level"},
            {"Id": "LOC_ANIMALABILITY_MERGEOBJECT", "Content": "Brings you"},
            {"Id": "LOC_ANIMALABILITY_AUTOREVIVE", "Content": "Wakes its plant"},
            {"Id": "LOC_BUTTON_ON", "Content": "On"},
            {"Id": "LOC_ANIMALCARDDETAILS_NEWTASKS", "Content": "New tasks"}]})");
    }

    // Starts the game, and brings every animal to its place in the table above.
    void SetUp() override {
        // Comes first, because the grants below go through the services of a running game.
        Play();
        ServiceContainer::Application().Replace<IForms>(Forms);
        ServiceContainer::Application().Replace<IAudioProducer>(Sounds);
        // The first XP also turns an animal that is there into a collected one, which is why the
        // bee, given none, stays uncollected.
        Game().Animals.GrantXP("A_Ant", 1, RewardContext::None);
        // Set directly, so the ant reaches level 3 without paying and keeps its 1 XP.
        Animal("A_Ant")->Level.Set(3);
        Game().Animals.GrantXP("A_Yak", 1, RewardContext::None);
        Game().Animals.GrantXP("A_Elk", 2, RewardContext::None);
        // Enough for one level-up at 10 with 5 left over, and not for a second.
        Grant("RR:G:Resource:R_AnimalCurrency:15");
        // A new animal leads its list, so all marks are cleared and a test sets the ones it needs.
        for (const auto& animal : Game().Animals.GetCollectibleAnimals().Response) animal->IsNew = false;
    }

    // The ids of a list of cards, in order.
    template <class List>
    static std::vector<std::string> IdsOf(const List& cards) {
        std::vector<std::string> ids;
        // Every card must have its animal set, as the model is read without a check.
        for (std::size_t index = 0; index < cards.size(); ++index)
            ids.push_back(cards[index]->TargetAnimalModel.Value()->DefinitionId);
        return ids;
    }

    // Stack keeps the form type with its state in a std::any, and a cast to any other state type
    // throws.
    FakeForms Forms;
    HeardAudio Sounds;
};

} // namespace vallowyn

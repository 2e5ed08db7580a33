/*
 * Runs the content lint over a small good pack and over copies of it that are spoilt on purpose,
 * and checks which findings come out. The lint takes a directory, so the tests work on disk: the
 * fixture copies the pack into the temporary directory, an edit rewrites JSON files of the copy,
 * and the findings are compared as lines of text, by file, place and a part of the message. A
 * large table holds the rules that one edit of one sheet can break. The tests after it cover rules
 * that span several sheets, or that have a boundary at which the finding has to stay away.
 */
#include "lint/Lint.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string_view>

#include <fmt/format.h>
#include <unistd.h>

#include "base/io/Files.h"
#include "base/json/Json.h"

namespace vallowyn::lint {
namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;

// Read in place by the tests that change nothing. The others work on a copy, so that no edit
// reaches the fixture files. The path is relative to the working directory.
const fs::path GoodPack = "tests/fixtures/lint/good";

// As text, a finding's file, place and message can be checked by one string matcher, and a failed
// expectation prints the lines as a user of the lint would read them.
std::vector<std::string> Lines(const Findings& findings) {
    std::vector<std::string> lines;
    for (const Finding& finding : findings.All()) lines.push_back(finding.ToString());
    return lines;
}

// For a sheet that is one array at its top. The result refers into the sheet, so a Set on it lands
// in the JSON that Edit writes back. The index counts from 0 and has to exist, since nothing here
// adds a row.
JsonValue& Row(JsonValue& sheet, std::size_t index) {
    return sheet.AsArray()[index];
}

// A row of a sheet whose rows stand in groups under their keys.
JsonValue& Row(JsonValue& sheet, std::string_view group, std::size_t index) {
    // The result of Find is used without a test, so the group has to be in the sheet already. A
    // case that needs a new group sets it on the sheet instead.
    return sheet.Find(group)->AsArray()[index];
}

// The lint of the pack gives a finding that the matcher describes, or gives none such.
template <class Matcher>
void ExpectFindingIf(bool expected, const fs::path& pack, const Matcher& finding, std::string_view name) {
    // Lints the pack as it is on disk now, so all edits of a case have to be done before the call.
    const std::vector<std::string> lines = Lines(LintContent(pack));
    if (expected) {
        EXPECT_THAT(lines, Contains(finding)) << name;
    } else {
        // Rules out this one finding and no other: the pack may still give different findings. The
        // matcher is the same as for the refused cases, and it is those that show that it can
        // match at all. A table therefore needs at least one refused case, or a misspelt message
        // would pass unnoticed.
        EXPECT_THAT(lines, testing::Not(Contains(finding))) << name;
    }
}

// One way to break the good pack, and the finding that must name it.
struct Breakage {
    // Printed when the case fails, since the loop over the cases shares one expectation.
    const char* Name;
    const char* File; // below the pack; its JSON is handed to the edit
    std::function<void(JsonValue&)> Edit;
    const char* Where;   // the start of the finding: file and place
    const char* Message; // a part of its text
};

// Hands out copies of the good pack and deletes them after the test. A test that reads just the
// good pack makes no copy and leaves nothing to delete.
class Lint : public testing::Test {
protected:
    // The path depends on the process id alone, so each call of one process gives the same
    // directory, put back to the state of the good pack. A second call thereby undoes the edits
    // made after the first, and a test cannot hold two different copies at once.
    fs::path CopyOfGoodPack() {
        const fs::path copy = fs::temp_directory_path() / ("lint-" + std::to_string(::getpid()));
        fs::remove_all(copy);
        fs::copy(GoodPack, copy, fs::copy_options::recursive);
        // A test that loops over cases records the same path many times. That does no harm, as
        // remove_all on a path that is already gone does nothing.
        _copies.push_back(copy);
        return copy;
    }

    // The file has to exist and hold JSON before the edit. It is rewritten as a whole, so its
    // layout may change while its values stay, apart from what the edit sets.
    static void Edit(const fs::path& file, const std::function<void(JsonValue&)>& edit) {
        std::ifstream in(file);
        JsonValue json = JsonValue::Parse(std::string(std::istreambuf_iterator<char>(in), {}));
        edit(json);
        // Opening the stream empties the file, so this has to come after the old text has been
        // read and parsed. The stream closes at the end of the statement, and the next reader
        // finds the full text.
        std::ofstream(file) << json.Dump(JsonFormatting::Indented);
    }

    // Runs after a failed expectation too, so the copy does not outlive the test.
    void TearDown() override {
        for (const fs::path& copy : _copies) fs::remove_all(copy);
    }

private:
    std::vector<fs::path> _copies;
};

// The ground for the other tests: were there a finding here already, a finding in a copy could not
// be laid to its edit. A new rule of the lint therefore has to be kept by the fixture pack as
// well.
TEST_F(Lint, PassesAPackThatKeepsEveryRule) {
    EXPECT_THAT(Lines(LintContent(GoodPack)), IsEmpty());
}

// Each case breaks one rule by one edit and expects the finding that names it. The same edit may
// break other rules too, and the findings for those are let through.
TEST_F(Lint, NamesTheFileAndPlaceOfEachBrokenRule) {
    // The edits count on the order of rows in the fixture: erasing the resource at index 5 takes
    // R_Trophy away, and the last store category is SC_VIP. Where shows the state after the edit,
    // so a row whose id was changed to "AV-Fox" is named by that new id. Whoever adds a row to the
    // good pack should add it where no index used here shifts.
    const Breakage cases[] = {
        // Contexts and sheets
        {"unknown member", "data/Core/ResourceDefinition.json",
         [](JsonValue& sheet) { Row(sheet, 0).Set("maximum_quantity", 5); },
         "data/Core/ResourceDefinition.json: [0].maximum_quantity:", "skips it silently"},
        {"unreadable sheet", "data/Core/RarityDefinition.json",
         [](JsonValue& sheet) { Row(sheet, 0).Set("donation_stack_size", "many"); },
         "data/Core/RarityDefinition.json:", "loses the whole table"},
        {"config value that is no scalar", "data/Core/ConfigurationDefinition.json",
         [](JsonValue& sheet) { sheet.Set("credits", JsonArray{"Everyone"}); },
         "data/Core/ConfigurationDefinition.json: credits:", "scalar"},
        {"context without its tutorial scene", "data/contexts.json",
         [](JsonValue& contexts) { Row(contexts, 1).Remove("TutorialScene"); },
         "data/contexts.json: [1] \"Core\".TutorialScene:", "\"None\" if it has none"},
        {"no shared context", "data/contexts.json",
         [](JsonValue& contexts) { contexts.AsArray().erase(contexts.AsArray().begin()); },
         "data/contexts.json:", "there is a context \"Shared\""},
        {"id with a separator", "data/Core/PlayerAvatarDefinition.json",
         [](JsonValue& sheet) { Row(sheet, 0).Set("Id", "AV-Fox"); },
         "data/Core/PlayerAvatarDefinition.json: [0] \"AV-Fox\".Id:", "no \",\", \":\" or \"-\""},
        {"id shared by two types", "data/Core/PlayerDetailThemeDefinition.json",
         [](JsonValue& sheet) { Row(sheet, 0).Set("Id", "AV_Fox"); },
         "data/Core/PlayerDetailThemeDefinition.json: [0] \"AV_Fox\".Id:", "unique across types"},
        {"broken formula", "data/Core/ConfigurationDefinition.json",
         [](JsonValue& sheet) { sheet.Set("merge_clone_price_formula", "10 * Level"); },
         "data/Core/ConfigurationDefinition.json: merge_clone_price_formula:", "makes the thing free"},
        {"chain that changes its name", "data/Core/MergeObjectDefinition.json",
         [](JsonValue& sheet) {
             // The row is renamed and the row before it is pointed at the new id, so the link
             // itself still holds. What is left to find is the name: MO_Seed1 would become
             // MO_Sprout2, where the chain's stem should stay and its number go up, as in
             // MO_Seed2.
             Row(sheet, 1).Set("Id", "MO_Sprout2");
             Row(sheet, 0).Set("becomes", "MO_Sprout2");
         },
         "data/Core/MergeObjectDefinition.json: [0] \"MO_Seed1\".becomes:", "trailing number"},
        // Player and tasks
        {"levels that start at 2", "data/Core/PlayerLevelsDefinition.json",
         [](JsonValue& sheet) { sheet.AsArray().erase(sheet.AsArray().begin()); },
         "data/Core/PlayerLevelsDefinition.json:", "start at 1"},
        {"a new player who cannot tap", "data/Core/FeatureDefinition.json",
         [](JsonValue& sheet) { Row(sheet, 0).Set("initially_available", false); },
         "data/Core/FeatureDefinition.json:", "PlayerCanInteract"},
        {"task that costs a list", "data/Core/TaskChainDefinition.json",
         [](JsonValue& sheet) {
             // The comma makes two revokes of this string, one MO_Seed2 and one MO_Seed1, where
             // the member takes a single cost. Each half would be a well-formed cost on its own.
             Row(sheet, "TC_Intro", 0).Set("complete_cost", "RR:R:MergeObject:MO_Seed2:1,RR:R:MergeObject:MO_Seed1:1");
         },
         "data/Core/TaskChainDefinition.json: \"TC_Intro\"[0].complete_cost:", "becomes free"},
        {"pledge with a cost", "data/Core/TaskChainDefinition.json",
         [](JsonValue& sheet) { Row(sheet, "TC_Intro", 0).Set("task_type", "Pledge"); },
         "data/Core/TaskChainDefinition.json: \"TC_Intro\"[0].complete_cost:", "a pledge costs nothing"},
        {"two tasks of one name", "data/Core/TaskChainDefinition.json",
         [](JsonValue& sheet) { Row(sheet, "TC_SP_Home1", 0).Set("name", "A first sprout"); },
         "data/Core/TaskChainDefinition.json: \"TC_SP_Home1\"[0].name:", "also the name of the task T_FirstSprout"},
        {"daily task that fills by itself", "data/Core/DailyTaskDefinition.json",
         [](JsonValue& sheet) { Row(sheet, 0).Set("task_type", "PlantActivated"); },
         "data/Core/DailyTaskDefinition.json: [0] \"DT_Merge\".task_type:", "whenever the island loads"},
        // Economy
        {"missing currency", "data/Core/ResourceDefinition.json",
         [](JsonValue& sheet) { sheet.AsArray().erase(sheet.AsArray().begin() + 5); },
         "data/Core/ResourceDefinition.json:", "R_Trophy exists"},
        {"currency without room", "data/Core/ResourceDefinition.json",
         [](JsonValue& sheet) { Row(sheet, 0).Set("maximum_qty", 0); },
         "data/Core/ResourceDefinition.json: [0] \"R_IdleCurrency\".maximum_qty:", "blocks every grant"},
        {"currency without the context's tag", "data/Core/ResourceDefinition.json",
         [](JsonValue& sheet) { Row(sheet, 4).Remove("context"); },
         "data/Core/ResourceDefinition.json: [4] \"R_HardCurrency\".tags:", "context key \"Core\""},
        {"box without a theme", "data/Core/RewardBoxDefinition.json",
         [](JsonValue& sheet) { Row(sheet, 0).Set("theme_id", "RBT_Golden"); },
         "data/Core/RewardBoxDefinition.json: [0] \"RB_Wooden\".theme_id:", "has a theme"},
        {"bundle of one", "data/Core/StoreItemsDefinition.json",
         [](JsonValue& sheet) { Row(sheet, "SC_Bundles", 0).Set("reward", "RR:G:MergeObject:MO_Seed2:1"); },
         "data/Core/StoreItemsDefinition.json: \"SC_Bundles\"[0].reward:", "two to five"},
        {"price that grants", "data/Core/MergeObjectDefinition.json",
         [](JsonValue& sheet) { Row(sheet, 1).Set("split_cost", "RR:G:Resource:R_HardCurrency:2"); },
         "data/Core/MergeObjectDefinition.json: [1].split_cost:", "a price is a revoke"},
        {"price of the configuration that grants", "data/Core/ConfigurationDefinition.json",
         [](JsonValue& sheet) { sheet.Set("TaskPoolRefreshCost", "RR:G:Resource:R_HardCurrency:10"); },
         "data/Core/ConfigurationDefinition.json: TaskPoolRefreshCost:", "pays the player"},
        {"price that pays by a negative revoke", "data/Core/MergeObjectDefinition.json",
         [](JsonValue& sheet) { Row(sheet, 1).Set("split_cost", "RR:R:Resource:R_HardCurrency:-2"); },
         "data/Core/MergeObjectDefinition.json: [1].split_cost:", "a revoke of a negative amount pays"},
        {"card reward naming a rarity", "data/Core/PlayerLevelsDefinition.json",
         [](JsonValue& sheet) { Row(sheet, 1).Set("rewards", "RR:G:AnimalCard:RR_Common:2"); },
         "data/Core/PlayerLevelsDefinition.json: [1].rewards:", "\"RR_Common\" (which is a rarity"},
        {"box card naming a rarity", "data/Core/RewardBoxItemDefinition.json",
         [](JsonValue& sheet) {
             // Type and id change together. RR_Common does exist, but as a rarity, so the finding
             // has to tell an id of the wrong kind from an id that is nowhere.
             Row(sheet, 0).Set("reward_type", "AnimalCard");
             Row(sheet, 0).Set("reward_id", "RR_Common");
         },
         "data/Core/RewardBoxItemDefinition.json: [0] \"RBI_Coins\".reward_id:", "which is a rarity, and no animal"},
        {"box item naming nothing", "data/Core/RewardBoxItemDefinition.json",
         [](JsonValue& sheet) { Row(sheet, 0).Set("reward_id", "R_Gold"); },
         "data/Core/RewardBoxItemDefinition.json: [0] \"RBI_Coins\".reward_id:", "the resource \"R_Gold\""},
        {"pool row naming nothing", "data/Core/RewardPoolDefinition.json",
         [](JsonValue& sheet) { Row(sheet, "RPL_Gifts", 0).Set("reward_id", "R_Nothing"); },
         "data/Core/RewardPoolDefinition.json: \"RPL_Gifts\"[0].reward_id:", "the resource \"R_Nothing\""},
        {"box item of a negative count", "data/Core/RewardBoxItemDefinition.json",
         [](JsonValue& sheet) {
             // Both bounds are negative and still in order, -10 below -5, so the finding has to be
             // about the sign and not about a range that runs backwards.
             Row(sheet, 0).Set("min_count", -10);
             Row(sheet, 0).Set("max_count", -5);
         },
         "data/Core/RewardBoxItemDefinition.json: [0] \"RBI_Coins\".max_count:", "-10 to -5 gives nothing, or takes"},
        {"box item that never drops", "data/Core/RewardBoxItemDefinition.json",
         [](JsonValue& sheet) { Row(sheet, 1).Set("drop_chance", 0); },
         "data/Core/RewardBoxItemDefinition.json: [1] \"RBI_Gifts\".drop_chance:", "it would never come"},
        {"table row of no count", "data/Core/LootTableDefinition.json",
         [](JsonValue& sheet) { Row(sheet, "LT_AdMilestone", 0).Set("max_count", 0); },
         "data/Core/LootTableDefinition.json: \"LT_AdMilestone\"[0].max_count:", "1 to 0 gives nothing"},
        {"pool that rolls a rarity it holds nothing of", "data/Core/RarityWeightTableDefinition.json",
         [](JsonValue& sheet) {
             // The edit is in the weight table, but the finding is expected at the box item in
             // another sheet: its pool can now roll RR_Special and holds nothing of that rarity.
             sheet.Find("RWT_Even")
                 ->AsArray()
                 .push_back(JsonValue::Parse(R"({"rarity_id": "RR_Special", "weight": 1})"));
         },
         "data/Core/RewardBoxItemDefinition.json: [1] \"RBI_Gifts\".reward_id:", "rolls RR_Special, and the pool"},
        {"box whose preview hides a gift", "data/Core/RewardBoxDefinition.json",
         [](JsonValue& sheet) { Row(sheet, 0).Set("reward_box_item_ids", "RBI_Coins,RBI_Gifts"); },
         "data/Core/RewardPoolDefinition.json: \"RPL_Gifts\"[0].reward_type:", "it would hide this Resource"},
        {"box that promises cards", "data/Core/LocalizationDefinition.json",
         [](JsonValue& sheet) { Row(sheet, "English", 3).Set("Content", "Cards and leaves."); },
         "data/Core/RewardBoxDefinition.json: [0] \"RB_Wooden\".description:", "promises cards"},
        {"ad milestone that gives no box", "data/Core/LootTableDefinition.json",
         [](JsonValue& sheet) {
             // The id changes along with the type, so that the row names a resource that exists.
             // The finding is then about the kind of the reward and not about a broken reference.
             Row(sheet, "LT_AdMilestone", 0).Set("reward_type", "Resource");
             Row(sheet, "LT_AdMilestone", 0).Set("reward_id", "R_HardCurrency");
         },
         "data/Core/LootTableDefinition.json: \"LT_AdMilestone\"[0].reward_type:", "promises \"this box\""},
        {"box theme that names no chest", "data/Core/RewardBoxThemeDefinition.json",
         [](JsonValue& sheet) { Row(sheet, 0).Remove("reward_box_template_path"); },
         "data/Core/RewardBoxThemeDefinition.json: [0] \"RBT_Wooden\".reward_box_template_path:",
         "drop the wooden chest"},
        {"currency chip naming no store item", "data/Core/ResourceDefinition.json",
         [](JsonValue& sheet) { Row(sheet, 4).Set("store_item_ids", "SI_Gems,SI_Nothing"); },
         "data/Core/ResourceDefinition.json: [4] \"R_HardCurrency\".store_item_ids:", "\"SI_Nothing\" does not exist"},
        {"currency chip offering what sells something else", "data/Core/ResourceDefinition.json",
         [](JsonValue& sheet) { Row(sheet, 4).Set("store_item_ids", "SI_Starter"); },
         "data/Core/ResourceDefinition.json: [4] \"R_HardCurrency\".store_item_ids:", "gives none of this currency"},
        {"free-chest ad naming no store item", "data/Core/CostOverrideDefinition.json",
         [](JsonValue& sheet) { sheet.Set("store_item_ids", "SI_FreeChest,SI_Nothing"); },
         "data/Core/CostOverrideDefinition.json: store_item_ids:", "no ad ever claims it"},
        {"daily pool smaller than a day", "data/Core/DailyTaskDefinition.json",
         [](JsonValue& sheet) { sheet.AsArray().pop_back(); },
         "data/Core/DailyTaskDefinition.json:", "the same task comes twice in a day"},
        {"free chest without an interval", "data/Core/StoreItemsDefinition.json",
         [](JsonValue& sheet) { Row(sheet, "SC_Gacha", 0).Remove("min_purchase_interval_in_hours"); },
         "data/Core/StoreItemsDefinition.json: \"SC_Gacha\"[0].min_purchase_interval_in_hours:",
         "the ad never appears"},
        {"two chests of one card", "data/Core/StoreItemsDefinition.json",
         [](JsonValue& sheet) {
             // Added behind the free chest, so it stands at index 1. It asks a price of 30 where
             // the other is free, but both give RB_Wooden, and the finding has to name the earlier
             // item as its twin.
             sheet.Find("SC_Gacha")
                 ->AsArray()
                 .push_back(JsonValue::Parse(
                     R"({"id": "SI_Chest", "cost": "RR:R:Resource:R_HardCurrency:30", "reward": "RR:G:RewardBox:RB_Wooden:1"})"));
         },
         "data/Core/StoreItemsDefinition.json: \"SC_Gacha\"[1].reward:", "as SI_FreeChest's is: a player cannot tell"},
        {"missing store category", "data/Core/StoreCategoryDefinition.json",
         [](JsonValue& sheet) { sheet.AsArray().pop_back(); }, "data/Core/StoreCategoryDefinition.json:", "SC_VIP"},
        // Board and island
        {"wildcard that becomes something", "data/Core/MergeObjectDefinition.json",
         [](JsonValue& sheet) { Row(sheet, 0).Set("is_wild_card", true); },
         "data/Core/MergeObjectDefinition.json: [0] \"MO_Seed1\".becomes:", "wildcard"},
        {"chain with a cycle", "data/Core/MergeObjectDefinition.json",
         [](JsonValue& sheet) { Row(sheet, 1).Set("becomes", "MO_Seed1"); },
         "data/Core/MergeObjectDefinition.json: [0] \"MO_Seed1\".becomes:", "no cycle"},
        {"locked cell without an object", "data/Core/MergeGridCellDefinition.json",
         [](JsonValue& sheet) { Row(sheet, "MG_Personal", 0).Remove("merge_object_id"); },
         "data/Core/MergeGridCellDefinition.json: \"MG_Personal\"[0].MergeObjectId:", "grants land on it"},
        // Story
        {"chapter without steps", "data/Core/NarrativeStepChainDefinition.json",
         [](JsonValue& sheet) { sheet.Set("NC_Arrival", JsonArray()); },
         "data/Core/NarrativeStepChainDefinition.json: \"NC_Arrival\":", "stalls the story"},
        {"step naming a message that is not there", "data/Core/NarrativeStepChainDefinition.json",
         [](JsonValue& sheet) { Row(sheet, "NC_Arrival", 0).Set("story_message_id", "SC_Arrival:M2"); },
         "data/Core/NarrativeStepChainDefinition.json: \"NC_Arrival\"[0].story_message_id:", "does not exist"},
        {"step metadata that is no object", "data/Core/NarrativeStepChainDefinition.json",
         [](JsonValue& sheet) { Row(sheet, "NC_Arrival", 0).Set("metadata_raw", "Wait: Frames:2"); },
         "data/Core/NarrativeStepChainDefinition.json: \"NC_Arrival\"[0].metadata_raw:", "one JSON object"},
        {"action written in other letters", "data/Core/NarrativeStepChainDefinition.json",
         [](JsonValue& sheet) { Row(sheet, "NC_Arrival", 0).Set("metadata_raw", "{wait: \"Frames:2\"}"); },
         "data/Core/NarrativeStepChainDefinition.json: \"NC_Arrival\"[0].metadata_raw:", "\"wait\" is no action"},
        {"action value of the wrong kind", "data/Core/NarrativeStepChainDefinition.json",
         [](JsonValue& sheet) { Row(sheet, "NC_Arrival", 0).Set("metadata_raw", "{PauseGame: \"true\"}"); },
         "data/Core/NarrativeStepChainDefinition.json: \"NC_Arrival\"[0].metadata_raw:", "true or false"},
        {"picture outside the pack", "data/Core/NarrativeStepChainDefinition.json",
         [](JsonValue& sheet) {
             // The metadata is JSON within a JSON string, with a member name that has no quotes.
             // It has to be read as an object all the same, since the expected message is about
             // the picture's path, which climbs out of its folder, and not about the form of the
             // metadata.
             Row(sheet, "NC_Arrival", 0).Set("metadata_raw", "{FullscreenImage: \"../../x:Fade:1\"}");
         },
         "data/Core/NarrativeStepChainDefinition.json: \"NC_Arrival\"[0].metadata_raw:", "no key of the pack"},
        // Events and trees
        {"ladder with two repeat points", "data/Core/TovrelRewardLadderDefinition.json",
         [](JsonValue& sheet) { Row(sheet, 0).Set("repeat_point", true); },
         "data/Core/TovrelRewardLadderDefinition.json:", "exactly one repeat point"},
        // References
        {"text key that is not localized", "data/Core/StoryChainDefinition.json",
         [](JsonValue& sheet) { Row(sheet, "SC_Arrival", 0).Set("content", "LOC_STORY_GOODBYE"); },
         "data/Core/StoryChainDefinition.json: \"SC_Arrival\"[0].content:", "LOC_STORY_GOODBYE"},
        {"reward naming what is not there", "data/Core/PlayerLevelsDefinition.json",
         [](JsonValue& sheet) { Row(sheet, 1).Set("rewards", "RR:G:Resource:R_Gold:5"); },
         "data/Core/PlayerLevelsDefinition.json: [1].rewards:", "the resource \"R_Gold\""},
        {"story key written as in a step", "data/Core/TaskChainDefinition.json",
         [](JsonValue& sheet) { Row(sheet, "TC_Intro", 0).Set("start_rewards", "RR:G:StoryMessage:SC_Arrival:M1:1"); },
         "data/Core/TaskChainDefinition.json: \"TC_Intro\"[0].start_rewards:", "\"chain#message\""},
        {"condition that cannot be read", "data/Core/MergeGridCellDefinition.json",
         [](JsonValue& sheet) { Row(sheet, "MG_Personal", 0).Set("player_condition", "PlayerLevel >= 3"); },
         "data/Core/MergeGridCellDefinition.json: \"MG_Personal\"[0].player_condition:", "never met"},
        {"node of a plantable that is not there", "data/Core/NodeDefinition.json",
         [](JsonValue& sheet) { sheet.Append(JsonObject{{"Id", "N_Meadow1"}, {"plantable_id", "P_Nothing"}}); },
         "data/Core/NodeDefinition.json: [2] \"N_Meadow1\".plantable_id:", "\"P_Nothing\" is no plantable"},
        {"zone that no reward opens", "data/Core/SetPieceGroupDefinition.json",
         [](JsonValue& sheet) { Row(sheet, 1).Set("rewards", "RR:G:NodeLevel:N_Home:3"); },
         "data/Core/ZoneDefinition.json: [1] \"Z_2\".player_condition:", "opens through the reward"},
        {"two zones in one reward", "data/Core/SetPieceGroupDefinition.json",
         [](JsonValue& sheet) { Row(sheet, 1).Set("rewards", "RR:G:ZoneUnlock:Z_2:1,RR:G:ZoneUnlock:Z_1:1"); },
         "data/Core/SetPieceGroupDefinition.json: [1] \"X_Z1_2\".", "one zone at a time"},
        {"set piece waiting on another group's", "data/Core/SetPieceDefinition.json",
         [](JsonValue& sheet) { Row(sheet, 1).Set("depends_on", "SET_Home_1"); },
         "data/Core/SetPieceDefinition.json: [1] \"SET_Home_2\".depends_on:", "ahead of X_Z1_2's condition"},
        {"dialog button without its label", "data/Core/LocalizationDefinition.json",
         [](JsonValue& sheet) { sheet.Find("English")->AsArray().pop_back(); },
         "data/Core/LocalizationDefinition.json:", "LOC_DIALOGBUTTON_CLOSEGAME"},
        {"picture that is not there", "data/Core/PlayerAvatarDefinition.json",
         [](JsonValue& sheet) { Row(sheet, 0).Set("icon_small", "Avatars/Nobody"); },
         "data/Core/PlayerAvatarDefinition.json: [0].icon_small:", "picture \"Avatars/Nobody\""},
    };
    // Each case starts from a fresh copy, so edits do not add up and the order of the cases does
    // not matter.
    for (const Breakage& breakage : cases) {
        const fs::path pack = CopyOfGoodPack();
        Edit(pack / breakage.File, breakage.Edit);
        // Contains around AllOf asks for one line that has both the place and the message. Two
        // separate checks could be met by two different findings. A failure is reported with the
        // case's name and the loop goes on.
        EXPECT_THAT(Lines(LintContent(pack)),
                    Contains(AllOf(testing::StartsWith(breakage.Where), HasSubstr(breakage.Message))))
            << breakage.Name;
    }
}

// A pool's card can be drawn only once its animal is home, which waits for the level at which its node's group opens.
TEST_F(Lint, RefusesABoxRowWhosePoolRollsARarityBeforeItsAnimalsCanBeHome) {
    // The edits are the same in all three cases but for the box row's level. The group opens at
    // level 6 or above, so 5 is one too low and 6 is the first level that has to pass.
    const struct {
        const char* Name;
        int MinLevel; // of the box row that rolls the pool; 0 is from the first level
        bool Refused;
    } cases[] = {
        {"from the first level", 0, true}, {"from a level too low", 5, true}, {"from the group's level", 6, false}};
    for (const auto& row : cases) {
        const fs::path pack = CopyOfGoodPack();
        // Adds a group that holds the node N_Far and opens from level 6. The condition is JSON
        // inside a JSON string, which is why its quotes are escaped although the literal is raw.
        Edit(pack / "data/Core/NodeGroupDefinition.json", [](JsonValue& sheet) {
            sheet.AsArray().push_back(JsonValue::Parse(R"({"Id": "NG_Far", "node_ids": "N_Far", "player_condition":
                "{\"ConditionType\": \"PlayerLevel\", \"Key\": \"\", \"Operator\": \"GreaterThanOrEqual\", \"Value\": 6}"})"));
        });
        // The owl waits on the state of N_Far, and through that node on the group above. No level
        // stands in this row, so the lint has to follow the chain from animal to node to group to
        // learn it.
        Edit(pack / "data/Core/AnimalDefinition.json", [](JsonValue& sheet) {
            sheet.AsArray().push_back(JsonValue::Parse(R"({"Id": "A_Owl", "rarity_id": "RR_Common", "enabled": true,
                "player_condition": "{\"ConditionType\": \"NodeState\", \"Key\": \"N_Far\", \"Operator\": \"Equal\", \"Value\": 0}"})"));
        });
        // The pool's first row becomes the owl's card, which ties the pool to the owl's level.
        Edit(pack / "data/Core/RewardPoolDefinition.json", [](JsonValue& sheet) {
            Row(sheet, "RPL_Gifts", 0).Set("reward_type", "AnimalCard");
            Row(sheet, "RPL_Gifts", 0).Set("reward_id", "A_Owl");
        });
        // Row 1 is RBI_Gifts, the box item that rolls the pool edited above.
        Edit(pack / "data/Core/RewardBoxItemDefinition.json",
             [&](JsonValue& sheet) { Row(sheet, 1).Set("min_level", row.MinLevel); });
        // The message has to name level 6 in both refused cases, whether the row starts at 0 or at
        // 5: it is the level at which the card can first be drawn, not the level that the row asks
        // for.
        ExpectFindingIf(
            row.Refused, pack,
            AllOf(testing::StartsWith("data/Core/RewardBoxItemDefinition.json: [1] \"RBI_Gifts\".min_level:"),
                  HasSubstr("can be drawn before level 6")),
            row.Name);
    }
}

// An animal's card shows its kind through the text that the kind names, so a kind written as a word is refused.
TEST_F(Lint, RefusesAnAnimalKindThatNamesNoText) {
    // LOC_STORY_HELLO is a text of the good pack, so it is accepted as a kind, whatever it says.
    // An empty kind is accepted as well: an animal may go without one, but may not show a bare
    // word.
    const struct {
        const char* Kind;
        bool Refused;
    } cases[] = {{"Woodland", true}, {"LOC_STORY_HELLO", false}, {"", false}};
    for (const auto& row : cases) {
        const fs::path pack = CopyOfGoodPack();
        Edit(pack / "data/Core/AnimalDefinition.json", [&](JsonValue& sheet) {
            // Goes to the end of the sheet and is expected at index 0, so the good pack's animal
            // sheet has to be empty. An animal added to the fixture would shift the expected
            // place.
            JsonValue owl = JsonValue::Parse(R"({"Id": "A_Owl", "rarity_id": "RR_Common", "enabled": true})");
            owl.Set("type", row.Kind);
            sheet.AsArray().push_back(owl);
        });
        ExpectFindingIf(row.Refused, pack,
                        AllOf(testing::StartsWith("data/Core/AnimalDefinition.json: [0] \"A_Owl\".type:"),
                              HasSubstr("names no text")),
                        row.Kind);
    }
}

// The pass's page shows the box that comes at once with a bought pass, and the purchase gives what the pass's item
// does.
TEST_F(Lint, RefusesAPassWhoseItemLacksTheBoxThatItsPageShows) {
    // Both items grant the VIP reward. The second adds the box behind a comma, in the same words
    // as the page's setting below, so the two differ in nothing but the promised box.
    const struct {
        const char* Reward;
        bool Refused;
    } cases[] = {{"RR:G:VIP:VIP:7", true}, {"RR:G:VIP:VIP:7,RR:G:RewardBox:RB_Wooden:1", false}};
    for (const auto& row : cases) {
        const fs::path pack = CopyOfGoodPack();
        // This is the promise: the box that the page shows. It is the same in both cases and comes
        // back word for word in the expected message.
        Edit(pack / "data/Core/VIPConfigurationDefinition.json",
             [](JsonValue& sheet) { sheet.Set("instant_reward_box", "RR:G:RewardBox:RB_Wooden:1"); });
        // The last category of the good pack is SC_VIP. Its content type marks it as the one that
        // sells the pass.
        Edit(pack / "data/Core/StoreCategoryDefinition.json",
             [](JsonValue& sheet) { sheet.AsArray().back().Set("content_type", "VIP"); });
        Edit(pack / "data/Core/StoreItemsDefinition.json", [&](JsonValue& sheet) {
            JsonValue pass = JsonValue::Parse(R"({"Id": "SI_Pass", "name": "Pass"})");
            pass.Set("reward", row.Reward);
            // Sets the whole group to one item, so the pass is at index 0 whatever the group held
            // before.
            sheet.Set("SC_VIP", JsonArray{pass});
        });
        ExpectFindingIf(row.Refused, pack,
                        AllOf(testing::StartsWith("data/Core/StoreItemsDefinition.json: \"SC_VIP\"[0].reward:"),
                              HasSubstr("promises RR:G:RewardBox:RB_Wooden:1")),
                        row.Reward);
    }
}

// A currency whose name is one word is written as one word in every text, in the singular as in the plural.
TEST_F(Lint, RefusesACurrencyNameWrittenInTwoWords) {
    // The refused texts differ in capitals, in the plural and in the comma that follows, and none
    // of these may hide the name. "The paw, printed." has to pass: a comma parts the two words,
    // and the second goes on after "print".
    const struct {
        const char* Text;
        bool Refused;
    } cases[] = {{"A paw print for each.", true},
                 {"Paw prints, for each.", true},
                 {"A pawprint for each, and more pawprints.", false},
                 {"The paw, printed.", false}};
    for (const auto& row : cases) {
        const fs::path pack = CopyOfGoodPack();
        // Finds the currency by its id rather than by its index and lets its name point to the
        // text that the next edit rewrites.
        Edit(pack / "data/Core/ResourceDefinition.json", [](JsonValue& sheet) {
            for (JsonValue& resource : sheet.AsArray())
                if (resource["Id"].AsString() == "R_AnimalCurrency") resource.Set("name", "LOC_STORY_HELLO");
        });
        Edit(pack / "data/Core/LocalizationDefinition.json", [&](JsonValue& sheet) {
            // Row 2 is LOC_STORY_HELLO, which now gives the currency its one-word name. Row 1 is
            // LOC_TIP_CORE, the text that is searched for it.
            Row(sheet, "English", 2).Set("Content", "Pawprints");
            Row(sheet, "English", 1).Set("Content", row.Text);
        });
        // The finding has to name both the text that is wrong and the currency whose name it
        // splits, so three parts are asked of one line.
        ExpectFindingIf(row.Refused, pack,
                        AllOf(testing::StartsWith("data/Core/LocalizationDefinition.json:"),
                              HasSubstr("LOC_TIP_CORE writes"), HasSubstr("R_AnimalCurrency")),
                        row.Text);
    }
}

// A task's words name what it takes, not another link of its chain; a set piece's task names its place.
TEST_F(Lint, RefusesATaskWhoseWordsNameAnotherLinkOfItsChain) {
    // The task takes a Sprout, and Seed is the link before it. Naming the seed alone is refused,
    // in the plural too. Naming both passes, since the words then say what is taken. "Seedlings"
    // passes because it merely begins with the other name. The last case repeats the words of the
    // first in a set piece's chain, where the rule does not apply.
    const struct {
        const char* Chain;
        const char* Name;
        bool Refused;
    } cases[] = {{"TC_Intro", "Bring another seed", true},
                 {"TC_Intro", "Seeds for the bed", true},
                 {"TC_Intro", "Grow a sprout from two seeds", false},
                 {"TC_Intro", "Sprouts for the bed", false},
                 {"TC_Intro", "Seedlings for the bed", false},
                 {"TC_SP_Home1", "Bring another seed", false}};
    for (const auto& row : cases) {
        const fs::path pack = CopyOfGoodPack();
        // Changes the name and leaves the cost alone, so what the task takes is the same in each
        // case of one chain.
        Edit(pack / "data/Core/TaskChainDefinition.json",
             [&](JsonValue& sheet) { Row(sheet, row.Chain, 0).Set("name", row.Name); });
        // The start ends at the row and leaves open which member the finding names. The message
        // has to give both links by name and by id, the one that is written and the one that is
        // taken.
        ExpectFindingIf(
            row.Refused, pack,
            AllOf(testing::StartsWith(fmt::format("data/Core/TaskChainDefinition.json: \"{}\"[0]", row.Chain)),
                  HasSubstr("name \"Seed\" (MO_Seed1) and it takes \"Sprout\" (MO_Seed2)")),
            row.Name);
    }
}

// A task that builds up a place and has no animal shows a picture of that place; an animal's task shows its face.
TEST_F(Lint, RefusesATaskThatBuildsAPlaceWithoutItsPicture) {
    // An empty Animal or Picture stands for a member that is not set. The second and third cases
    // each add one of the two, which shows that either is enough.
    const struct {
        const char* Name;
        const char* Animal;
        const char* Picture;
        bool Refused;
    } cases[] = {{"no picture", "", "", true},
                 {"its own picture", "", "\xE2\x9A\x93", false},
                 {"an animal's task", "A_Fox", "", false}};
    for (const auto& row : cases) {
        const fs::path pack = CopyOfGoodPack();
        Edit(pack / "data/Core/TaskChainDefinition.json", [&](JsonValue& sheet) {
            JsonValue& task = Row(sheet, "TC_Intro", 0);
            // The NodeLevel reward is what turns this into a task that builds up a place, here
            // N_Home. Without it the first case would have nothing to be refused for.
            task.Set("rewards", "RR:G:PlayerXP:PlayerXP:5,RR:G:NodeLevel:N_Home:1");
            // Tests the first character, so the strings may be empty but not null. An empty one
            // leaves the member out instead of writing an empty value.
            if (*row.Animal != 0) task.Set("animal_id", row.Animal);
            if (*row.Picture != 0) task.Set("task_detail_header_image_path", row.Picture);
        });
        ExpectFindingIf(row.Refused, pack,
                        AllOf(testing::StartsWith("data/Core/TaskChainDefinition.json: \"TC_Intro\"[0]"),
                              HasSubstr("the plain board of a task")),
                        row.Name);
    }
}

// A box that the store sells shows one of its own pictures, in a bundle as on a chest's card, whatever the item's
// theme puts in their place.
TEST_F(Lint, RefusesAStoreItemThatShowsAnotherBoxThanItGives) {
    // A theme can change the picture in two ways: a mapping from a box's id to a picture, used
    // here for the bundle, and an override of the whole card, used here for the chest. Each way
    // has one case that shows a foreign picture and one that shows a picture of the box itself.
    const struct {
        const char* Name;
        const char* Category;
        const char* Theme; // the item theme's row, without its id
        bool Refused;
    } cases[] = {{"a bundle's reward shown as another box", "SC_Bundles",
                  R"({"reward_store_image_mapping": "RB_Wooden:Boxes/Silver/Open"})", true},
                 {"a bundle's reward shown as its own box", "SC_Bundles",
                  R"({"reward_store_image_mapping": "RB_Wooden:Boxes/Wooden/Open"})", false},
                 {"a chest's card shown as another box", "SC_Gacha",
                  R"({"store_card_image_override": "Boxes/Silver/Open"})", true},
                 {"a chest's card shown as its own box", "SC_Gacha",
                  R"({"store_card_image_override": "Boxes/Wooden/Closed"})", false}};
    for (const auto& row : cases) {
        const fs::path pack = CopyOfGoodPack();
        // Gives the wooden box two pictures of its own. The accepted cases use the open one and
        // the closed one in turn, so either counts as showing the box, while Boxes/Silver/Open is
        // neither.
        Edit(pack / "data/Core/RewardBoxThemeDefinition.json", [](JsonValue& sheet) {
            Row(sheet, 0).Set("open_icon_large", "Boxes/Wooden/Open");
            Row(sheet, 0).Set("closed_icon_small", "Boxes/Wooden/Closed");
        });
        Edit(pack / "data/Core/StoreItemThemeDefinition.json", [&](JsonValue& sheet) {
            JsonValue theme = JsonValue::Parse(row.Theme);
            // The id is added here because it is the same for each case. The store item below
            // refers to the theme by it.
            theme.Set("Id", "ST_Look");
            sheet.Append(std::move(theme));
        });
        Edit(pack / "data/Core/StoreItemsDefinition.json", [&](JsonValue& sheet) {
            JsonValue& item = Row(sheet, row.Category, 0);
            // Bundle and chest now give the same box. For the bundle this is a single reward,
            // which breaks the rule of two to five, but that finding does not count here, as just
            // the one about the pictures is looked for.
            item.Set("reward", "RR:G:RewardBox:RB_Wooden:1");
            item.Set("store_item_theme_id", "ST_Look");
        });
        ExpectFindingIf(
            row.Refused, pack,
            AllOf(testing::StartsWith(fmt::format("data/Core/StoreItemsDefinition.json: \"{}\"[0]", row.Category)),
                  HasSubstr("show one box and give another")),
            row.Name);
    }
}

// The board buys back what the market sells: neither an object nor what two of them make sells for more than the
// market asks, with the pass's discount off the price and its raise on the sale.
TEST_F(Lint, RefusesAMarketPriceThatASaleOrAMergeWinsBack) {
    // With the factors set below, a price of 5 comes down to 4 and a sale pays one and a half
    // times its amount. A sale of 3 then pays 4.5, more than the 4 that were spent. Two purchases
    // cost 8: a merged object sold for 5 pays 7.5 and loses, one sold for 6 pays 9 and gains.
    const struct {
        const char* Name;
        int Price, Sale, NextSale;
        const char* Refused; // a part of the finding, or null
    } cases[] = {{"below both", 5, 1, 5, nullptr},
                 {"its own sale, under the pass", 5, 3, 5, "a purchase sold again gains"},
                 {"the merge's sale, under the pass", 5, 1, 6, "a merge of purchases sold again gains"}};
    for (const auto& row : cases) {
        const fs::path pack = CopyOfGoodPack();
        // The discount belongs to the store category, so row 1 is made the category that sells
        // merge objects. The value is the share of the price that is left, not the share taken
        // off.
        Edit(pack / "data/Core/StoreCategoryDefinition.json", [](JsonValue& sheet) {
            Row(sheet, 1).Set("content_type", "MergeObject");
            Row(sheet, 1).Set("vip_discount_percentage", 0.8);
        });
        // The raise belongs to the currency in which the price is paid and the sale is rewarded,
        // so it is found by id.
        Edit(pack / "data/Core/ResourceDefinition.json", [](JsonValue& sheet) {
            for (JsonValue& resource : sheet.AsArray())
                if (resource["Id"].AsString() == "R_MergeCurrency")
                    resource.Set("vip_grant_multiplier_percentage", 1.5);
        });
        // Row 0 is the object on the market and row 1 is what two of it make. Price and sales are
        // in one currency, or they could not be compared.
        Edit(pack / "data/Core/MergeObjectDefinition.json", [&](JsonValue& sheet) {
            Row(sheet, 0).Set("purchase_cost", fmt::format("RR:R:Resource:R_MergeCurrency:{}", row.Price));
            Row(sheet, 0).Set("sell_reward", fmt::format("RR:G:Resource:R_MergeCurrency:{}", row.Sale));
            Row(sheet, 1).Set("sell_reward", fmt::format("RR:G:Resource:R_MergeCurrency:{}", row.NextSale));
        });
        // An accepted price has no message of its own, so the search falls back to "gains", which
        // both refused messages contain. Neither of them may then appear. The fallback also keeps
        // a null pointer out of HasSubstr.
        ExpectFindingIf(
            row.Refused != nullptr, pack,
            AllOf(testing::StartsWith("data/Core/MergeObjectDefinition.json: [0] \"MO_Seed1\".purchase_cost:"),
                  HasSubstr(row.Refused ? row.Refused : "gains")),
            row.Name);
    }
}

// A context that opens the daily tasks deals some, or its tab promises a renewal that never brings any.
TEST_F(Lint, RefusesAContextThatOpensTheDailyTasksWithoutAny) {
    // The sheet of daily tasks is emptied in both runs and just the feature's switch differs, so
    // the finding has to depend on the feature being enabled and not on the empty sheet alone.
    for (const bool opened : {true, false}) {
        const fs::path pack = CopyOfGoodPack();
        Edit(pack / "data/Core/DailyTaskDefinition.json", [](JsonValue& sheet) { sheet.AsArray().clear(); });
        Edit(pack / "data/Core/FeatureDefinition.json", [&](JsonValue& sheet) {
            // The switch takes the loop's value. A feature that is listed but not enabled counts
            // as closed.
            sheet.Append(JsonObject{{"Id", "P_DailyTasks"}, {"feature", "DailyTasks"}, {"enabled", opened}});
        });
        ExpectFindingIf(opened, pack,
                        AllOf(testing::StartsWith("data/Core/DailyTaskDefinition.json:"),
                              HasSubstr("a renewal that never brings any")),
                        opened ? "opened" : "switched off");
    }
}

TEST_F(Lint, AsksTheLocalizationForEveryTextThatCodeShows) {
    // The second argument lists texts that code shows. The good pack has LOC_STORY_HELLO and lacks
    // the other. ElementsAre asks for exactly one line, so the text that is there must give no
    // finding and nothing else may turn up. The good pack is read in place, as nothing is edited.
    const auto lines = Lines(LintContent(GoodPack, {"LOC_STORY_HELLO", "LOC_ERROR_NOCONNECTION_BANNER"}));
    EXPECT_THAT(lines, testing::ElementsAre(AllOf(testing::StartsWith("data/Core/LocalizationDefinition.json:"),
                                                  HasSubstr("LOC_ERROR_NOCONNECTION_BANNER"))));
}

TEST_F(Lint, FindsAMissingSheetAndAFileThatNoSheetReads) {
    const fs::path pack = CopyOfGoodPack();
    // One rename does two things: the sheet's own name is gone, and a file appears under a name
    // that belongs to no sheet. Each of the two names has to get its own finding, so that a
    // misspelt file is seen from both sides.
    fs::rename(pack / "data/Core/TileDefinition.json", pack / "data/Core/TileDefinitions.json");
    const auto lines = Lines(LintContent(pack));
    EXPECT_THAT(lines, Contains(AllOf(testing::StartsWith("data/Core/TileDefinition.json:"),
                                      HasSubstr("every playable context has every sheet"))));
    EXPECT_THAT(lines, Contains(AllOf(testing::StartsWith("data/Core/TileDefinitions.json:"),
                                      HasSubstr("reads no sheet of this name"))));
}

TEST_F(Lint, ChecksTheTextsSoundsAndBindingPathsOfTemplatesByLine) {
    const fs::path pack = CopyOfGoodPack();
    // A file stream does not create directories, so the folder has to be there before the template
    // is written. The call does nothing if it exists.
    fs::create_directories(pack / "templates");
    // Each string ends one line of the template, and lines count from 1 with the root box. The
    // wrong values stand one to a line, from the second to the fifth, so a line put in between
    // would shift the expected places. The root names the view against which the label's binding
    // path is checked.
    std::ofstream(pack / "templates/Notice.xml") << "<Box view=\"ToastItemView\">\n"
                                                    "  <Label bind=\"Contnet\"/>\n"
                                                    "  <Label text=\"LOC_NOTICE_TITLE\"/>\n"
                                                    "  <Box sound=\"Nowhere\"/>\n"
                                                    "  <AudioEventInvoker audioEventSource=\"Elsewhere\"/>\n"
                                                    "</Box>\n";
    const auto lines = Lines(LintContent(pack));
    // "Contnet" is a path that the view does not offer. Name, line and path are looked for
    // anywhere in the finding, so its exact start is left open here.
    EXPECT_THAT(lines, Contains(AllOf(HasSubstr("Notice"), HasSubstr("line 2"), HasSubstr("'Contnet'"))));
    EXPECT_THAT(lines,
                Contains(AllOf(testing::StartsWith("templates/Notice.xml: line 3:"), HasSubstr("LOC_NOTICE_TITLE"))));
    // A sound can be named by two attributes, sound on a box and audioEventSource on an invoker.
    // Both are looked up, and each unknown name is reported at its own line.
    EXPECT_THAT(lines, Contains(AllOf(HasSubstr("Notice.xml: line 4:"), HasSubstr("sound \"Nowhere\""))));
    EXPECT_THAT(lines, Contains(AllOf(HasSubstr("Notice.xml: line 5:"), HasSubstr("sound \"Elsewhere\""))));
}

} // namespace
} // namespace vallowyn::lint

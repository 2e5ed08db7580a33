/*
 * Runs the real game services over small hand-written sheets, on top of the signed-in client of
 * the backend tests. The constructor fills the content pack with a baseline, a test overrides
 * single sheets, and Start then builds a fresh run, the services and the struct of references that
 * tests use. Because sheets are read through a start, they must be set before it. Restart and
 * SwitchContext save first, so progress carries over; a plain Start drops whatever was not saved.
 */
#include "support/game/GameTest.h"

#include <utility>

#include "app/Services.h"
#include "base/io/Files.h"
#include "contracts/GameSheets.h"

namespace vallowyn {
namespace {

// The JSON that stands for "no rows" depends on the shape: sheets that are a list of rows need an
// empty array, the others an empty object.
const char* EmptySheet(SheetShape shape) {
    return shape == SheetShape::IdMapped || shape == SheetShape::ItemizedTab ? "[]" : "{}";
}

// Gives both contexts the same starting content for each definition type that has a sheet. A type
// without a fixture file gets an empty sheet instead of none, so a new definition type needs no
// fixture to be served.
void AddBaseline(server::ContentPack& pack) {
    for (const DefinitionType& type : GameSheets().DefinitionTypes()) {
        if (type.Shape == SheetShape::None) continue;
        const auto sheet = ReadFile("tests/fixtures/rules/" + type.Name + ".json").value_or(EmptySheet(type.Shape));
        for (const char* context : {"Core", "Event"}) pack.SetSheet(context, type.Name, sheet);
    }
}

} // namespace

// The struct is filled by position, so this list must keep the exact order of the fields in
// GameServices; a new service needs a line at the same place in both. The result owns nothing and
// must be dropped before the Services it points into.
std::unique_ptr<GameServices> ServicesOf(Services& game) {
    return std::make_unique<GameServices>(GameServices{game.Contexts,
                                                       game.Saves,
                                                       game.Server,
                                                       game.Backend,
                                                       game.Telemetry,
                                                       game.Database,
                                                       game.Links,
                                                       game.Ids,
                                                       game.GameTime,
                                                       game.ServerTime,
                                                       game.Deeplinks,
                                                       game.Images,
                                                       game.Tags,
                                                       game.ContentDiscovery,
                                                       game.Conditions,
                                                       game.Rewards,
                                                       game.TieredRewards,
                                                       game.Localization,
                                                       game.Notifications,
                                                       game.SharedPlayer,
                                                       game.ContextualPlayer,
                                                       game.Push,
                                                       game.Vip,
                                                       game.Boosts,
                                                       game.Events,
                                                       game.Tovrel,
                                                       game.Formulas,
                                                       game.Permissions,
                                                       game.RandomNumbers,
                                                       game.Leaderboard,
                                                       game.Resources,
                                                       game.Ladder,
                                                       game.TreeCelebrations,
                                                       game.Merge,
                                                       game.Abilities,
                                                       game.Animals,
                                                       game.Spawners,
                                                       game.ActivityLog,
                                                       game.Groups,
                                                       game.HeadStarts,
                                                       game.WeeklyRewards,
                                                       game.Plantables,
                                                       game.Generators,
                                                       game.Upgrades,
                                                       game.StoryMessages,
                                                       game.TaskChains,
                                                       game.Nodes,
                                                       game.Zones,
                                                       game.SetPieces,
                                                       game.Store,
                                                       game.Purchases,
                                                       game.AdWatch,
                                                       game.Inbox,
                                                       game.CostOverrides,
                                                       game.SharedContext,
                                                       game.Trades,
                                                       game.Narrative,
                                                       game.DailyTasks,
                                                       game.OfflineAccumulation,
                                                       game.MergeObjectSources,
                                                       game.Reminders,
                                                       game.Maintenance,
                                                       game.ContentResolution,
                                                       game.SceneObjects,
                                                       game.AllTasks,
                                                       game.NarrativeSteps});
}

GameTest::GameTest() {
    // Sheet checks type names against this list, so it has to be the game's full one.
    Sheets = GameSheets();
    AddBaseline(*Pack);
}

// Defined here and not in the header because the unique_ptr to Services needs the complete type to
// delete it, and the header only declares that class.
GameTest::~GameTest() = default;

// The base tears down while the services still exist. The references go before the services that
// they refer to.
void GameTest::TearDown() {
    BackendTest::TearDown();
    _game.reset();
    _services.reset();
}

// The result includes its outer quotes and escapes the inner ones, so it can be pasted into a
// sheet as a field's whole value. Level 5 gives a string that ends in \"Value\": 5}" and holds for
// players of level 5 and up.
std::string GameTest::LevelCondition(int level) {
    return R"("{\"ConditionType\": \"PlayerLevel\", \"Key\": \"\", \"Operator\": \"GreaterThanOrEqual\", \"Value\": )" +
           std::to_string(level) + R"(}")";
}

// Throws on a type that the game does not know, so that a misspelt name fails at once and not as a
// sheet that nobody reads. Without a context only "Core" changes, and "Event" keeps its baseline.
void GameTest::Sheet(const std::string& type, std::string json, const std::string& context) {
    if (!Sheets.Find(type)) throw std::invalid_argument("There is no sheet " + type);
    Pack->SetSheet(context, type, std::move(json));
}

// The sheets hang together by id: the bush P_Coin names the generator G_Coin, the milestone list
// M_Coin and the animal A_Fox, and the fox names the type AT_Wild and the rarity RR_Common, which
// keys its levels. Renaming an id in one sheet means renaming it in the others. All of them go to
// "Core".
void GameTest::SheetCoinBush(bool collectsByItself) {
    // The optional field brings its own trailing comma, so the row is valid JSON with it or
    // without it. The payout is 10 every 60 seconds.
    Sheet("GeneratorDefinition", std::string(R"([{"id": "G_Coin", "tags": "Primary", "payout_time": 60,)") +
                                     (collectsByItself ? R"("is_auto_collect": true,)" : "") +
                                     R"("reward_string": "RR:G:Resource:R_IdleCurrency:10"}])");
    // The only milestone begins at 0 xp with a multiplier of 1, which leaves the generator's
    // payout at its plain 10.
    Sheet("PlantableDefinition", R"([{"id": "P_Coin", "enabled": true, "generator_ids": "G_Coin",
        "milestone": "M_Coin", "companion_animal_id": "A_Fox", "tile_tag_expression": "Meadow"}])");
    Sheet("PlantableMilestoneDefinition", R"({"M_Coin": [{"xp": 0, "payout_multiplier": 1}]})");
    Sheet("PlantableActivationDefinition", R"([{"rarity_id": "RR_Common", "clicks": 3}])");
    Sheet("AnimalTypeDefinition", R"([{"id": "AT_Wild"}])");
    Sheet("AnimalDefinition", R"([{"id": "A_Fox", "enabled": true, "rarity_id": "RR_Common",
        "animal_type": "AT_Wild"}])");
    Sheet("AnimalLevelDefinition", R"({"RR_Common": [{"level": 1, "xp_required": 1}]})");
}

// Also serves as the first launch: the client already has a run by then, and resetting the empty
// pointers does nothing.
void GameTest::Start() {
    // The two end together, before either is freed: each holds references to the other.
    Run().EndScope();
    // The services must be gone before NewRun frees the backend parts that they refer to.
    _game.reset();
    _services.reset();
    Client.NewRun();

    // Signing in comes before the services are made, because telemetry, database and links exist
    // only for a signed-in player.
    LogIn();
    _services = std::make_unique<Services>(Client.Outside);
    _game = ServicesOf(*_services);
    // Adopting ties the services' scope to the run, which is what lets EndScope above end both
    // together at the next start. The context loads last, when the services are there to receive
    // its data.
    Run().Adopt(*_services);
    LoadContext();
}

// Goes through the server: the services are made anew, so a test sees what was really saved and
// loaded and not what was left in memory.
void GameTest::Restart() {
    Save();
    Start();
}

// The save is needed because loading a context does not save the one being left.
void GameTest::SwitchContext(const std::string& context) {
    Save();
    LoadContext(context);
}

double GameTest::Balance(const std::string& resourceId) {
    return Game().Resources.GetResourceQuantity(resourceId).Response;
}

// Parses a string such as "RR:G:MergeObject:MO_Seed1:2" and hands it to the game's own reward
// service. The whole response is returned, so a test can look at a refusal as well as at the
// rewards.
ServiceResponse<Rewards> GameTest::Grant(const std::string& rewardString, RewardContext context) {
    return Game().Rewards.ProcessRewardAction(context, RewardString(rewardString));
}

} // namespace vallowyn

/*
 * Feeds small JSON sheets through StaticDataMappings into a StaticDataContext and checks what the
 * typed look-ups return. The shape a sheet must have depends on how its type is registered: rows
 * with ids, an object of named tabs, one list held as a single definition, or one configuration
 * object. A broken sheet throws while it is being deserialized, before the context is touched. The
 * last tests cover the two spellings of the context definition and the data sources that save and
 * load JSON files.
 */
#include <string>
#include <vector>

#include "core/rewards/RewardType.h"
#include "core/staticdata/ConfigurationDefinition.h"
#include "core/staticdata/CoreDefinitions.h"
#include "core/staticdata/DataSource.h"
#include "core/staticdata/StaticDataContext.h"
#include "core/staticdata/StaticDataMappings.h"
#include "support/LoopTest.h"
#include "support/ScratchFolder.h"

namespace vallowyn {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;

// Registered by the fixture as an itemized tab, so the tests reach it by its type name like the
// core sheets.
struct SampleLootDefinition : ItemizedStaticDataDefinition<LootTableItem> {};

class Sheets : public LoopTest {
protected:
    Sheets() {
        RegisterCoreSheets(Mappings);
        Mappings.AddItemizedTab<SampleLootDefinition>();
    }

    // Wraps the sheet in an object under its own type name, because that is the key
    // DeserializeDefinitions looks for. Deserializing happens while the arguments of Add are
    // evaluated, so a sheet that throws adds nothing to the context.
    void Load(const std::string& type, std::string_view sheet) {
        Context.Add(type, Mappings.DeserializeDefinitions(type, JsonObject{{type, JsonValue::Parse(sheet)}}));
    }

    StaticDataMappings Mappings;
    StaticDataContext Context{std::make_shared<GameContextDefinition>()};
};

TEST_F(Sheets, IdMappedRowsAreNumberedByPosition) {
    // The first row's own Index of 7 gives way to its position, 0. Both "id" and "Id" are read as
    // the id, and "colour_hex" fills ColourHex.
    Load("TagDefinition", R"([{"id": "Z", "Index": 7, "colour_hex": "#fff"}, {"Id": "A", "Displayable": true}])");
    const auto tags = Context.GetDefinitionsList<const TagDefinition>();
    ASSERT_EQ(tags.size(), 2u);
    EXPECT_EQ(std::tie(tags[0]->Id, tags[0]->Index, tags[0]->ColourHex), std::tuple("Z", 0, "#fff"));
    EXPECT_EQ(std::tie(tags[1]->Id, tags[1]->Index, tags[1]->Displayable), std::tuple("A", 1, true));
    // Keys follow the order of the rows and are not sorted, so Z stays ahead of A.
    EXPECT_THAT(Context.GetDefinitions<TagDefinition>().Keys(), ElementsAre("Z", "A"));
    // Without an id the look-up does not fall back to the first row.
    EXPECT_EQ(Context.GetDefinition<TagDefinition>(), nullptr);

    // An empty object is accepted here like an empty list, though an object with content is
    // refused for this type. Loading again replaces the two tags from before.
    for (const char* empty : {"[]", "{}"}) {
        Load("TagDefinition", empty);
        EXPECT_THAT(Context.GetDefinitionsList<TagDefinition>(), IsEmpty());
    }
}

TEST_F(Sheets, TabsKeepTheOrderOfTheDocument) {
    // Each text below is id, index and item count: "B 0 2" is tab B at position 0 with two items.
    // A null tab is kept as a tab with no items.
    Load("LocalizationDefinition", R"({"B": [{"id": "k1", "content": "one"}, {"id": "k2"}], "A": null})");
    std::vector<std::string> seen;
    Context.ForEachDefinition<LocalizationDefinition>(
        [&](const auto& tab) { seen.push_back(fmt::format("{} {} {}", tab->Id, tab->Index, tab->Items.size())); });
    EXPECT_THAT(seen, ElementsAre("B 0 2", "A 1 0"));
    EXPECT_EQ(Context.GetDefinition<LocalizationDefinition>("B")->Items[0]->Content, "one");
}

TEST_F(Sheets, AnItemizedSheetIsOneDefinition) {
    // The whole list becomes one definition under the id Default. An unknown reward type turns
    // into NotSupported and leaves the rest of the sheet readable, unlike a weight that is no
    // number, which refuses the sheet.
    Load("SampleLootDefinition", R"([{"reward_type": "Resource", "weight": 3}, {"reward_type": "FromTheFuture"}])");
    const auto loot = Context.GetDefinition<SampleLootDefinition>("Default");
    ASSERT_EQ(loot->Items.size(), 2u);
    EXPECT_EQ(loot->Items[0]->Weight, 3);
    EXPECT_EQ(loot->Items[1]->RewardType, RewardType::NotSupported);
}

TEST_F(Sheets, ConfigValuesMayBeTextsAndTheirKeysSpeltEitherWay) {
    // Values are converted to the type of their field: the text "8" becomes a number, the number
    // 40 becomes the text "40", and a list in a text field is kept as its JSON text. The sheet's
    // own id, Other, gives way to Config.
    Load("ConfigurationDefinition", R"({"id": "Other", "TimeUntilMergeHintInSeconds": "8", "CurrencyBurstMultiplier": 3,
        "merge_clone_duration_in_seconds": 2.5, "MergeClonePriceFormula": 40, "Credits": ["a"],
        "task_pool_refresh_cost": "RR:R:Resource:R_HardCurrency:5"})");
    const auto config = Context.GetDefinition<ConfigurationDefinition>();
    EXPECT_EQ(config->Id, "Config");
    EXPECT_EQ(config->TimeUntilMergeHintInSeconds, 8);
    EXPECT_EQ(config->CurrencyBurstMultiplier, 3);
    EXPECT_EQ(config->MergeCloneDurationInSeconds, 2.5f);
    EXPECT_EQ(config->MergeClonePriceFormula, "40");
    EXPECT_EQ(config->Credits, R"(["a"])");
    EXPECT_EQ(config->TaskPoolRefreshCost.ToReward().Quantity, 5);
    // This field and the next are not in the sheet, so they show their defaults.
    EXPECT_EQ(config->OfflineAccumulationDurationInSeconds, 300);
    EXPECT_TRUE(config->GoogleAccountLinkReward.IsEmpty());
}

TEST_F(Sheets, ABrokenSheetIsRefusedWholeAndByName) {
    // The cases break the rules one at a time: ids must be present and unique, rows and items may
    // not be null, the container must have the right shape, and values must convert. Good rows
    // ahead of a bad one do not save the sheet.
    const std::pair<std::string, const char*> cases[] = {
        {"TagDefinition", R"({"A": {}})"},
        {"TagDefinition", R"([{"id": "A"}, {"id": "A"}])"},
        {"TagDefinition", R"([{"id": "A"}, {"name": "no id"}])"},
        {"TagDefinition", R"([{"id": "A"}, null])"},
        {"TagDefinition", R"([{"id": "A", "displayable": "perhaps"}])"},
        {"TagDefinition", "null"},
        {"LocalizationDefinition", "[]"},
        {"LocalizationDefinition", R"({"A": [], "B": {}})"},
        {"LocalizationDefinition", R"({"A": [null]})"},
        {"SampleLootDefinition", "{}"},
        {"SampleLootDefinition", R"([{"weight": 1}, {"weight": "heavy"}])"},
        {"ConfigurationDefinition", "[]"},
        {"ConfigurationDefinition", R"({"TimeUntilMergeHintInSeconds": "soon"})"},
    };
    for (const auto& [type, sheet] : cases) {
        EXPECT_THAT([&] { Load(type, sheet); }, ThrowsMessage<StaticDataValidationException>(HasSubstr(type))) << sheet;
    }
    // A single Add, even one without a table, would make this true, so it shows that none of the
    // failed loads got that far.
    EXPECT_FALSE(Context.IsInitialized());
}

TEST_F(Sheets, TheContainerAndTheNameChooseTheReader) {
    // A null container gives an empty table, whereas a container without the key is an error for a
    // registered type.
    EXPECT_EQ(Mappings.DeserializeDefinitions("TagDefinition", nullptr), DefinitionTable());
    // These two names yield no table at all, which differs from an empty table and is not an
    // exception.
    EXPECT_FALSE(Mappings.DeserializeDefinitions("StaticDataDefinition", JsonObject{{"StaticDataDefinition", 1}}));
    EXPECT_FALSE(Mappings.DeserializeDefinitions("Unknown", JsonObject()));
    EXPECT_THAT([&] { Mappings.DeserializeDefinitions("TagDefinition", JsonObject()); },
                ThrowsMessage<StaticDataValidationException>("Unable to find source data with key TagDefinition."));
    // The fixture has already registered this type through RegisterCoreSheets, and a second
    // registration is refused.
    EXPECT_THROW(Mappings.AddIdMapped<TagDefinition>(), std::logic_error);
}

TEST_F(Sheets, ATypeWithoutATableIsEmptyToSomeLookUpsAndAnErrorToOthers) {
    EXPECT_THROW(Context.GetDefinitions("TagDefinition"), std::out_of_range);
    // Adding a type without a table records its name but leaves nothing to search. The look-up by
    // id then gives null and logs an error, while the list and the walk over definitions throw.
    Context.Add("TagDefinition", std::nullopt);
    EXPECT_TRUE(Context.IsInitialized());
    EXPECT_TRUE(Context.HasDefinition("TagDefinition"));
    EXPECT_THAT(Context.GetDefinitions<TagDefinition>(), IsEmpty());
    EXPECT_THROW(Context.GetDefinitionsList<TagDefinition>(), std::out_of_range);
    EXPECT_THROW(Context.ForEachDefinition<TagDefinition>([](const auto&) {}), std::out_of_range);
    EXPECT_EQ(Context.GetDefinition<TagDefinition>("x"), nullptr);
    EXPECT_TRUE(Logged.Saw("[ERROR] StaticDataContext - Couldn't find mapping TagDefinition!"));

    // With an empty table in place the same look-up still gives null, but the log now blames the
    // id with a warning and no longer the mapping with an error.
    Load("TagDefinition", "[]");
    EXPECT_EQ(Context.GetDefinition<TagDefinition>("x"), nullptr);
    EXPECT_TRUE(Logged.Saw("[WARN] StaticDataContext - Couldn't find definition with id x for type TagDefinition."));
}

TEST(GameContextDefinition, IsReadInBothSpellings) {
    // The scene may be given as a name or as a number: "None" and 9 both read as GameScene::None.
    for (const char* json :
         {R"({"IsDefaultContext": true, "TutorialScene": "None", "Manifests": {"T": {"Hash": "h"}}})",
          R"({"is_default_context": true, "tutorial_scene": 9, "manifests": {"T": {"hash": "h"}}})"}) {
        const auto context = FromJson<GameContextDefinition>(json);
        EXPECT_TRUE(context.IsDefaultContext);
        EXPECT_EQ(context.TutorialScene, GameScene::None);
        EXPECT_EQ(context.Manifests.at("T").Hash, "h");
    }
}

using DataSources = LoopTest;

TEST_F(DataSources, DifferInFormattingAndInMakingFolders) {
    const ScratchFolder folder;
    const JsonValue data = JsonObject{{"a", 1}};
    const auto path = folder.Path() / "deep/file.json";

    JsonDataSource plain(folder.Path());
    EXPECT_FALSE(plain.HasData(path));
    // The folder "deep" does not exist yet and this source does not make it, so the save fails and
    // leaves nothing to load.
    EXPECT_THROW(plain.Save(data, path), std::system_error);
    EXPECT_THROW(plain.Load(path), std::system_error);

    LocalStaticDataSource local(folder.Path());
    // This source makes the missing folder, and its text is spread over several lines.
    EXPECT_THAT(local.Save(data, path), HasSubstr("\n"));
    // The resource name is relative to the source's root and has no extension: "deep/file" reads
    // deep/file.json.
    EXPECT_EQ(plain.LoadFromResource("deep/file"), data);
    // The asynchronous save gives the compact form, without the line breaks of Save.
    EXPECT_EQ(Await(local.SaveAsync(data, folder.Path() / "other/file.json")), R"({"a":1})");
    EXPECT_THROW(RemoteStaticDataSource().HasData(path), std::logic_error);
}

} // namespace
} // namespace vallowyn

/*
 * Checks that each loaded context is complete and consistent in itself, from its own description
 * and currencies to levels, merge chains, boards, ids and texts. The fixture supplies the contexts
 * together with the problems met while reading them, and the tests look up ids across sheets
 * through typed tables. Most checks do not stop at the first failure, so one run reports many
 * faults in the content; fatal assertions stand where later lines would read something absent. The
 * merge chains are followed in the first context, while boards and their layouts are checked in
 * each.
 */
#include "contracts/ContentPack.h"

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "base/io/Files.h"
#include "base/json/Serialization.h"
#include "contracts/GameSheets.h"
#include "contracts/animals/AnimalDefinitions.h"
#include "contracts/economy/AdWatchModel.h"
#include "contracts/economy/ResourceModel.h"
#include "contracts/economy/RewardDefinitions.h"
#include "contracts/island/PlantableDefinitions.h"
#include "contracts/merge/MergeDefinitions.h"
#include "contracts/progression/PermissionModel.h"
#include "contracts/progression/PlayerLevelDefinitions.h"
#include "contracts/progression/ProfileDefinitions.h"
#include "contracts/progression/TaskDefinitions.h"
#include "contracts/social/SocialDefinitions.h"
#include "core/helpers/DataHelper.h"
#include "core/rewards/RewardType.h"
#include "core/staticdata/ConfigurationDefinition.h"
#include "core/staticdata/CoreDefinitions.h"

namespace vallowyn {
namespace {

TEST_F(TheContentPack, ReadsWholeInEveryContextWithNoMemberTheGameWouldSkip) {
    // Each problem becomes a failure of its own, so a single run shows the whole list.
    for (const std::string& problem : Problems) ADD_FAILURE() << problem;
    EXPECT_TRUE(HasShared);
    // Fatal, because the lines below index the list. The place of Core matters beyond this test:
    // others take the first context as the one to examine.
    ASSERT_GE(Contexts.size(), 2u);
    EXPECT_EQ(Contexts[0].Definition->Id, "Core");
    EXPECT_TRUE(Contexts[0].Definition->IsDefaultContext);

    for (const LoadedContext& context : Contexts) {
        const GameContextDefinition& definition = *context.Definition;
        SCOPED_TRACE(definition.Id);
        EXPECT_FALSE(definition.Description.empty());
        EXPECT_NE(definition.Scene, GameScene::NotSupported);
        // None passes here, so a context without a tutorial has to say so explicitly.
        EXPECT_NE(definition.TutorialScene, GameScene::NotSupported) << "give it a tutorial scene, or None";
        EXPECT_FALSE(definition.MapId.empty());
        EXPECT_FALSE(definition.KeyArtPath.empty());
        EXPECT_FALSE(definition.LoadingTips.empty());

        // Config sheets hold scalars only.
        for (const DefinitionType& type : GameSheets().DefinitionTypes()) {
            if (type.Shape != SheetShape::Config) continue;
            // A sheet in the Shared folder is preferred over one in the context's own folder, and
            // just one of the two is read.
            const auto path = std::filesystem::exists(Data / "Shared" / (type.Name + ".json"))
                                  ? Data / "Shared" / (type.Name + ".json")
                                  : Data / definition.Id / (type.Name + ".json");
            // A sheet found in neither folder reads as an empty object and passes, since this loop
            // judges the values and not the presence of a sheet.
            const JsonValue json = JsonValue::Parse(ReadFile(path).value_or("{}"));
            for (const auto& [key, value] : json.AsObject())
                EXPECT_FALSE(value.IsArray() || value.IsObject()) << path << ": " << key << " is not a scalar";
        }
    }
}

TEST_F(TheContentPack, HoldsEveryCurrencyAndRarityThatTheEconomyNeeds) {
    for (const LoadedContext& context : Contexts) {
        const std::string& key = context.Definition->Id;
        SCOPED_TRACE(key);
        const auto resources = context.Sheets->GetDefinitions<ResourceDefinition>();
        for (const char* id : {"R_IdleCurrency", "R_SocialCurrency", "R_MergeCurrency", "R_AnimalCurrency",
                               "R_HardCurrency", "R_Trophy", "R_SocialKey", "R_TovrelPoints"})
            EXPECT_TRUE(resources.ValueOr(id)) << id;
        for (const auto& [id, resource] : resources) EXPECT_GT(resource->MaximumQty, 0) << id;

        // The game finds a context's currencies by their tags.
        for (const char* role : {"Idle", "Merge", "Animal", "Hard"}) {
            // Counts the resources that carry all three tags: the role, Currency and the context's
            // id. In Core, the merge currency needs Merge, Currency and Core. None or two would
            // leave the role without a clear answer, so the count must be 1.
            int found = 0;
            for (const auto& [id, resource] : resources) {
                const std::vector<std::string> tags = resource->GetTags();
                const auto has = [&](const std::string& tag) { return std::ranges::count(tags, tag) > 0; };
                found += has(role) && has("Currency") && has(key);
            }
            EXPECT_EQ(found, 1) << role << " currency";
        }
        const auto points = resources.ValueOr("R_TovrelPoints");
        ASSERT_TRUE(points);
        EXPECT_EQ(std::ranges::count(points->GetTags(), "Tovrel"), 1);

        const auto activations = context.Sheets->GetDefinition<PlantableActivationDefinition>("Default");
        const auto tables = context.Sheets->GetDefinitions<AnimalLevelDefinition>();
        for (const auto& [id, rarity] : context.Sheets->GetDefinitions<RarityDefinition>()) {
            EXPECT_GT(rarity->DonationStackSize, 0) << id;
            ASSERT_TRUE(activations);
            // Each rarity needs exactly one activation entry; a missing one and a duplicate both
            // fail.
            EXPECT_EQ(std::ranges::count(activations->Items, id, [](const auto& item) { return item->Rarity; }), 1)
                << id;
            // The table of animal levels is found by the rarity's own id, so a new rarity needs a
            // level table of the same name.
            const auto table = tables.ValueOr(id);
            ASSERT_TRUE(table && !table->Items.empty()) << id;
            // Levels run from 1 without gaps or repeats, in the order of the list: index 0 holds
            // level 1 and index 4 holds level 5.
            for (std::size_t i = 0; i < table->Items.size(); ++i) EXPECT_EQ(table->Items[i]->Level, int(i) + 1) << id;
        }
        const auto rarities = context.Sheets->GetDefinitions<RarityDefinition>();
        EXPECT_TRUE(rarities.ValueOr("RR_Common") && rarities.ValueOr("RR_Special"));

        const auto config = context.Sheets->GetDefinition<ConfigurationDefinition>();
        ASSERT_TRUE(config);
        EXPECT_GT(config->TimeUntilMergeHintInSeconds, 0);
        EXPECT_GT(config->DayNightCycleDurationInSeconds, 0);
        EXPECT_GT(config->MergeCloneDurationInSeconds, 0);
        const auto ads = context.Sheets->GetDefinition<AdWatchConfigurationDefinition>();
        EXPECT_TRUE(ads && ads->AdMilestoneCount > 0);
    }
}

TEST_F(TheContentPack, StartsANewPlayerAtLevelOneAndGrantsOnlyFeaturesThatExist) {
    for (const LoadedContext& context : Contexts) {
        SCOPED_TRACE(context.Definition->Id);
        const StaticDataContext& sheets = *context.Sheets;
        const auto levels = sheets.GetDefinition<PlayerLevelsDefinition>("Default");
        ASSERT_TRUE(levels && !levels->Items.empty());
        // The position in the list fixes the level, so a row that is missing, doubled or out of
        // order fails from that index on.
        for (std::size_t i = 0; i < levels->Items.size(); ++i) EXPECT_EQ(levels->Items[i]->Level, int(i) + 1);
        const auto focus = sheets.GetDefinition<CameraFocusOnPlayerLevelUpDefinition>("Default");
        EXPECT_TRUE(focus && !focus->Items.empty());
        EXPECT_FALSE(sheets.GetDefinitions<PlayerAvatarDefinition>().empty());
        EXPECT_FALSE(sheets.GetDefinitions<PlayerDetailThemeDefinition>().empty());

        const auto features = sheets.GetDefinitions<FeatureDefinition>();
        // At least one feature that lets the player interact must be there from the start, without
        // waiting for a reward.
        EXPECT_TRUE(std::ranges::any_of(features, [](const auto& entry) {
            return entry.second->Feature == Feature::PlayerCanInteract && entry.second->InitiallyAvailable;
        }));
        const auto groups = sheets.GetDefinitions<PermissionGroupDefinition>();
        for (const auto& [id, group] : groups) {
            // Features holds several ids in one comma-separated text, and each must name a row of
            // the feature sheet.
            for (const std::string& feature : DataHelper::ParseCommaSeparated(group->Features))
                EXPECT_TRUE(features.ValueOr(feature)) << id << " names " << feature;
        }
        for (const auto& level : levels->Items) {
            if (level->Rewards.IsEmpty()) continue;
            for (const Reward& reward : level->Rewards.ToList()) {
                // Rewards of other types are not checked here; these two name rows of the sheets
                // gathered above.
                if (reward.Type == RewardType::PermissionGroup) EXPECT_TRUE(groups.ValueOr(reward.Id)) << reward.Id;
                if (reward.Type == RewardType::Feature) EXPECT_TRUE(features.ValueOr(reward.Id)) << reward.Id;
            }
        }
    }
}

TEST_F(TheContentPack, BuildsChainsThatClimbToTheirTopAndABoardThatStartsRight) {
    const LoadedContext& core = Contexts.at(0);
    const StaticDataContext& sheets = *core.Sheets;
    const auto objects = sheets.GetDefinitions<MergeObjectDefinition>();
    const auto spawners = sheets.GetDefinitions<SpawnerDefinition>();
    const auto loot = sheets.GetDefinitions<LootTableDefinition>();

    std::map<std::string, int> chainLengths;
    for (const auto& [id, object] : objects) {
        EXPECT_TRUE(id.starts_with("MO_")) << id;
        if (object->IsWildCard) EXPECT_TRUE(object->Becomes.empty()) << id << " is a wildcard";
        if (object->InteractionType == MergeInteractionType::Spawner)
            EXPECT_TRUE(spawners.ValueOr(object->SpawnerId)) << id << " names the spawner " << object->SpawnerId;
        // An object that becomes nothing is the top of its chain or stands alone, so the naming
        // rule below does not apply to it.
        if (object->Becomes.empty()) continue;

        const auto [chain, level] = ChainAndLevel(id);
        // The next object bears the same chain name and the next number: chain MO_Vallowyn at
        // level 1 must become MO_Vallowyn2.
        EXPECT_EQ(object->Becomes, chain + std::to_string(level + 1)) << id;
        EXPECT_TRUE(objects.ValueOr(object->Becomes)) << id << " becomes " << object->Becomes;
        // Measuring from level 1 alone gives each chain one length, counted from its bottom.
        if (level != 1) continue;
        int length = 1;
        // Starts at 1 for the first object and adds one for each that follows, so a chain of five
        // ends at 5. The bound of 100 ends the walk if objects become one another in a circle.
        for (auto next = objects.ValueOr(object->Becomes); next && length < 100; next = objects.ValueOr(next->Becomes))
            ++length;
        chainLengths[chain] = length;
    }
    int fullChains = 0;
    // Adds 1 for each chain of five to eight objects, both ends included. Shorter and longer
    // chains are allowed but do not count towards the twelve.
    for (const auto& [chain, length] : chainLengths) fullChains += length >= 5 && length <= 8;
    EXPECT_GE(fullChains, 12);
    EXPECT_TRUE(objects.ValueOr("MO_Vallowyn1"));
    EXPECT_TRUE(std::ranges::any_of(objects, [](const auto& entry) { return entry.second->IsWildCard; }));
    EXPECT_TRUE(std::ranges::any_of(objects, [](const auto& entry) { return entry.second->IsCloneable; }));
    EXPECT_TRUE(std::ranges::any_of(
        objects, [](const auto& entry) { return entry.second->InteractionType == MergeInteractionType::Consumable; }));

    // What a spawner releases is a merge object that exists.
    for (const auto& [id, spawner] : spawners) {
        for (const Reward& reward : spawner->SpawnReward.ToList()) {
            const auto table = loot.ValueOr(reward.Id);
            // A reward of the loot table type must find its table. Any other reward may lack one
            // and is then skipped on the next line.
            ASSERT_TRUE(reward.Type != RewardType::LootTable || table) << id << " rolls " << reward.Id;
            if (!table) continue;
            for (const auto& item : table->Items) EXPECT_TRUE(objects.ValueOr(item->RewardId)) << reward.Id;
        }
    }

    for (const LoadedContext& context : Contexts) {
        SCOPED_TRACE(context.Definition->Id);
        const auto boards = context.Sheets->GetDefinitionsList<MergeGridDefinition>();
        ASSERT_FALSE(boards.empty());
        EXPECT_EQ(boards[0]->Type, MergeType::Personal);
        // Layouts are checked against the objects of their own context, not those of the first
        // context gathered above.
        const auto contextObjects = context.Sheets->GetDefinitions<MergeObjectDefinition>();
        for (const auto& [id, layout] : context.Sheets->GetDefinitions<MergeGridCellDefinition>()) {
            // A layout belongs to the board with the same id. The assertion after it must be
            // fatal, as the loop reads the board's size through this iterator.
            const auto board = std::ranges::find(boards, id, [](const auto& board) { return board->Id; });
            ASSERT_NE(board, boards.end()) << "no board " << id;
            std::set<std::pair<int, int>> cells;
            for (const auto& cell : layout->Items) {
                // Cells count from 0, so a board of width 7 takes X from 0 to 6.
                EXPECT_TRUE(cell->X >= 0 && cell->X < (*board)->Width && cell->Y >= 0 && cell->Y < (*board)->Height);
                // The set refuses a pair it already holds, which exposes a second cell at the same
                // place.
                EXPECT_TRUE(cells.emplace(cell->X, cell->Y).second) << "two cells at " << cell->X << "," << cell->Y;
                EXPECT_TRUE(contextObjects.ValueOr(cell->MergeObjectId))
                    << "a locked cell without a layout object takes grants: " << cell->X << "," << cell->Y;
            }
        }
    }
}

TEST_F(TheContentPack, KeepsIdsApartAndHasTextForEveryKeyItUses) {
    for (const LoadedContext& context : Contexts) {
        SCOPED_TRACE(context.Definition->Id);
        // Maps each id to the sheet that first used it. It starts afresh per context, so two
        // contexts may use the same id.
        std::map<std::string, std::string> owners;
        for (const auto& [type, table] : context.Sheets->GetDefinitions()) {
            const DefinitionType* sheet = GameSheets().Find(type);
            // Other shapes are left out, so just the ids of the id-mapped sheets must differ from
            // one another.
            if (!table || sheet->Shape != SheetShape::IdMapped) continue;
            for (const auto& [id, definition] : *table) {
                // A comma would split an id inside a comma-separated list, such as the features of
                // a permission group. The colon and the dash are refused as well.
                EXPECT_EQ(id.find_first_of(",:-"), std::string::npos) << type << " " << id;
                // On a repeat, emplace keeps the first owner, so the message can name both sheets.
                const auto [owner, isNew] = owners.emplace(id, type);
                EXPECT_TRUE(isNew) << id << " is both a " << owner->second << " and a " << type;
            }
        }
        const std::map<std::string, std::string> prefixes = {
            {"ResourceDefinition", "R_"}, {"MergeObjectDefinition", "MO_"},   {"AnimalDefinition", "A_"},
            {"FeatureDefinition", "P_"},  {"StoreCategoryDefinition", "SC_"}, {"RarityDefinition", "RR_"}};
        for (const auto& [id, type] : owners) {
            // A type without an entry in the prefix map may name its rows freely.
            if (prefixes.contains(type)) EXPECT_TRUE(id.starts_with(prefixes.at(type))) << type << " " << id;
        }

        // Gathers the text ids of all tabs into one set, so an id may not recur even in another
        // tab.
        std::set<std::string> texts;
        for (const auto& [tab, table] : context.Sheets->GetDefinitions<LocalizationDefinition>())
            for (const auto& item : table->Items) EXPECT_TRUE(texts.insert(item->Id).second) << "twice: " << item->Id;
        std::string used = context.Texts;
        // The space keeps neighbouring keys apart: without it, LOC_A followed by LOC_B would be
        // read as the single key LOC_ALOC_B.
        for (const std::string& tip : context.Definition->LoadingTips) used += " " + tip;
        used += " " + context.Definition->Description;
        // The iterator below refers to both the regex and the text, so both must be named
        // variables that outlive the loop.
        const std::regex key("LOC_[A-Za-z0-9_]+");
        for (auto match = std::sregex_iterator(used.begin(), used.end(), key); match != std::sregex_iterator(); ++match)
            EXPECT_TRUE(texts.contains(match->str())) << "no text for " << match->str();
    }
}

} // namespace
} // namespace vallowyn

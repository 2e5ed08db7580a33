#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "base/io/Files.h"
#include "base/json/Serialization.h"
#include "base/reflect/FieldTable.h"
#include "base/text/Strings.h"
#include "contracts/GameSheets.h"
#include "contracts/animals/AnimalDefinitions.h"
#include "contracts/economy/AdWatchModel.h"
#include "contracts/economy/ResourceModel.h"
#include "contracts/economy/RewardDefinitions.h"
#include "contracts/island/MapDefinitions.h"
#include "contracts/island/PlantableDefinitions.h"
#include "contracts/island/SetPieceDefinitions.h"
#include "contracts/merge/MergeDefinitions.h"
#include "contracts/progression/PermissionModel.h"
#include "contracts/progression/PlayerLevelDefinitions.h"
#include "contracts/progression/ProfileDefinitions.h"
#include "contracts/progression/TaskDefinitions.h"
#include "contracts/social/SocialDefinitions.h"
#include "core/helpers/DataHelper.h"
#include "core/rewards/RewardString.h"
#include "core/staticdata/ConfigurationDefinition.h"
#include "core/staticdata/CoreDefinitions.h"
#include "core/staticdata/GameContextDefinition.h"
#include "core/staticdata/StaticDataContext.h"
#include "support/LoopTest.h"

namespace vallowyn {
namespace {

const std::filesystem::path Data = "content/data";

// Names every member that the row's type does not read: the game would skip it without a word.
void FindUnknownMembers(const TypeInfo& type, const JsonValue& json, const std::string& place,
                        std::vector<std::string>& found) {
    switch (type.Kind) {
    case TypeKind::Nullable:
    case TypeKind::Observable:
        if (type.Element) FindUnknownMembers(*type.Element, json, place, found);
        return;
    case TypeKind::List:
        if (!json.IsArray()) return;
        for (std::size_t i = 0; i < json.AsArray().size(); ++i)
            FindUnknownMembers(*type.Element, json.AsArray()[i], place + "[" + std::to_string(i) + "]", found);
        return;
    case TypeKind::Map:
        if (!json.IsObject()) return;
        for (const auto& [key, value] : json.AsObject())
            FindUnknownMembers(*type.Element, value, place + "." + key, found);
        return;
    case TypeKind::Record:
        if (!json.IsObject() || !type.Table) return;
        for (const auto& [key, value] : json.AsObject()) {
            const FieldInfo* field = type.Table().FindByKey(key);
            if (!field) {
                found.push_back(place + "." + key);
            } else if (field->Type) {
                FindUnknownMembers(*field->Type, value, place + "." + key, found);
            }
        }
        return;
    default: return;
    }
}

// The rows of a sheet, whatever its shape.
std::vector<std::pair<std::string, const JsonValue*>> Rows(SheetShape shape, const JsonValue& sheet) {
    std::vector<std::pair<std::string, const JsonValue*>> rows;
    const auto list = [&](const std::string& tab, const JsonValue& items) {
        if (!items.IsArray()) return;
        for (std::size_t i = 0; i < items.AsArray().size(); ++i)
            rows.emplace_back(tab + "[" + std::to_string(i) + "]", &items.AsArray()[i]);
    };
    switch (shape) {
    case SheetShape::IdMapped:
    case SheetShape::ItemizedTab: list("", sheet); break;
    case SheetShape::IdTabbed:
        if (sheet.IsObject())
            for (const auto& [tab, items] : sheet.AsObject()) list("." + tab, items);
        break;
    case SheetShape::Config: rows.emplace_back("", &sheet); break;
    case SheetShape::None: break;
    }
    return rows;
}

// A playable context as the game sees it: its own sheets, with those of "Shared" in their place.
struct LoadedContext {
    std::shared_ptr<GameContextDefinition> Definition;
    std::unique_ptr<StaticDataContext> Sheets;
    std::string Texts; // every sheet's text, to search for the keys it uses
};

class TheContentPack : public LoopTest {
protected:
    TheContentPack() {
        const JsonValue list = JsonValue::Parse(ReadOrNote(Data / "contexts.json"));
        for (const JsonValue& entry : list.AsArray()) {
            auto definition = std::make_shared<GameContextDefinition>(FromJsonValue<GameContextDefinition>(entry));
            if (definition->Id == "Shared") {
                HasShared = true;
                continue;
            }
            Contexts.push_back(Load(definition));
        }
    }

    // The faults of reading are reported once, by the first test, and the others check what could be read.
    std::string ReadOrNote(const std::filesystem::path& path) {
        auto text = ReadFile(path);
        if (!text) Problems.push_back(path.string() + " is missing");
        return text.value_or("null");
    }

    LoadedContext Load(std::shared_ptr<GameContextDefinition> definition) {
        LoadedContext context{definition, std::make_unique<StaticDataContext>(definition), ""};
        for (const DefinitionType& type : GameSheets().DefinitionTypes()) {
            if (type.Shape == SheetShape::None) continue;
            const auto own = Data / definition->Id / (type.Name + ".json");
            const auto shared = Data / "Shared" / (type.Name + ".json");
            const std::string text = ReadOrNote(own);
            const std::string used = std::filesystem::exists(shared) ? ReadOrNote(shared) : text;
            const std::string place = (std::filesystem::exists(shared) ? shared : own).string();
            context.Texts += used;

            const auto json = JsonValue::TryParse(used);
            if (!json) {
                Problems.push_back(place + " is not JSON");
                continue;
            }
            std::vector<std::string> unknown;
            for (const auto& [where, row] : Rows(type.Shape, *json))
                FindUnknownMembers(*type.Row, *row, where, unknown);
            for (const std::string& member : unknown) Problems.push_back(place + ": no such member " + member);
            try {
                context.Sheets->Add(type.Name, type.ReadSheet(*json));
            } catch (const std::exception& error) {
                Problems.push_back(place + ": " + error.what());
            }
        }
        return context;
    }

    std::vector<std::string> Problems;
    bool HasShared = false;
    std::vector<LoadedContext> Contexts;
};

TEST_F(TheContentPack, ReadsWholeInEveryContextWithNoMemberTheGameWouldSkip) {
    for (const std::string& problem : Problems) ADD_FAILURE() << problem;
    EXPECT_TRUE(HasShared);
    ASSERT_GE(Contexts.size(), 2u);
    EXPECT_EQ(Contexts[0].Definition->Id, "Core");
    EXPECT_TRUE(Contexts[0].Definition->IsDefaultContext);

    for (const LoadedContext& context : Contexts) {
        const GameContextDefinition& definition = *context.Definition;
        SCOPED_TRACE(definition.Id);
        EXPECT_FALSE(definition.Description.empty());
        EXPECT_NE(definition.Scene, GameScene::NotSupported);
        EXPECT_NE(definition.TutorialScene, GameScene::NotSupported) << "give it a tutorial scene, or None";
        EXPECT_FALSE(definition.MapId.empty());
        EXPECT_FALSE(definition.KeyArtPath.empty());
        EXPECT_FALSE(definition.LoadingTips.empty());

        // Config sheets hold scalars only.
        for (const DefinitionType& type : GameSheets().DefinitionTypes()) {
            if (type.Shape != SheetShape::Config) continue;
            const auto path = std::filesystem::exists(Data / "Shared" / (type.Name + ".json"))
                                  ? Data / "Shared" / (type.Name + ".json")
                                  : Data / definition.Id / (type.Name + ".json");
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
            EXPECT_EQ(std::ranges::count(activations->Items, id, [](const auto& item) { return item->Rarity; }), 1)
                << id;
            const auto table = tables.ValueOr(id);
            ASSERT_TRUE(table && !table->Items.empty()) << id;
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
        for (std::size_t i = 0; i < levels->Items.size(); ++i) EXPECT_EQ(levels->Items[i]->Level, int(i) + 1);
        const auto focus = sheets.GetDefinition<CameraFocusOnPlayerLevelUpDefinition>("Default");
        EXPECT_TRUE(focus && !focus->Items.empty());
        EXPECT_FALSE(sheets.GetDefinitions<PlayerAvatarDefinition>().empty());
        EXPECT_FALSE(sheets.GetDefinitions<PlayerDetailThemeDefinition>().empty());

        const auto features = sheets.GetDefinitions<FeatureDefinition>();
        EXPECT_TRUE(std::ranges::any_of(features, [](const auto& entry) {
            return entry.second->Feature == Feature::PlayerCanInteract && entry.second->InitiallyAvailable;
        }));
        const auto groups = sheets.GetDefinitions<PermissionGroupDefinition>();
        for (const auto& [id, group] : groups) {
            for (const std::string& feature : DataHelper::ParseCommaSeparated(group->Features))
                EXPECT_TRUE(features.ValueOr(feature)) << id << " names " << feature;
        }
        for (const auto& level : levels->Items) {
            if (level->Rewards.IsEmpty()) continue;
            for (const Reward& reward : level->Rewards.ToList()) {
                if (reward.Type == RewardType::PermissionGroup) EXPECT_TRUE(groups.ValueOr(reward.Id)) << reward.Id;
                if (reward.Type == RewardType::Feature) EXPECT_TRUE(features.ValueOr(reward.Id)) << reward.Id;
            }
        }
    }
}

// The number at the end of an id, and what comes before it.
std::pair<std::string, int> ChainAndLevel(const std::string& id) {
    std::smatch parts;
    if (!std::regex_match(id, parts, std::regex("(.*?)([0-9]+)"))) return {id, 0};
    return {parts[1], std::stoi(parts[2])};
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
        if (object->Becomes.empty()) continue;

        const auto [chain, level] = ChainAndLevel(id);
        EXPECT_EQ(object->Becomes, chain + std::to_string(level + 1)) << id;
        EXPECT_TRUE(objects.ValueOr(object->Becomes)) << id << " becomes " << object->Becomes;
        if (level != 1) continue;
        int length = 1;
        for (auto next = objects.ValueOr(object->Becomes); next && length < 100; next = objects.ValueOr(next->Becomes))
            ++length;
        chainLengths[chain] = length;
    }
    int fullChains = 0;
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
        const auto contextObjects = context.Sheets->GetDefinitions<MergeObjectDefinition>();
        for (const auto& [id, layout] : context.Sheets->GetDefinitions<MergeGridCellDefinition>()) {
            const auto board = std::ranges::find(boards, id, [](const auto& board) { return board->Id; });
            ASSERT_NE(board, boards.end()) << "no board " << id;
            std::set<std::pair<int, int>> cells;
            for (const auto& cell : layout->Items) {
                EXPECT_TRUE(cell->X >= 0 && cell->X < (*board)->Width && cell->Y >= 0 && cell->Y < (*board)->Height);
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
        std::map<std::string, std::string> owners;
        for (const auto& [type, table] : context.Sheets->GetDefinitions()) {
            const DefinitionType* sheet = GameSheets().Find(type);
            if (!table || sheet->Shape != SheetShape::IdMapped) continue;
            for (const auto& [id, definition] : *table) {
                EXPECT_EQ(id.find_first_of(",:-"), std::string::npos) << type << " " << id;
                const auto [owner, isNew] = owners.emplace(id, type);
                EXPECT_TRUE(isNew) << id << " is both a " << owner->second << " and a " << type;
            }
        }
        const std::map<std::string, std::string> prefixes = {
            {"ResourceDefinition", "R_"}, {"MergeObjectDefinition", "MO_"},   {"AnimalDefinition", "A_"},
            {"FeatureDefinition", "P_"},  {"StoreCategoryDefinition", "SC_"}, {"RarityDefinition", "RR_"}};
        for (const auto& [id, type] : owners) {
            if (prefixes.contains(type)) EXPECT_TRUE(id.starts_with(prefixes.at(type))) << type << " " << id;
        }

        std::set<std::string> texts;
        for (const auto& [tab, table] : context.Sheets->GetDefinitions<LocalizationDefinition>())
            for (const auto& item : table->Items) EXPECT_TRUE(texts.insert(item->Id).second) << "twice: " << item->Id;
        std::string used = context.Texts;
        for (const std::string& tip : context.Definition->LoadingTips) used += " " + tip;
        used += " " + context.Definition->Description;
        const std::regex key("LOC_[A-Za-z0-9_]+");
        for (auto match = std::sregex_iterator(used.begin(), used.end(), key); match != std::sregex_iterator(); ++match)
            EXPECT_TRUE(texts.contains(match->str())) << "no text for " << match->str();
    }
}

// The rewards of a reward string, or none for an empty one.
std::vector<Reward> RewardsOf(const RewardString& rewards) {
    return rewards.IsEmpty() ? std::vector<Reward>() : rewards.ToList();
}

// The first player level whose arrival grants each merge object, and every chain that the spawners so granted yield.
std::map<std::string, int> ChainsOpenAtLevel(const StaticDataContext& sheets) {
    const auto objects = sheets.GetDefinitions<MergeObjectDefinition>();
    const auto spawners = sheets.GetDefinitions<SpawnerDefinition>();
    const auto tables = sheets.GetDefinitions<LootTableDefinition>();
    std::map<std::string, int> openAt;
    for (const auto& level : sheets.GetDefinition<PlayerLevelsDefinition>("Default")->Items) {
        for (const Reward& reward : RewardsOf(level->Rewards)) {
            const auto object = objects.ValueOr(reward.Id);
            const auto spawner = object ? spawners.ValueOr(object->SpawnerId) : nullptr;
            if (!spawner) continue;
            for (const Reward& spawn : RewardsOf(spawner->SpawnReward)) {
                const auto table = tables.ValueOr(spawn.Id);
                for (const auto& row : table ? table->Items : decltype(table->Items)())
                    openAt.emplace(ChainAndLevel(row->RewardId).first, level->Level);
            }
        }
    }
    return openAt;
}

TEST_F(TheContentPack, WelcomesANewPlayerWithASpawnerOnTheFirstLevelUp) {
    for (const LoadedContext& context : Contexts) {
        SCOPED_TRACE(context.Definition->Id);
        const auto levels = context.Sheets->GetDefinition<PlayerLevelsDefinition>("Default");
        ASSERT_TRUE(levels && !levels->Items.empty());
        const auto objects = context.Sheets->GetDefinitions<MergeObjectDefinition>();
        const auto welcome = RewardsOf(levels->Items.front()->Rewards);
        EXPECT_TRUE(std::ranges::any_of(welcome, [&](const Reward& reward) {
            const auto object = objects.ValueOr(reward.Id);
            return reward.Type == RewardType::MergeObject && object && !object->SpawnerId.empty();
        })) << "a new player stands at level 0, and only the welcome to level 1 can bring the first spawner";
    }
}

TEST_F(TheContentPack, OpensTheIslandOneZoneAtATimeThroughTheRewardOfTheZoneBefore) {
    const StaticDataContext& sheets = *Contexts.at(0).Sheets;
    const auto zones = sheets.GetDefinitions<ZoneDefinition>();
    const auto nodes = sheets.GetDefinitions<NodeDefinition>();
    const auto groups = sheets.GetDefinitions<SetPieceGroupDefinition>();
    EXPECT_EQ(zones.size(), 4u);
    EXPECT_EQ(nodes.size(), 32u);

    int opensAtStart = 0;
    for (const auto& [id, zone] : zones) {
        EXPECT_TRUE(nodes.ValueOr(zone->FocusNode)) << id;
        for (const std::string& node : zone->GetNodeIds()) EXPECT_TRUE(nodes.ValueOr(node)) << id << " " << node;
        if (zone->PlayerCondition.empty()) {
            ++opensAtStart;
            continue;
        }
        // The zone's condition keeps it open on every load; the group's reward reveals it at the moment it is met.
        const std::smatch group = [&] {
            std::smatch found;
            std::regex_search(zone->PlayerCondition, found, std::regex(R"re("Key": "([^"]+)")re"));
            return found;
        }();
        ASSERT_EQ(group.size(), 2u) << id;
        const auto opener = groups.ValueOr(group[1].str());
        ASSERT_TRUE(opener) << id << " waits for " << group[1];
        const auto rewards = RewardsOf(opener->Rewards);
        EXPECT_EQ(std::ranges::count_if(rewards, [&](const Reward& r) { return r.Type == RewardType::ZoneUnlock; }), 1);
        EXPECT_TRUE(std::ranges::any_of(
            rewards, [&](const Reward& r) { return r.Type == RewardType::ZoneUnlock && r.Id == id; }))
            << opener->Id << " does not open " << id;
    }
    EXPECT_EQ(opensAtStart, 1);
}

TEST_F(TheContentPack, StartsEverySetPieceOfAGroupAndNamesTheHollowsChainsAsTheToolsDo) {
    const StaticDataContext& sheets = *Contexts.at(0).Sheets;
    const auto setPieces = sheets.GetDefinitions<SetPieceDefinition>();
    const auto chains = sheets.GetDefinitions<TaskChainDefinition>();
    for (const auto& [id, group] : sheets.GetDefinitions<SetPieceGroupDefinition>()) {
        const auto members = group->GetSetPieceIds();
        const auto entries = group->GetEntrySetPieceIds();
        EXPECT_FALSE(entries.empty()) << id;
        for (const std::string& member : members) {
            const auto piece = setPieces.ValueOr(member);
            ASSERT_TRUE(piece) << id << " " << member;
            EXPECT_TRUE(chains.ValueOr(piece->TaskChainId)) << member;
            // A set piece that is not an entry starts when one of the group's own set pieces that it waits for ends.
            const auto waits = piece->GetDependedSetPieces();
            const bool isEntry = std::ranges::find(entries, member) != entries.end();
            const bool waitsInGroup = std::ranges::any_of(
                waits, [&](const std::string& other) { return std::ranges::find(members, other) != members.end(); });
            EXPECT_NE(isEntry, waitsInGroup) << member << " of " << id;
            // Finishing a set piece starts those that wait for it at once, whatever their group's level.
            for (const std::string& other : waits)
                EXPECT_NE(std::ranges::find(members, other), members.end()) << member << " waits outside " << id;
        }
    }
    for (int i = 0; i <= 18; ++i) {
        const std::string chain = "TC_Z1_P1_SPT" + std::to_string(i);
        EXPECT_TRUE(std::ranges::any_of(setPieces, [&](const auto& entry) {
            const SetPieceDefinition& piece = *entry.second;
            return piece.TaskChainId == chain && (piece.NodeId.starts_with("N_Z1") || piece.NodeId == "N_Quennow");
        })) << chain;
    }
    EXPECT_TRUE(std::ranges::any_of(setPieces, [](const auto& entry) {
        return entry.second->TaskChainId == "TC_SP_2_1" && entry.second->NodeId.starts_with("N_Z2");
    }));
}

TEST_F(TheContentPack, AsksSetPiecesAndAnimalsOnlyForThingsThatASpawnerOpenByThenYields) {
    const StaticDataContext& sheets = *Contexts.at(0).Sheets;
    const std::map<std::string, int> openAt = ChainsOpenAtLevel(sheets);
    const auto chains = sheets.GetDefinitions<TaskChainDefinition>();
    const auto setPieces = sheets.GetDefinitions<SetPieceDefinition>();
    const auto expectOpen = [&](const std::string& chainId, int level) {
        const auto chain = chains.ValueOr(chainId);
        ASSERT_TRUE(chain) << chainId;
        for (const auto& task : chain->Items) {
            const Reward asked = task->CompleteCost.ToReward();
            const auto source = openAt.find(ChainAndLevel(asked.Id).first);
            EXPECT_TRUE(source != openAt.end() && source->second <= level)
                << task->Id << " asks for " << asked.Id << " before a spawner yields it";
        }
    };
    for (const auto& [id, group] : sheets.GetDefinitions<SetPieceGroupDefinition>()) {
        std::smatch value;
        ASSERT_TRUE(std::regex_search(group->PlayerCondition, value, std::regex(R"("Value": (\d+))"))) << id;
        const int level = std::stoi(value[1]);
        for (const std::string& member : group->GetSetPieceIds())
            expectOpen(setPieces.ValueOr(member)->TaskChainId, level);
        for (const Reward& reward : RewardsOf(group->Rewards)) {
            if (reward.Type == RewardType::TaskChain) expectOpen(reward.Id, level);
        }
    }
    expectOpen("TC_Intro", 1);
}

TEST_F(TheContentPack, ReachesLevelThreeOnTheWorkThatTheFirstMinutesOffer) {
    const StaticDataContext& sheets = *Contexts.at(0).Sheets;
    const auto levels = sheets.GetDefinition<PlayerLevelsDefinition>("Default")->Items;
    ASSERT_GE(levels.size(), 3u);
    const int needed = levels[1]->XPRequired + levels[2]->XPRequired;

    // The intro and the set pieces open at level 1 pay that much, before a single merge's XP.
    const auto chains = sheets.GetDefinitions<TaskChainDefinition>();
    const auto xpOf = [&](const std::string& chainId) {
        int xp = 0;
        for (const auto& task : chains.ValueOr(chainId)->Items) {
            for (const Reward& reward : RewardsOf(task->Rewards))
                if (reward.Type == RewardType::PlayerXP) xp += reward.WholeQuantity();
        }
        return xp;
    };
    int offered = xpOf("TC_Intro");
    const auto setPieces = sheets.GetDefinitions<SetPieceDefinition>();
    for (const auto& [id, group] : sheets.GetDefinitions<SetPieceGroupDefinition>()) {
        if (!ContainsText(group->PlayerCondition, R"("Value": 1})")) continue;
        for (const std::string& member : group->GetSetPieceIds())
            offered += xpOf(setPieces.ValueOr(member)->TaskChainId);
    }
    EXPECT_GE(offered, needed);
}

TEST_F(TheContentPack, GivesEachAnimalAHomeAPlantAndAStoryThatARewardStarts) {
    const StaticDataContext& sheets = *Contexts.at(0).Sheets;
    const auto animals = sheets.GetDefinitions<AnimalDefinition>();
    const auto plantables = sheets.GetDefinitions<PlantableDefinition>();
    EXPECT_EQ(animals.size(), 8u);
    EXPECT_EQ(plantables.size(), 8u);
    std::set<std::string> started;
    for (const auto& [id, group] : sheets.GetDefinitions<SetPieceGroupDefinition>()) {
        for (const Reward& reward : RewardsOf(group->Rewards)) {
            if (reward.Type == RewardType::TaskChain) started.insert(reward.Id);
        }
    }
    for (const auto& [id, animal] : animals) {
        EXPECT_TRUE(std::ranges::any_of(sheets.GetDefinitions<NodeDefinition>(),
                                        [&](const auto& node) { return node.second->AnimalId == id; }))
            << id << " has no home";
        EXPECT_EQ(std::ranges::count_if(plantables, [&](const auto& p) { return p.second->CompanionAnimalId == id; }),
                  1)
            << id;
        const auto chain = sheets.GetDefinitions<TaskChainDefinition>().ValueOr("TC_" + id);
        ASSERT_TRUE(chain) << id;
        EXPECT_TRUE(std::ranges::all_of(chain->Items, [&](const auto& task) { return task->AnimalId == id; }));
        EXPECT_TRUE(started.contains(chain->Id)) << chain->Id << " is started by no reward";
    }
}

} // namespace
} // namespace vallowyn

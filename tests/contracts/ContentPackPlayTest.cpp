/*
 * Checks the shipped content as a new player meets it: the first spawner, the opening of zones,
 * the set pieces, the animals and the experience needed for the early levels. The tests read
 * contexts that the fixture has loaded and follow ids from one sheet to the next, so a broken link
 * or an item asked for too early fails here. ChainsOpenAtLevel turns the level rewards into a map
 * from merge chain to opening level, against which one test holds the costs of tasks. The welcome
 * test runs through each context; the others read the first one.
 */
#include <map>
#include <regex>
#include <set>
#include <string>

#include "base/text/Strings.h"
#include "contracts/ContentPack.h"
#include "contracts/animals/AnimalDefinitions.h"
#include "contracts/economy/RewardDefinitions.h"
#include "contracts/island/MapDefinitions.h"
#include "contracts/island/PlantableDefinitions.h"
#include "contracts/island/SetPieceDefinitions.h"
#include "contracts/merge/MergeDefinitions.h"
#include "contracts/progression/PlayerLevelDefinitions.h"
#include "contracts/progression/TaskDefinitions.h"
#include "core/rewards/RewardLists.h"
#include "core/rewards/RewardType.h"

namespace vallowyn {
namespace {

// How the pack plays out for a new player: what opens when, and whether what is asked for can be had by then.

// The first player level whose arrival grants each merge object, and every chain that the spawners so granted yield.
std::map<std::string, int> ChainsOpenAtLevel(const StaticDataContext& sheets) {
    const auto objects = sheets.GetDefinitions<MergeObjectDefinition>();
    const auto spawners = sheets.GetDefinitions<SpawnerDefinition>();
    const auto tables = sheets.GetDefinitions<LootTableDefinition>();
    std::map<std::string, int> openAt;
    // Walks from level reward to merge object, spawner, loot table and the chain of each row. The
    // levels must stand in rising order, since the first level that reaches a chain is the one
    // kept.
    for (const auto& level : sheets.GetDefinition<PlayerLevelsDefinition>("Default")->Items) {
        for (const Reward& reward : RewardLists::EntriesOf(level->Rewards)) {
            // A reward that is no merge object finds nothing here, and an object without a spawner
            // finds none either; both are passed over.
            const auto object = objects.ValueOr(reward.Id);
            const auto spawner = object ? spawners.ValueOr(object->SpawnerId) : nullptr;
            if (!spawner) continue;
            for (const Reward& spawn : RewardLists::EntriesOf(spawner->SpawnReward)) {
                const auto table = tables.ValueOr(spawn.Id);
                // A spawn that names no loot table loops over an empty list of the same type.
                // emplace leaves an existing entry alone, so a chain yielded at levels 2 and 5
                // stays at 2.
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
        // Guards the call of front() below, which needs at least one level. A fatal assertion ends
        // the whole test, so the contexts after a failing one are not looked at.
        ASSERT_TRUE(levels && !levels->Items.empty());
        const auto objects = context.Sheets->GetDefinitions<MergeObjectDefinition>();
        const auto welcome = RewardLists::EntriesOf(levels->Items.front()->Rewards);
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
    // The exact counts make a zone or node that is added or dropped show up here, so they change
    // together with the sheets.
    EXPECT_EQ(zones.size(), 4u);
    EXPECT_EQ(nodes.size(), 32u);

    int opensAtStart = 0;
    for (const auto& [id, zone] : zones) {
        EXPECT_TRUE(nodes.ValueOr(zone->FocusNode)) << id;
        for (const std::string& node : zone->GetNodeIds()) EXPECT_TRUE(nodes.ValueOr(node)) << id << " " << node;
        // A zone without a condition is open from the start and has no opener to look for. It is
        // counted, because exactly one such zone may exist.
        if (zone->PlayerCondition.empty()) {
            ++opensAtStart;
            continue;
        }
        // The zone's condition keeps it open on every load; the group's reward reveals it at the moment it is met.
        const std::smatch group = [&] {
            std::smatch found;
            // The raw string needs its own delimiter because the pattern itself holds a
            // parenthesis followed by a quote. The match keeps iterators into PlayerCondition, so
            // the search must run on the zone's own string and not on a temporary copy.
            std::regex_search(zone->PlayerCondition, found, std::regex(R"re("Key": "([^"]+)")re"));
            return found;
        }();
        // A failed search leaves the match with size 0; a hit has size 2, the whole text and the
        // captured key.
        ASSERT_EQ(group.size(), 2u) << id;
        const auto opener = groups.ValueOr(group[1].str());
        ASSERT_TRUE(opener) << id << " waits for " << group[1];
        const auto rewards = RewardLists::EntriesOf(opener->Rewards);
        // This count and the next check belong together: the group unlocks one zone, and it is
        // this one. A group that unlocked two zones would pass the second check but fail the
        // first.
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
            // Exactly one of the two must hold. A member with neither would have nothing to start
            // it, and one with both would be an entry that also waits for a fellow member.
            EXPECT_NE(isEntry, waitsInGroup) << member << " of " << id;
            // Finishing a set piece starts those that wait for it at once, whatever their group's level.
            for (const std::string& other : waits)
                EXPECT_NE(std::ranges::find(members, other), members.end()) << member << " waits outside " << id;
        }
    }
    // Both ends count, so this looks for nineteen chains, from TC_Z1_P1_SPT0 to TC_Z1_P1_SPT18,
    // each on a set piece at a fitting node.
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
    // The lambda returns nothing, as a fatal assertion requires. Such a failure leaves just the
    // lambda, so the loops below go on to the next chain.
    const auto expectOpen = [&](const std::string& chainId, int level) {
        const auto chain = chains.ValueOr(chainId);
        ASSERT_TRUE(chain) << chainId;
        for (const auto& task : chain->Items) {
            const Reward asked = task->CompleteCost.ToReward();
            // Compares the chain alone and not the item's level within it. With a chain open at
            // level 3, a task at level 2 fails and one at level 3 passes.
            const auto source = openAt.find(ChainAndLevel(asked.Id).first);
            EXPECT_TRUE(source != openAt.end() && source->second <= level)
                << task->Id << " asks for " << asked.Id << " before a spawner yields it";
        }
    };
    for (const auto& [id, group] : sheets.GetDefinitions<SetPieceGroupDefinition>()) {
        std::smatch value;
        // The level at which a group opens is read from the first number given as "Value" in its
        // condition, so a condition without one fails here.
        ASSERT_TRUE(std::regex_search(group->PlayerCondition, value, std::regex(R"("Value": (\d+))"))) << id;
        const int level = std::stoi(value[1]);
        for (const std::string& member : group->GetSetPieceIds())
            expectOpen(setPieces.ValueOr(member)->TaskChainId, level);
        // Task chains started by the group's reward are held to the group's own level too,
        // although the player may have climbed further by the time the group is finished.
        for (const Reward& reward : RewardLists::EntriesOf(group->Rewards)) {
            if (reward.Type == RewardType::TaskChain) expectOpen(reward.Id, level);
        }
    }
    expectOpen("TC_Intro", 1);
}

TEST_F(TheContentPack, ReachesLevelThreeOnTheWorkThatTheFirstMinutesOffer) {
    const StaticDataContext& sheets = *Contexts.at(0).Sheets;
    const auto levels = sheets.GetDefinition<PlayerLevelsDefinition>("Default")->Items;
    ASSERT_GE(levels.size(), 3u);
    // Levels 2 and 3 are summed, at indexes 1 and 2; the requirement of level 1 is left out. With
    // 50 and 100 the player needs 150.
    const int needed = levels[1]->XPRequired + levels[2]->XPRequired;

    // The intro and the set pieces open at level 1 pay that much, before a single merge's XP.
    const auto chains = sheets.GetDefinitions<TaskChainDefinition>();
    // Sums the player experience over the task rewards of one chain and leaves out other reward
    // types. The chain must exist, as its items are read without a check.
    const auto xpOf = [&](const std::string& chainId) {
        int xp = 0;
        for (const auto& task : chains.ValueOr(chainId)->Items) {
            for (const Reward& reward : RewardLists::EntriesOf(task->Rewards))
                if (reward.Type == RewardType::PlayerXP) xp += reward.WholeQuantity();
        }
        return xp;
    };
    int offered = xpOf("TC_Intro");
    const auto setPieces = sheets.GetDefinitions<SetPieceDefinition>();
    for (const auto& [id, group] : sheets.GetDefinitions<SetPieceGroupDefinition>()) {
        // The closing brace is part of the search, so that a value of 1 matches while 10 or 12
        // does not.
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
    // With eight of each and exactly one plantable per animal, as checked below, no plantable is
    // left without an animal.
    EXPECT_EQ(animals.size(), 8u);
    EXPECT_EQ(plantables.size(), 8u);
    // Collects the chains started by rewards of set piece groups; a chain granted by a player
    // level alone would not count.
    std::set<std::string> started;
    for (const auto& [id, group] : sheets.GetDefinitions<SetPieceGroupDefinition>()) {
        for (const Reward& reward : RewardLists::EntriesOf(group->Rewards)) {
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
        // The chain's id is built from the animal's, so an animal A_1 needs a chain TC_A_1.
        // Renaming an animal means renaming its chain.
        const auto chain = sheets.GetDefinitions<TaskChainDefinition>().ValueOr("TC_" + id);
        ASSERT_TRUE(chain) << id;
        EXPECT_TRUE(std::ranges::all_of(chain->Items, [&](const auto& task) { return task->AnimalId == id; }));
        EXPECT_TRUE(started.contains(chain->Id)) << chain->Id << " is started by no reward";
    }
}

} // namespace
} // namespace vallowyn

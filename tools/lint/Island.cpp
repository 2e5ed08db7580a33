// The board and the island: boards, chains, spawners, plantables, generators, zones and animals.
#include <algorithm>
#include <map>
#include <regex>
#include <set>

#include "contracts/animals/AnimalDefinitions.h"
#include "contracts/economy/RewardDefinitions.h"
#include "contracts/island/GeneratorDefinitions.h"
#include "contracts/island/MapDefinitions.h"
#include "contracts/island/PlantableDefinitions.h"
#include "contracts/island/SetPieceDefinitions.h"
#include "contracts/merge/MergeDefinitions.h"
#include "core/rewards/RewardLists.h"
#include "core/rewards/RewardType.h"
#include "lint/Checks.h"

namespace vallowyn::lint {
namespace {

void CheckBoards(Report& report) {
    const PackContext& context = report.Context();
    const auto grids = context.Rows<MergeGridDefinition>();
    // The empty test guards front(). Only the first board's type is looked at, since its place in
    // the sheet is what makes it board 0.
    if (grids.empty() || grids.front()->Type != MergeType::Personal) {
        report.OnSheet<MergeGridDefinition>("boards are indexed from 0, and board 0 is the player's own");
    }
    const auto gridIds = context.Data->GetDefinitions<MergeGridDefinition>();
    const auto objects = context.Data->GetDefinitions<MergeObjectDefinition>();
    for (const auto& layout : context.Rows<MergeGridCellDefinition>()) {
        // A layout without a board is reported, but its cells are still checked below.
        if (!gridIds.contains(layout->Id)) {
            report.On(*layout, "", "a layout's id is its board's id; this one lays out no board");
        }
        for (std::size_t i = 0; i < layout->Items.size(); ++i) {
            const MergeGridCellItem& cell = *layout->Items[i];
            // Empty and unknown ids are told apart, so that an empty cell gets the reason it must
            // be filled and not a message about an object named "".
            if (cell.MergeObjectId.empty()) {
                report.OnRow(*layout, i, "MergeObjectId", "a locked cell holds a layout object, or grants land on it");
            } else if (!objects.contains(cell.MergeObjectId)) {
                report.OnRow(*layout, i, "MergeObjectId", fmt::format("\"{}\" is no merge object", cell.MergeObjectId));
            }
        }
    }
}

void CheckChains(Report& report) {
    const PackContext& context = report.Context();
    const auto objects = context.Data->GetDefinitions<MergeObjectDefinition>();
    const auto spawners = context.Data->GetDefinitions<SpawnerDefinition>();
    // Spawner ids met so far, over all objects, so that the second object to name one is caught.
    std::set<std::string> spawnerIds;
    for (const auto& [id, object] : objects) {
        // A wildcard with a target gets this one finding; whether that target exists is then not
        // asked.
        if (object->IsWildCard && !object->Becomes.empty()) {
            report.On(*object, "Becomes", "a wildcard becomes nothing: it takes the place of any object");
        } else if (!object->Becomes.empty() && !objects.contains(object->Becomes)) {
            report.On(*object, "Becomes", fmt::format("\"{}\" is no merge object", object->Becomes));
        }
        // Following Becomes from here must end.
        std::set<std::string> seen{id};
        // Follows the chain until an object has no known successor. The set of seen ids bounds the
        // walk, which would otherwise run forever on a cycle.
        for (auto next = objects.ValueOr(object->Becomes); next; next = objects.ValueOr(next->Becomes)) {
            if (seen.insert(next->Id).second) continue;
            // Reports an object only if the walk comes back to it. If Oak becomes Elm and Elm
            // becomes Oak, both are reported, each from its own walk. An Ash that becomes Oak
            // meets Oak twice but is not part of the cycle, so its walk just stops.
            if (next->Id == id) report.On(*object, "Becomes", "a chain has no cycle: merging it would never end");
            break;
        }
        // Objects without a spawner leave here. Without this, their empty ids would collide in the
        // set below.
        if (object->SpawnerId.empty()) continue;
        if (!spawners.contains(object->SpawnerId)) {
            report.On(*object, "SpawnerId", fmt::format("\"{}\" is no spawner", object->SpawnerId));
        }
        // An unknown spawner id enters the set as well, so a second object that names it gets both
        // findings.
        if (!spawnerIds.insert(object->SpawnerId).second) {
            report.On(*object, "SpawnerId", "spawner ids are unique: two objects would share one charge");
        }
    }
}

void CheckPlantables(Report& report) {
    const PackContext& context = report.Context();
    const auto animals = context.Data->GetDefinitions<AnimalDefinition>();
    const auto milestones = context.Data->GetDefinitions<PlantableMilestoneDefinition>();
    // Holds animals already taken by an earlier plantable. The later of two plantables that share
    // one is reported, and an unknown animal never gets into the set.
    std::set<std::string> companions;
    for (const auto& plantable : context.Rows<PlantableDefinition>()) {
        if (!animals.contains(plantable->CompanionAnimalId)) {
            report.On(*plantable, "CompanionAnimalId", "each plantable has a companion animal that exists");
        } else if (!companions.insert(plantable->CompanionAnimalId).second) {
            report.On(*plantable, "CompanionAnimalId", "each plantable has its own companion animal");
        }
        if (plantable->TileTagExpression.empty()) {
            report.On(*plantable, "TileTagExpression", "a plantable has a tile tag expression, or it grows nowhere");
        }
        // The rest of the loop reads the milestone's rows, so a plantable without one ends here
        // after its finding.
        const auto milestone = milestones.ValueOr(plantable->Milestone);
        if (!milestone) {
            report.On(*plantable, "Milestone", "a plantable has milestones, beginning with a row at level 0");
            continue;
        }
        // Looks for the level by value and not by position, so the row at level 0 may stand
        // anywhere in the table.
        const auto first = std::ranges::find(milestone->Items, 0, [](const auto& row) { return row->Level; });
        // The end test must come before the iterator is read. A missing row and a multiplier of 0
        // or less lead to the same finding.
        if (first == milestone->Items.end() || (*first)->PayoutMultiplier <= 0) {
            report.On(*milestone, "",
                      "a plantable's milestones have a row at level 0 with a payout multiplier above "
                      "0; without it the plantable pays nothing");
        }
        for (std::size_t i = 0; i < milestone->Items.size(); ++i) {
            const RewardString& rewards = milestone->Items[i]->MilestoneRewards;
            if (rewards.IsEmpty()) continue;
            for (const Reward& reward : rewards.ToList()) {
                // The first reward of another kind settles the row, and the break below keeps it
                // to one finding however many follow.
                if (reward.Type == RewardType::MergeObject) continue;
                report.OnRow(*milestone, i, "MilestoneRewards",
                             "milestone rewards are merge objects only: they go into the plantable's inventory");
                break;
            }
        }
    }
}

void CheckGenerators(Report& report) {
    const PackContext& context = report.Context();
    // Gathered from all modifiers before the generators are visited, since a generator's row does
    // not say which modifiers apply to it.
    std::set<std::string> stacked; // generators that a modifier gives a stack
    for (const auto& modifier : context.Rows<GeneratorModifierDefinition>()) {
        for (const auto& row : modifier->Items) {
            // A stack of 0 or less gives no room, so such a row does not count as a modifier with
            // a stack.
            if (row->MaxStack > 0) stacked.insert(row->GeneratorId);
        }
    }
    for (const auto& generator : context.Rows<GeneratorDefinition>()) {
        if (generator->PayoutTime <= 0) {
            report.On(*generator, "PayoutTime", "a generator's payout time is above 0, or it pays every frame");
        }
        // One of the two tags is enough, and a generator that has both passes as well.
        if (!HasTag(*generator, "Primary") && !HasTag(*generator, "Secondary")) {
            report.On(*generator, "Tags",
                      "a generator is tagged \"Primary\" or \"Secondary\", or its plantable "
                      "never runs it");
        }
        // One merge object anywhere among the rewards is enough to need a stack.
        const bool yieldsObjects =
            std::ranges::any_of(RewardLists::EntriesOf(generator->RewardString),
                                [](const Reward& reward) { return reward.Type == RewardType::MergeObject; });
        if (yieldsObjects && !stacked.contains(generator->Id)) {
            report.On(*generator, "",
                      "a generator that yields merge objects has a modifier with max_stack, or "
                      "nothing piles up");
        }
    }
}

void CheckMap(Report& report) {
    const PackContext& context = report.Context();
    const auto nodes = context.Data->GetDefinitions<NodeDefinition>();
    for (const auto& zone : context.Rows<ZoneDefinition>()) {
        if (!nodes.contains(zone->FocusNode)) {
            report.On(*zone, "FocusNode", "every zone has a focus node, where the camera goes as the fog lifts");
        }
    }
    // Static, so the pattern is compiled once and not for each context.
    static const std::regex groupId("[A-Za-z]+_Z[0-9]+_[0-9]+");
    std::map<std::string, std::string> openedBy; // zone, and the group whose reward opens it
    for (const auto& group : context.Rows<SetPieceGroupDefinition>()) {
        // regex_match needs the whole id to fit, so "Farm_Z1_3" passes while "Farm_Z1_3b" and
        // "Farm_1_3" do not.
        if (!std::regex_match(group->Id, groupId)) {
            report.On(*group, "Id", "a set-piece group id looks like \"X_Z1_3\": the island reads the zone from it");
        }
        const auto rewards = RewardLists::EntriesOf(group->Rewards);
        int reveals = 0;
        for (const Reward& reward : rewards) {
            if (reward.Type != RewardType::ZoneUnlock) continue;
            // The first group that opens a zone is kept. The loop after this one asks just whether
            // there is any, so all groups must have been read by then.
            openedBy.emplace(reward.Id, group->Id);
            ++reveals;
        }
        // Counts zone unlocks within one group's rewards. Two groups that each open a zone are
        // fine.
        if (reveals > 1) {
            report.On(*group, "Rewards", "a reward opens one zone at a time: a second reveal in the queue is dropped");
        }
    }
    // A zone that waits for a condition opens through a reward; the condition alone would lift its fog only on a load.
    for (const auto& zone : context.Rows<ZoneDefinition>()) {
        // Zones without a condition need no reward. The others pass if any set-piece group unlocks
        // them.
        if (zone->PlayerCondition.empty() || openedBy.contains(zone->Id)) continue;
        report.On(*zone, "player_condition",
                  "a zone opens through the reward of a set-piece group; no reward opens this one, so its fog lifts "
                  "only on the next load");
    }
}

// Finishing a set piece starts those that wait for it at once, whatever their group's condition.
void CheckSetPieces(Report& report) {
    const PackContext& context = report.Context();
    // Maps each set piece to its group. It has to be complete before the loop below, as a piece
    // may wait for one of a group that comes later. If two groups list the same piece, the first
    // one stays.
    std::map<std::string, std::string> groupOf;
    for (const auto& group : context.Rows<SetPieceGroupDefinition>()) {
        for (const std::string& id : group->GetSetPieceIds()) groupOf.emplace(id, group->Id);
    }
    for (const auto& piece : context.Rows<SetPieceDefinition>()) {
        const auto own = groupOf.find(piece->Id);
        for (const std::string& needed : piece->GetDependedSetPieces()) {
            const auto theirs = groupOf.find(needed);
            // Pieces outside any group are passed over, as there is no group condition to get
            // ahead of. Those two tests also guard the reads of the iterators that follow, here
            // and in the message.
            if (own == groupOf.end() || theirs == groupOf.end() || theirs->second == own->second) continue;
            report.On(*piece, "depends_on",
                      fmt::format("a set piece waits only for set pieces of its own group; \"{}\" is of {}, and "
                                  "finishing it would start this one ahead of {}'s condition",
                                  needed, theirs->second, own->second));
        }
    }
}

void CheckAnimals(Report& report) {
    const PackContext& context = report.Context();
    const auto rarities = context.Data->GetDefinitions<RarityDefinition>();
    const auto types = context.Data->GetDefinitions<AnimalTypeDefinition>();
    // Level tables are keyed by rarity, so animals of the same rarity share one.
    const auto levels = context.Data->GetDefinitions<AnimalLevelDefinition>();
    const auto nodes = context.Rows<NodeDefinition>();
    for (const auto& animal : context.Rows<AnimalDefinition>()) {
        if (!rarities.contains(animal->RarityId)) report.On(*animal, "RarityId", "every animal has a rarity");
        if (!types.contains(animal->AnimalTypeID)) report.On(*animal, "animal_type", "every animal has a type");
        // The link runs from node to animal, so the nodes are searched for one that names this
        // animal.
        if (std::ranges::find(nodes, animal->Id, &NodeDefinition::AnimalId) == nodes.end()) {
            report.On(*animal, "", "every animal has a node that hosts it, or it has nowhere to live");
        }
        const auto table = levels.ValueOr(animal->RarityId);
        // A rarity without a level table is not reported here; there are just no levels to
        // compare.
        if (!table) continue;
        for (std::size_t i = 0; i < table->Items.size(); ++i) {
            // Counts up from the first row's level, whatever that is. With levels 1, 2, 4 the row
            // at index 2 should be 1 + 2 = 3, so it is reported. The break stops there because the
            // rows after a gap would mostly be off by the same amount.
            if (table->Items[i]->Level == table->Items.front()->Level + static_cast<int>(i)) continue;
            report.OnRow(*table, i, "Level", "an animal's levels are contiguous, or it stops levelling at the gap");
            break;
        }
    }
}

} // namespace

void CheckBoard(Report& report) {
    CheckBoards(report);
    CheckChains(report);
}

void CheckIsland(Report& report) {
    CheckPlantables(report);
    CheckGenerators(report);
    CheckMap(report);
    CheckSetPieces(report);
    CheckAnimals(report);
}

} // namespace vallowyn::lint

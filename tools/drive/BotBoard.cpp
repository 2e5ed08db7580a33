/*
 * Chooses and makes the bot's next move on the merge board. BoardPlay::TakeTurn tries five kinds
 * of move in a fixed order and stops at the first that succeeds, which answers with a line of
 * text; an empty answer means that nothing was done. The moves read the board afresh through the
 * merge service instead of remembering it between turns. CurrentTaskNeeds works out which objects
 * lead to the active tasks, and merging, tapping and clearing room all weigh objects by it.
 */
#include <algorithm>
#include <map>

#include <fmt/format.h>

#include "contracts/merge/IMergeService.h"
#include "contracts/progression/ITaskChainService.h"
#include "core/rewards/RewardType.h"
#include "core/services/ServiceContainer.h"
#include "drive/BotPlay.h"

namespace vallowyn::drive {
namespace {

// Asked for anew at each use, since BotRun quits the game after every sitting and starts it again
// while the bot lives on.
IMergeService& Board() {
    return Require<IMergeService>();
}

// Can be null. TakeTurn checks this once, and the moves it calls dereference the grid on the
// strength of that check.
std::shared_ptr<MergeGridModel> PlayedGrid() {
    return Board().GetGrid(MergeModel::PlayedGridIndex).Response;
}

MergeObjectDefinitionPtr DefinitionOf(const MergeObjectModel& object) {
    return Board().GetMergeObjectDefinition(object.DefinitionId);
}

// What the player can pick up: not fixed by the layout, not a clone on offer.
bool IsInHand(const MergeObjectModel& object) {
    return object.IsMovable && !object.IsClone.Value();
}

// Told by the object's own spawner guid, not by its definition. TapSpawner checks the definition's
// interaction type as well.
bool IsSpawner(const MergeObjectModel& object) {
    return !object.SpawnerGuid.empty();
}

// Only unlocked cells count, so a board whose last empty cells are locked is full to the bot.
int FreeCells(const MergeGridModel& grid) {
    return static_cast<int>(std::ranges::count_if(grid.CellGrid.GetUnlockedCells(),
                                                  [](const MergeGridCellPtr& cell) { return cell->IsEmpty(); }));
}

// A copy, since every move changes the board's list.
MergeObjectList ObjectsOnBoard() {
    // The list is copied but its pointers still lead to the board's objects. Without a grid the
    // list is empty.
    const auto grid = PlayedGrid();
    return grid ? grid->MergeObjects : MergeObjectList{};
}

} // namespace

// Wanted holds what the tasks ask for, Feeders the links that come before it in its chain. In a
// chain A, B, C, D with C wanted, A and B are feeders, while C and D are not. If another task
// wants D, C becomes a feeder too. An id without a chain stays in Wanted and adds no feeders.
TaskNeeds CurrentTaskNeeds() {
    TaskNeeds needs;
    needs.Wanted = Require<ITaskChainService>().GetRequiredItemsFromActiveTasks();
    for (const std::string& wanted : needs.Wanted) {
        const auto chain = Board().GetMergeObjectChain(wanted);
        if (chain.HasError()) continue;
        for (const MergeObjectDefinitionPtr& link : chain.Response) {
            if (link->Id == wanted) break;
            needs.Feeders.insert(link->Id);
        }
    }
    return needs;
}

Move BoardPlay::TakeTurn() {
    if (!PlayedGrid()) return std::nullopt;
    // The order matters. Handing in comes before merging, so that a piece a task wants is not
    // merged onward first. Merging comes before tapping, since it can make room for what a tap
    // yields. TapSpawner acts only with a free cell and ClearRoom only without one, so at most one
    // of them acts in a turn.
    for (Move (BoardPlay::*move)() : {&BoardPlay::PlaceFromOverflow, &BoardPlay::HandIn, &BoardPlay::Merge,
                                      &BoardPlay::TapSpawner, &BoardPlay::ClearRoom}) {
        if (Move done = (this->*move)()) return done;
    }
    return std::nullopt;
}

Move BoardPlay::PlaceFromOverflow() {
    const auto model = Board().GetMergeModel().Response;
    if (!model || model->GetOverflowStack(MergeType::Personal).empty() || FreeCells(*PlayedGrid()) == 0)
        return std::nullopt;
    const auto placed = Board().PopFirstFromOverflowStack(MergeType::Personal);
    if (placed.HasError()) return std::nullopt;
    return fmt::format("placed {} from the overflow", placed.Response);
}

// A double tap hands an object to the chain that asks for it. The game deals no repeat tasks by itself.
Move BoardPlay::HandIn() {
    auto& chains = Require<ITaskChainService>();
    for (const MergeObjectPtr& object : ObjectsOnBoard()) {
        if (!IsInHand(*object) ||
            chains.GetFirstActiveTaskIdWithRequirements(RewardType::MergeObject, object->DefinitionId).empty())
            continue;
        // A refused hand-in does not end the search; the next matching object is tried.
        if (Board().InteractMergeObjectbyGuid(object->Guid, AdjacentType::Burst1).SuccessfulAction)
            return fmt::format("handed {} to a task", object->DefinitionId);
    }
    return std::nullopt;
}

// Merges towards what the tasks need first, then wakes the layout's objects, then tidies the lowest pairs up.
Move BoardPlay::Merge() {
    const TaskNeeds needs = CurrentTaskNeeds();
    const MergeObjectList objects = ObjectsOnBoard();

    struct Pair {
        MergeObjectPtr From, To;
        int Rank = 0; // lower goes first
    };
    // Candidates fall into bands by rank: pairs of feeders at 0 plus their level, fixed objects at
    // 100, other pairs at 200 plus their level, wildcards at 300. A feeder pair of level 3 ranks 3
    // and goes before a spare pair of level 1 at 201. The bands stay apart as long as levels are
    // below 100.
    std::vector<Pair> pairs;
    std::map<std::string, MergeObjectList> movableById;
    std::vector<MergeObjectPtr> wildcards;
    for (const MergeObjectPtr& object : objects) {
        const MergeObjectDefinitionPtr definition = DefinitionOf(*object);
        if (!definition || !IsInHand(*object)) continue;
        if (definition->IsWildCard) {
            wildcards.push_back(object);
        } else if (!definition->Becomes.empty() && !IsSpawner(*object)) {
            // Objects that become nothing further and spawners are left out, so neither is merged,
            // not even with a wildcard.
            movableById[object->DefinitionId].push_back(object);
        }
    }
    const auto levelOf = [](const MergeObjectPtr& object) { return Board().GetMergeObjectLevel(object->DefinitionId); };
    for (const auto& [id, group] : movableById) {
        const int rank = (needs.Feeders.contains(id) ? 0 : 200) + levelOf(group.front());
        // Neighbours in the group are paired off: five objects give two pairs and the fifth waits.
        for (std::size_t first = 0; first + 1 < group.size(); first += 2)
            pairs.push_back({group[first], group[first + 1], rank});
    }
    for (const MergeObjectPtr& fixed : objects) {
        if (fixed->IsMovable || fixed->IsClone.Value()) continue;
        // The first of the group may already be in a pair above. That does no harm, as a turn
        // makes one merge at most and the next turn builds its pairs anew.
        if (const auto match = movableById.find(fixed->DefinitionId); match != movableById.end())
            pairs.push_back({match->second.front(), fixed, 100});
    }
    // A wildcard goes to the highest object that leads to a task, or else to the highest of all.
    for (const MergeObjectPtr& wildcard : wildcards) {
        MergeObjectPtr best;
        int bestScore = -1;
        for (const auto& [id, group] : movableById) {
            // The 1000 puts a feeder first: one of level 1 scores 1001, against 9 for a spare
            // object of level 9. On a tie the first id in the map's order stays.
            const int score = (needs.Feeders.contains(id) ? 1000 : 0) + levelOf(group.front());
            if (score > bestScore) bestScore = score, best = group.front();
        }
        if (best) pairs.push_back({wildcard, best, 300});
    }
    std::ranges::sort(pairs, [](const Pair& a, const Pair& b) { return a.Rank < b.Rank; });

    for (const Pair& pair : pairs) {
        // The pairs so far are only candidates; the service has the last word, and a pair it
        // rejects gives way to the next.
        if (!Board().IsMergeable(*pair.From, *pair.To)) continue;
        // Copied before the merge, so that the report names what went in. BotRun recognises the
        // first merge by the word "merged" at the start of that report.
        const std::string from = pair.From->DefinitionId;
        const auto merged = Board().MergeObjects(pair.From->Coordinates, pair.To->Coordinates, pair.From->GridIndex);
        if (!merged.HasError() && merged.Response)
            return fmt::format("merged {} into {}", from, merged.Response->DefinitionId);
    }
    return std::nullopt;
}

// Taps a spawner whose loot leads to a task, or any while no task asks for anything.
Move BoardPlay::TapSpawner() {
    if (FreeCells(*PlayedGrid()) == 0) return std::nullopt;
    const TaskNeeds needs = CurrentTaskNeeds();
    std::vector<MergeObjectPtr> useful, others;
    for (const MergeObjectPtr& object : ObjectsOnBoard()) {
        if (!IsInHand(*object) || !IsSpawner(*object)) continue;
        const MergeObjectDefinitionPtr definition = DefinitionOf(*object);
        if (!definition || definition->InteractionType != MergeInteractionType::Spawner) continue;
        const std::vector<std::string> loot = Board().GetSpawnerRewardIds(definition->SpawnerId);
        const bool leadsToTask = std::ranges::any_of(
            loot, [&](const std::string& id) { return needs.Feeders.contains(id) || needs.Wanted.contains(id); });
        (leadsToTask ? useful : others).push_back(object);
    }
    // While a task waits for something, charges are kept for it rather than spent on what nobody asks for.
    const std::vector<MergeObjectPtr>& choice = useful.empty() && needs.Wanted.empty() ? others : useful;
    // Also empty when tasks want something that no spawner on the board yields: the bot then taps
    // nothing.
    if (choice.empty()) return std::nullopt;
    const MergeObjectPtr spawner = _random.Pick(choice);
    const std::string id = spawner->DefinitionId;
    if (!Board().InteractMergeObjectbyGuid(spawner->Guid, AdjacentType::AnyOpenSpace).SuccessfulAction)
        return std::nullopt;
    return fmt::format("tapped {}", id);
}

// On a full board, sells the least useful object, or stores it where selling is not open yet.
Move BoardPlay::ClearRoom() {
    if (FreeCells(*PlayedGrid()) > 0) return std::nullopt;
    const TaskNeeds needs = CurrentTaskNeeds();
    MergeObjectPtr least;
    int leastScore = 0;
    for (const MergeObjectPtr& object : ObjectsOnBoard()) {
        if (!IsInHand(*object) || IsSpawner(*object)) continue;
        // The lowest score goes first: a spare object of level 5 scores 5 and is given up before a
        // feeder of level 1 at 101.
        const int score = (needs.Feeders.contains(object->DefinitionId) ? 100 : 0) +
                          Board().GetMergeObjectLevel(object->DefinitionId);
        // The first candidate is taken whatever its score, so the starting 0 is never compared
        // against.
        if (!least || score < leastScore) least = object, leastScore = score;
    }
    if (!least) return std::nullopt;
    const std::string id = least->DefinitionId;
    // Storing is tried only when the sale is refused. If both fail, the board stays full and the
    // turn ends without a move.
    if (!Board().SellMergeObject(least->Coordinates, least->GridIndex).HasError()) return fmt::format("sold {}", id);
    if (Board().TryStoreItem(least)) return fmt::format("stored {}", id);
    return std::nullopt;
}

std::string BoardPlay::Describe() const {
    std::map<std::string, int> counts;
    int spawners = 0;
    for (const MergeObjectPtr& object : ObjectsOnBoard()) {
        // Fixed objects are counted apart from movable ones of the same id. Each entry brings its
        // own leading space, which is why the sentence below has none before its placeholders.
        ++counts[object->DefinitionId + (object->IsMovable ? "" : " (fixed)")];
        if (IsSpawner(*object)) ++spawners;
    }
    std::string board;
    for (const auto& [id, count] : counts) board += fmt::format(" {}x{}", id, count);
    std::string wanted;
    for (const auto& chain : Require<ITaskChainService>().GetActiveTaskChains()) {
        if (const auto task = chain->ActiveTask.Value())
            wanted += fmt::format(" {} ({}, {} handed in)", task->CompleteCost.ToReward().Id, chain->Id,
                                  chain->ActiveTaskProgress);
    }
    return fmt::format("the board holds{}, {} of them spawners; the tasks want{}", board.empty() ? " nothing" : board,
                       spawners, wanted.empty() ? " nothing" : wanted);
}

} // namespace vallowyn::drive

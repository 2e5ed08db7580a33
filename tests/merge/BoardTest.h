#pragma once

#include <string>
#include <vector>

#include "contracts/merge/IMergeService.h"
#include "support/game/GameTest.h"

namespace vallowyn {

// A few chains, a spawner and a 3 × 3 board. Each test changes what it needs before it starts.
//
//     Seed1 → Seed2 → Seed3 → Seed4    the dragged object's merge reward is that many trophies
//     Leaf1 → Leaf2                    Seed2, Leaf2 and Hive may drop clones
//     Wild → Wild2                     the wildcard
//     Honey → Hive                     a spawner of Seed1 with 2 charges, which leaves Honey behind
//     Pill, Shell                      a consumable, and an object of the other kind of board
class BoardTest : public GameTest {
protected:
    // A player condition, as it stands in a sheet's text, that is met from player level 2 on.
    static constexpr const char* LevelTwo =
        R"({\"ConditionType\": \"PlayerLevel\", \"Key\": \"\", \"Operator\": \"GreaterThanOrEqual\", \"Value\": 2})";

    BoardTest();

    // The sheet of objects above, with more rows.
    static std::string Objects(const std::string& moreRows = "");

    // The board's service, through its interface, so that a change to the service's own header rebuilds none of
    // the board's tests.
    IMergeService& Board();
    MergeGridModel& Grid(int index = 0) { return *Board().GetGrid(index).Response; }

    // Puts an object on a cell of board 0 as a spawner does, without a reward.
    MergeObjectPtr Put(const std::string& id, GridCoordinates coords);
    // The object on a cell, which must be there.
    MergeObjectPtr At(GridCoordinates coords, int gridIndex = 0);
    // Fills every empty cell of board 0 with the id.
    void Fill(const std::string& id);

    // The board row by row, one word a cell: the id without "MO_", "*" after a clone, "#" after a locked cell, and
    // "." for an empty one. Thus "Seed1 .# Hive".
    std::vector<std::string> Picture(int gridIndex = 0);
    std::vector<std::string> Stack(MergeType type = MergeType::Personal);

    // The payload of the last telemetry event of that name, without the parameters that every event has.
    std::string Reported(std::string_view name);

    // Opens features such as MergeSplit or MergeClone from the start.
    void Permit(const std::vector<std::string>& features);
    // A clone drops on every merge into a cloneable id, and is on offer for 3 seconds.
    void AlwaysClone();

    // Each change of a board so far, as its kind and the object's id ("Removed MO_Seed1"), and the objects themselves.
    std::vector<std::string> Changes;
    std::vector<MergeObjectPtr> Changed;

    // The tags of each signal so far, the event's name last.
    std::vector<std::vector<std::string>> Signals;
    // The tags of each signal of one event, without its name.
    std::vector<std::vector<std::string>> SignalsOf(TagEvent event) const;
};

} // namespace vallowyn

#pragma once

#include <optional>
#include <set>
#include <string>

#include "base/math/Random.h"

namespace vallowyn::drive {

// What one move of the bot did, in a few words; nothing when it found nothing worth doing.
using Move = std::optional<std::string>;

// The merge board, played as its screen lets a player: hand in what a task asks for, merge towards what tasks need,
// tap spawners, and sell or store what is in the way when the board is full.
class BoardPlay {
public:
    explicit BoardPlay(Random& random) : _random(random) {}
    Move TakeTurn();
    // The board and what the tasks ask for, to say why the bot is stuck.
    std::string Describe() const;

private:
    Move PlaceFromOverflow();
    Move HandIn();
    Move Merge();
    Move TapSpawner();
    Move ClearRoom();

    Random& _random;
};

// The island, as a player plays it: tap plants awake, and collect their yields onto the board.
class IslandPlay {
public:
    Move TakeTurn();
};

// The player's own progress: level up when the XP is there, complete the tasks that are paid up and claim the daily
// tasks that are done. Nothing that costs anything.
class ProgressPlay {
public:
    Move TakeTurn();
};

// Ids of the merge objects that active tasks still lack, and those of their chains below them, which lead there.
struct TaskNeeds {
    std::set<std::string> Wanted;
    std::set<std::string> Feeders;
};
TaskNeeds CurrentTaskNeeds();

} // namespace vallowyn::drive

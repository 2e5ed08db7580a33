#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

#include "base/math/Random.h"
#include "core/rewards/Reward.h"

namespace vallowyn::drive {

class Playthrough;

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

// The windows that the game puts in front of the player, such as the one that levels them up, answered as a player
// answers them: by a tap on the window's own button.
class WindowPlay {
public:
    explicit WindowPlay(Playthrough& game) : _game(game) {}
    Move TakeTurn();

private:
    Playthrough& _game;
};

// The player's own progress: complete the tasks that are paid up and claim the daily tasks that are done. Nothing
// that costs anything.
class ProgressPlay {
public:
    Move TakeTurn();
};

// What a patient player buys once they can afford it: an animal's next level, a chest in the store (leaves whenever
// they suffice, the dearest chest of gems once a sitting), and in the market what a task asks for; and the top pieces
// that no task wants are sold for acorns. Only when told to spend.
class SpendPlay {
public:
    Move TakeTurn();
    void StartSitting();
    // What was spent since the last call, by currency, in a line.
    std::string TakeSpent();

private:
    Move LevelAnAnimalUp();
    Move SellATopPiece();
    Move BuyWhatATaskAsks();
    Move BuyAChest();
    void Note(const Reward& price);

    std::map<std::string, double> _spent;
    bool _hasSpentGems = false;
};

// Ids of the merge objects that active tasks still lack, and those of their chains below them, which lead there.
struct TaskNeeds {
    std::set<std::string> Wanted;
    std::set<std::string> Feeders;
};
TaskNeeds CurrentTaskNeeds();

} // namespace vallowyn::drive

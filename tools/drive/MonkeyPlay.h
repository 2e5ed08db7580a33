#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/math/Random.h"

namespace vallowyn::drive {

class Playthrough;

// What one step of the monkey did, as a line of its trace; and whether it pressed something that takes a press.
struct MonkeyStep {
    std::string Line;
    bool Pressed = false;
};

// The monkey's hands: each call takes one step, chosen from its own numbers, through the scenario's own commands.
class MonkeyHands {
public:
    MonkeyHands(Playthrough& game, Random& random) : _game(game), _random(random) {}

    // Taps, drags, types, minimises or lets time pass; Restarts says when the game is to be closed and opened instead.
    MonkeyStep TakeStep();
    bool WantsRestart();
    // The command of the step under way, which is the one that failed when a step throws.
    const std::string& Attempt() const { return _attempt; }

private:
    MonkeyStep TapSomething();
    MonkeyStep TapAnywhere();
    MonkeyStep Drag();
    MonkeyStep Type();
    MonkeyStep Minimise();
    MonkeyStep LetTimePass();
    MonkeyStep Run(const std::string& line, bool pressed = false, const std::string& note = {});

    Playthrough& _game;
    Random& _random;
    std::string _attempt;
};

// Counts how long a restarted game has gone without loading its save. While the screen asks the player something on
// the way, as the new player's consent does, the game waits as it should: that time is the player's, and it is stuck
// only once the player has also pressed as often as a stuck screen takes, which no short run of unlucky taps does.
class LoadClock {
public:
    LoadClock(double patienceSeconds, int pressesBeforeStuck)
        : _patienceSeconds(patienceSeconds), _pressesBeforeStuck(pressesBeforeStuck) {}

    void Restart();
    // Throws a failure once the load is late; asking says whether the screen waits for a press.
    void Note(double seconds, bool asking, bool pressed);

private:
    double _patienceSeconds;
    int _pressesBeforeStuck;
    double _loading = 0;
    double _asking = 0;
    int _presses = 0;
};

// The sections of a save, by "<context>/<key>".
using SaveSections = std::map<std::string, std::string>;

// The progress in a save that loading it must keep: each is a short name, such as "level" or "coins", and its value.
// Whatever time away may change, such as energy that refills or plants that grow, is left out.
std::map<std::string, std::string> ProgressIn(const SaveSections& sections);

// Says what progress the loaded save lacks against the acknowledged one, or nothing when it holds it all.
std::optional<std::string> CompareProgress(const SaveSections& acknowledged, const SaveSections& loaded);

// The texts of the warnings and errors in the log that are no fault of the game: those that its own content causes,
// and, under faults, its reports of the requests that failed.
std::vector<std::string> ExplainedInLog(bool faults);

// Whether the current context's own scene, the island, is up: the game has loaded the player's save.
bool IsIslandShown();

} // namespace vallowyn::drive

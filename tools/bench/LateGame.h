#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "drive/Playthrough.h"

namespace vallowyn::bench {

// The save of a player well into the game, as the bot left it at its level.
std::filesystem::path LateGameSave();

// A returning player well into the game, on the real game with its outside world and the stepped clock, as the
// scenario player runs it. The first start hands the stored save over and accepts the terms; every later start is
// the launch of a player who has played here before.
class LateGame {
public:
    LateGame();
    ~LateGame();
    LateGame(const LateGame&) = delete;
    LateGame& operator=(const LateGame&) = delete;

    drive::Playthrough& Game() { return _game; }

    // Starts the game and runs frames until the player's island is loaded and shown.
    void StartToIsland();
    // Runs a scenario's line, such as "open StoreForm".
    void Run(std::string_view line);

private:
    drive::Playthrough _game;
    bool _hasAcceptedTerms = false;
};

} // namespace vallowyn::bench

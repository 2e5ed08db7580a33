#pragma once

#include <array>
#include <string_view>

#include "server/support/World.h"

namespace vallowyn::server {

// A simulated player, there so that somebody who plays alone can use the social screens.
struct Neighbour {
    std::string_view Id;
    std::string_view Name;
    double Score; // On every leaderboard.
};

inline constexpr std::array<Neighbour, 6> Neighbours{{
    {"neighbour-fern", "Fern", 420},
    {"neighbour-bram", "Bram", 150},
    {"neighbour-wren", "Wren", 35},
    {"neighbour-isla", "Isla", 900},
    {"neighbour-otto", "Otto", 260},
    {"neighbour-juno", "Juno", 80},
}};

// Founds a community with three of them in it, which leaves one place free.
void SettleNeighbours(World& world);

} // namespace vallowyn::server

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "server/support/Json.h"
#include "server/support/World.h"

namespace vallowyn::server {

// A sheet of the pack, or null if it is missing or cannot be read.
Json ParseSheet(const ContentPack::Sheet* sheet);

// Communities and accounts live on the main island, so its sheets set the terms: the shared one, else the default
// context's.
Json HomeSheet(const World& world, std::string_view type);

// The name under which the world remembers when the season began, in Unix seconds.
inline const std::string SeasonStart = "season/start";

// What the pack's event and week times count from, in Unix seconds: the season's start when they are relative, else 0.
std::int64_t EventTimesFrom(World& world);

// The row of a sheet with this id, or null.
Json FindRow(const Json& sheet, const Json& id);

// A sheet names its columns in snake case or in Pascal case: a column whatever its case and underscores, or null.
const Json& Column(const Json& row, std::string_view key);

} // namespace vallowyn::server

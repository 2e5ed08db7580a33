#pragma once

#include <optional>
#include <string>

#include "server/support/World.h"
#include "server/tree/Tree.h"

namespace vallowyn::server {

// As much of a node as the player may see, or nothing if it is closed to them.
std::optional<Json> ReadAs(const Tree& tree, const std::string& user, const Path& path);

// Whether the player may write the node. The world tells which of the community's weeks has ended.
bool MayWrite(World& world, const std::string& user, const Path& path, const Json& value);

} // namespace vallowyn::server

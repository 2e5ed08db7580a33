#pragma once

#include <optional>
#include <string>

#include "server/tree/Tree.h"

namespace vallowyn::server {

// As much of a node as the player may see, or nothing if it is closed to them.
std::optional<Json> ReadAs(const Tree& tree, const std::string& user, const Path& path);

bool MayWrite(const Tree& tree, const std::string& user, const Path& path, const Json& value);

} // namespace vallowyn::server

#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/support/Database.h"
#include "server/support/Json.h"

namespace vallowyn::server {

// The keys that lead from the root to a node.
using Path = std::vector<std::string>;

// Splits at slashes, of which leading, trailing and doubled ones mean nothing.
Path ParsePath(std::string_view text);

// The realtime JSON tree, kept as one row per leaf. Arrays are leaves; nulls and empty objects do not exist.
class Tree {
public:
    explicit Tree(Database& database) : _database(database) {}

    // Null if there is no such node.
    Json Read(const Path& path) const;

    // Replaces the node; null removes it.
    void Write(const Path& path, const Json& value);

    // Whether anything was written since this was last asked.
    bool TakeWritten() { return std::exchange(_written, false); }

private:
    void Insert(const std::string& prefix, const Json& value);

    Database& _database;
    bool _written = false;
};

// Applies "orderBy", "startAt", "endAt", "equalTo" and "limitToLast" to a node's children.
Json Select(Json node, const Json& query);

} // namespace vallowyn::server

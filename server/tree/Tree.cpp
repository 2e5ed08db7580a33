/*
 * Keeps a JSON tree in a database table, one row for each leaf, and rebuilds a node from the rows
 * below it. `Read` and `Write` turn a path into a row prefix and address the whole subtree as one
 * range of text. `Write` clears that range before `Insert` stores the new leaves, so a write
 * replaces a node and does not merge into it. `Select` filters a node that has already been read.
 */
#include "server/tree/Tree.h"

#include <algorithm>

#include "server/support/Route.h"

namespace vallowyn::server {
namespace {

constexpr std::size_t MaxPathDepth = 16;
constexpr std::size_t MaxKeyBytes = 256;

// A row's path ends every key with a slash, so a node and all that is below it are the rows with its prefix.
std::string Extend(const std::string& prefix, const std::string& key) {
    // A slash inside a key would read back as two keys.
    const auto isBarred = [](unsigned char letter) { return letter < ' ' || letter == '/'; };
    Require(!key.empty() && key.size() <= MaxKeyBytes && std::ranges::none_of(key, isBarred), Refused::Malformed,
            "InvalidKey");
    return prefix + key + '/';
}

std::string Prefix(const Path& path) {
    std::string prefix = "/";
    for (const std::string& key : path) prefix = Extend(prefix, key);
    return prefix;
}

std::string FirstPathAfter(std::string prefix) {
    // The prefix ends in a slash, and "0" is the character after it: for "/a/" the range ends
    // before "/a0", which takes in "/a/b/" but not "/ab/".
    ++prefix.back();
    return prefix;
}

const Json& Descend(const Json& node, const Path& path) {
    const Json* reached = &node;
    for (const std::string& key : path) reached = &Member(*reached, key);
    return *reached;
}

} // namespace

Path ParsePath(std::string_view text) {
    Path path = Split(text, '/');
    // Leading, trailing and doubled slashes leave empty pieces, so "/a//b/" is the same path as
    // "a/b".
    std::erase(path, "");
    Require(path.size() <= MaxPathDepth, Refused::Malformed, "NestedTooDeeply");
    return path;
}

Json Tree::Read(const Path& path) const {
    const std::string prefix = Prefix(path);
    Json node;
    for (const Row& leaf :
         _database.All("SELECT path, json FROM tree WHERE path >= ? AND path < ?", {prefix, FirstPathAfter(prefix)})) {
        Json* place = &node;
        // Read at "/a/", the row "/a/b/c/" leaves "b/c/", which leads to member "c" of "b". A row
        // for the node itself leaves nothing, and its value becomes the whole node.
        for (const std::string& key : Split(std::string_view(leaf.Text(0)).substr(prefix.size()), '/'))
            if (!key.empty()) place = &(*place)[key];
        *place = Json::parse(leaf.Text(1));
    }
    return node;
}

void Tree::Write(const Path& path, const Json& value) {
    RequireWellFormed(!path.empty());

    // A leaf on the way down gives way to the branch that takes its place.
    std::string prefix = "/";
    for (const std::string& key : path) {
        // Runs before the prefix grows, so it removes leaves at the root and the ancestors, not at
        // the node itself. Writing null only deletes, and so leaves an ancestor's leaf alone.
        if (!value.is_null()) _database.Run("DELETE FROM tree WHERE path = ?", {prefix});
        prefix = Extend(prefix, key);
    }
    _database.Run("DELETE FROM tree WHERE path >= ? AND path < ?", {prefix, FirstPathAfter(prefix)});
    Insert(prefix, value);
    _written = true;
}

void Tree::Insert(const std::string& prefix, const Json& value) {
    if (value.is_object()) {
        // An empty object adds no row, so it reads back as null, as a null does. Arrays are stored
        // whole, as one leaf.
        for (const auto& [key, child] : value.items()) Insert(Extend(prefix, key), child);
    } else if (!value.is_null()) {
        _database.Run("INSERT INTO tree VALUES(?, ?)", {prefix, Dump(value)});
    }
}

Json Select(Json node, const Json& query) {
    const Path orderBy = ParsePath(Text(query, "orderBy"));
    const Json& equalTo = Member(query, "equalTo");
    // `equalTo` serves as both bounds and overrides `startAt` and `endAt`.
    const Json& lowest = equalTo.is_null() ? Member(query, "startAt") : equalTo;
    const Json& highest = equalTo.is_null() ? Member(query, "endAt") : equalTo;
    const bool isLimited = query.contains("limitToLast");
    const std::int32_t limit = Integer(query, "limitToLast");
    RequireWellFormed(!isLimited || limit > 0);
    // `orderBy` alone changes nothing: without a bound or a limit the node is returned as it is.
    if (!node.is_object() || (!isLimited && lowest.is_null() && highest.is_null())) return node;

    // Children rank by their key, or by one of their values and then by their key.
    std::vector<std::pair<Json, std::string>> matches;
    for (const auto& [key, child] : node.items()) {
        Json rank = orderBy.empty() ? Json(key) : Descend(child, orderBy);
        // Both bounds are inclusive. A child that lacks the value ordered by ranks as null.
        if ((!lowest.is_null() && rank < lowest) || (!highest.is_null() && highest < rank)) continue;
        matches.emplace_back(std::move(rank), key);
    }
    std::ranges::sort(matches, [](const auto& left, const auto& right) {
        return left.first == right.first ? left.second < right.second : left.first < right.first;
    });
    // The matches rise by rank, so the limit drops them from the front: of five with a limit of 2,
    // the first three go.
    if (isLimited && std::ssize(matches) > limit) matches.erase(matches.begin(), matches.end() - limit);

    // Stays null if nothing matched.
    Json selected;
    for (const auto& [rank, key] : matches) selected[key] = std::move(node[key]);
    return selected;
}

} // namespace vallowyn::server

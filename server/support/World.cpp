/*
 * Gives a transaction its ids, rising stamps and named numbers, the last stamp being one of those
 * numbers.
 */
#include "server/support/World.h"

#include <algorithm>

#include "server/support/Secrets.h"

namespace vallowyn::server {

std::string World::NewId() const {
    return RandomId(Setup.Random);
}

std::int64_t World::NewStamp() {
    // If the last stamp was 1000 and the clock says 990, the new one is 1001.
    const std::int64_t stamp = std::max(Now, Recall("stamp").value_or(0) + 1);
    Remember("stamp", stamp);
    return stamp;
}

std::string World::NewKey() {
    constexpr std::size_t digits = 19;
    const std::string stamp = std::to_string(NewStamp());
    // Keys are compared as text, where "9" sorts after "10". Zeros up to 19 digits, the most a
    // 64-bit stamp can have, make text order match number order.
    return std::string(digits - stamp.size(), '0') + stamp;
}

std::optional<std::int64_t> World::Recall(const std::string& name) {
    const auto row = Db.First("SELECT value FROM numbers WHERE name = ?", {name});
    return row ? std::optional(row->Integer(0)) : std::nullopt;
}

void World::Remember(const std::string& name, std::int64_t value) {
    Db.Run("REPLACE INTO numbers VALUES(?, ?)", {name, value});
}

} // namespace vallowyn::server

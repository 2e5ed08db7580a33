#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "server/Server.h"
#include "server/support/Database.h"
#include "server/support/Throttle.h"
#include "server/tree/Tree.h"

namespace vallowyn::server {

// Everything that one transaction may read and change, at one moment.
struct World {
    const Settings& Setup;
    Database& Db;
    Tree& Nodes;
    std::int64_t Now;  // Unix milliseconds.
    Throttle& SignIns; // By account.

    std::int64_t NowInSeconds() const { return Now / 1000; }

    std::string NewId() const;

    // The time, moved on as far as it takes to lie above every stamp before it, even if the clock was set back.
    std::int64_t NewStamp();

    // A new stamp as a key of the tree: later ones sort later.
    std::string NewKey();

    // Named numbers that outlast a restart.
    std::optional<std::int64_t> Recall(const std::string& name);
    void Remember(const std::string& name, std::int64_t value);
};

} // namespace vallowyn::server

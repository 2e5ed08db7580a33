#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vallowyn {

// The store of the player's save on this machine, where the game keeps one of its own.
class ISaveStore {
public:
    // What the store did on its own when its database was damaged, or had lost every save that a copy holds.
    struct Repair {
        std::int64_t CopyMadeAt = 0; // Unix milliseconds of the copy now in use; 0: none was whole, it began empty.
        std::string SetAside;        // The folder that keeps the files it replaced.
    };

    virtual ~ISaveStore() = default;

    // The last repair, once. Any thread may ask.
    virtual std::optional<Repair> TakeRepair() = 0;
};

} // namespace vallowyn

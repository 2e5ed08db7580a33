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
        bool ForSignIn = false;      // Put back for a sign-in, which then loads it: nothing need be loaded anew.
    };

    virtual ~ISaveStore() = default;

    // The last repair, once. Any thread may ask.
    virtual std::optional<Repair> TakeRepair() = 0;

    // For a store that does not know the account: puts the newest whole copy that holds it in place of what stands
    // there, which is set aside, and tells of it as a repair. False when no copy holds it.
    virtual bool PutBackCopyHolding(const std::string& userId) = 0;

    // For a section of the account's save that cannot be read ("<context>/<key>"): when the newest whole copy of the
    // save, no newer than it, that holds the section otherwise was made (Unix milliseconds); none if no copy does.
    virtual std::optional<std::int64_t> CopyReadingOtherwise(const std::string& userId, const std::string& section) = 0;
    // Puts the copy made at that time in place of the save, which is set aside. False if it could not.
    virtual bool PutBackCopyMadeAt(std::int64_t madeAt) = 0;
};

} // namespace vallowyn

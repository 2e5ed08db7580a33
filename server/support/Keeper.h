#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "server/Server.h"
#include "server/support/Database.h"

namespace vallowyn::server {

// Keeps the server's database whole on the disk. The log goes into the database's file at calm moments, a few copies
// of a database that passes its check are kept in "copies/", and a database that is damaged, or holds no save while a
// copy does, is set aside for the newest copy that passes the check. A database in memory has none of it.
class Keeper {
public:
    Keeper(std::filesystem::path folder, std::function<std::int64_t()> clock,
           std::function<void(const std::string&)> report);

    // Before the database is opened: puts the newest state of it that passes the check in its place.
    const std::filesystem::path& Prepare();
    // Once it is open, a copy if the newest is old.
    void AfterStart(Database& database);
    // The save that was just written goes into the database's file.
    void AfterSave(Database& database);
    // At a clean end the log is emptied, and a copy made.
    void AtEnd(Database& database);
    // After a failure that damage may have caused. True if the database failed its check and was replaced.
    bool MendIfDamaged(Database& database);
    // When a player's account is not in the database: true if the newest whole copy that holds it has replaced it.
    bool PutBackCopyHolding(Database& database, const std::string& user);
    // When a section of a player's save cannot be read ("<context>/<key>"): the time of the newest whole copy, no
    // newer than the database, that holds the section otherwise.
    std::optional<std::int64_t> CopyReadingOtherwise(Database& database, const std::string& user,
                                                     const std::string& section);
    // Puts the copy made at that time in place of the database, which is set aside. False if there is no such copy.
    bool PutBackCopyMadeAt(Database& database, std::int64_t madeAt);

    // What was repaired since this was last asked. Any thread may ask.
    std::optional<StorageRepair> TakeRepair();

    // How often a copy is made while the server runs, and how many are kept: a damaged database costs at most the
    // last two minutes of play, and every start checks it, so older copies are seldom wanted.
    static constexpr std::int64_t CopyEveryMilliseconds = 2 * 60 * 1000;
    static constexpr int CopiesKept = 5;

private:
    struct Copy {
        std::filesystem::path File;
        std::int64_t MadeAt = 0;
        std::int64_t NewestSave = 0;
    };

    bool IsKept() const { return !_folder.empty(); }
    std::vector<Copy> Copies() const; // Newest first.
    std::filesystem::path SetAsideFiles();
    std::optional<std::int64_t> PutBackNewestWholeCopy(std::int64_t newerThan, const std::string& holding = {});
    void PutBack(const std::filesystem::path& aside);
    void MakeCopy(Database& database);
    void MakeCopyIfDue(Database& database);
    void Note(StorageRepair repair);

    std::filesystem::path _folder;
    std::function<std::int64_t()> _clock;
    std::function<void(const std::string&)> _report;
    std::mutex _repairGuard;
    std::optional<StorageRepair> _repair;
};

// The time of the newest save that the database holds, 0 if none.
std::int64_t NewestSaveIn(Database& database);

} // namespace vallowyn::server

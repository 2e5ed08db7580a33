#include "server/support/Keeper.h"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace vallowyn::server {
namespace {

namespace fs = std::filesystem;

// The log and the index of shared memory that lie beside the database's file.
constexpr const char* FileSuffixes[] = {"", "-wal", "-shm"};

fs::path WithSuffix(const fs::path& file, const char* suffix) {
    return file.string() + suffix;
}

void RemoveWithItsLog(const fs::path& file) {
    std::error_code ignored;
    for (const char* suffix : FileSuffixes) fs::remove(WithSuffix(file, suffix), ignored);
}

// "copy-<made at>-<newest save>.db"; anything else in the folder is not a copy.
std::optional<std::pair<std::int64_t, std::int64_t>> TimesInName(const std::string& name) {
    constexpr std::string_view Prefix = "copy-", Suffix = ".db";
    if (!name.starts_with(Prefix) || !name.ends_with(Suffix)) return std::nullopt;
    const char* cursor = name.data() + Prefix.size();
    const char* end = name.data() + name.size() - Suffix.size();
    std::int64_t madeAt = 0, newestSave = 0;
    auto [afterMadeAt, madeAtError] = std::from_chars(cursor, end, madeAt);
    if (madeAtError != std::errc() || afterMadeAt == end || *afterMadeAt != '-') return std::nullopt;
    auto [afterNewest, newestError] = std::from_chars(afterMadeAt + 1, end, newestSave);
    if (newestError != std::errc() || afterNewest != end) return std::nullopt;
    return std::pair(madeAt, newestSave);
}

// The text of a section of a player's save, if the database holds it.
std::optional<std::string> SectionIn(Database& database, const std::string& user, const std::string& section) {
    const std::size_t slash = section.find('/');
    if (slash == std::string::npos) return std::nullopt;
    const std::string context = section.substr(0, slash), key = section.substr(slash + 1);
    const auto row =
        database.First("SELECT text FROM sections WHERE user = ? AND context = ? AND key = ?", {user, context, key});
    return row ? std::optional(row->Text(0)) : std::nullopt;
}

bool HoldsAccount(Database& database, const std::string& user) {
    return database.First("SELECT 1 FROM accounts WHERE user = ?", {user}).has_value();
}

// A whole database, and one that holds the account if one is named.
bool IsWholeIn(const fs::path& folder, const std::string& holding = {}) {
    try {
        Database probe(folder);
        return probe.IsWhole() && (holding.empty() || HoldsAccount(probe, holding));
    } catch (const StorageFailure&) {
        throw;
    } catch (const std::runtime_error&) {
        return false;
    }
}

// The sign-ins made since the copy stay good, so that the game which plays on from it is not shut out: the tokens of
// the files set aside are carried over, as far as they can still be read.
void CarryTokens(Database& database, const fs::path& aside) {
    const fs::path file = aside / Database::FileIn({}).filename();
    if (!fs::exists(file)) return;
    try {
        database.Run("ATTACH DATABASE ? AS aside", {file.string()});
    } catch (const std::runtime_error&) {
        return;
    }
    try {
        database.Run("INSERT OR IGNORE INTO main.tokens SELECT * FROM aside.tokens");
    } catch (const std::runtime_error&) {
    }
    database.Run("DETACH DATABASE aside");
}

} // namespace

std::int64_t NewestSaveIn(Database& database) {
    return database.First("SELECT COALESCE(MAX(saved_at), 0) FROM sections")->Integer(0);
}

Keeper::Keeper(fs::path folder, std::function<std::int64_t()> clock, std::function<void(const std::string&)> report)
    : _folder(std::move(folder)), _clock(std::move(clock)), _report(std::move(report)) {}

// A damaged database is never opened: it is set aside for the newest whole copy, or with none for an empty one, whose
// players the game finds missing. One that is whole but holds no save is set aside only for a copy that holds some.
const fs::path& Keeper::Prepare() {
    const fs::path file = Database::FileIn(_folder);
    if (!IsKept() || !fs::exists(_folder)) return _folder;
    const std::vector<Copy> copies = Copies();

    bool isWhole = true;
    std::int64_t newestSave = 0;
    if (fs::exists(file)) {
        try {
            Database probe(_folder);
            isWhole = probe.IsWhole();
            if (isWhole) newestSave = NewestSaveIn(probe);
        } catch (const StorageFailure&) {
            throw;
        } catch (const std::runtime_error&) {
            isWhole = false;
        }
    }
    // Every copy is made after the log has gone into the file, so a whole database falls behind its copies only when
    // its file was emptied or lost. Times are not compared: a clock set back would make newer saves look older.
    const bool isBehind = newestSave == 0 && !copies.empty();
    if (isWhole && !isBehind) return _folder;

    const fs::path aside = SetAsideFiles();
    std::optional<std::int64_t> madeAt;
    try {
        madeAt = PutBackNewestWholeCopy(newestSave);
    } catch (...) {
        // A disk that cannot take the copy leaves the database as it was found.
        PutBack(aside);
        throw;
    }
    if (!madeAt && isWhole) {
        PutBack(aside);
        return _folder;
    }
    Note({madeAt.value_or(0), aside});
    return _folder;
}

void Keeper::AfterStart(Database& database) {
    if (IsKept()) MakeCopyIfDue(database);
}

// The save is on the disk already, in the log, so a checkpoint that fails costs nothing but a line.
void Keeper::AfterSave(Database& database) {
    if (!IsKept()) return;
    try {
        database.Checkpoint();
    } catch (const StorageFailure& failure) {
        _report(failure.what());
    }
    MakeCopyIfDue(database);
}

void Keeper::AtEnd(Database& database) {
    if (!IsKept()) return;
    try {
        database.Checkpoint(/*empty=*/true);
    } catch (const std::runtime_error& failure) {
        _report(failure.what());
    }
    MakeCopyIfDue(database);
}

bool Keeper::MendIfDamaged(Database& database) {
    if (!IsKept() || database.IsWhole()) return false;
    std::optional<std::int64_t> madeAt;
    fs::path aside;
    database.Reopen([&] {
        aside = SetAsideFiles();
        try {
            madeAt = PutBackNewestWholeCopy(0);
        } catch (...) {
            PutBack(aside);
            throw;
        }
    });
    // With no copy to put back, it starts again empty rather than be written into while damaged.
    CarryTokens(database, aside);
    Note({madeAt.value_or(0), aside});
    return true;
}

// The database is whole, else it would not be open, but a file replaced, or emptied while the copies were not, may
// have lost the player. What stands is set aside only if a copy is put in its place.
bool Keeper::PutBackCopyHolding(Database& database, const std::string& user) {
    if (!IsKept() || HoldsAccount(database, user)) return false;
    std::optional<std::int64_t> madeAt;
    fs::path aside;
    database.Reopen([&] {
        aside = SetAsideFiles();
        try {
            madeAt = PutBackNewestWholeCopy(0, user);
        } catch (...) {
            PutBack(aside);
            throw;
        }
        if (!madeAt) PutBack(aside);
    });
    if (madeAt) Note({*madeAt, aside, /*ForSignIn=*/true});
    return madeAt.has_value();
}

// A copy is read in a folder of its own, so that opening it leaves the copy as it was made.
std::optional<std::int64_t> Keeper::CopyReadingOtherwise(Database& database, const std::string& user,
                                                         const std::string& section) {
    if (!IsKept()) return std::nullopt;
    const std::optional<std::string> unreadable = SectionIn(database, user, section);
    const std::int64_t newestSave = NewestSaveIn(database);
    const fs::path reading = _folder / "copies" / "reading";
    std::optional<std::int64_t> found;
    for (const Copy& copy : Copies()) {
        if (copy.NewestSave > newestSave) continue;
        fs::remove_all(reading);
        fs::create_directories(reading);
        fs::copy_file(copy.File, Database::FileIn(reading));
        try {
            Database probe(reading);
            if (probe.IsWhole() && HoldsAccount(probe, user) && SectionIn(probe, user, section) != unreadable) {
                found = copy.MadeAt;
                break;
            }
        } catch (const StorageFailure&) {
            fs::remove_all(reading);
            throw;
        } catch (const std::runtime_error&) {
        }
    }
    fs::remove_all(reading);
    return found;
}

bool Keeper::PutBackCopyMadeAt(Database& database, std::int64_t madeAt) {
    if (!IsKept()) return false;
    const std::vector<Copy> copies = Copies();
    const auto copy = std::ranges::find(copies, madeAt, &Copy::MadeAt);
    if (copy == copies.end()) return false;
    fs::path aside;
    database.Reopen([&] {
        aside = SetAsideFiles();
        try {
            fs::copy_file(copy->File, Database::FileIn(_folder));
        } catch (...) {
            PutBack(aside);
            throw;
        }
    });
    CarryTokens(database, aside);
    _report("The server's database was set aside in " + aside.string() + ", and the copy made at " +
            std::to_string(madeAt) + " put in its place, as the player chose");
    return true;
}

std::optional<StorageRepair> Keeper::TakeRepair() {
    const std::scoped_lock lock(_repairGuard);
    return std::exchange(_repair, std::nullopt);
}

std::vector<Keeper::Copy> Keeper::Copies() const {
    std::vector<Copy> copies;
    std::error_code missing;
    for (const fs::directory_entry& entry : fs::directory_iterator(_folder / "copies", missing)) {
        if (const auto times = TimesInName(entry.path().filename().string()))
            copies.push_back({entry.path(), times->first, times->second});
    }
    std::ranges::sort(copies, std::greater(), &Copy::MadeAt);
    return copies;
}

fs::path Keeper::SetAsideFiles() {
    const fs::path file = Database::FileIn(_folder);
    const fs::path aside = _folder / ("damaged-" + std::to_string(_clock()));
    fs::create_directories(aside);
    for (const char* suffix : FileSuffixes) {
        const fs::path kept = WithSuffix(file, suffix);
        if (fs::exists(kept)) fs::rename(kept, aside / kept.filename());
    }
    return aside;
}

void Keeper::PutBack(const fs::path& aside) {
    const fs::path file = Database::FileIn(_folder);
    RemoveWithItsLog(file);
    for (const char* suffix : FileSuffixes) {
        const fs::path kept = aside / WithSuffix(file, suffix).filename();
        if (fs::exists(kept)) fs::rename(kept, WithSuffix(file, suffix));
    }
    fs::remove(aside);
}

// A copy that fails the check is left where it is, for whoever wants to look at it. One that holds no newer save than
// `newerThan`, or not the account `holding` when it names one, would bring nothing back.
std::optional<std::int64_t> Keeper::PutBackNewestWholeCopy(std::int64_t newerThan, const std::string& holding) {
    const fs::path file = Database::FileIn(_folder);
    for (const Copy& copy : Copies()) {
        if (copy.NewestSave <= newerThan) break;
        fs::copy_file(copy.File, file, fs::copy_options::overwrite_existing);
        if (IsWholeIn(_folder, holding)) return copy.MadeAt;
        RemoveWithItsLog(file);
    }
    return std::nullopt;
}

// A copy is made in a file of its own and named only once it is complete, so that a copy cut short is never taken
// for one. A copy that cannot be made leaves the save as it is.
void Keeper::MakeCopy(Database& database) {
    const fs::path folder = _folder / "copies";
    const fs::path making = folder / "making.db";
    try {
        if (!database.IsWhole()) return _report("The server's database fails its check, and is not copied");
        const std::int64_t newestSave = NewestSaveIn(database);
        if (newestSave == 0) return;
        fs::create_directories(folder);
        RemoveWithItsLog(making);
        database.CopyTo(making);
        const std::string name = "copy-" + std::to_string(_clock()) + "-" + std::to_string(newestSave) + ".db";
        fs::rename(making, folder / name);
        const std::vector<Copy> copies = Copies();
        for (std::size_t old = CopiesKept; old < copies.size(); ++old) fs::remove(copies[old].File);
    } catch (const std::exception& failure) {
        RemoveWithItsLog(making);
        _report(std::string("No copy of the server's database was made: ") + failure.what());
    }
}

void Keeper::MakeCopyIfDue(Database& database) {
    const std::vector<Copy> copies = Copies();
    if (copies.empty() || _clock() - copies.front().MadeAt >= CopyEveryMilliseconds) MakeCopy(database);
}

void Keeper::Note(StorageRepair repair) {
    _report("The server's database was set aside in " + repair.SetAside.string() +
            (repair.CopyMadeAt ? ", and the copy made at " + std::to_string(repair.CopyMadeAt) + " put in its place"
                               : ", and no copy of it was whole"));
    const std::scoped_lock lock(_repairGuard);
    _repair = std::move(repair);
}

} // namespace vallowyn::server

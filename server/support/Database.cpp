/*
 * Runs SQL on one SQLite connection and turns its result codes into exceptions. First and Run go
 * through All, which has Prepare fetch and bind a kept statement, steps it to its end, copies the
 * rows out and resets it for its next use. Check throws on a bad result, asking StorageProblem
 * whether the disk is to blame before it calls the file damaged. Kept statements belong to the
 * connection and must be gone before it closes. The system's errno is saved right after a SQLite
 * call, as later calls may overwrite it.
 */
#include "server/support/Database.h"

#include <cerrno>
#include <stdexcept>

#include <sqlite3.h>
#include <unistd.h>

namespace vallowyn::server {
namespace {

// How long a statement waits for another connection's lock before it fails with SQLITE_BUSY.
constexpr int BusyTimeoutMilliseconds = 5000;

// A commit has reached the disk when it returns.
constexpr Sql Durability = "PRAGMA journal_mode = WAL; PRAGMA synchronous = FULL;";

// Times are Unix milliseconds. E-mail addresses and tokens are kept as digests only.
constexpr Sql Schema = R"(
    BEGIN IMMEDIATE;
    CREATE TABLE IF NOT EXISTS accounts(email PRIMARY KEY, user, salt, rounds, password) WITHOUT ROWID;
    CREATE TABLE IF NOT EXISTS tokens(digest PRIMARY KEY, kind, user, expires_at) WITHOUT ROWID;
    CREATE TABLE IF NOT EXISTS sections(user, context, key, text, created_at, saved_at, UNIQUE(user, context, key));
    CREATE TABLE IF NOT EXISTS tree(path PRIMARY KEY, json) WITHOUT ROWID;
    CREATE TABLE IF NOT EXISTS numbers(name PRIMARY KEY, value) WITHOUT ROWID;
    CREATE TABLE IF NOT EXISTS scores(board, user, cohort, capacity, name, profile, score, UNIQUE(board, user));
    CREATE TABLE IF NOT EXISTS head_starts(context, user, amount, claimed, PRIMARY KEY(context, user)) WITHOUT ROWID;
    CREATE TABLE IF NOT EXISTS planters(user PRIMARY KEY, id) WITHOUT ROWID;
    CREATE TABLE IF NOT EXISTS plantings(ordinal INTEGER PRIMARY KEY, user, ordered_at);
    CREATE TABLE IF NOT EXISTS planting_claims(user, site, claimed_at, PRIMARY KEY(user, site)) WITHOUT ROWID;
    COMMIT;
)";

// SQLite tells a full disk from others only when the system said ENOSPC, and a file over the size limit is as full.
// The reason why a file cannot be opened is often lost on the way, so the folder itself is asked.
std::optional<StorageFailure::Reason> StorageProblem(int result, int systemError, const std::filesystem::path& file) {
    // An extended code holds its primary code in the lowest byte: 778, SQLITE_IOERR_WRITE, becomes
    // 10, SQLITE_IOERR.
    const int primary = result & 0xff;
    if (primary != SQLITE_FULL && primary != SQLITE_IOERR && primary != SQLITE_READONLY && primary != SQLITE_CANTOPEN)
        return std::nullopt;
    if (primary == SQLITE_FULL || systemError == ENOSPC || systemError == EFBIG || systemError == EDQUOT)
        return StorageFailure::Reason::DiskFull;
    if (systemError == EROFS || systemError == EACCES || systemError == EPERM) return StorageFailure::Reason::ReadOnly;
    // For ":memory:" the parent path is empty, so access fails with ENOENT and no disk problem is
    // reported.
    if (::access(file.parent_path().c_str(), W_OK) != 0 && (errno == EROFS || errno == EACCES))
        return StorageFailure::Reason::ReadOnly;
    return std::nullopt;
}

} // namespace

Database::Database(const std::filesystem::path& folder) {
    // The result is true only when a folder was made, so the permissions of one that already stood
    // are left alone.
    if (!folder.empty() && std::filesystem::create_directories(folder))
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all);

    // An absolute path lets Reopen find the same file even after the working directory has
    // changed.
    _file = folder.empty() ? ":memory:" : std::filesystem::absolute(FileIn(folder)).string();
    Open();
}

std::filesystem::path Database::FileIn(const std::filesystem::path& folder) {
    return folder / "server.db";
}

void Database::Open() {
    sqlite3* connection = nullptr;
    errno = 0;
    const int opened = sqlite3_open(_file.c_str(), &connection);
    const int systemError = errno;
    // Even a failed open can hand back a connection. It must be closed, and Check reads its
    // message, so it is owned before the check.
    _connection.reset(connection);
    Check(opened, systemError);

    sqlite3_busy_timeout(connection, BusyTimeoutMilliseconds);
    // The journal mode cannot change inside the schema's transaction, so this goes first. The
    // synchronous setting is not stored in the file and is made anew at each opening.
    RunScript(Durability);
    RunScript(Schema);
}

void Database::Reopen(const std::function<void()>& whileClosed) {
    // SQLite refuses to close a connection that still has statements, so they are finalized first.
    // Prepare builds them again on demand.
    _statements.clear();
    _connection.reset();
    try {
        whileClosed();
    } catch (...) {
        // The caller gets the error of `whileClosed` with the database open again, unless opening
        // fails too and throws its own.
        Open();
        throw;
    }
    Open();
}

// A disk that is full or read-only says nothing of the file, and is no reason to set it aside.
bool Database::IsWhole() {
    try {
        const std::vector<Row> findings = All("PRAGMA quick_check");
        return findings.size() == 1 && findings.front().Text(0) == "ok";
    } catch (const StorageFailure&) {
        // A StorageFailure is a runtime_error as well, so without this earlier handler a full disk
        // would read as a damaged file.
        throw;
    } catch (const std::runtime_error&) {
        return false;
    }
}

void Database::Checkpoint(bool empty) {
    errno = 0;
    // Truncating waits for others up to the busy timeout; a passive checkpoint moves what it can
    // without waiting.
    const int mode = empty ? SQLITE_CHECKPOINT_TRUNCATE : SQLITE_CHECKPOINT_PASSIVE;
    const int result = sqlite3_wal_checkpoint_v2(_connection.get(), nullptr, mode, nullptr, nullptr);
    // A reader that stands in the way is no failure: the next checkpoint goes on from there.
    if (result != SQLITE_BUSY && result != SQLITE_LOCKED) Check(result, errno);
}

void Database::CopyTo(const std::filesystem::path& file) {
    sqlite3* copy = nullptr;
    errno = 0;
    int result = sqlite3_open(file.c_str(), &copy);
    const std::unique_ptr<sqlite3, Release> closeCopy(copy);
    if (result == SQLITE_OK) {
        // The backup reads through the open connection, so commits that are still only in the log
        // reach the copy too.
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", _connection.get(), "main");
        if (!backup) {
            result = sqlite3_errcode(copy);
        } else {
            // One step copies everything at once, so that no write of this connection can come between.
            sqlite3_backup_step(backup, -1);
            result = sqlite3_backup_finish(backup);
        }
    }
    const int systemError = errno;
    if (result == SQLITE_OK) return;
    // Check would name the wrong file and read the wrong connection. Here the copy's own folder is
    // asked, and an unexplained I/O error does not count as damage to the database.
    if (const auto problem = StorageProblem(result, systemError, file)) {
        throw StorageFailure(*problem, "The copy " + file.string() + " of the server's database cannot be written");
    }
    throw std::runtime_error("The copy " + file.string() +
                             " of the server's database failed: " + (copy ? sqlite3_errmsg(copy) : "out of memory"));
}

std::vector<Row> Database::All(Sql sql, Parameters parameters) {
    sqlite3_stmt* statement = Prepare(sql, parameters);
    std::vector<Row> rows;
    int stepped = SQLITE_ROW;
    errno = 0;
    while ((stepped = sqlite3_step(statement)) == SQLITE_ROW) {
        auto& cells = rows.emplace_back()._cells;
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            Row::Cell& cell = cells.emplace_back();
            if (sqlite3_column_type(statement, column) == SQLITE_TEXT) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
                // SQLite's text lasts only until the next step, so it is copied, by length, which
                // keeps zero bytes inside it. A text cell leaves its numbers at 0, even for "12".
                cell.Text.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
            } else {
                cell.Integer = sqlite3_column_int64(statement, column);
                cell.Real = sqlite3_column_double(statement, column);
            }
        }
    }
    // What the system said is lost by the calls that follow, such as a rollback. Resetting reports the error, if one
    // ended the steps.
    const int systemError = stepped == SQLITE_DONE ? 0 : errno;
    Check(sqlite3_reset(statement), systemError);
    return rows;
}

std::optional<Row> Database::First(Sql sql, Parameters parameters) {
    // All rows are fetched before the first is taken, so a query that may match many needs its own
    // LIMIT.
    std::vector<Row> rows = All(sql, parameters);
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front());
}

int Database::Run(Sql sql, Parameters parameters) {
    All(sql, parameters);
    // SQLite counts for the latest INSERT, UPDATE or DELETE, so the number means nothing after
    // other statements.
    return sqlite3_changes(_connection.get());
}

sqlite3_stmt* Database::Prepare(Sql sql, Parameters parameters) {
    // The key is the literal's address, not its words; equal SQL at two addresses is prepared
    // twice. If preparing throws, the empty entry stays and the next call tries again.
    auto& kept = _statements[sql.Text];
    if (!kept) {
        sqlite3_stmt* prepared = nullptr;
        Check(sqlite3_prepare_v2(_connection.get(), sql.Text, -1, &prepared, nullptr));
        kept.reset(prepared);
    }

    int index = 0;
    for (const auto& parameter : parameters) {
        ++index;
        // SQLITE_STATIC makes SQLite keep the pointer, so the text must outlive the steps in All.
        // A null pointer would bind NULL, hence "" for an empty view. Resetting keeps old
        // bindings, so each call must pass every parameter.
        if (const auto* text = std::get_if<std::string_view>(&parameter))
            Check(sqlite3_bind_text64(kept.get(), index, text->empty() ? "" : text->data(), text->size(), SQLITE_STATIC,
                                      SQLITE_UTF8));
        else if (const auto* real = std::get_if<double>(&parameter))
            Check(sqlite3_bind_double(kept.get(), index, *real));
        else
            Check(sqlite3_bind_int64(kept.get(), index, std::get<std::int64_t>(parameter)));
    }
    return kept.get();
}

void Database::RunScript(Sql script) {
    errno = 0;
    const int result = sqlite3_exec(_connection.get(), script.Text, nullptr, nullptr, nullptr);
    Check(result, errno);
}

void Database::Check(int result, int systemError) const {
    if (result == SQLITE_OK) return;
    sqlite3* connection = _connection.get();
    // The caller's errno is preferred, as it was saved closest to the failure; 0 means it has
    // none.
    const int reason = systemError ? systemError : sqlite3_system_errno(connection);
    if (const auto problem = StorageProblem(result, reason, _file)) {
        const char* what =
            *problem == StorageFailure::Reason::DiskFull ? "the disk is full" : "it cannot be written to";
        throw StorageFailure(*problem,
                             std::string("The server's database cannot be saved, as ") + what + " (" + _file + ")");
    }
    const int primary = result & 0xff;
    // An I/O error gets here only when StorageProblem found no cause: with ENOSPC it has already
    // become a StorageFailure, while EIO in a writable folder counts as damage.
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_IOERR)
        throw DamagedStorage("The server's database " + _file + " is damaged: " + sqlite3_errmsg(connection));
    throw std::runtime_error("The server's database " + _file + " failed: " + sqlite3_errmsg(connection));
}

void Database::Release::operator()(sqlite3* connection) const {
    sqlite3_close(connection);
}

void Database::Release::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

Database::Transaction::Transaction(Database& database) : _database(database) {
    // Takes the write lock at once, so a later write need not compete for it. SQLite does not nest
    // BEGIN: a second Transaction on this database throws here.
    _database.Run("BEGIN IMMEDIATE");
}

Database::Transaction::~Transaction() {
    sqlite3* connection = _database._connection.get();
    // Autocommit is back on after a commit, or when SQLite rolled back by itself. Run could throw,
    // which a destructor must not, so the result is ignored.
    if (!sqlite3_get_autocommit(connection)) sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Database::Transaction::Commit() {
    _database.Run("COMMIT");
}

} // namespace vallowyn::server

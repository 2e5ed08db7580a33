#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace vallowyn::server {

// One row of a query's result. NULL reads as 0 or as the empty text.
class Row {
public:
    const std::string& Text(std::size_t column) const { return _cells.at(column).Text; }
    std::int64_t Integer(std::size_t column) const { return _cells.at(column).Integer; }
    double Real(std::size_t column) const { return _cells.at(column).Real; }

private:
    friend class Database;

    struct Cell {
        std::string Text;
        std::int64_t Integer = 0;
        double Real = 0;
    };
    std::vector<Cell> _cells;
};

// SQL that is fixed when the program is compiled, so that outside input can only ever be a bound parameter.
struct Sql {
    consteval Sql(const char* text) : Text(text) {}

    const char* Text;
};

// The database's file could not be written. The message names the file, in words fit for whoever looks after the disk.
class StorageFailure : public std::runtime_error {
public:
    enum class Reason { DiskFull, ReadOnly };

    StorageFailure(Reason reason, const std::string& message) : std::runtime_error(message), Why(reason) {}

    Reason Why;
};

// The database's file is damaged, or the disk failed under it: what it holds can no longer be trusted.
class DamagedStorage : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The server's SQLite database, with its tables in place. Every failure is a std::runtime_error, one of the disk that
// the server can do nothing about a StorageFailure, and one that may have come of a damaged file DamagedStorage.
class Database {
public:
    using Parameters = std::initializer_list<std::variant<std::int64_t, double, std::string_view>>;

    // Opens the database in `folder`, making both if need be. Without a folder it lives in memory.
    explicit Database(const std::filesystem::path& folder);

    // "server.db" in `folder`.
    static std::filesystem::path FileIn(const std::filesystem::path& folder);

    // Closes the file, lets `whileClosed` change what lies on the disk, and opens it again.
    void Reopen(const std::function<void()>& whileClosed);
    // Whether every page and index of the file reads as it should. A file that cannot even be read is not whole; a
    // disk that fails under the check throws a StorageFailure.
    bool IsWhole();
    // Moves what the log holds into the database's file, as far as no reader stands in the way; `empty` waits for
    // readers and empties the log as well.
    void Checkpoint(bool empty = false);
    // Writes the whole database, as one transaction sees it, into a new file at `file`.
    void CopyTo(const std::filesystem::path& file);

    std::vector<Row> All(Sql sql, Parameters parameters = {});
    std::optional<Row> First(Sql sql, Parameters parameters = {});

    // Returns how many rows the statement changed.
    int Run(Sql sql, Parameters parameters = {});

    // Takes back everything that is done in its lifetime, unless it is committed.
    class Transaction {
    public:
        explicit Transaction(Database& database);
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        ~Transaction();

        void Commit();

    private:
        Database& _database;
    };

private:
    struct Release {
        void operator()(sqlite3* connection) const;
        void operator()(sqlite3_stmt* statement) const;
    };

    void Open();
    sqlite3_stmt* Prepare(Sql sql, Parameters parameters);
    void RunScript(Sql script);
    // The system's error, if known, tells a full disk from a broken one.
    void Check(int result, int systemError = 0) const;

    std::string _file;
    std::unique_ptr<sqlite3, Release> _connection;
    std::unordered_map<const char*, std::unique_ptr<sqlite3_stmt, Release>> _statements;
};

} // namespace vallowyn::server

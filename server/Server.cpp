/*
 * Answers requests against one database and one tree, and keeps the storage in order around them.
 * Handle finds the route, lets it prepare slow work in a first transaction, runs that work
 * unlocked, and answers in a second transaction; exceptions become status codes there. One mutex
 * lets a single transaction run at a time, and a revision number that moves after a commit wakes
 * those who wait for the tree. With a data folder, a thread of its own has the keeper follow up on
 * saves, under the same mutex.
 */
#include "server/Server.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "server/routes/Router.h"
#include "server/routes/Routes.h"
#include "server/support/Database.h"
#include "server/support/Keeper.h"
#include "server/support/Secrets.h"
#include "server/tree/Neighbours.h"

namespace vallowyn::server {
namespace {

constexpr int InsufficientStorage = 507;

// Milliseconds since the start of 1970 in UTC. It follows the system clock, so it can also step
// back.
std::int64_t SystemTime() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

Settings WithDefaults(Settings settings) {
    // Content, Clock and Random are set from here on and need no check. OnFailure may stay empty,
    // so it is tested before each call.
    if (!settings.Content) settings.Content = std::make_shared<ContentPack>();
    if (!settings.Clock) settings.Clock = SystemTime;
    if (!settings.Random) settings.Random = SecureRandom;
    return settings;
}

void SetUpOnFirstStart(World& world) {
    // The marker is written in the same transaction as the rest, so a first start that fails
    // partway is not taken for done. Neighbours turned on after the first start are not settled
    // here.
    if (world.Recall("firstStart")) return;
    world.Remember("firstStart", world.Now);
    world.Nodes.Write({"maintenance", "Status"}, "Active");
    world.Nodes.Write({"clientVersions", "Active"}, Json::array({"*"}));
    OpenSeason(world);
    if (world.Setup.Neighbours) SettleNeighbours(world);
}

std::string_view Header(const Request& request, std::string_view name) {
    // The first header of that name counts, in any case of letters. The view points into the
    // request and must not outlive it.
    for (const auto& [key, value] : request.Headers)
        if (EqualIgnoringCase(key, name)) return value;
    return {};
}

std::string Authenticate(World& world, const Request& request, Access access) {
    // An empty user id stands for a caller who was not asked to sign in.
    if (access == Access::Anyone) return {};
    auto user = access == Access::Planter ? UserOfPlanter(world, Header(request, "x-tvl-auth"))
                                          : UserOfToken(world, Header(request, "x-client-auth"));
    if (!user) throw Refusal(Refused::Unauthorized, "InvalidAuth");
    return *std::move(user);
}

// What the game sends every few seconds, and after which the log goes into the database's file.
bool IsSave(const Request& request) {
    return request.Method == "POST" && request.Path == "/game/player";
}

Response ErrorEnvelope(const std::string& code) {
    return Bare({{"ResponseCode", "Error"}, {"ErrorCode", code}});
}

} // namespace

class Server::Implementation {
public:
    // Setup is declared before the keeper, so Report can already be called while Prepare runs. The
    // first transaction and AfterStart come before the thread, so nothing competes with them for
    // the database.
    explicit Implementation(Settings settings)
        : Setup(WithDefaults(std::move(settings))),
          _keeper(Setup.DataFolder, Setup.Clock, [this](const std::string& why) { Report(why); }),
          _database(_keeper.Prepare()), _tree(_database) {
        Transact(SetUpOnFirstStart);
        _keeper.AfterStart(_database);
        // A database in memory has nothing to keep.
        if (!Setup.DataFolder.empty()) _keeping = std::thread([this] { KeepAfterSaves(); });
    }

    // The thread is joined before Mutex is taken: it may be in AfterSave waiting for that mutex,
    // and joining with it held would hang. Saves noted but not yet followed up are left to AtEnd.
    ~Implementation() {
        {
            const std::scoped_lock lock(_keepingGuard);
            _isEnding = true;
        }
        _keepingWork.notify_all();
        if (_keeping.joinable()) _keeping.join();
        const std::scoped_lock lock(Mutex);
        _keeper.AtEnd(_database);
    }

    // The save's answer does not wait for the log to reach the database's file: that follows on a thread of its own.
    void NoteSave() {
        // Without the thread nothing is counted, so both counters stay 0 and Settle returns at
        // once.
        if (!_keeping.joinable()) return;
        {
            const std::scoped_lock lock(_keepingGuard);
            ++_savesNoted;
        }
        _keepingWork.notify_all();
    }

    void Settle() {
        std::unique_lock lock(_keepingGuard);
        // The counters meet even when AfterSave has reported a failure, so a return means that the
        // follow-up was tried, not that it succeeded.
        _keepingWork.wait(lock, [this] { return _savesKept == _savesNoted; });
    }

    void Report(const std::string& why) const {
        // Some callers hold Mutex here, which cannot be locked twice by one thread, so OnFailure
        // must not call back into the server. It can be called from several threads.
        if (Setup.OnFailure) Setup.OnFailure(why);
    }

    // A checkpoint that meets damage has the database mended, though the save before it stands.
    void KeepAfterSaves() {
        std::unique_lock lock(_keepingGuard);
        while (true) {
            _keepingWork.wait(lock, [this] { return _isEnding || _savesKept != _savesNoted; });
            if (_isEnding) return;
            // Saves that arrive during the work are not covered by it. If 1 is noted here and two
            // more follow, _savesKept becomes 1 while _savesNoted is 3, and the next round covers
            // both at once.
            const std::uint64_t noted = _savesNoted;
            // Let go during the work, so that NoteSave does not hold up a request until the
            // checkpoint is done.
            lock.unlock();
            AfterSave();
            lock.lock();
            _savesKept = noted;
            // Settle waits on the same condition as this thread, hence notify_all.
            _keepingWork.notify_all();
        }
    }

    void AfterSave() {
        const std::scoped_lock lock(Mutex);
        // An exception that left the thread's function would end the program, so each is reported
        // here. Mend would lock Mutex a second time, hence the variant for a lock already held.
        try {
            _keeper.AfterSave(_database);
        } catch (const DamagedStorage& failure) {
            Report(failure.what());
            MendWhileLocked();
        } catch (const std::exception& failure) {
            Report(failure.what());
        }
    }

    // True if the database was damaged, and has been replaced.
    bool Mend() {
        const std::scoped_lock lock(Mutex);
        return MendWhileLocked();
    }

    Keeper& Keeping() { return _keeper; }

    // A disk that fails under these leaves the save as it was, and the player with the dialog that asked.
    bool PutBackCopyHolding(const std::string& userId) {
        return Keep([&] { return _keeper.PutBackCopyHolding(_database, userId); }, false);
    }

    std::optional<std::int64_t> CopyReadingOtherwise(const std::string& userId, const std::string& section) {
        // Result is deduced from the fallback, so the empty optional is spelled with its full
        // type; std::nullopt would make that the return type.
        return Keep([&] { return _keeper.CopyReadingOtherwise(_database, userId, section); },
                    std::optional<std::int64_t>());
    }

    bool PutBackCopyMadeAt(std::int64_t madeAt) {
        return Keep([&] { return _keeper.PutBackCopyMadeAt(_database, madeAt); }, false);
    }

    template <class Work, class Result>
    Result Keep(const Work& work, Result otherwise) {
        // Takes the lock but opens no transaction and does not move the revision. A failure is
        // reported and answered with the fallback.
        const std::scoped_lock lock(Mutex);
        try {
            return work();
        } catch (const std::exception& failure) {
            Report(failure.what());
            return otherwise;
        }
    }

    // Does the work alone and in one transaction. Listeners hear of it only once it is on the disk.
    void Transact(const std::function<void(World&)>& work) {
        const std::scoped_lock lock(Mutex);
        // The clock is read once, so everything in one transaction sees the same time. The work
        // must not call Transact itself, as the mutex is already held.
        World world{Setup, _database, _tree, Setup.Clock(), _signIns};
        Database::Transaction transaction(_database);
        work(world);
        // If the work throws, neither the commit nor the move of the revision is reached. The
        // transaction is declared after the lock, so it ends before the lock is released.
        transaction.Commit();
        if (_tree.TakeWritten()) MoveRevision();
    }

    void MoveRevision() {
        // Call this with Mutex held. WaitForTree checks the revision under the same mutex, so a
        // move cannot slip in between its check and its sleep.
        ++Revision;
        RevisionMoved.notify_all();
    }

    // The route's slow work, if it has any, done outside the lock.
    Json Prepare(const Request& request, const Match& match) {
        if (!match.Target.Prepare) return {};
        Preparation work;
        // Only the choice of the work happens under the lock. The call and the world are gone when
        // the work runs, so it must own whatever it uses. A route may also choose none, which
        // gives null.
        Transact([&](World& world) {
            Call call = Open(world, request, match);
            work = match.Target.Prepare(call);
        });
        return work ? work() : Json();
    }

    Response Answer(World& world, const Request& request, const Match& match, Json prepared) {
        Call call = Open(world, request, match);
        if (match.Target.Callers == Access::Player) {
            // The shutout is tested first, so an interruption stays in store until the player is
            // let in again. extract removes it, so it is told once. Both answers are returned
            // rather than thrown, so the transaction still commits.
            if (IsShutOut(world, call.User)) return ErrorEnvelope("HardMaintenance");
            if (const auto interruption = Interruptions.extract(call.User)) return ErrorEnvelope(interruption.mapped());
        }
        call.Prepared = std::move(prepared);
        return match.Target.Answer(call);
    }

    const Settings Setup;
    // Guards the database, the tree, the sign-in throttle and Interruptions, and goes with
    // RevisionMoved.
    std::mutex Mutex;
    // Atomic, so that TreeRevision can read it without the mutex; it is changed only with the
    // mutex held.
    std::atomic<std::uint64_t> Revision = 0;
    std::condition_variable RevisionMoved;
    std::map<std::string, std::string> Interruptions; // Error codes by user id.

private:
    static Call Open(World& world, const Request& request, const Match& match) {
        // The caller is checked before the size, and the size before the body is parsed, so an
        // unknown caller with a huge body hears InvalidAuth. A body of exactly MaxBody bytes
        // passes. Routes that prepare go through this twice, as the world may change between the
        // two transactions.
        std::string user = Authenticate(world, request, match.Target.Callers);
        Require(request.Body.size() <= match.Target.MaxBody, Refused::TooLarge, "BodyTooLarge");
        return {world, std::move(user), match.Arguments, ParseBody(request.Body), request.Origin};
    }

    bool MendWhileLocked() {
        try {
            // A failed repair counts as none, and Handle then answers 500 instead of telling the
            // game to load anew.
            return _keeper.MendIfDamaged(_database);
        } catch (const std::exception& failure) {
            Report(failure.what());
            return false;
        }
    }

    Keeper _keeper;
    Database _database;
    Tree _tree;
    Throttle _signIns;

    // Guards the two counters and _isEnding. It is never held together with Mutex, so there is no
    // order of locking to keep.
    std::mutex _keepingGuard;
    std::condition_variable _keepingWork;
    std::uint64_t _savesNoted = 0;
    std::uint64_t _savesKept = 0;
    bool _isEnding = false;
    std::thread _keeping; // last, so that it starts once everything it uses is there
};

Server::Server(Settings settings) : _implementation(std::make_unique<Implementation>(std::move(settings))) {}

Server::~Server() = default;

Response Server::Handle(const Request& request) {
    try {
        const Match match = FindRoute(request);
        Json prepared = _implementation->Prepare(request, match);
        Response response;
        _implementation->Transact(
            [&](World& world) { response = _implementation->Answer(world, request, match, std::move(prepared)); });
        // Noted only after Transact has returned, so the save is committed by the time the
        // keeper's thread hears of it.
        if (IsSave(request) && response.Status == 200) _implementation->NoteSave();
        return response;
    } catch (const Refusal& refusal) {
        return {static_cast<int>(refusal.Status), refusal.what(), "text/plain"};
    } catch (const StorageFailure& failure) {
        // The game tells the player why their progress is not saved; where the file lies is for this machine alone.
        if (const auto& report = _implementation->Setup.OnFailure) report(failure.what());
        // Any reason other than a full disk is answered as ReadOnlyStorage.
        const bool isFull = failure.Why == StorageFailure::Reason::DiskFull;
        return {InsufficientStorage, isFull ? "DiskFull" : "ReadOnlyStorage", "text/plain"};
    } catch (const DamagedStorage& failure) {
        // Nothing more is written into a damaged file. The game hears that its save was replaced, and loads it anew.
        _implementation->Report(failure.what());
        // Leaving Transact has released the mutex, so Mend can lock it.
        if (_implementation->Mend()) return {InsufficientStorage, "DamagedStorage", "text/plain"};
        return {500, "InternalError", "text/plain"};
    } catch (const std::exception& failure) {
        if (const auto& report = _implementation->Setup.OnFailure) report(failure.what());
        return {500, "InternalError", "text/plain"};
    }
}

std::uint64_t Server::TreeRevision() const {
    // Read this before Handle, not after. If it is 7 and a write makes it 8 while the request
    // finds nothing new, WaitForTree(7) returns at once; a number read afterwards would sleep
    // through that write.
    return _implementation->Revision;
}

bool Server::WaitForTree(std::uint64_t seen, std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(_implementation->Mutex);
    // The mutex is released during the wait, so other requests go on. The result is false if the
    // deadline passes with the revision still the same.
    return _implementation->RevisionMoved.wait_until(lock, deadline, [&] { return TreeRevision() != seen; });
}

void Server::WakeListeners() {
    const std::scoped_lock lock(_implementation->Mutex);
    // Waiters go back to sleep unless the revision differs, so a bare notification would not do.
    // It moves here although nothing was written, and they ask again.
    _implementation->MoveRevision();
}

std::string Server::ReadTree(std::string_view path) {
    std::string json;
    _implementation->Transact([&](World& world) { json = Dump(world.Nodes.Read(ParsePath(path))); });
    return json;
}

void Server::WriteTree(std::string_view path, std::string_view json) {
    // The JSON is parsed before Write is entered, so malformed text throws with nothing written.
    // Outside Handle, such exceptions reach the caller.
    _implementation->Transact([&](World& world) { world.Nodes.Write(ParsePath(path), Json::parse(json)); });
}

std::map<std::string, std::string> Server::ReadSave(const std::string& userId) {
    std::map<std::string, std::string> sections;
    _implementation->Transact([&](World& world) {
        // A section is named by its context and key, as in "main/items". A user without sections
        // gets an empty map.
        for (const Row& row : world.Db.All("SELECT context || '/' || key, text FROM sections WHERE user = ?", {userId}))
            sections[row.Text(0)] = row.Text(1);
    });
    return sections;
}

void Server::SendToInbox(const std::string& userId, std::string_view itemJson) {
    _implementation->Transact([&](World& world) { Deliver(world, userId, Json::parse(itemJson)); });
}

void Server::SetMaintenance(Maintenance mode, const std::vector<std::string>& allowedUserIds) {
    const char* status = mode == Maintenance::Hard   ? "HardMaintenance"
                         : mode == Maintenance::Soft ? "SoftMaintenance"
                                                     : "Active";
    // Both nodes change in one transaction, so no request sees the new mode with the old list of
    // users. Off writes null in place of the list.
    _implementation->Transact([&](World& world) {
        world.Nodes.Write({"maintenance", "Status"}, status);
        world.Nodes.Write({"maintenance", "AllowedUIDs"}, mode == Maintenance::Off ? Json() : Json(allowedUserIds));
    });
}

void Server::Settle() {
    _implementation->Settle();
}

std::optional<StorageRepair> Server::TakeStorageRepair() {
    return _implementation->Keeping().TakeRepair();
}

bool Server::PutBackCopyHolding(const std::string& userId) {
    return _implementation->PutBackCopyHolding(userId);
}

std::optional<std::int64_t> Server::CopyReadingOtherwise(const std::string& userId, const std::string& section) {
    return _implementation->CopyReadingOtherwise(userId, section);
}

bool Server::PutBackCopyMadeAt(std::int64_t madeAt) {
    return _implementation->PutBackCopyMadeAt(madeAt);
}

void Server::InterruptPlayer(const std::string& userId, std::string errorCode) {
    const std::scoped_lock lock(_implementation->Mutex);
    // A second code replaces one that the player has not heard yet. Codes are held in memory only
    // and do not survive a restart.
    _implementation->Interruptions[userId] = std::move(errorCode);
}

} // namespace vallowyn::server

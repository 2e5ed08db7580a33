/*
 * Declares a database front that works on raw JSON text and overrides most of its raw operations
 * privately, so that callers reach them through the interface. Its own state is a borrowed
 * database and a map of listener scopes.
 */
#pragma once

#include <map>
#include <string>

#include "base/async/Owned.h"
#include "contracts/backend/IRealtimeDatabaseAPI.h"

namespace vallowyn {

// Reads and writes the hosted database, and keeps the one listener of each path.
class RealtimeDatabaseAPI final : public Scope, public IRealtimeDatabaseAPI {
public:
    explicit RealtimeDatabaseAPI(IRealtimeDatabase& db);

    Task<std::optional<std::string>> GetRaw(std::string path) override;
    Task<bool> Unset(std::string path) override;
    Task<bool> Increment(std::string path, int count, int defaultIfNotFound) override;

    // Erasing the entry destroys its scope, which ends the listener. A path without an entry is
    // left alone.
    void ClearReference(const std::string& path) override { _listeners.erase(path); }
    void ClearAllReferences() override { _listeners.clear(); }

private:
    Task<RealtimeValue> ReadRaw(std::string path, RealtimeQuery query) override;
    Task<bool> SetRaw(std::string path, std::string json) override;
    Task<bool> PushRaw(std::string path, std::string json) override;
    Task<RealtimeValue> ListenToValue(const Scope& owner, std::string path, JsonHandler onUpdate) override;
    Task<> BindToValue(const Scope& owner, std::string path, JsonHandler onUpdate) override;
    Task<RealtimeValue> ListenToChildren(const Scope& owner, std::string path,
                                         RealtimeListeners<const std::string&> listeners) override;
    const Scope& CallScope() const override { return *this; }
    void LogFailure(std::exception_ptr failure) const override;
    void LogFailedWrite(const std::string& path, const std::string& value, std::exception_ptr failure) const override;

    // BindToValue keeps the returned lifetime to learn, after its read, whether its own listener
    // is still in place.
    Lifetime ReplaceListener(const Scope& owner, const std::string& path, RealtimeHandlers handlers);
    Task<bool> Succeeds(Task<> write);

    // Borrowed, so the database has to outlive this object.
    IRealtimeDatabase& _db;
    // The key is the path alone, so a second owner that listens to the same path takes it over
    // from the first.
    std::map<std::string, Owned<Scope>> _listeners;
};

} // namespace vallowyn

#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "backend/save/PersistUserDataCommand.h"
#include "contracts/backend/IUserDataCache.h"

namespace vallowyn {

class IDialog;

class IServerAPI;
class IStoredSettings;

// Keeps the player's save on the server up to date: every ten seconds, when the game loses focus or quits, and on
// demand.
//
// Three rules keep it from ever making things worse. One upload runs at a time, so the newest is the last to arrive.
// Nothing is uploaded while the services hold another context's data than the one it would be filed under. And a
// section counts as saved only once the server has said so.
class UserDataCache final : public Scope, public IUserDataCache {
public:
    // The dialog tells the player when saving pauses for a disk that cannot take it, and when it resumes.
    UserDataCache(IServerAPI& serverAPI, IStoredSettings& settings, IDialog* dialog = nullptr);

    void AddSection(IPersistableService& service) override;
    void AddInitializableService(IInitializable& initializable) override;

    void SetCurrentGameContext(const std::string& context) override;
    Task<bool> LoadPlayerData(std::optional<UserDataResponse> playerData) override;
    void UnloadPlayerData() override;

    void Persist(std::function<void()> onOk = {}, std::function<void(const std::string&)> onError = {},
                 bool force = false) override;
    void PersistAfterUploads() override;
    Task<> DisablePersistence(PersistStoppedBy caller) override;
    void EnablePersistence(PersistStoppedBy caller) override { _persistStoppedBy &= ~caller; }

    SaveSnapshot GetDataForPersistence(bool includeUnchanged) override;
    void HoldSection(const IPersistableService& service, std::string text) override;
    void ReleaseSection(const IPersistableService& service) override { _heldSections.erase(SectionNameOf(service)); }
    bool IsHeld(const IPersistableService& service) const override {
        return _heldSections.contains(SectionNameOf(service));
    }

    // Sets what the server is known to hold. A section without a hash is uploaded by the next save.
    void UpdateLastHashes(OrderedMap<std::string, std::string> newHashes) { _lastSavedHashes = std::move(newHashes); }

    bool IsStopped() const override { return _persistStoppedBy != PersistStoppedBy::None; }
    bool IsFlushing() const override { return _flushes > 0; }
    bool IsPersisting() const override { return !_uploads.empty(); }
    bool IsPlayerDataLoaded() const override;
    bool CanPersist() const override { return _playerDataLoaded && !IsStopped() && !IsFlushing() && !IsPersisting(); }
    std::optional<std::string> LastSaveProblem() const override { return _lastSaveProblem; }
    std::int64_t PlayerCreatedAt() const override { return _playerCreatedAt; }
    std::int64_t LastPersistedAt() const override;

    void DebugClearData() override;
    void DebugOverwriteState(const std::string& playerData) override;

private:
    friend class PersistUserDataCommand;

    using OnError = std::function<void(const std::string&)>;

    std::string GroupOf(const IPersistableService& service) const;
    std::string SectionNameOf(const IPersistableService& service) const;
    // One line with the hash of each section as the server holds it, to set beside the lines of the saves before.
    void LogLoadedSave(const UserDataResponse& save) const;
    Task<> LoadSection(IPersistableService& service, JsonValue stored, std::map<std::string, std::string> inContexts);
    std::map<std::string, std::string> SectionsInContexts(const IPersistableService& service,
                                                          const UserDataResponse& save) const;
    std::optional<std::string> FoldedSection(const IPersistableService& service, const std::string& name,
                                             const std::map<std::string, std::string>& inContexts) const;
    Task<> SaveNewPlayer();

    void OnQuit();
    Task<> ForceSaveOnceLoaded(std::function<void()> onOk, OnError onError);
    void StartUpload(PersistUserDataCommand::Mode mode, std::function<void()> onOk, OnError onError);
    Task<> ClearOnServer();

    // An upload keeps its place in the queue until it ends.
    void EnqueueUpload(const Scope& upload);
    bool IsTurnOf(const Scope& upload) const { return _uploads.front() == &upload; }
    void MarkInDoubt(const SaveSnapshot& snapshot);

    IServerAPI& _serverAPI;
    IStoredSettings& _settings;
    IDialog* _dialog;
    OrderedMap<std::string, IPersistableService*> _persistableServices;
    std::vector<IInitializable*> _initializables;
    SubscriptionGroup _autosave{*this};

    OrderedMap<std::string, std::string> _lastSavedHashes; // by section name
    // By section name: a held text belongs to the context it was held in, and is saved only under that context.
    std::map<std::string, std::string> _heldSections;
    std::deque<const Scope*> _uploads;
    std::string _currentContext;
    PersistStoppedBy _persistStoppedBy = PersistStoppedBy::None;
    int _flushes = 0;
    std::int64_t _playerCreatedAt = 0;
    std::optional<std::int64_t> _lastPersistedAt;
    std::optional<std::string> _lastSaveProblem;
    bool _isPausedByStorage = false; // whether the player was told that saving is paused

    // Whether the services hold the current context's data, and whether the server knows the player as well.
    bool _sectionsLoaded = false;
    bool _playerDataLoaded = false;
};

} // namespace vallowyn

#include "backend/save/UserDataCache.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "backend/save/ClearUserDataCommand.h"
#include "backend/save/CryptoHelper.h"
#include "backend/save/SaveNotices.h"
#include "backend/server/HttpFailure.h"
#include "base/Log.h"
#include "base/async/Coroutine.h"
#include "base/async/Waits.h"
#include "base/reactive/MessageBroker.h"
#include "contracts/backend/IBackendManager.h"
#include "contracts/backend/IGameContextManager.h"
#include "contracts/backend/IRealtimeDatabaseAPI.h"
#include "contracts/backend/SaveFailures.h"
#include "contracts/backend/ServerContext.h"
#include "contracts/ui/AppEvents.h"
#include "core/commands/CombinedCommand.h"
#include "core/logging/Logger.h"
#include "core/staticdata/StaticDataContext.h"
#include "core/tags/TagEvent.h"
#include "core/tags/Tags.h"
#include "core/time/TimeHelper.h"
#include "sdk/StoredSettings.h"

namespace vallowyn {
namespace {

constexpr Logger UserDataCacheLog("UserDataCache");

constexpr double AutosaveSeconds = 10;
constexpr double CacheFlushTimeoutSeconds = 10;
constexpr double FirstSaveTimeoutSeconds = 5;
constexpr double ContextLoadTimeoutSeconds = 61;

// Stands in for the hash of a section that the server may or may not have taken. It equals no real hash.
constexpr const char* HashInDoubt = "?";

void PublishTag(TagEvent event) {
    MessageBroker::Default().Publish(TagsReported(event));
}

// A server that cannot write its disk says so, and the player hears it in words they can act on.
struct StorageProblem {
    std::string Reason;
    bool IsDiskFull = false;
    bool IsDamage = false; // the store has mended itself, and tells the player so on its own
};

std::optional<StorageProblem> StorageProblemIn(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const HttpFailure& refusal) {
        if (refusal.Response.Body == "DiskFull")
            return StorageProblem{"Could not save your progress: the disk is full.", true};
        if (refusal.Response.Body == "ReadOnlyStorage")
            return StorageProblem{"Could not save your progress: the disk cannot be written to."};
        if (refusal.Response.Body == "DamagedStorage")
            return StorageProblem{"Could not save your progress: the save was damaged.", false, true};
    } catch (...) {
    }
    return std::nullopt;
}

UnreadableSaveException UnreadableSection(const std::string& name, const std::exception& failure) {
    return UnreadableSaveException(fmt::format("The save's section {} cannot be read: {}", name, failure.what()), name);
}

} // namespace

UserDataCache::UserDataCache(IServerAPI& serverAPI, IStoredSettings& settings, IDialog* dialog)
    : _serverAPI(serverAPI), _settings(settings), _dialog(dialog) {
    Every(_autosave, AutosaveSeconds, [this] { Persist(); });

    MessageBroker& broker = MessageBroker::Default();
    broker.Subscribe<AppFocusChangedEvent>(_autosave, [this](const AppFocusChangedEvent& event) {
        if (!event.Focused) PersistAfterUploads();
    });
    broker.Subscribe<AppQuitEvent>(_autosave, [this] { OnQuit(); });
}

void UserDataCache::AddSection(IPersistableService& service) {
    const std::string key = service.GetPersistenceKey();
    if (!_persistableServices.emplace(key, &service).second) {
        throw std::logic_error("The save already has a section with the key " + key + ".");
    }
}

void UserDataCache::AddInitializableService(IInitializable& initializable) {
    _initializables.push_back(&initializable);
}

void UserDataCache::SetCurrentGameContext(const std::string& context) {
    _currentContext = context;
    _sectionsLoaded = false;
}

std::string UserDataCache::GroupOf(const IPersistableService& service) const {
    return service.IsContextualData() ? _currentContext : StaticData::SharedContext;
}

std::string UserDataCache::SectionNameOf(const IPersistableService& service) const {
    return GroupOf(service) + "/" + service.GetPersistenceKey();
}

Task<bool> UserDataCache::LoadPlayerData(std::optional<UserDataResponse> playerData) {
    const bool isNewPlayer = !playerData;
    const UserDataResponse save = std::move(playerData).value_or(UserDataResponse());
    _playerCreatedAt = save.CreatedAt >= 1 ? save.CreatedAt : TimeHelper::CurrentUTCTimeInSeconds();
    _sectionsLoaded = false;

    LogLoadedSave(save);

    // The lists are copied because the player can be unloaded during any of these waits.
    for (const auto& [key, service] : OrderedMap(_persistableServices)) {
        co_await LoadSection(*service, save.Data[GroupOf(*service)][key], SectionsInContexts(*service, save));
    }
    for (IPersistableService* service : _persistableServices.Values()) co_await service->PostLoadUserData();
    _sectionsLoaded = true;
    for (IInitializable* initializable : std::vector(_initializables)) co_await initializable->Initialize();

    if (isNewPlayer) {
        co_await SaveNewPlayer();
    } else {
        _playerDataLoaded = true;
    }
    co_return true;
}

void UserDataCache::LogLoadedSave(const UserDataResponse& save) const {
    OrderedMap<std::string, std::string> sections;
    OrderedMap<std::string, std::string> hashes;
    for (const auto& [key, service] : _persistableServices) {
        const std::string name = SectionNameOf(*service);
        const JsonValue& stored = save.Data[GroupOf(*service)][key];
        sections[name] = "";
        if (!stored.IsNull()) hashes[name] = CryptoHelper::GenerateHash(stored.ToString());
    }
    UserDataCacheLog.Info("The save loaded: {}", CryptoHelper::DescribeHashes(sections, hashes));
}

// A held text is what the section is meant to be, whether or not an upload has carried it yet.
Task<> UserDataCache::LoadSection(IPersistableService& service, JsonValue stored,
                                  std::map<std::string, std::string> inContexts) {
    const std::string name = SectionNameOf(service);
    if (const auto held = _heldSections.find(name); held != _heldSections.end()) {
        const std::string text = held->second;
        _heldSections.erase(held);
        _lastSavedHashes.erase(name);
        co_await service.LoadUserData(text);
        co_return;
    }
    // A section that contexts used to keep apart is folded into the shared one, which is then sent as new.
    std::optional<std::string> folded;
    if (stored.IsNull() && !inContexts.empty()) folded = FoldedSection(service, name, inContexts);
    if (folded) {
        co_await service.LoadUserData(*folded);
        _lastSavedHashes.erase(name);
        co_return;
    }
    if (stored.IsNull()) {
        co_await service.CreateDefaultUserData();
        _lastSavedHashes.erase(name);
        co_return;
    }

    // A section that cannot be read stops the load. Its name goes with the failure, so that a report of the error
    // says which part of the save broke.
    try {
        co_await service.LoadUserData(stored.ToString());
    } catch (const OperationCancelled&) {
        throw;
    } catch (const std::exception& failure) {
        throw UnreadableSection(name, failure);
    }
    // The hash is of the service's own text, so a section that it merely writes differently is not sent back.
    if (!service.ManagedData()) _lastSavedHashes[name] = CryptoHelper::GenerateHash(service.GetDataForPersistence());
}

// The texts under a shared section's key that the contexts of the save hold, by context.
std::map<std::string, std::string> UserDataCache::SectionsInContexts(const IPersistableService& service,
                                                                     const UserDataResponse& save) const {
    std::map<std::string, std::string> found;
    if (service.IsContextualData() || !save.Data.IsObject()) return found;
    for (const auto& [group, sections] : save.Data.AsObject()) {
        const JsonValue& stored = sections[service.GetPersistenceKey()];
        if (group != StaticData::SharedContext && !stored.IsNull()) found.emplace(group, stored.ToString());
    }
    return found;
}

std::optional<std::string> UserDataCache::FoldedSection(const IPersistableService& service, const std::string& name,
                                                        const std::map<std::string, std::string>& inContexts) const {
    try {
        return service.FoldContextSections(inContexts);
    } catch (const std::exception& failure) {
        throw UnreadableSection(name, failure);
    }
}

// The game starts even if this fails: the next save sends the same sections again.
Task<> UserDataCache::SaveNewPlayer() {
    Persist(
        {}, [](const std::string& error) { UserDataCacheLog.Error("Failed to persist player data: {}", error); },
        /*force=*/true);
    if (!co_await WaitUntil([this] { return _playerDataLoaded; }, FirstSaveTimeoutSeconds)) {
        UserDataCacheLog.Error("Timed out waiting for user data to persist: {}.", OperationCancelled().what());
    }
}

void UserDataCache::UnloadPlayerData() {
    _playerDataLoaded = false;
    _sectionsLoaded = false;
    _flushes = 0;
    _autosave.EndScope();
    _persistableServices.clear();
    _heldSections.clear();
    if (auto* contexts = ServiceLocator::Get<IGameContextManager>()) contexts->Clear();
}

SaveSnapshot UserDataCache::GetDataForPersistence(bool includeUnchanged) {
    SaveSnapshot snapshot;
    if (_currentContext.empty() || !_sectionsLoaded) return snapshot;

    for (IPersistableService* service : _persistableServices.Values()) {
        if (service->ManagedData()) continue;

        const std::string name = SectionNameOf(*service);
        const auto held = _heldSections.find(name);
        std::string text = held != _heldSections.end() ? held->second : service->GetDataForPersistence();
        const std::string& hash = snapshot.Hashes[name] = CryptoHelper::GenerateHash(text);
        if (includeUnchanged || hash != _lastSavedHashes.ValueOr(name)) snapshot.Sections[name] = std::move(text);
    }
    return snapshot;
}

void UserDataCache::HoldSection(const IPersistableService& service, std::string text) {
    _heldSections.insert_or_assign(SectionNameOf(service), std::move(text));
}

void UserDataCache::Persist(std::function<void()> onOk, OnError onError, bool force) {
    if (force) {
        ForceSaveOnceLoaded(std::move(onOk), std::move(onError)).Detach();
    } else if (IsStopped() || IsFlushing() || IsPersisting()) {
        if (onOk) onOk();
    } else {
        StartUpload(PersistUserDataCommand::Mode::UnlessStopped, std::move(onOk), std::move(onError));
    }
}

Task<> UserDataCache::ForceSaveOnceLoaded(std::function<void()> onOk, OnError onError) {
    const auto isNotSwitching = [this] { return _sectionsLoaded || _currentContext.empty(); };
    if (co_await WaitUntil(isNotSwitching, ContextLoadTimeoutSeconds)) {
        StartUpload(PersistUserDataCommand::Mode::Forced, std::move(onOk), std::move(onError));
    } else if (onError) {
        onError("The context " + _currentContext + " is not loaded.");
    }
}

void UserDataCache::PersistAfterUploads() {
    if (_sectionsLoaded && !IsStopped() && !IsFlushing()) {
        StartUpload(PersistUserDataCommand::Mode::UnlessStopped, {}, {});
    }
}

void UserDataCache::OnQuit() {
    PersistAfterUploads();

    auto* backend = ServiceLocator::Get<IBackendManager>();
    if (backend && backend->Database()) backend->Database()->ClearAllReferences();
}

void UserDataCache::StartUpload(PersistUserDataCommand::Mode mode, std::function<void()> onOk, OnError onError) {
    const auto succeed = [this, onOk = std::move(onOk)] {
        _lastPersistedAt = TimeHelper::CurrentUTCTimeInSeconds();
        _lastSaveProblem.reset();
        if (std::exchange(_isPausedByStorage, false)) TellSavingResumed(_dialog);
        if (_sectionsLoaded) _playerDataLoaded = true;
        if (onOk) onOk();
        PublishTag(TagEvent::SavedGameSuccess);
    };
    // The failure is logged and told even once the cache has gone; only the cache's own note is guarded. The player
    // hears once that saving is paused, and not again until it has resumed.
    const auto note = Guard([this](std::string reason, std::optional<StorageProblem> problem) {
        _lastSaveProblem = std::move(reason);
        // The server's save is no longer the one that the game holds, which loads it anew.
        if (problem && problem->IsDamage) _persistStoppedBy |= PersistStoppedBy::Maintenance;
        if (problem && !problem->IsDamage && !std::exchange(_isPausedByStorage, true))
            TellSavingPaused(_dialog, problem->IsDiskFull);
    });
    const auto fail = [onError = std::move(onError), note](std::exception_ptr failure) {
        const std::optional<StorageProblem> storageProblem = StorageProblemIn(failure);
        const std::string reason = storageProblem ? storageProblem->Reason : MessageOf(failure);
        if (storageProblem) {
            UserDataCacheLog.Error(reason);
        } else {
            UserDataCacheLog.Error("Failed to persist user data cache: {}", reason);
        }
        note(reason, storageProblem);
        if (onError) onError(reason);
        PublishTag(TagEvent::SavedGameError);
    };
    std::make_shared<PersistUserDataCommand>(*this, _serverAPI, mode)->IfOk(Guard(succeed)).IfError(fail).Execute();
}

void UserDataCache::EnqueueUpload(const Scope& upload) {
    _uploads.push_back(&upload);
    upload.AtScopeEnd(Guard([this, &upload] { std::erase(_uploads, &upload); }));
}

// If the reply gets lost, the server may hold these texts. Were a section then to change back, its old hash would
// say that there is nothing to send.
void UserDataCache::MarkInDoubt(const SaveSnapshot& snapshot) {
    for (const auto& [name, text] : snapshot.Sections) _lastSavedHashes[name] = HashInDoubt;
}

Task<> UserDataCache::DisablePersistence(PersistStoppedBy caller) {
    _persistStoppedBy |= caller;
    ++_flushes;
    const bool isIdle = co_await WaitUntil([this] { return !IsPersisting(); }, CacheFlushTimeoutSeconds);
    if (_flushes > 0) --_flushes;
    if (!isIdle) throw OperationCancelled();
}

bool UserDataCache::IsPlayerDataLoaded() const {
    return _playerDataLoaded && _sectionsLoaded && !HasFlag(_persistStoppedBy, PersistStoppedBy::ContextLoader);
}

std::int64_t UserDataCache::LastPersistedAt() const {
    return _lastPersistedAt.value_or(TimeHelper::CurrentUTCTimeInSeconds());
}

void UserDataCache::DebugClearData() {
    // Saving never resumes, whether or not the clearing works.
    ++_flushes;
    ClearOnServer().Detach();
}

Task<> UserDataCache::ClearOnServer() {
    // An upload that arrived after the clearing would bring half of the old player back.
    co_await WaitUntil([this] { return !IsPersisting(); });

    const auto forgetAndQuit = [this] {
        for (const char* key : {"SavingEnabled", "IdleTutorialCompleted",
                                IGameContextManager::SocialTutorialCompletedKey, "NarrativeDisabled"}) {
            _settings.DeleteKey(key);
        }
        _settings.Save();
        ServerContext::Instance().ForceDisconnect(/*reloadOnly=*/false);
    };
    CombinedCommand::Of({std::make_shared<ClearUserDataCommand>(_serverAPI)})
        ->IfOk(Guard(forgetAndQuit))
        .IfError([](std::exception_ptr failure) {
            UserDataCacheLog.Error("Failed to clear user data cache: {}", MessageOf(failure));
        })
        .Execute();
}

void UserDataCache::DebugOverwriteState(const std::string& playerData) {
    _settings.SetString(DebugOverwriteUserDataKey, playerData);
    _settings.Save();
    ServerContext::Instance().ForceDisconnect(/*reloadOnly=*/false);
}

} // namespace vallowyn

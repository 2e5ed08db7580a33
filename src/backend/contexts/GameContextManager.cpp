/*
 * Fills the table of contexts at login and later moves the game from one context to another.
 * SetContext merely notes the target and starts the scene transition; the loading happens when
 * LoadDataWithContext is called, which runs SwitchTo and turns ordinary exceptions into a logged
 * false. SwitchTo loads static data before user data and reports the time each step took. Both
 * loaders work on the shared StaticData and UserDataCache objects, which this class refers to but
 * does not own.
 */
#include "backend/contexts/GameContextManager.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>

#include "backend/save/UserDataCache.h"
#include "backend/staticdata/StaticDataManager.h"
#include "backend/telemetry/Report.h"
#include "contracts/backend/DeveloperSave.h"
#include "contracts/backend/IServerAPI.h"
#include "contracts/backend/SaveFailures.h"
#include "contracts/ui/ISceneFlow.h"
#include "core/config/GameConfig.h"
#include "core/logging/Logger.h"
#include "core/tags/TagEvent.h"
#include "sdk/StoredSettings.h"

namespace vallowyn {
namespace {

constexpr Logger GameContextManagerLog("GameContextManager");

void ReportStep(TagEvent event, ElapsedTime elapsed, const std::string& context) {
    ReportIfSignedIn(event, {{"Elapsed", elapsed.Milliseconds()}, {"Context", context}});
}

} // namespace

GameContextManager::GameContextManager(IServerAPI& serverAPI, StaticDataManager& staticDataManager,
                                       UserDataCache& userDataCache, StaticData& staticData, ISceneFlow& sceneFlow,
                                       IStoredSettings& settings)
    : _serverAPI(serverAPI), _staticDataManager(staticDataManager), _userDataCache(userDataCache),
      _staticData(staticData), _sceneFlow(sceneFlow), _settings(settings) {}

Task<bool> GameContextManager::Init() {
    try {
        const auto contexts = co_await _staticDataManager.GetGameContexts();
        // A reply without contexts, a context without a definition and a key that is known already
        // take the same way out: the catch below logs the reason and the task yields false.
        if (!contexts) throw std::runtime_error("The login was refused");

        for (const auto& [key, definition] : *contexts) {
            if (!definition) throw std::runtime_error("The context " + key + " has no definition");
            if (!_staticData.Contexts.emplace(key, std::make_shared<StaticDataContext>(definition)).second) {
                throw std::runtime_error("The context " + key + " is known already");
            }
        }
        co_return true;
    } catch (const std::exception& failure) {
        GameContextManagerLog.Error("Failed to initialize game context: {}.", failure.what());
        co_return false;
    }
}

void GameContextManager::RegisterStaticDataService(IStaticDataService& staticDataService) {
    _staticDataServices.push_back(&staticDataService);
}

// DefaultContext is an alias and not a key to look up: it is replaced by the key of an entry whose
// definition is marked as default. Any other name is taken as it comes and first checked when its
// data is looked up.
void GameContextManager::SetContext(const std::string& context, const TransitionOptions& transitionOptions) {
    if (context == DefaultContext) {
        const auto isDefault = [](const auto& entry) { return entry.second->Definition()->IsDefaultContext; };
        const auto found = std::ranges::find_if(_staticData.Contexts, isDefault);
        if (found != _staticData.Contexts.end()) _contextToSwitchTo = found->first;
    } else {
        _contextToSwitchTo = context;
    }
    _sceneFlow.TransitTo(GameScene::ContextChange, {}, transitionOptions);
}

Task<bool> GameContextManager::LoadDataWithContext() {
    if (_currentContext == _contextToSwitchTo) co_return true;

    try {
        co_return co_await SwitchTo(_contextToSwitchTo);
    } catch (const UnreadableSaveException&) {
        // The player hears of it as what it is, not as a lost connection; and the game goes no further.
        throw;
    } catch (const std::exception& failure) {
        GameContextManagerLog.Error(failure.what());
        co_return false;
    }
}

Task<bool> GameContextManager::SwitchTo(std::string context) {
    // Saving stops before the current context changes, so that the old context's data is not
    // written under the new one's name. The EnablePersistence call below has to name the same
    // PersistStoppedBy reason.
    co_await _userDataCache.DisablePersistence(PersistStoppedBy::ContextLoader);
    _currentContext = context;
    _userDataCache.SetCurrentGameContext(context);

    // The timer starts when it is constructed, so it belongs directly before the step that it
    // measures.
    const ElapsedTime staticDataTime;
    if (!co_await LoadStaticData(context)) co_return false;
    ReportStep(TagEvent::StaticDataLoaded, staticDataTime, context);

    const ElapsedTime userDataTime;
    if (!co_await LoadUserData(context)) co_return false;
    ReportStep(TagEvent::UserDataLoaded, userDataTime, context);

    _userDataCache.EnablePersistence(PersistStoppedBy::ContextLoader);
    _contextToSwitchTo.clear();
    co_return true;
}

Task<bool> GameContextManager::LoadStaticData(std::string context) {
    const std::shared_ptr<StaticDataContext> data = _staticData.Contexts.ValueOr(context);
    const std::shared_ptr<StaticDataContext> shared = _staticData.Contexts.ValueOr(StaticData::SharedContext);
    // Both the context and the shared one must be known. The log names the requested context when
    // that is missing, even if the shared one is missing too, and the shared one when it alone is
    // absent.
    if (!data || !shared) {
        GameContextManagerLog.Error("Fatal error, could not find context {}.",
                                    data ? StaticData::SharedContext : context);
        co_return false;
    }
    // Data that was initialized by an earlier visit is used again without a download. The services
    // below are still given it, since until now they held another context's data.
    if (!data->IsInitialized()) {
        if (!co_await _staticDataManager.RefreshContextData(shared, data)) co_return false;
    }

    // Walks over a copy of the list, because a service that registers another one or causes a
    // Clear while it loads would invalidate the iterators of the original.
    for (IStaticDataService* service : std::vector(_staticDataServices)) service->LoadStaticData(*data);
    co_return true;
}

Task<bool> GameContextManager::LoadUserData(std::string context) {
    const std::string developerSave = _settings.GetString(IUserDataCache::DebugOverwriteUserDataKey).value_or("");
    // The production environment ignores a stored developer's save. Elsewhere it is tried first,
    // and a false result falls through to the download from the server.
    if (!developerSave.empty() && GameConfig::Get().ServerEnvironment != ServerEnvironmentId::Prod) {
        if (co_await LoadDeveloperSave(developerSave, context)) co_return true;
    }

    const ElapsedTime downloadTime;
    // The download has a timer of its own, so its event covers the request alone, while
    // UserDataLoaded in SwitchTo also includes putting the data into the cache.
    auto reply = co_await _serverAPI.GetUserData({context});
    if (reply.HasError()) co_return false;
    ReportStep(TagEvent::UserDataDownloaded, downloadTime, context);

    co_await _userDataCache.LoadPlayerData(std::move(reply.Response));
    co_return true;
}

// A save that would not load is dropped, and the server's is loaded in its place.
Task<bool> GameContextManager::LoadDeveloperSave(std::string json, std::string context) {
    // The key is deleted and saved before the text is even read. A save that breaks the load is
    // thus tried once and does not come back at the next start.
    _settings.DeleteKey(IUserDataCache::DebugOverwriteUserDataKey);
    _settings.Save();
    DeveloperSave developerSave = DeveloperSave::Read(json, context);
    if (!developerSave.Save) {
        GameContextManagerLog.Error("The developer's save is not loaded: {}", developerSave.Problem);
        co_return false;
    }
    if (!co_await _userDataCache.LoadPlayerData(std::move(developerSave.Save))) co_return true;

    // The server has none of it. Uploading only what changes later would mix two players in one save, and the
    // developer may quit before the next autosave.
    _userDataCache.UpdateLastHashes({});
    // The upload is not awaited: the context counts as loaded whether or not it succeeds, and an
    // error is merely logged.
    _userDataCache.Persist(
        {},
        [](const std::string& error) {
            GameContextManagerLog.Error("The developer's save was not uploaded: {}", error);
        },
        /*force=*/true);
    co_return true;
}

std::vector<std::string> GameContextManager::GetContexts() const {
    return _staticData.Contexts.Keys();
}

// Throws std::out_of_range for an unknown key, an empty one included unless a context is stored
// under it. The reference points into an object held by the table and is good for as long as that
// object lives.
StaticDataContext& GameContextManager::GetTargetContext(std::string_view contextKey) {
    const auto* context = _staticData.Contexts.Find(contextKey);
    if (!context) throw std::out_of_range(fmt::format("There is no game context \"{}\".", contextKey));
    return **context;
}

bool GameContextManager::IsSocialTutorialCompleted() const {
    // Nothing but a stored 1 counts as completed, which is the value that CompleteSocialTutorial
    // writes.
    return _settings.GetInt(SocialTutorialCompletedKey) == 1;
}

void GameContextManager::CompleteSocialTutorial() {
    _settings.SetInt(SocialTutorialCompletedKey, 1);
    _settings.Save();
}

} // namespace vallowyn

/*
 * Declares the manager that notes which context is wanted, loads it and answers which one is
 * current. Two strings carry its state, the current key and the target key, and the lookups of
 * static data go through one or the other.
 */
#pragma once

#include <string>
#include <vector>

#include "contracts/backend/IGameContextManager.h"

namespace vallowyn {

class ISceneFlow;
class IServerAPI;
class IStoredSettings;
class StaticDataManager;
class UserDataCache;
struct StaticData;

// Switches the game to a context: first its static data, then the player's save, with saving stopped throughout. A
// switch that fails leaves saving stopped, so that half-loaded services are never saved.
class GameContextManager final : public Scope, public IGameContextManager {
public:
    GameContextManager(IServerAPI& serverAPI, StaticDataManager& staticDataManager, UserDataCache& userDataCache,
                       StaticData& staticData, ISceneFlow& sceneFlow, IStoredSettings& settings);

    Task<bool> Init() override;
    void RegisterStaticDataService(IStaticDataService& staticDataService) override;
    // Forgets the registered services without destroying them, so they have to register again
    // before a later switch can reach them.
    void Clear() override { _staticDataServices.clear(); }

    const std::string& CurrentContext() const override { return _currentContext; }
    void SetContext(const std::string& context, const TransitionOptions& transitionOptions) override;
    Task<bool> LoadDataWithContext() override;

    std::vector<std::string> GetContexts() const override;
    StaticDataContext& GetCurrentContext() override { return GetTargetContext(_currentContext); }
    StaticDataContext& GetTargetContext() override { return GetTargetContext(_contextToSwitchTo); }
    StaticDataContext& GetTargetContext(std::string_view contextKey) override;

    bool IsSocialTutorialCompleted() const override;
    void CompleteSocialTutorial() override;

private:
    // These coroutines take their strings by value. SwitchTo is called with _contextToSwitchTo,
    // which it clears itself and which SetContext may change while it is suspended.
    Task<bool> SwitchTo(std::string context);
    Task<bool> LoadStaticData(std::string context);
    Task<bool> LoadUserData(std::string context);
    Task<bool> LoadDeveloperSave(std::string json, std::string context);

    IServerAPI& _serverAPI;
    StaticDataManager& _staticDataManager;
    UserDataCache& _userDataCache;
    StaticData& _staticData;
    ISceneFlow& _sceneFlow;
    IStoredSettings& _settings;
    // Borrowed pointers: a registered service must stay alive until Clear or until the last switch
    // is over.
    std::vector<IStaticDataService*> _staticDataServices;
    // Set early in a switch, before its data has loaded.
    std::string _currentContext;
    // Emptied when a switch has succeeded, and kept when one fails.
    std::string _contextToSwitchTo;
};

} // namespace vallowyn

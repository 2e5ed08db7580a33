/*
 * Declares the owner of the player model, which others read through GetPlayer and change through
 * the XP and level methods. Set-up takes several steps: construction, RegisterDependencies,
 * LoadStaticData, then either LoadUserData or CreateDefaultUserData. The model pointer is never
 * null, but the services it wakes on a level up are null until they are registered.
 */
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "base/async/Scope.h"
#include "contracts/progression/IContextualPlayerService.h"

namespace vallowyn {

class IAnimalService;
class IMergeService;
class IPlantableService;
class IRewardService;
class ISetPieceService;
class ITaskChainService;
class TelemetryAPI;
struct ConfigurationDefinition;

// Owns the player's level and XP in this game context, and wakes the services whose gates a new level may open.
class ContextualPlayerService final : public Scope, public IContextualPlayerService {
public:
    ContextualPlayerService(TelemetryAPI& telemetry);
    void RegisterDependencies(IPlantableService& plantables, IRewardService& rewards, ITaskChainService& taskChains,
                              IAnimalService& animals, IMergeService& merge, ISetPieceService& setPieces);

    // Hands out the live model, not a copy, so readers see later changes without asking again.
    std::shared_ptr<ContextualPlayerModel> GetPlayer() const override { return _model; }
    std::string GetPlayerIconPath() const override;

    ServiceResponse<int> GrantXP(int xp, RewardContext context) override;
    ServiceResponse<int> RevokeXP(int xp, RewardContext context) override;
    bool CanLevelUp(const std::shared_ptr<PlayerLevelItem>& nextLevel = nullptr) const override;
    bool LevelUp() override;
    bool ForceLevelUp() override;
    float GetProgressToNextLevel() const override;

    // Returns a copy, which callers may change freely. It isn't const because the first call
    // builds the set.
    std::set<int> GetUnlockedMapSectors(int level) override { return UnlockedMapSectors(level); }
    LevelCameraFocus GetCameraFocusDefinition(int level) override;
    int GetMaximumSectorForCurrentContext() const override { return _maxUnlockableSector; }

    void LoadStaticData(const StaticDataContext& staticData) override;
    std::string GetPersistenceKey() const override { return "contextualPlayer"; }
    Task<> LoadUserData(std::string userDataJson) override;
    Task<> CreateDefaultUserData() override;
    Task<> PostLoadUserData() override { return CompletedTask(); }
    std::string GetDataForPersistence() override;

private:
    void InitPlayerModel(const ContextualPlayerModel& existing);
    std::shared_ptr<PlayerLevelItem> NextLevel() const;
    int RevokeLevels(int xp);
    void ReportMilestone(int level);
    void OpenWhatWaitedForTheLevel();
    void ReportIfLevelUpReady();
    std::set<int>& UnlockedMapSectors(int level);

    TelemetryAPI& _telemetry;
    // Pointers rather than references, as they are filled in only after construction. LevelUp uses
    // them without a null check.
    IPlantableService* _plantables = nullptr;
    IRewardService* _rewards = nullptr;
    ITaskChainService* _taskChains = nullptr;
    IAnimalService* _animals = nullptr;
    IMergeService* _merge = nullptr;
    ISetPieceService* _setPieces = nullptr;

    std::shared_ptr<ConfigurationDefinition> _configuration;
    std::shared_ptr<CameraFocusOnPlayerLevelUpDefinition> _cameraFocus;
    // Derived from _cameraFocus in LoadStaticData, so the two must be replaced together.
    int _maxUnlockableSector = 0;
    std::shared_ptr<ContextualPlayerModel> _model;
    // No value means that the set was not built yet, which differs from an empty set: a first call
    // with level 0 builds one with no sectors.
    std::optional<std::set<int>> _unlockedMapSectors;
};

} // namespace vallowyn

/*
 * Declares the clock that the rest of the game ticks and asks for the time of day. It keeps no
 * time of its own: the queries read the player's record afresh at each call, and fall back to Day
 * in CurrentCycle and NextCycle while the feature is not permitted.
 */
#pragma once

#include <memory>

#include "base/async/Scope.h"
#include "contracts/island/IGameTimeService.h"

namespace vallowyn {

struct ConfigurationDefinition;
class IAllTaskServicesWrapper;
class IContextualPlayerService;
class IGeneratorService;
class IPermissionService;
class IPlantableService;
class IStoreService;
class TelemetryAPI;

// Advances the island's production, and turns day and night, which are kept in the player's record.
class GameTimeService final : public Scope, public IGameTimeService {
public:
    // Must come before any other call, since the methods use these pointers without testing them.
    // The services are not owned and have to outlive the clock.
    void RegisterDependencies(TelemetryAPI& telemetry, IContextualPlayerService& player, IGeneratorService& generators,
                              IPlantableService& plantables, IStoreService& store, IAllTaskServicesWrapper& tasks,
                              IPermissionService& permissions);

    void LoadStaticData(const StaticDataContext& staticData) override;
    void Tick(float deltaTime) override;

    bool IsSunSet() const override;
    bool IsApplicableAtCurrentTime(DayNightCyclePresence dayNightCycle) const override;
    DayNightCyclePresence CurrentCycle() const override;
    DayNightCyclePresence NextCycle() const override;
    // The seconds left until the next turn, not the length of the next cycle.
    float GetNextCycleDurationInSeconds() const override;
    float GetCycleProgress() const override;

    void ChangeDayNightCycle() override;
    void SetDayNight(DayNightCyclePresence cycle, RewardContext context) override;
    const Event<DayNightCyclePresence>& OnDayNightCycleChanged() const override { return _cycleChanged; }

private:
    bool IsDayNightCycleEnabled() const;
    void CountDownCycle(float deltaTime);

    TelemetryAPI* _telemetry = nullptr;
    IContextualPlayerService* _player = nullptr;
    IGeneratorService* _generators = nullptr;
    IPlantableService* _plantables = nullptr;
    IStoreService* _store = nullptr;
    IAllTaskServicesWrapper* _tasks = nullptr;
    IPermissionService* _permissions = nullptr;

    // Empty until LoadStaticData has run; the countdown and the progress both read it.
    std::shared_ptr<ConfigurationDefinition> _configuration;
    Event<DayNightCyclePresence> _cycleChanged;
};

} // namespace vallowyn

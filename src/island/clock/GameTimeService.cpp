/*
 * Passes each tick's seconds to the generators and plantables and then, if the player holds the
 * day and night permission, counts down to the next turn. The present state and the countdown live
 * in the player's record, while the full duration comes from the configuration, so
 * RegisterDependencies and LoadStaticData must both run before a tick can turn the cycle.
 * ChangeDayNightCycle moves on to the next state, and SetDayNight puts the cycle into a given one.
 * Both write the record before they raise the event, so listeners read the new state.
 */
#include "island/clock/GameTimeService.h"

#include "base/reactive/MessageBroker.h"
#include "contracts/economy/IStoreService.h"
#include "contracts/island/IGeneratorService.h"
#include "contracts/island/IPlantableService.h"
#include "contracts/progression/IAllTaskServicesWrapper.h"
#include "contracts/progression/IContextualPlayerService.h"
#include "contracts/progression/IPermissionService.h"
#include "core/staticdata/ConfigurationDefinition.h"
#include "core/staticdata/StaticDataContext.h"
#include "core/tags/TagEvent.h"
#include "core/tags/Tags.h"
#include "core/telemetry/Telemetry.h"

namespace vallowyn {

void GameTimeService::RegisterDependencies(TelemetryAPI& telemetry, IContextualPlayerService& player,
                                           IGeneratorService& generators, IPlantableService& plantables,
                                           IStoreService& store, IAllTaskServicesWrapper& tasks,
                                           IPermissionService& permissions) {
    _telemetry = &telemetry;
    _player = &player;
    _generators = &generators;
    _plantables = &plantables;
    _store = &store;
    _tasks = &tasks;
    _permissions = &permissions;
}

void GameTimeService::LoadStaticData(const StaticDataContext& staticData) {
    _configuration = staticData.GetDefinition<ConfigurationDefinition>();
}

void GameTimeService::Tick(float deltaTime) {
    _generators->Tick(deltaTime);
    _plantables->Tick(deltaTime);
    if (IsDayNightCycleEnabled()) CountDownCycle(deltaTime);
}

void GameTimeService::CountDownCycle(float deltaTime) {
    const auto player = _player->GetPlayer();
    ModelProperty<float>& remaining = player->RemainingTimeToNextCycleInSeconds;
    remaining.Set(remaining.Value() - deltaTime);
    if (remaining.Value() > 0) return;

    // The overrun is dropped, so that the longest absence turns the cycle only once.
    ChangeDayNightCycle();
    // Set after the turn, so a listener to the change event still reads a countdown of zero or
    // less.
    remaining.Set(_configuration->DayNightCycleDurationInSeconds);
}

bool GameTimeService::IsDayNightCycleEnabled() const {
    return _permissions->HasPermission(Feature::DayNight);
}

bool GameTimeService::IsSunSet() const {
    // Whatever is not Day counts as sunset, so a record that holds Both does too.
    return _player->GetPlayer()->DayNightCycle != DayNightCyclePresence::Day;
}

bool GameTimeService::IsApplicableAtCurrentTime(DayNightCyclePresence dayNightCycle) const {
    using enum DayNightCyclePresence;
    if (!IsDayNightCycleEnabled()) return dayNightCycle == Day;
    // After sunset Night and Both apply; by day, Day and Both.
    return dayNightCycle == Both || dayNightCycle == (IsSunSet() ? Night : Day);
}

DayNightCyclePresence GameTimeService::CurrentCycle() const {
    return IsDayNightCycleEnabled() ? _player->GetPlayer()->DayNightCycle : DayNightCyclePresence::Day;
}

DayNightCyclePresence GameTimeService::NextCycle() const {
    return IsDayNightCycleEnabled() && !IsSunSet() ? DayNightCyclePresence::Night : DayNightCyclePresence::Day;
}

float GameTimeService::GetNextCycleDurationInSeconds() const {
    return _player->GetPlayer()->RemainingTimeToNextCycleInSeconds.Value();
}

float GameTimeService::GetCycleProgress() const {
    // With 150 of 600 seconds left this is 0.75. The configured duration must not be zero.
    return 1 - GetNextCycleDurationInSeconds() / _configuration->DayNightCycleDurationInSeconds;
}

void GameTimeService::ChangeDayNightCycle() {
    if (!IsDayNightCycleEnabled()) return;

    // Read before the record is written, because NextCycle works from the state still in it.
    const DayNightCyclePresence cycle = NextCycle();
    _player->GetPlayer()->DayNightCycle = cycle;
    _store->RefreshStore(true);
    _tasks->RefreshAllTasks();
    // Raised last, so that listeners find the store and the tasks already refreshed.
    _cycleChanged.Raise(cycle);
}

void GameTimeService::SetDayNight(DayNightCyclePresence cycle, RewardContext context) {
    const auto player = _player->GetPlayer();
    // Setting the state that already holds reports nothing and raises no event.
    if (player->DayNightCycle == cycle || !IsDayNightCycleEnabled()) return;

    // The countdown is left alone, so the new state lasts for whatever time the old one had left.
    player->DayNightCycle = cycle;
    MessageBroker::Default().Publish(TagsReported(TagEvent::DayNightCycled, {EnumName(cycle)}));
    _telemetry->LogTelemetry(TagEvent::DayNightCycled, {{"cycle", cycle}, {"context", context}});
    _cycleChanged.Raise(cycle);
}

} // namespace vallowyn

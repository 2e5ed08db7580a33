/*
 * Both components subscribe to the clock's day/night signal when they are created. The manager
 * turns its object to an angle, set outright at creation and tweened on later changes, while the
 * listener only fires an animator trigger. Without a clock service neither subscribes, and the
 * object keeps the pose it has.
 */
#include "island_view/daynight/DayNightFollowers.h"

#include "base/reflect/Fields.h"
#include "contracts/island/IGameTimeService.h"
#include "core/services/ServiceLocator.h"

namespace vallowyn {

void DayNightManager::Describe(Fields<DayNightManager>& fields) {
    fields.Field("transitionDurationInSeconds", &DayNightManager::_transitionDurationInSeconds)
        .Field("dayValue", &DayNightManager::_dayValue)
        .Field("nightValue", &DayNightManager::_nightValue);
}

glm::vec3 DayNightManager::GetRotation(DayNightCyclePresence cycle) const {
    // With the default values, an object at (10, 5, 0) gets (10, -30, 0) by day and (10, -180, 0)
    // by night.
    const glm::vec3 now = Object().LocalEulerAngles();
    return {now.x, cycle == DayNightCyclePresence::Day ? _dayValue : _nightValue, now.z};
}

void DayNightManager::OnCreated() {
    auto* clock = ServiceLocator::Get<IGameTimeService>();
    if (!clock) return;
    clock->OnDayNightCycleChanged().Subscribe(*this,
                                              [this](DayNightCyclePresence cycle) { HandleDayTimeChange(cycle); });
    Object().SetLocalEulerAngles(GetRotation(clock->CurrentCycle()));
}

void DayNightManager::HandleDayTimeChange(DayNightCyclePresence cycle) {
    // The turn before is stopped first, so that two tweens never pull the same object towards
    // different angles.
    _turn.Kill();
    _turn = Tween::LocalRotate(Object(), GetRotation(cycle), _transitionDurationInSeconds).Play(*this);
}

void DayNightListener::OnCreated() {
    auto* clock = ServiceLocator::Get<IGameTimeService>();
    if (!clock) return;
    clock->OnDayNightCycleChanged().Subscribe(*this, [this, clock](DayNightCyclePresence) {
        if (auto* animator = Object().GetComponent<Animator>()) {
            animator->SetTrigger(clock->IsSunSet() ? DayToNightTrigger : NightToDayTrigger);
        }
    });
}

} // namespace vallowyn

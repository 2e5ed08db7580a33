#pragma once

#include "base/reactive/Event.h"
#include "contracts/island/DayNightCyclePresence.h"
#include "core/rewards/RewardEnums.h"
#include "core/services/ServiceInterfaces.h"

namespace vallowyn {

// The island's clock: a tick advances the generators, the plantables and then day and night.
// Without the DayNight feature the cycle stands still and reads as Day.
class IGameTimeService : public ITickable, public virtual IStaticDataService {
public:
    // Reads the stored cycle, whether or not the player holds the feature.
    virtual bool IsSunSet() const = 0;
    // Without the feature only Day applies, and Both does not.
    virtual bool IsApplicableAtCurrentTime(DayNightCyclePresence dayNightCycle) const = 0;
    virtual DayNightCyclePresence CurrentCycle() const = 0;
    virtual DayNightCyclePresence NextCycle() const = 0;

    // The seconds until the next turn.
    virtual float GetNextCycleDurationInSeconds() const = 0;
    // 0 just after a turn and 1 at the next.
    virtual float GetCycleProgress() const = 0;

    // Turns day to night or back, and refreshes the store and the tasks. The countdown is left alone.
    virtual void ChangeDayNightCycle() = 0;
    // Sets the cycle for a reward, and refreshes nothing.
    virtual void SetDayNight(DayNightCyclePresence cycle, RewardContext context) = 0;

    // Raised with the new cycle.
    virtual const Event<DayNightCyclePresence>& OnDayNightCycleChanged() const = 0;
};

} // namespace vallowyn

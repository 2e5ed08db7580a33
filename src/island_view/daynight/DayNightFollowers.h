#pragma once

#include <glm/glm.hpp>

#include "contracts/island/DayNightCyclePresence.h"
#include "engine/motion/Animator.h"
#include "engine/motion/Tween.h"

namespace vallowyn {

class IGameTimeService;

// Turns its object about the vertical axis to the day angle or the night angle: at once when the island opens, and
// over a moment when the clock turns.
class DayNightManager final : public Component {
public:
    static void Describe(Fields<DayNightManager>& fields);

    // The target angles for a cycle: x and z as they are, y by day or by night. Both reads as night.
    glm::vec3 GetRotation(DayNightCyclePresence cycle) const;

private:
    void OnCreated() override;
    void HandleDayTimeChange(DayNightCyclePresence cycle);

    float _transitionDurationInSeconds = 1;
    float _dayValue = -30;
    float _nightValue = -180;
    Tween _turn;
};

// Plays the day-to-night or night-to-day animation of its object whenever the clock turns. The clock's own state, not
// the announced cycle, chooses which.
class DayNightListener final : public Component {
public:
    static constexpr const char* DayToNightTrigger = "DaytoNight";
    static constexpr const char* NightToDayTrigger = "NighttoDay";

private:
    void OnCreated() override;
};

} // namespace vallowyn

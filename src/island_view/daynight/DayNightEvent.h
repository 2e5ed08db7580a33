#pragma once

namespace vallowyn {

// The look of the hour, for whatever follows it continuously: how much day there is, and the sun's warmth and angle.
struct DayNightEvent {
    bool IsDay = true;
    float DayNightValue = 0;  // 1 is full day, 0 full night
    float ColorTemp = 5500;   // in kelvin
    float LightRotation = 30; // the sun's y angle, in degrees
};

} // namespace vallowyn

#pragma once

#include "base/Process.h"

namespace vallowyn {

// How much the game asks of the machine. The game sets it, and the shell follows it.
struct QualitySettings {
    static constexpr int DefaultFrameRate = 60;

    static QualitySettings& Current() { return Process::Get<QualitySettings>(); }

    int Level = 0; // from 0 to 4
    int TargetFrameRate = DefaultFrameRate;
};

} // namespace vallowyn

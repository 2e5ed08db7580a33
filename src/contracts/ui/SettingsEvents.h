#pragma once

#include <memory>

namespace vallowyn {

struct SharedPlayerModel;

// The player's record has been loaded, or its touch sensitivity, text size or quality level has changed.
struct SettingsUpdatedEvent {
    std::shared_ptr<SharedPlayerModel> Model;
};

// Asks for the credits to roll.
struct CreditRequestedEvent {};

// A quality level has been applied.
struct PerformanceModeUpdateEvent {
    static constexpr int PerformanceModeQualityThreshold = 2;

    int QualityLevel = 0;

    // Whether costly effects should be left out.
    bool LevelIsWithinPerformanceModeThreshold() const { return QualityLevel < PerformanceModeQualityThreshold; }
};

} // namespace vallowyn

#pragma once

#include <memory>
#include <string>

#include "base/reactive/Property.h"
#include "contracts/island/DayNightCyclePresence.h"
#include "contracts/progression/PlayerLevelDefinitions.h"

namespace vallowyn {

// The player's level in one game context, and that context's time of day. Each load makes a new model.
struct ContextualPlayerModel {
    ModelProperty<int> Level;
    ModelProperty<int> XP; // towards the next level
    ModelProperty<float> RemainingTimeToNextCycleInSeconds;
    DayNightCyclePresence DayNightCycle = DayNightCyclePresence::Day;

    ModelProperty<std::string> AdHocAdGuid; // not saved: the ad offer now on the island, if any
    std::shared_ptr<PlayerLevelsDefinition> Levels;

    // What the next level costs; -1 at the top.
    int GetRequiredXP() const;

    static void Describe(Fields<ContextualPlayerModel>& fields);
};

} // namespace vallowyn

/*
 * Works out the next level's cost and lists the fields that are saved; Levels is not among them,
 * and must be set before GetRequiredXP is called.
 */
#include "contracts/progression/ContextualPlayerModel.h"

#include "base/reflect/Fields.h"

namespace vallowyn {

int ContextualPlayerModel::GetRequiredXP() const {
    const auto next = Levels->GetNextLevel(Level.Value());
    // Check for -1 before comparing, since any XP from 0 up exceeds it.
    return next ? next->XPRequired : -1;
}

void ContextualPlayerModel::Describe(Fields<ContextualPlayerModel>& fields) {
    fields.Field("level", &ContextualPlayerModel::Level)
        .Field("xp", &ContextualPlayerModel::XP)
        .Field("remainingTimeToNextCycleInSeconds", &ContextualPlayerModel::RemainingTimeToNextCycleInSeconds)
        .Field("DayNightCycle", &ContextualPlayerModel::DayNightCycle);
}

} // namespace vallowyn

/*
 * Derives a generator's tags, reward type and times from its state, and describes that state for
 * the save. The times share one conversion from ticks to seconds, so a boost that changes TickRate
 * changes them all.
 */
#include "contracts/island/GeneratorModel.h"

#include "base/math/Rounding.h"
#include "base/reflect/Fields.h"

namespace vallowyn {
namespace {

// For example, 90 ticks at a rate of 2 last 45 seconds. A rate of zero or less gives the largest
// int instead of a division by zero.
int WholeSeconds(float ticks, float tickRate) {
    return tickRate > 0 ? ToInt(ticks / tickRate) : std::numeric_limits<int>::max();
}

} // namespace

std::vector<std::string> GeneratorModel::GetTags() const {
    // Without a definition there are no tags, so the null pointer is never followed.
    return Definition ? Definition->GetTags() : std::vector<std::string>();
}

RewardType GeneratorModel::RewardType() const {
    // The definition's reward string wins; Reward decides only when that string is empty.
    return RewardString.IsEmpty() ? Reward.Type : RewardString.ToReward().Type;
}

int GeneratorModel::RemainingTimeInSeconds() const {
    return WholeSeconds(RemainingTick.Value(), TickRate);
}

int GeneratorModel::PayoutTimeInSeconds() const {
    return WholeSeconds(PayoutTime, TickRate);
}

std::int64_t GeneratorModel::RemainingTimeToMaxStackInSeconds() const {
    // Widened before the arithmetic: an unlimited stack times a run of the largest int overflows
    // an int but fits in 64 bits.
    const std::int64_t missingRuns = std::int64_t{MaxStack} - CompletedRuns.Value();
    return RemainingTimeInSeconds() + PayoutTimeInSeconds() * missingRuns;
}

// A 0 is left out of a save, so it must come back as 0 even where a new generator starts with something else.
void GeneratorModel::Describe(Fields<GeneratorModel>& fields) {
    // Definition, StoppedBy and Reward are not described, so they have to be set again after a
    // load.
    fields.Base<PersistableModel>()
        .Field("DefinitionId", &GeneratorModel::DefinitionId)
        .Field("isPaused", &GeneratorModel::IsPaused)
        .Field("isLocked", &GeneratorModel::IsLocked)
        .Field("completedRuns", &GeneratorModel::CompletedRuns)
        .Field("PayoutRate", &GeneratorModel::PayoutRate)
        .Field("remainingTick", &GeneratorModel::RemainingTick)
        .Field("TickRate", &GeneratorModel::TickRate)
        .Field("MaxStack", &GeneratorModel::MaxStack)
        .Field("UpgradeIds", &GeneratorModel::UpgradeIds)
        .Field("RewardString", &GeneratorModel::RewardString)
        .Field("PayoutTime", &GeneratorModel::PayoutTime)
        .AllZeroWhenAbsent()
        .Getter("IsAutoCollect", &GeneratorModel::IsAutoCollect)
        .Getter("RemainingTimeInSeconds", &GeneratorModel::RemainingTimeInSeconds)
        .Getter("RemainingTimeToMaxStackInSeconds", &GeneratorModel::RemainingTimeToMaxStackInSeconds)
        .Getter("PayoutTimeInSeconds", &GeneratorModel::PayoutTimeInSeconds)
        .Getter("HasCompletedMaxRuns", &GeneratorModel::HasCompletedMaxRuns);
}

} // namespace vallowyn

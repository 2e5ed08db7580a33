#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "base/reactive/Property.h"
#include "contracts/backend/PersistableModel.h"
#include "contracts/island/GeneratorDefinitions.h"
#include "core/rewards/RewardString.h"
#include "core/tags/Tags.h"

namespace vallowyn {

// Who is holding all generators still.
VALLOWYN_FLAGS(GeneratorStoppedBy, None = 0, Narrative = 1, OfflineAccumulation = 2);

// A timed producer: each time its countdown expires it completes a run, and runs pile up until they are paid.
struct GeneratorModel : PersistableModel, ITaggable {
    static constexpr int UnlimitedStack = std::numeric_limits<int>::max();

    std::string DefinitionId;
    // Paused while its plantable waits for taps; locked until the plantable's level makes it available.
    ModelProperty<bool> IsPaused;
    ModelProperty<bool> IsLocked;
    ModelProperty<int> CompletedRuns;
    int MaxStack = UnlimitedStack;
    // The length of a run and what is left of the present one, in seconds at a tick rate of 1.
    float PayoutTime = 0;
    ModelProperty<float> RemainingTick;
    // What boosts make of the payout and of the countdown's speed.
    double PayoutRate = 1;
    float TickRate = 1;
    // Part of the save format, and always empty.
    std::vector<std::string> UpgradeIds;
    // The definition's reward; empty when the plantable's modifiers supply one.
    vallowyn::RewardString RewardString;

    std::shared_ptr<GeneratorDefinition> Definition;
    GeneratorStoppedBy StoppedBy = GeneratorStoppedBy::None;
    // What one run pays now.
    vallowyn::Reward Reward;

    std::vector<std::string> GetTags() const override;
    bool IsAutoCollect() const { return Definition && Definition->IsAutoCollect; }
    vallowyn::RewardType RewardType() const;
    bool IsStopped() const { return StoppedBy != GeneratorStoppedBy::None; }
    bool HasStackLimit() const { return MaxStack != UnlimitedStack; }
    bool HasCompletedMaxRuns() const { return CompletedRuns.Value() >= MaxStack; }

    // Whole seconds at the present tick rate. At a rate of 0 a run takes as long as an int can say.
    int RemainingTimeInSeconds() const;
    int PayoutTimeInSeconds() const;
    std::int64_t RemainingTimeToMaxStackInSeconds() const;

    static void Describe(Fields<GeneratorModel>& fields);
};

// One row of a plantable's products, as the screens show it.
struct GeneratorOutput {
    std::string GeneratorGuid;
    vallowyn::Reward Reward;
    float PayoutInterval = 0;
    float GeneratorLevel = 0;
    bool IsHidden = false;
    bool IsNew = false;
    bool IsImproved = false;
    bool ShowGeneratorLevel = false;
    bool ShowBecomesArrow = false;
    bool ShowHiddenProductIcon = false;
    bool EnableMergeChainButton = false;
};

} // namespace vallowyn

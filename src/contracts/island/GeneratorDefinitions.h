#pragma once

#include <string>
#include <vector>

#include "core/rewards/RewardString.h"
#include "core/staticdata/StaticDataDefinition.h"
#include "core/tags/Tags.h"

namespace vallowyn {

// One kind of timed producer. Its tags say whether it is a plantable's "Primary" or "Secondary" generator.
struct GeneratorDefinition : StaticDataDefinition, ITaggable {
    std::string Tags;
    float PayoutTime = 0;                 // the seconds of one run
    float MinimumPayoutTimeInSeconds = 0; // no boost makes a run shorter
    vallowyn::RewardString RewardString;  // what a run pays; empty when a modifier says
    bool IsAutoCollect = false;           // paid on return from an absence, not by a bubble

    std::vector<std::string> GetTags() const override;

    static void Describe(Fields<GeneratorDefinition>& fields);
};

// What one generator of a plantable becomes from a level on.
struct GeneratorModifierItem : StaticDataItem {
    int Level = 0;
    bool IsLocked = false;
    std::string GeneratorId;
    RewardString Reward;
    int MaxStack = 0;

    static void Describe(Fields<GeneratorModifierItem>& fields);
};

// How the generators of a kind of plantable change with its level.
struct GeneratorModifierDefinition : ItemizedStaticDataDefinition<GeneratorModifierItem> {};

} // namespace vallowyn

/*
 * Maps generator definitions and their level modifiers to static data keys, and builds the tags by
 * which a generator is matched.
 */
#include "contracts/island/GeneratorDefinitions.h"

#include "base/reflect/Fields.h"
#include "contracts/DefinitionTags.h"

namespace vallowyn {

std::vector<std::string> GeneratorDefinition::GetTags() const {
    // Passes "Generator" and the definition's own Id along with the Tags string, so an expression
    // can aim at all generators or at one kind.
    return DefinitionTags(Tags, {"Generator", Id});
}

void GeneratorDefinition::Describe(Fields<GeneratorDefinition>& fields) {
    fields.Base<StaticDataDefinition>()
        .Field("tags", &GeneratorDefinition::Tags)
        .Field("payout_time", &GeneratorDefinition::PayoutTime)
        .Field("minimum_payout_time_in_seconds", &GeneratorDefinition::MinimumPayoutTimeInSeconds)
        .Field("reward_string", &GeneratorDefinition::RewardString)
        .Field("is_auto_collect", &GeneratorDefinition::IsAutoCollect);
}

// Lists only the item's own fields, with no Base call as in the definition above.
void GeneratorModifierItem::Describe(Fields<GeneratorModifierItem>& fields) {
    fields.Field("level", &GeneratorModifierItem::Level)
        .Field("locked", &GeneratorModifierItem::IsLocked)
        .Field("generator_id", &GeneratorModifierItem::GeneratorId)
        .Field("reward", &GeneratorModifierItem::Reward)
        .Field("max_stack", &GeneratorModifierItem::MaxStack);
}

} // namespace vallowyn

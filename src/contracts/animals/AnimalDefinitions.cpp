/*
 * Describes the sheets of the animals, their levels and their types to the reflection layer, and
 * registers them together with the ability sheets. The Describe functions pair each column name
 * with a member. Registration then picks the layout: definitions that stand alone are mapped by
 * id, while those made of item rows are tabbed by id. Once loaded, a level table is searched by
 * GetLevel.
 */
#include "contracts/animals/AnimalDefinitions.h"

#include <algorithm>

#include "base/reflect/Fields.h"
#include "contracts/DefinitionTags.h"
#include "contracts/animals/AnimalAbility.h"
#include "core/staticdata/StaticDataMappings.h"

namespace vallowyn {

std::vector<std::string> AnimalDefinition::GetTags() const {
    // Tags from the sheet come first, split at commas. A sheet value of "a,b" thus gives a, b,
    // Animal, the id and the name, so an animal can be picked by any of these.
    return DefinitionTags(Tags, {"Animal", Id, Name});
}

const AnimalLevelItem* AnimalLevelDefinition::GetLevel(int level) const {
    // Searches by the Level value, not by position, so rows may have gaps or start at any number.
    // The projection reaches through the pointers that Items holds.
    const auto row = std::ranges::find(Items, level, &AnimalLevelItem::Level);
    // The table keeps ownership of the row, so the pointer must not outlive it.
    return row == Items.end() ? nullptr : row->get();
}

void AnimalDefinition::Describe(Fields<AnimalDefinition>& fields) {
    fields.Base<StaticDataDefinition>()
        .Field("name", &AnimalDefinition::Name)
        .Field("type", &AnimalDefinition::Type)
        .Field("description", &AnimalDefinition::Description)
        .Field("rarity_id", &AnimalDefinition::RarityId)
        .Field("art_asset", &AnimalDefinition::ArtAsset)
        .Field("card_icon", &AnimalDefinition::CardIcon)
        .Field("narrative_icon", &AnimalDefinition::NarrativeIcon)
        .Field("animal_type", &AnimalDefinition::AnimalTypeID)
        .Field("card_details_icon", &AnimalDefinition::CardDetailsIcon)
        .Field("ability_modifier_id", &AnimalDefinition::AbilityModifierId)
        .Field("ability_id", &AnimalDefinition::AbilityId)
        .Field("task_chain_id", &AnimalDefinition::TaskChainId)
        .Field("merge_object_id", &AnimalDefinition::MergeObjectId)
        .Field("tags", &AnimalDefinition::Tags)
        .Field("presence", &AnimalDefinition::Presence)
        .Field("player_condition", &AnimalDefinition::PlayerCondition)
        .Field("interaction_type", &AnimalDefinition::InteractionType)
        .Field("celebration_animations_available", &AnimalDefinition::CelebrationAnimationsAvailable)
        .Field("exempt_from_sleep_animation", &AnimalDefinition::ExemptFromSleepAnimation)
        .Field("celebration_sfx", &AnimalDefinition::CelebrationSfxPath)
        .Field("dialog_pool_definition_id", &AnimalDefinition::DialogPoolDefinitionId)
        .Field("enabled", &AnimalDefinition::Enabled);
}

void AnimalLevelItem::Describe(Fields<AnimalLevelItem>& fields) {
    fields.Field("level", &AnimalLevelItem::Level)
        .Field("xp_required", &AnimalLevelItem::XPRequired)
        .Field("level_up_cost", &AnimalLevelItem::LevelUpCost)
        .Field("purchase_cost", &AnimalLevelItem::PurchaseCost);
}

void AnimalTypeDefinition::Describe(Fields<AnimalTypeDefinition>& fields) {
    fields.Base<StaticDataDefinition>()
        .Field("name", &AnimalTypeDefinition::Name)
        .Field("description", &AnimalTypeDefinition::Description)
        .Field("icon", &AnimalTypeDefinition::Icon)
        .Field("background_frame", &AnimalTypeDefinition::BackgroundFrame);
}

// An item type such as AnimalLevelItem is not registered, as its rows belong to a definition that
// is. A new definition of item rows belongs with the tabbed ones.
void RegisterAnimalDefinitions(StaticDataMappings& sheets) {
    sheets.AddIdMapped<AnimalDefinition>();
    sheets.AddIdTabbed<AnimalLevelDefinition>();
    sheets.AddIdMapped<AnimalAbilityDefinition>();
    sheets.AddIdTabbed<AnimalAbilityModifierDefinition>();
    sheets.AddIdMapped<AnimalTypeDefinition>();
}

} // namespace vallowyn

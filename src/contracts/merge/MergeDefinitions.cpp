/*
 * Ties the columns of the merge sheets to struct members and registers those sheets. Each Describe
 * pairs a column name with a member, so the quoted names are the contract with the data: a member
 * can be renamed freely, while a changed string no longer matches its column. Two definitions also
 * build their tags, and a spawner can read its reward as a single one.
 */
#include "contracts/merge/MergeDefinitions.h"

#include "base/reflect/Fields.h"
#include "base/text/Strings.h"
#include "contracts/DefinitionTags.h"
#include "core/staticdata/StaticDataMappings.h"

namespace vallowyn {

// Passes the object's Name along with the sheet's own tags, so renaming an object also changes
// what it is tagged with.
std::vector<std::string> MergeObjectDefinition::GetTags() const {
    return DefinitionTags(Tags, {"MergeObject", Name});
}

std::vector<std::string> SpawnerDefinition::GetTags() const {
    return DefinitionTags(Tags, {"Spawner"});
}

std::optional<Reward> SpawnerDefinition::SingleSpawnReward() const {
    // Entries are separated by commas, so a single comma already means two entries and gives none.
    // Both tests come before ToReward, which is thus reached only with one entry.
    if (SpawnReward.IsEmpty() || ContainsText(SpawnReward.ToText(), ",")) return std::nullopt;
    return SpawnReward.ToReward();
}

void MergeObjectDefinition::Describe(Fields<MergeObjectDefinition>& fields) {
    fields.Base<StaticDataDefinition>()
        .Field("type", &MergeObjectDefinition::Type)
        .Field("interaction_type", &MergeObjectDefinition::InteractionType)
        .Field("is_wild_card", &MergeObjectDefinition::IsWildCard)
        .Field("is_cloneable", &MergeObjectDefinition::IsCloneable)
        .Field("name", &MergeObjectDefinition::Name)
        .Field("description", &MergeObjectDefinition::Description)
        .Field("icon", &MergeObjectDefinition::Icon)
        .Field("becomes", &MergeObjectDefinition::Becomes)
        .Field("tags", &MergeObjectDefinition::Tags)
        .Field("spawner_id", &MergeObjectDefinition::SpawnerId)
        .Field("merge_reward", &MergeObjectDefinition::MergeReward)
        .Field("sell_reward", &MergeObjectDefinition::SellReward)
        .Field("split_cost", &MergeObjectDefinition::SplitCost)
        .Field("purchase_cost", &MergeObjectDefinition::PurchaseCost)
        .Field("rarity_id", &MergeObjectDefinition::RarityId)
        .Field("audio_clip", &MergeObjectDefinition::AudioClip);
}

void MergeGridDefinition::Describe(Fields<MergeGridDefinition>& fields) {
    fields.Base<StaticDataDefinition>()
        .Field("name", &MergeGridDefinition::Name)
        .Field("type", &MergeGridDefinition::Type)
        .Field("width", &MergeGridDefinition::Width)
        .Field("height", &MergeGridDefinition::Height)
        .Field("icon", &MergeGridDefinition::Icon)
        .Field("art_asset", &MergeGridDefinition::ArtAsset);
}

// Names no base, unlike the definitions here, since a cell is only an item inside the layout of
// its board.
void MergeGridCellItem::Describe(Fields<MergeGridCellItem>& fields) {
    fields.Field("x", &MergeGridCellItem::X)
        .Field("y", &MergeGridCellItem::Y)
        .Field("merge_object_id", &MergeGridCellItem::MergeObjectId)
        .Field("player_condition", &MergeGridCellItem::PlayerCondition);
}

void MergeStorageDefinition::Describe(Fields<MergeStorageDefinition>& fields) {
    fields.Base<StaticDataDefinition>()
        .Field("slots_per_row", &MergeStorageDefinition::SlotsPerRow)
        .Field("slots_per_purchase", &MergeStorageDefinition::SlotsPerPurchase)
        .Field("initially_unlocked_slots", &MergeStorageDefinition::InitiallyUnlockedSlots)
        .Field("cost_formula", &MergeStorageDefinition::CostFormula)
        .Field("resource_id", &MergeStorageDefinition::ResourceId);
}

void SpawnerDefinition::Describe(Fields<SpawnerDefinition>& fields) {
    fields.Base<StaticDataDefinition>()
        .Field("min_charge", &SpawnerDefinition::MinCharge)
        .Field("max_charge", &SpawnerDefinition::MaxCharge)
        .Field("spawn_reward", &SpawnerDefinition::SpawnReward)
        .Field("deplete_reward", &SpawnerDefinition::DepleteReward)
        .Field("tags", &SpawnerDefinition::Tags);
}

// Cell layouts go in through AddIdTabbed because one id there carries a whole list of cells, and
// that id must equal the id of its board. The storage has a single set of figures, so it is a
// config.
void RegisterMergeDefinitions(StaticDataMappings& sheets) {
    sheets.AddIdMapped<MergeGridDefinition>();
    sheets.AddIdTabbed<MergeGridCellDefinition>();
    sheets.AddIdMapped<MergeObjectDefinition>();
    sheets.AddIdMapped<SpawnerDefinition>();
    sheets.AddConfig<MergeStorageDefinition>();
}

} // namespace vallowyn

/*
 * Holds the rules and the field lists of the plantable, milestone, activation, biome and tile
 * definitions. The Describe methods tie data keys to members, and the other methods work on the
 * members once they are filled. Project folds milestone rows one by one into a running sum, so its
 * result depends on the order of the calls.
 */
#include "contracts/island/PlantableDefinitions.h"

#include <algorithm>

#include "base/reflect/Fields.h"
#include "base/text/Strings.h"
#include "contracts/DefinitionTags.h"
#include "core/helpers/DataHelper.h"

namespace vallowyn {

std::vector<std::string> PlantableDefinition::GeneratorIdsSplit() const {
    return DataHelper::ParseCommaSeparated(GeneratorIds);
}

// The tags are worked out at each call from the tag text, the fixed word "Plantable", the id and
// the name, so renaming a plantable changes what is passed on.
std::vector<std::string> PlantableDefinition::GetTags() const {
    return DefinitionTags(Tags, {"Plantable", Id, Name});
}

// Call it by ascending level, since these four values are taken from the latest row even when they
// are zero or empty. For example, a sum with level 1, payout 2 and stack 5, folded with a row of
// level 10, payout 3 and stack 0, gives level 10, payout 3 and stack 5.
void PlantableMileStoneItem::Project(const PlantableMileStoneItem& target) {
    Level = target.Level;
    PayoutMultiplier = target.PayoutMultiplier;
    SpeedMultiplier = target.SpeedMultiplier;
    MilestoneRewards = target.MilestoneRewards;

    // The rest stays from earlier rows unless this one has something to say.
    MaxStack = std::max(MaxStack, target.MaxStack);
    // Once a row has turned merging on, no later row can turn it off.
    AutoMerge = AutoMerge || target.AutoMerge;
    if (!target.ArtAsset.empty()) ArtAsset = target.ArtAsset;
    // An empty cell keeps the earlier modifier, but a filled one replaces it whole; the two are
    // not added up.
    if (!target.GeneratorRewardModifier.IsEmpty()) GeneratorRewardModifier = target.GeneratorRewardModifier;
    if (!target.LevelUpRewards.IsEmpty()) LevelUpRewards = target.LevelUpRewards;
}

// The pointer refers to a row that Items owns, so it must not outlive this definition. If a rarity
// has two rows, the first one wins.
const PlantableActivationItem* PlantableActivationDefinition::GetActivationByRarityId(std::string_view rarityId) const {
    const auto row = std::ranges::find(Items, rarityId, &PlantableActivationItem::Rarity);
    return row == Items.end() ? nullptr : row->get();
}

// The id alone decides this, so a new inert tile needs "Inert" somewhere in its id.
bool TileDefinition::IsInert() const {
    return ContainsText(Id, "Inert");
}

std::vector<std::string> TileDefinition::GetTags() const {
    return DefinitionTags(Tags, {"Tile", Id, Name});
}

void PlantableDefinition::Describe(Fields<PlantableDefinition>& fields) {
    fields.Base<StaticDataDefinition>()
        .Field("name", &PlantableDefinition::Name)
        .Field("description", &PlantableDefinition::Description)
        .Field("icon", &PlantableDefinition::Icon)
        .Field("generator_ids", &PlantableDefinition::GeneratorIds)
        .Field("tile_tag_expression", &PlantableDefinition::TileTagExpression)
        .Field("biome_id", &PlantableDefinition::BiomeId)
        .Field("milestone", &PlantableDefinition::Milestone)
        .Field("modifier", &PlantableDefinition::Modifier)
        .Field("milestone_type", &PlantableDefinition::MilestoneType)
        .Field("plantable_by_player", &PlantableDefinition::PlantableByPlayer)
        .Field("unlock_at", &PlantableDefinition::UnlockAt)
        .Field("tags", &PlantableDefinition::Tags)
        .Field("plant_audio", &PlantableDefinition::PlantAudio)
        .Field("companion_animal_id", &PlantableDefinition::CompanionAnimalId)
        .Field("rarity_id", &PlantableDefinition::RarityId)
        .Field("enabled", &PlantableDefinition::Enabled);
}

// The level is read from the key "xp", not from one named after the member.
void PlantableMileStoneItem::Describe(Fields<PlantableMileStoneItem>& fields) {
    fields.Field("xp", &PlantableMileStoneItem::Level)
        .Field("payout_multiplier", &PlantableMileStoneItem::PayoutMultiplier)
        .Field("speed_multiplier", &PlantableMileStoneItem::SpeedMultiplier)
        .Field("art_asset", &PlantableMileStoneItem::ArtAsset)
        .Field("max_stack", &PlantableMileStoneItem::MaxStack)
        .Field("auto_merge", &PlantableMileStoneItem::AutoMerge)
        .Field("milestone_rewards", &PlantableMileStoneItem::MilestoneRewards)
        .Field("generator_reward_modifier", &PlantableMileStoneItem::GeneratorRewardModifier)
        .Field("level_up_rewards", &PlantableMileStoneItem::LevelUpRewards);
}

void PlantableActivationItem::Describe(Fields<PlantableActivationItem>& fields) {
    fields.Field("rarity_id", &PlantableActivationItem::Rarity).Field("clicks", &PlantableActivationItem::Clicks);
}

void BiomeDefinition::Describe(Fields<BiomeDefinition>& fields) {
    fields.Base<StaticDataDefinition>()
        .Field("name", &BiomeDefinition::Name)
        .Field("icon", &BiomeDefinition::Icon)
        .Field("background_border", &BiomeDefinition::BackgroundBorder)
        .Field("font_color", &BiomeDefinition::FontColor)
        .Field("tooltip_title_color", &BiomeDefinition::TooltipTitleColor);
}

void TileDefinition::Describe(Fields<TileDefinition>& fields) {
    fields.Base<StaticDataDefinition>()
        .Field("name", &TileDefinition::Name)
        .Field("description", &TileDefinition::Description)
        .Field("art_asset", &TileDefinition::ArtAsset)
        .Field("locked_art_asset", &TileDefinition::LockedArtAsset)
        .Field("icon", &TileDefinition::Icon)
        .Field("allowed_plantable_tags", &TileDefinition::AllowedPlantableTags)
        .Field("Tags", &TileDefinition::Tags);
}

} // namespace vallowyn
